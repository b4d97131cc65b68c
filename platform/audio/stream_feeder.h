// Plays files streamed as they sound: a request names a file, and service()
// opens it, keeps its voice's ring topped up with decoded frames and frees
// the voice once the mixer has played it out. All file reads and decoding
// happen here, never on the device thread.
//
// start() runs service() on a thread of its own every few milliseconds;
// tests call service() directly instead.
#pragma once

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_decoder.h"

namespace platform::audio {

class StreamFeeder {
 public:
  explicit StreamFeeder(Mixer& mixer);
  ~StreamFeeder();  // stops the thread
  StreamFeeder(const StreamFeeder&) = delete;
  StreamFeeder& operator=(const StreamFeeder&) = delete;

  // Any thread. A missing or undecodable file, or one asked for while every
  // voice is busy, plays nothing.
  void request(std::string path);

  // One round of work; only one thread at a time may call it.
  void service();

  void start();
  void stop();

 private:
  void start_requested();
  void start_stream(std::unique_ptr<SoundStream> stream);
  void top_up(std::size_t index);

  Mixer& mixer_;
  std::array<std::unique_ptr<SoundStream>, Mixer::kMaxStreams> decoders_;
  std::vector<std::int16_t> chunk_;

  std::mutex mutex_;  // guards requests_ and stopping_
  std::condition_variable wake_;
  std::vector<std::string> requests_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform::audio
