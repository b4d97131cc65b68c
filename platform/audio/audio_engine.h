// The sound engine: an audio device with its own thread (SDL2's audio
// subsystem), a mixer of our own in the device callback, and the decoder
// chain (tracker modules first, then Ogg Vorbis) for the game's sound files.
//
// The constructor returns at once and the device opens on a thread of its
// own, so the window need not wait for SDL to probe its drivers. Every other
// call first waits until that attempt has finished (open() decodes its file
// before it waits); after that, calls return at once and sounds play in the
// background. Without an audio device, or without a thread it needs (the
// opener, the streaming thread), the engine still accepts every call and
// plays nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class AudioEngine {
 public:
  using Handle = std::int32_t;

  AudioEngine();
  ~AudioEngine();  // shuts the engine down
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Decodes the whole file before returning; 0 when it is missing or no
  // decoder accepts it. Calls with handle 0 do nothing.
  Handle open(const std::string& path);
  void play(Handle handle);  // once from the start, restarting it if it plays
  void loop(Handle handle);  // looping, seamless at the loop point
  void stop(Handle handle);  // stops and rewinds
  // Plays a file once, streamed from the file; several plays may overlap.
  void play_file(const std::string& path);
  // Stops the device and every voice and joins the thread that opened the
  // device; later calls do nothing.
  void shutdown();
  // Whether the device opened: waits for the attempt to finish.
  bool has_device() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
