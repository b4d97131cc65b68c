// The mixer behind the audio device: opened sounds played by handle, and
// streamed voices fed by the streaming thread, resampled to the device rate
// and summed with saturation.
//
// The control calls (add_sound, play, loop, stop) come from one thread, the
// streaming thread fills the stream voices, and render() runs on the device
// thread. render() never blocks, allocates or touches a file: commands and
// voices reach it through atomics and lock-free rings. Tests drive render()
// directly, without a device.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/sample_ring.h"
#include "platform/audio/sound_decoder.h"

namespace platform::audio {

using Handle = std::int32_t;

struct StereoFrame {
  std::int32_t left = 0;
  std::int32_t right = 0;
};

// Linear interpolation between two neighbouring source frames, stepping
// through the source at source rate / device rate per device frame.
struct Resampler {
  static constexpr std::uint64_t kOne = std::uint64_t{1} << 32;

  StereoFrame before;
  StereoFrame after;
  // Position between `before` and `after` in 32.32 fixed point; it starts at
  // two so that the first two source frames are pulled in before any output.
  std::uint64_t phase = 2 * kOne;
  bool after_is_end = false;  // `after` is the silence past the last frame
};

std::uint64_t resample_step(int source_rate, int device_rate);

// One slot for a file streamed as it plays. The streaming thread owns a slot
// while it is free or filling; publishing it as `playing` hands the reading
// end to the device thread, which marks it `drained` when the sound is over.
struct StreamVoice {
  enum State : int { free, filling, playing, drained };

  explicit StreamVoice(std::size_t ring_samples) : ring(ring_samples) {}

  std::atomic<int> state{free};
  std::atomic<bool> end_of_stream{false};
  SampleRing ring;
  int channels = 1;
  std::uint64_t step = Resampler::kOne;
  Resampler resampler;  // device thread only while playing
};

class Mixer {
 public:
  static constexpr int kMaxSounds = 256;
  static constexpr int kMaxStreams = 32;
  static constexpr std::size_t kStreamRingSamples = 32768;

  // `device_channels` is 1 or 2.
  Mixer(int device_rate, int device_channels);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int device_rate() const { return device_rate_; }
  int device_channels() const { return device_channels_; }

  // --- control thread ---------------------------------------------------
  // Keeps the sound for the mixer's lifetime; 0 once every handle is taken.
  Handle add_sound(DecodedSound sound);
  void play(Handle handle);
  void loop(Handle handle);
  void stop(Handle handle);

  // --- streaming thread ---------------------------------------------------
  std::array<std::unique_ptr<StreamVoice>, kMaxStreams>& stream_voices() { return streams_; }

  // --- device thread ------------------------------------------------------
  // Writes `frames` interleaved frames of the device's channels.
  void render(std::int16_t* out, std::size_t frames);

 private:
  struct SoundVoice;
  static constexpr std::size_t kBlockFrames = 512;

  void send(Handle handle, std::uint32_t command);
  void apply_commands();
  void mix_sounds(std::size_t frames);
  void mix_streams(std::size_t frames);
  void write_block(std::int16_t* out, std::size_t frames) const;

  int device_rate_;
  int device_channels_;
  std::vector<std::unique_ptr<DecodedSound>> sounds_;  // control thread
  std::unique_ptr<SoundVoice[]> voices_;
  std::atomic<int> sound_count_{0};
  std::array<std::unique_ptr<StreamVoice>, kMaxStreams> streams_;
  std::array<std::int32_t, kBlockFrames * 2> mix_{};  // stereo accumulator
};

}  // namespace platform::audio
