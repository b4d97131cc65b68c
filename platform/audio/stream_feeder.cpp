/*
 * Moves decoded audio into the mixer's stream voices through each voice's state: free, then
 * filling while start_stream sets it up, playing once published, and back to free once service
 * finds it drained. decoders_ holds the stream for each voice index, and a null slot means that
 * voice decodes no more.
 */
#include "platform/audio/stream_feeder.h"

#include <algorithm>
#include <chrono>

namespace platform::audio {
namespace {

constexpr std::size_t kChunkFrames = 2048;
// A ring holds about a third of a second, so topping up this often leaves
// plenty of room for a late wake-up.
constexpr auto kServicePeriod = std::chrono::milliseconds(5);

}  // namespace

// chunk_ holds 2048 frames of two channels, the most channels a stream gives.
StreamFeeder::StreamFeeder(Mixer& mixer) : mixer_(mixer), chunk_(kChunkFrames * 2) {}

StreamFeeder::~StreamFeeder() {
  stop();
}

void StreamFeeder::request(std::string path) {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(path));
  }
  wake_.notify_one();
}

void StreamFeeder::service() {
  auto& voices = mixer_.stream_voices();
  for (std::size_t i = 0; i < voices.size(); ++i) {
    // Only a drained voice is handed back, and free is stored last, so start_stream cannot reuse
    // the voice before its decoder is dropped.
    if (voices[i]->state.load(std::memory_order_acquire) == StreamVoice::drained) {
      decoders_[i].reset();
      voices[i]->state.store(StreamVoice::free, std::memory_order_relaxed);
    }
  }
  // Freeing voices first lets a request take a voice that drained in this same round.
  start_requested();
  for (std::size_t i = 0; i < voices.size(); ++i) {
    if (decoders_[i]) top_up(i);
  }
}

void StreamFeeder::start_requested() {
  std::vector<std::string> paths;
  {
    std::lock_guard lock(mutex_);
    // The swap takes the whole queue at once, so files are opened outside the lock.
    paths.swap(requests_);
  }
  for (const std::string& path : paths) {
    if (auto stream = open_sound_stream(path)) start_stream(std::move(stream));
  }
}

void StreamFeeder::start_stream(std::unique_ptr<SoundStream> stream) {
  auto& voices = mixer_.stream_voices();
  for (std::size_t i = 0; i < voices.size(); ++i) {
    StreamVoice& voice = *voices[i];
    if (voice.state.load(std::memory_order_acquire) != StreamVoice::free) continue;
    voice.state.store(StreamVoice::filling, std::memory_order_relaxed);
    voice.ring.clear();
    voice.end_of_stream.store(false, std::memory_order_relaxed);
    voice.channels = stream->channels();
    voice.step = resample_step(stream->rate(), mixer_.device_rate());
    voice.resampler = {};
    decoders_[i] = std::move(stream);
    top_up(i);
    // The release store publishes channels, step and the first top-up before the voice reads as
    // playing.
    voice.state.store(StreamVoice::playing, std::memory_order_release);
    return;
  }
}

void StreamFeeder::top_up(std::size_t index) {
  StreamVoice& voice = *mixer_.stream_voices()[index];
  SoundStream& stream = *decoders_[index];
  const auto channels = static_cast<std::size_t>(voice.channels);
  for (;;) {
    // Room is counted in frames: 1000 free samples at two channels give 500 frames, so at most 500
    // are read.
    const std::size_t room = voice.ring.free_space() / channels;
    if (room == 0) return;
    const std::size_t got = stream.read(chunk_.data(), std::min(room, kChunkFrames));
    if (got == 0) {
      // The file is closed now; the voice plays out what the ring holds.
      decoders_[index].reset();
      voice.end_of_stream.store(true, std::memory_order_release);
      return;
    }
    voice.ring.write(chunk_.data(), got * channels);
  }
}

void StreamFeeder::start() {
  if (thread_.joinable()) return;
  stopping_ = false;
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      lock.unlock();
      service();
      lock.lock();
      // Wakes early for a request or a stop; otherwise the next round starts after kServicePeriod.
      wake_.wait_for(lock, kServicePeriod, [this] { return stopping_ || !requests_.empty(); });
    }
  });
}

void StreamFeeder::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform::audio
