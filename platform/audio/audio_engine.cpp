#include "platform/audio/audio_engine.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/audio/mixer.h"
#include "platform/audio/stream_feeder.h"
#include "platform/sdl/sdl_lock.h"

namespace platform {
namespace {

constexpr int kWantedRate = 44100;
constexpr int kWantedChannels = 2;
constexpr Uint16 kBufferFrames = 1024;

}  // namespace

struct AudioEngine::Impl {
  // The opener thread opens the device (which may take tens of milliseconds
  // while SDL probes its drivers) so that the window need not wait for it.
  // It sets device, mixer and feeder before it marks the attempt done under
  // `mutex`; every call waits for that mark before it touches them. The
  // mutex also keeps the game thread's calls apart from a shutdown on
  // another thread.
  std::mutex mutex;
  std::condition_variable attempt_finished;
  bool attempt_done = false;
  bool running = true;
  bool sdl_started = false;
  SDL_AudioDeviceID device = 0;
  std::unique_ptr<audio::Mixer> mixer;
  std::unique_ptr<audio::StreamFeeder> feeder;
  std::thread opener;

  static void fill(void* userdata, Uint8* stream, int length) {
    audio::Mixer& mixer = *static_cast<Impl*>(userdata)->mixer;
    const auto frame_bytes = static_cast<std::size_t>(mixer.device_channels()) * 2;
    mixer.render(reinterpret_cast<std::int16_t*>(stream),
                 static_cast<std::size_t>(length) / frame_bytes);
  }

  // SDL must not take over SIGINT and SIGTERM, which still end the process.
  // Without a device every call is still accepted and nothing sounds.
  void open_device() {
    std::lock_guard sdl(sdl_lock());
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl_started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_AudioSpec have{};
    if (sdl_started) {
      SDL_AudioSpec want{};
      want.freq = kWantedRate;
      want.format = AUDIO_S16SYS;
      want.channels = kWantedChannels;
      want.samples = kBufferFrames;
      want.callback = &Impl::fill;
      want.userdata = this;
      device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (device != 0 && !start_streaming(have)) {
      SDL_CloseAudioDevice(device);
      device = 0;
    }
    if (device == 0) {
      go_silent();
      return;
    }
    SDL_PauseAudioDevice(device, 0);
  }

  // Without the streaming thread the sounds played by name could not play:
  // the engine goes without its device instead, as when there is none.
  bool start_streaming(const SDL_AudioSpec& have) {
    mixer = std::make_unique<audio::Mixer>(have.freq, have.channels);
    feeder = std::make_unique<audio::StreamFeeder>(*mixer);
    try {
      feeder->start();
      return true;
    } catch (const std::system_error&) {
      feeder.reset();
      return false;
    }
  }

  void go_silent() { mixer = std::make_unique<audio::Mixer>(kWantedRate, kWantedChannels); }

  // SDL frees what it keeps for a thread only for threads it made itself.
  void open_device_and_tell() {
    open_device();
    SDL_TLSCleanup();
    std::lock_guard lock(mutex);
    attempt_done = true;
    attempt_finished.notify_all();
  }

  std::unique_lock<std::mutex> lock_once_opened() {
    std::unique_lock lock(mutex);
    attempt_finished.wait(lock, [this] { return attempt_done; });
    return lock;
  }

  void close_device() {
    std::lock_guard sdl(sdl_lock());
    if (device != 0) SDL_CloseAudioDevice(device);  // waits for the callback to return
    device = 0;
    if (feeder) feeder->stop();
    if (sdl_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdl_started = false;
  }
};

// A thread that cannot be made is no reason to stop a game: the engine then
// goes without a device.
AudioEngine::AudioEngine() : impl_(std::make_unique<Impl>()) {
  try {
    impl_->opener = std::thread([impl = impl_.get()] { impl->open_device_and_tell(); });
  } catch (const std::system_error&) {
    impl_->go_silent();
    impl_->attempt_done = true;
  }
}

AudioEngine::~AudioEngine() {
  shutdown();
}

// The file decodes while the device may still be opening; the sound joins
// the mixer once the device attempt has finished.
AudioEngine::Handle AudioEngine::open(const std::string& path) {
  {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->running) return 0;
  }
  auto sound = audio::decode_sound_file(path);
  auto lock = impl_->lock_once_opened();
  if (!impl_->running || !sound) return 0;
  return impl_->mixer->add_sound(std::move(*sound));
}

void AudioEngine::play(Handle handle) {
  const auto lock = impl_->lock_once_opened();
  if (impl_->running) impl_->mixer->play(handle);
}

void AudioEngine::loop(Handle handle) {
  const auto lock = impl_->lock_once_opened();
  if (impl_->running) impl_->mixer->loop(handle);
}

void AudioEngine::stop(Handle handle) {
  const auto lock = impl_->lock_once_opened();
  if (impl_->running) impl_->mixer->stop(handle);
}

void AudioEngine::play_file(const std::string& path) {
  const auto lock = impl_->lock_once_opened();
  if (impl_->running && impl_->feeder) impl_->feeder->request(path);
}

// The call that stops the engine also joins the opener, which has finished
// its attempt by then: a process that ends without destroying the engine
// leaves no thread of it behind.
void AudioEngine::shutdown() {
  {
    const auto lock = impl_->lock_once_opened();
    if (!impl_->running) return;
    impl_->running = false;
    impl_->close_device();
  }
  if (impl_->opener.joinable()) impl_->opener.join();
}

bool AudioEngine::has_device() const {
  const auto lock = impl_->lock_once_opened();
  return impl_->device != 0;
}

}  // namespace platform
