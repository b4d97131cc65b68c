// Decoding sound files into 16-bit PCM. Every file is tried first as a
// tracker module (libxmp), then as Ogg Vorbis (stb_vorbis). Only a regular
// file is opened, without waiting: a FIFO, a folder or a device is a missing
// sound, and no call here blocks on one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::audio {

// A whole sound in memory: interleaved samples, one or two channels.
struct DecodedSound {
  std::vector<std::int16_t> samples;
  int channels = 0;
  int rate = 0;

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// A sound file read piece by piece, in one or two channels.
class SoundStream {
 public:
  virtual ~SoundStream() = default;
  virtual int channels() const = 0;
  virtual int rate() const = 0;
  // Fills `out` with up to `max_frames` interleaved frames and returns how
  // many it wrote; 0 once the sound has ended.
  virtual std::size_t read(std::int16_t* out, std::size_t max_frames) = 0;
};

// Each gives null when its decoder does not accept the file (or it is missing).
std::unique_ptr<SoundStream> open_module_stream(const std::string& path);
std::unique_ptr<SoundStream> open_vorbis_stream(const std::string& path);
// The chain: a tracker module first, then Ogg Vorbis.
std::unique_ptr<SoundStream> open_sound_stream(const std::string& path);

// The whole file through the chain; empty when it is missing, no decoder
// accepts it or it holds no sound at all.
std::optional<DecodedSound> decode_sound_file(const std::string& path);

}  // namespace platform::audio
