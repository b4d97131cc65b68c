/*
 * Mixes opened sounds and streamed files into the device buffer. Control calls turn play, loop and
 * stop into command words, merged atomically into each sound's slot. render, on the device thread,
 * first takes every pending word. Then, in blocks of up to 512 frames, it zeroes a 32-bit stereo
 * accumulator, adds each playing sound and stream through mix_voice's linear resampler, and writes
 * the sum saturated to 16 bits. add_sound fills a voice before it publishes the new count.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <limits>

namespace platform::audio {
namespace {

// A pending command for a handle, as one atomic word: a stop or a play
// rewinds, a loop keeps the position, and the last command sets the mode.
// Commands merge until the device thread takes them, so none is lost and
// none can overflow a queue.
constexpr std::uint32_t kPending = 1;
// Bit 0 marks a command pending, bit 1 asks for a rewind, and bits 2 and 3 hold the mode, so play
// is 7, loop is 9 and stop is 3.
constexpr std::uint32_t kRewind = 2;
constexpr std::uint32_t kModeShift = 2;
constexpr std::uint32_t kModeMask = 3 << kModeShift;

enum class Mode : std::uint32_t { stopped, once, looping };

constexpr std::uint32_t command_word(bool rewind, Mode mode) {
  return kPending | (rewind ? kRewind : 0) | (static_cast<std::uint32_t>(mode) << kModeShift);
}

// A rewind already pending survives, and everything else comes from the new command: play then
// loop, 7 then 9, gives 11, which is rewind plus looping.
constexpr std::uint32_t merge(std::uint32_t pending, std::uint32_t command) {
  return (pending & kRewind) | command;
}

Mode mode_of(std::uint32_t command) {
  return static_cast<Mode>((command & kModeMask) >> kModeShift);
}

enum class Pull { frame, end, starved };
enum class VoiceResult { sounding, finished, starved };

StereoFrame frame_at(const std::int16_t* samples, int channels) {
  return channels == 1 ? StereoFrame{samples[0], samples[0]} : StereoFrame{samples[0], samples[1]};
}

std::int32_t lerp(std::int32_t before, std::int32_t after, std::uint64_t phase) {
  return before +
         static_cast<std::int32_t>(
             (static_cast<std::int64_t>(after - before) * static_cast<std::int64_t>(phase)) >> 32);
}

// Adds `frames` device frames of one voice into the stereo accumulator.
template <class Source>
VoiceResult mix_voice(Source& source, Resampler& r, std::uint64_t step, std::int32_t* mix,
                      std::size_t frames) {
  for (std::size_t i = 0; i < frames; ++i) {
    // A step above one pulls several source frames per device frame, and the starting phase of two
    // pulls the first two frames before any output. A starved source leaves the phase and frames
    // untouched, so the next render retries the same pull.
    while (r.phase >= Resampler::kOne) {
      if (r.after_is_end) return VoiceResult::finished;
      StereoFrame next;
      const Pull pulled = source.pull(next);
      if (pulled == Pull::starved) return VoiceResult::starved;
      r.before = r.after;
      r.after = pulled == Pull::frame ? next : StereoFrame{};
      // Past the last frame the voice interpolates toward silence and reports finished at the next
      // crossing.
      r.after_is_end = pulled == Pull::end;
      r.phase -= Resampler::kOne;
    }
    mix[2 * i] += lerp(r.before.left, r.after.left, r.phase);
    mix[2 * i + 1] += lerp(r.before.right, r.after.right, r.phase);
    r.phase += step;
  }
  return VoiceResult::sounding;
}

// A decoded sound read from `position`, wrapping to the start when looping.
struct MemorySource {
  const DecodedSound& sound;
  std::size_t& position;
  bool looping;

  Pull pull(StereoFrame& frame) {
    const std::size_t frames = sound.frames();
    if (position >= frames) {
      // A sound with no frames ends at once, even when looping.
      if (!looping || frames == 0) return Pull::end;
      position = 0;
    }
    frame = frame_at(sound.samples.data() + position * sound.channels, sound.channels);
    ++position;
    return Pull::frame;
  }
};

// A stream voice's ring; an empty ring is the end only once the streaming
// thread has said so, otherwise the voice waits for more.
struct RingSource {
  StreamVoice& voice;

  Pull pull(StereoFrame& frame) {
    std::int16_t samples[2];
    const auto count = static_cast<std::size_t>(voice.channels);
    if (!voice.ring.read(samples, count)) {
      if (!voice.end_of_stream.load(std::memory_order_acquire)) return Pull::starved;
      // The ring is read once more because the last samples may have arrived between the first
      // read and the flag.
      if (!voice.ring.read(samples, count)) return Pull::end;
    }
    frame = frame_at(samples, voice.channels);
    return Pull::frame;
  }
};

std::int16_t saturate(std::int32_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(
      value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

// Gives source frames per device frame in 32.32 fixed point: 22050 into 44100 gives 2^31, so each
// source frame lasts two device frames.
std::uint64_t resample_step(int source_rate, int device_rate) {
  return (static_cast<std::uint64_t>(source_rate) << 32) / static_cast<std::uint64_t>(device_rate);
}

struct Mixer::SoundVoice {
  std::atomic<const DecodedSound*> sound{nullptr};
  std::atomic<std::uint32_t> command{0};
  // Device thread only.
  std::uint64_t step = Resampler::kOne;
  Mode mode = Mode::stopped;
  std::size_t position = 0;  // next source frame to pull
  bool at_end = false;       // played through to its end
  Resampler resampler;

  void rewind() {
    position = 0;
    at_end = false;
    resampler = {};
  }
};

// Device channels outside 1 to 2 are clamped, and all voices and stream rings are allocated here,
// so render never allocates.
Mixer::Mixer(int device_rate, int device_channels)
    : device_rate_(device_rate),
      device_channels_(std::clamp(device_channels, 1, 2)),
      voices_(std::make_unique<SoundVoice[]>(kMaxSounds)) {
  sounds_.reserve(kMaxSounds);
  for (auto& stream : streams_) stream = std::make_unique<StreamVoice>(kStreamRingSamples);
}

Mixer::~Mixer() = default;

Handle Mixer::add_sound(DecodedSound sound) {
  // Only the control thread writes the count, so a relaxed read is enough here; returning index +
  // 1 keeps handle 0 free.
  const int index = sound_count_.load(std::memory_order_relaxed);
  if (index >= kMaxSounds) return 0;
  sounds_.push_back(std::make_unique<DecodedSound>(std::move(sound)));
  SoundVoice& voice = voices_[index];
  voice.step = resample_step(sounds_.back()->rate, device_rate_);
  voice.sound.store(sounds_.back().get(), std::memory_order_release);
  // Released after the step and sound are stored, so a device thread that acquires the new count
  // sees a complete voice.
  sound_count_.store(index + 1, std::memory_order_release);
  return index + 1;
}

void Mixer::send(Handle handle, std::uint32_t command) {
  // Handles outside 1 to count, 0 included, are dropped. If the device thread takes the word
  // meanwhile, the retry merges onto 0 and the command stands alone.
  if (handle < 1 || handle > sound_count_.load(std::memory_order_relaxed)) return;
  std::atomic<std::uint32_t>& slot = voices_[handle - 1].command;
  std::uint32_t pending = slot.load(std::memory_order_relaxed);
  while (!slot.compare_exchange_weak(pending, merge(pending, command), std::memory_order_release,
                                     std::memory_order_relaxed)) {
  }
}

void Mixer::play(Handle handle) {
  send(handle, command_word(true, Mode::once));
}
void Mixer::loop(Handle handle) {
  send(handle, command_word(false, Mode::looping));
}
void Mixer::stop(Handle handle) {
  send(handle, command_word(true, Mode::stopped));
}

void Mixer::apply_commands() {
  const int count = sound_count_.load(std::memory_order_acquire);
  for (int i = 0; i < count; ++i) {
    SoundVoice& voice = voices_[i];
    // Taking and clearing in one exchange leaves a command sent during render for the next call.
    const std::uint32_t command = voice.command.exchange(0, std::memory_order_acquire);
    if ((command & kPending) == 0) continue;
    if ((command & kRewind) != 0) voice.rewind();
    voice.mode = mode_of(command);
    // Starting a sound that has played to its end starts it from the top.
    if (voice.mode != Mode::stopped && voice.at_end) voice.rewind();
  }
}

void Mixer::mix_sounds(std::size_t frames) {
  const int count = sound_count_.load(std::memory_order_acquire);
  for (int i = 0; i < count; ++i) {
    SoundVoice& voice = voices_[i];
    if (voice.mode == Mode::stopped) continue;
    MemorySource source{*voice.sound.load(std::memory_order_acquire), voice.position,
                        voice.mode == Mode::looping};
    if (mix_voice(source, voice.resampler, voice.step, mix_.data(), frames) ==
        VoiceResult::finished) {
      voice.mode = Mode::stopped;
      // at_end lets a later loop, which does not rewind, start from the top.
      voice.at_end = true;
    }
  }
}

void Mixer::mix_streams(std::size_t frames) {
  for (auto& voice : streams_) {
    if (voice->state.load(std::memory_order_acquire) != StreamVoice::playing) continue;
    RingSource source{*voice};
    if (mix_voice(source, voice->resampler, voice->step, mix_.data(), frames) ==
        VoiceResult::finished) {
      voice->state.store(StreamVoice::drained, std::memory_order_release);
    }
  }
}

void Mixer::write_block(std::int16_t* out, std::size_t frames) const {
  for (std::size_t i = 0; i < frames; ++i) {
    const std::int32_t left = mix_[2 * i];
    const std::int32_t right = mix_[2 * i + 1];
    if (device_channels_ == 2) {
      out[2 * i] = saturate(left);
      out[2 * i + 1] = saturate(right);
    } else {
      // A mono device gets the average of left and right.
      out[i] = saturate((left + right) / 2);
    }
  }
}

void Mixer::render(std::int16_t* out, std::size_t frames) {
  // Commands apply once per callback: a request of 1024 frames renders as two blocks of 512 under
  // the same commands.
  apply_commands();
  while (frames > 0) {
    const std::size_t block = std::min(frames, kBlockFrames);
    std::fill_n(mix_.begin(), block * 2, 0);
    mix_sounds(block);
    mix_streams(block);
    write_block(out, block);
    out += block * static_cast<std::size_t>(device_channels_);
    frames -= block;
  }
}

}  // namespace platform::audio
