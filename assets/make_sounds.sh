#!/usr/bin/env bash
# Synthesises the game's ten sounds with sox and encodes them with oggenc
# (Debian packages sox and vorbis-tools). Run it from anywhere; it rewrites
# the .ogg files next to itself. Mono, 44.1 kHz, modest quality keeps them small.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100
synth() {  # synth OUT.wav SOX-EFFECTS...
  local out=$1
  shift
  sox -R -n -r "$rate" -c 1 -b 16 "$work/$out" "$@"
}

# A note of a tune: a soft plucked tone that starts and ends at silence, so
# that notes join without clicks.
note() {  # note OUT.wav SECONDS PITCH
  synth "$1" synth "$2" pluck "$3" vol 0.5 fade q 0.005 "$2" 0.08
}

encode() {  # encode NAME (from $work/NAME.wav)
  oggenc -Q -q 1 --serial 1 -o "$here/$1.ogg" "$work/$1.wav"
}

# The fuse: 2.5 s of crackling hiss.
synth fuse.wav synth 2.5 whitenoise vol 0.35 highpass 2500 tremolo 23 60 fade q 0.05 2.5 0.1

# The house tune: 16 s, a slow pentatonic melody over a soft drone. The drone's
# frequencies make whole cycles in 16 s and every note fades to silence at its
# end, so the last sample runs straight into the first when it loops.
melody=(C5 E5 G5 A5 G5 E5 D5 C5 D5 E5 G5 E5 D5 C5 A4 C5
        E5 G5 A5 C6 A5 G5 E5 D5 C5 D5 E5 D5 C5 A4 G4 C5)
parts=()
for i in "${!melody[@]}"; do
  note "n$i.wav" 0.5 "${melody[$i]}"
  parts+=("$work/n$i.wav")
done
sox -R "${parts[@]}" "$work/melody.wav"
synth drone.wav synth 16 sine 130.8125 synth 16 sine mix 196 vol 0.12
sox -R -m "$work/melody.wav" "$work/drone.wav" "$work/house.wav"

# The explosion: a low rumble of noise that dies away over a second.
synth exp.wav synth 1.2 brownnoise vol 0.8 lowpass 600 overdrive 10 vol 0.6 fade q 0.005 1.2 1.1

# The flash: a bright rising sweep with a shimmer.
synth flash.wav synth 0.6 sine 900-4000 synth 0.6 sine mix 1800-8000 vol 0.5 tremolo 30 40 fade q 0.01 0.6 0.35

# The sword swish: a short burst of bright noise that swells and fades.
synth srdout.wav synth 0.3 pinknoise vol 0.7 highpass 1800 lowpass 6000 fade t 0.12 0.3 0.17

# The jab: a short falling thump.
synth jab.wav synth 0.12 square 330-110 vol 0.5 lowpass 2000 fade q 0.003 0.12 0.09

# The dark drone: two low detuned tones with a slow wobble.
synth dark.wav synth 2.2 sine 55 synth 2.2 sine mix 58 vol 0.9 tremolo 3 50 fade q 0.3 2.2 0.8

# The hit: a short buzz falling in pitch, with a little noise.
synth hit_tone.wav synth 0.22 sawtooth 220-70 vol 0.5 lowpass 1500 fade q 0.003 0.22 0.15
synth hit_noise.wav synth 0.22 brownnoise vol 0.4 fade q 0.003 0.22 0.2
sox -R -m "$work/hit_tone.wav" "$work/hit_noise.wav" "$work/hit.wav"

# The heart chime: three bell tones rising.
for p in C6 E6 G6; do synth "heart_$p.wav" synth 0.25 sine "$p" synth 0.25 triangle mix "$p" vol 0.5 fade q 0.003 0.25 0.2; done
sox -R "$work/heart_C6.wav" "$work/heart_E6.wav" "$work/heart_G6.wav" "$work/heart.wav"

# The star fanfare: four quick notes up to a held top note.
for spec in "C5 0.12" "E5 0.12" "G5 0.12" "C6 0.5"; do
  set -- $spec
  synth "star_$1.wav" synth "$2" square "$1" synth "$2" sine mix "$1" vol 0.35 lowpass 3000 fade q 0.005 "$2" 0.05
done
sox -R "$work/star_C5.wav" "$work/star_E5.wav" "$work/star_G5.wav" "$work/star_C6.wav" "$work/star.wav"

for name in fuse house exp flash srdout jab dark hit heart star; do
  encode "$name"
done
