#include "platform/audio/sound_decoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#include <xmp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform::audio {
namespace {

// Modules are rendered at this rate; the mixer resamples to the device.
constexpr int kModuleRate = 44100;
// A module that never loops back would render forever; this bounds a whole
// decode to ten minutes.
constexpr std::size_t kModuleFrameLimit = std::size_t{kModuleRate} * 600;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Only a regular file can be a sound: opening a FIFO waits for a writer and
// a device may read for ever. The open itself does not block, and the
// decoders then read the file that was checked, never the name again, which
// may by then name something else.
File open_regular_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat status {};
  std::FILE* file = nullptr;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return File(file);
}

class ModuleStream final : public SoundStream {
 public:
  explicit ModuleStream(xmp_context context) : context_(context) {}
  ~ModuleStream() override {
    xmp_end_player(context_);
    xmp_release_module(context_);
    xmp_free_context(context_);
  }
  ModuleStream(const ModuleStream&) = delete;
  ModuleStream& operator=(const ModuleStream&) = delete;

  int channels() const override { return 2; }
  int rate() const override { return kModuleRate; }

  std::size_t read(std::int16_t* out, std::size_t max_frames) override {
    std::size_t written = 0;
    while (written < max_frames) {
      if (pending_offset_ == pending_.size() && !render_next_frame()) break;
      const std::size_t take =
          std::min((pending_.size() - pending_offset_) / 2, max_frames - written);
      std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(pending_offset_), take * 2,
                  out + written * 2);
      pending_offset_ += take * 2;
      written += take;
    }
    return written;
  }

 private:
  // One player frame (a tick of the module) into `pending_`; false at the
  // module's end, which libxmp reports as its first loop back.
  bool render_next_frame() {
    if (ended_ || rendered_ >= kModuleFrameLimit) return false;
    xmp_frame_info info{};
    if (xmp_play_frame(context_) != 0) {
      ended_ = true;
      return false;
    }
    xmp_get_frame_info(context_, &info);
    if (info.loop_count > 0) {
      ended_ = true;
      return false;
    }
    const auto* samples = static_cast<const std::int16_t*>(info.buffer);
    pending_.assign(samples, samples + info.buffer_size / sizeof(std::int16_t));
    pending_offset_ = 0;
    rendered_ += pending_.size() / 2;
    return true;
  }

  xmp_context context_;
  std::vector<std::int16_t> pending_;
  std::size_t pending_offset_ = 0;
  std::size_t rendered_ = 0;
  bool ended_ = false;
};

class VorbisStream final : public SoundStream {
 public:
  // The decoder reads from `file` as it plays, so the stream keeps it open.
  VorbisStream(File file, stb_vorbis* vorbis) : file_(std::move(file)), vorbis_(vorbis) {
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
    // stb_vorbis mixes files of more channels down to the two asked for.
    channels_ = std::min(info.channels, 2);
    rate_ = static_cast<int>(info.sample_rate);
  }
  ~VorbisStream() override { stb_vorbis_close(vorbis_); }
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  int channels() const override { return channels_; }
  int rate() const override { return rate_; }

  std::size_t read(std::int16_t* out, std::size_t max_frames) override {
    std::size_t written = 0;
    while (written < max_frames) {
      const int want = static_cast<int>(std::min<std::size_t>(max_frames - written, 1 << 16));
      const int got = stb_vorbis_get_samples_short_interleaved(
          vorbis_, channels_, out + written * channels_, want * channels_);
      if (got <= 0) break;
      written += static_cast<std::size_t>(got);
    }
    return written;
  }

 private:
  File file_;
  stb_vorbis* vorbis_;
  int channels_ = 0;
  int rate_ = 0;
};

// libxmp probes the file first; the module is in memory once loaded.
std::unique_ptr<SoundStream> module_stream_from(std::FILE* file) {
  std::rewind(file);
  if (xmp_test_module_from_file(file, nullptr) != 0) return nullptr;
  xmp_context context = xmp_create_context();
  if (context == nullptr) return nullptr;
  std::rewind(file);
  if (xmp_load_module_from_file(context, file, 0) != 0) {
    xmp_free_context(context);
    return nullptr;
  }
  if (xmp_start_player(context, kModuleRate, 0) != 0) {
    xmp_release_module(context);
    xmp_free_context(context);
    return nullptr;
  }
  return std::make_unique<ModuleStream>(context);
}

std::unique_ptr<SoundStream> vorbis_stream_from(File file) {
  std::rewind(file.get());
  int error = 0;
  stb_vorbis* vorbis = stb_vorbis_open_file(file.get(), 0, &error, nullptr);
  if (vorbis == nullptr) return nullptr;
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  if (info.channels < 1 || info.sample_rate == 0) {
    stb_vorbis_close(vorbis);
    return nullptr;
  }
  return std::make_unique<VorbisStream>(std::move(file), vorbis);
}

}  // namespace

std::unique_ptr<SoundStream> open_module_stream(const std::string& path) {
  const File file = open_regular_file(path);
  return file ? module_stream_from(file.get()) : nullptr;
}

std::unique_ptr<SoundStream> open_vorbis_stream(const std::string& path) {
  File file = open_regular_file(path);
  return file ? vorbis_stream_from(std::move(file)) : nullptr;
}

std::unique_ptr<SoundStream> open_sound_stream(const std::string& path) {
  File file = open_regular_file(path);
  if (!file) return nullptr;
  if (auto module = module_stream_from(file.get())) return module;
  return vorbis_stream_from(std::move(file));
}

std::optional<DecodedSound> decode_sound_file(const std::string& path) {
  auto stream = open_sound_stream(path);
  if (!stream) return std::nullopt;
  DecodedSound sound;
  sound.channels = stream->channels();
  sound.rate = stream->rate();
  constexpr std::size_t kChunkFrames = 16384;
  for (;;) {
    const std::size_t used = sound.samples.size();
    sound.samples.resize(used + kChunkFrames * sound.channels);
    const std::size_t got = stream->read(sound.samples.data() + used, kChunkFrames);
    sound.samples.resize(used + got * sound.channels);
    if (got == 0) break;
  }
  if (sound.samples.empty()) return std::nullopt;
  sound.samples.shrink_to_fit();
  return sound;
}

}  // namespace platform::audio
