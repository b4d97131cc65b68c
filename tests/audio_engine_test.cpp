// The engine end to end: SDL's disk audio driver stands in for a sound card
// and writes what the device played to a file, which the tests read back.
#include "platform/audio/audio_engine.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/sound_decoder.h"
#include "tests/as_the_player.h"
#include "tests/sound_test_files.h"

namespace platform {
namespace {

using audio::DecodedSound;
using audio::ready_in_time;
using audio::ScratchFolder;

constexpr std::size_t kDeviceRate = 44100;
constexpr std::size_t kFrameBytes = 4;  // 16-bit stereo
// How far behind the device the file may be when its size is read: the
// stdio buffer and the buffer being played, plus the buffer the command
// waits for.
constexpr std::size_t kSlack = 4096;

// Points SDL's audio at the disk driver, writing to a file of this test's
// own so that tests running side by side never share one. A 1 ms pause per
// buffer makes the device run about twenty times faster than real time
// without keeping a core busy.
class DiskDevice {
 public:
  DiskDevice(const std::string& driver, const std::string& output) : output_(output) {
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
  }
  ~DiskDevice() {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
  }
  DiskDevice(const DiskDevice&) = delete;
  DiskDevice& operator=(const DiskDevice&) = delete;

  std::size_t frames_written() const {
    std::error_code missing;
    const auto bytes = std::filesystem::file_size(output_, missing);
    return missing ? 0 : bytes / kFrameBytes;
  }

  // A busy machine slows the device down, by any amount: only a device that
  // writes nothing for half a minute has stopped.
  void wait_for_frames(std::size_t frames) const {
    const auto patience = std::chrono::seconds(30);
    std::size_t written = frames_written();
    auto give_up = std::chrono::steady_clock::now() + patience;
    while (written < frames) {
      ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "the device stopped writing";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const std::size_t now_written = frames_written();
      if (now_written != written) give_up = std::chrono::steady_clock::now() + patience;
      written = now_written;
    }
  }

  // Waits until `done` holds for the left channel written so far, for up to
  // five minutes. It looks again once the output has grown by half (at least
  // a second), so that reading it costs no more than a few times its size,
  // however far the device runs ahead of a busy machine's other threads.
  template <typename Done>
  void wait_for_output(Done done) const {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    for (;;) {
      const std::size_t written = frames_written();
      wait_for_frames(written + std::max(kDeviceRate, written / 2));
      if (::testing::Test::HasFatalFailure() || done(written_left())) return;
      ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "not written in five minutes";
    }
  }

  // The left channel written, after checking that both channels agree (the
  // game's sounds are mono).
  std::vector<int> written_left() const {
    std::ifstream in(output_, std::ios::binary);
    std::vector<std::int16_t> samples(std::filesystem::file_size(output_) / sizeof(std::int16_t));
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
    // One check for the whole output: minutes of it, on a busy machine.
    std::vector<int> left;
    left.reserve(samples.size() / 2);
    std::optional<std::size_t> channels_differ;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
      if (samples[i] != samples[i + 1] && !channels_differ) channels_differ = i / 2;
      left.push_back(samples[i]);
    }
    EXPECT_FALSE(channels_differ) << "from frame " << channels_differ.value_or(0);
    return left;
  }

 private:
  std::string output_;
};

// The frames written just before and just after a command was given. The
// device takes the command up between the two, give or take kSlack, however
// long the test thread was held up on either side of the call.
struct Moment {
  std::size_t before = 0;
  std::size_t after = 0;
};

template <typename Command>
Moment around(const DiskDevice& device, Command command) {
  Moment moment;
  moment.before = device.frames_written();
  command();
  moment.after = device.frames_written();
  return moment;
}

std::string asset_path(const char* name) {
  return std::string(GAME_ASSETS_DIR) + "/" + name;
}

DecodedSound asset(const char* name) {
  auto sound = audio::decode_sound_file(asset_path(name));
  EXPECT_TRUE(sound.has_value());
  EXPECT_EQ(sound->rate, static_cast<int>(kDeviceRate));
  return sound.value_or(DecodedSound{});
}

// Where `sound` starts in `written`: lines up the first non-zero samples.
std::optional<std::size_t> onset(const std::vector<int>& written, const DecodedSound& sound) {
  const auto first_in = [](const auto& values) {
    return std::find_if(values.begin(), values.end(), [](int v) { return v != 0; }) -
           values.begin();
  };
  const std::ptrdiff_t lead = first_in(sound.samples);
  const std::ptrdiff_t at = first_in(written);
  if (at == static_cast<std::ptrdiff_t>(written.size()) || at < lead) return std::nullopt;
  return static_cast<std::size_t>(at - lead);
}

// `count` frames of `written` from `from` against the sound from its start,
// wrapping round as a loop does.
void expect_sound_at(const std::vector<int>& written, std::size_t from, const DecodedSound& sound,
                     std::size_t count) {
  ASSERT_LE(from + count, written.size());
  for (std::size_t i = 0; i < count; ++i) {
    ASSERT_EQ(written[from + i], sound.samples[i % sound.frames()]) << "frame " << from + i;
  }
}

// `written` less one play of `sound` from `start`, as far as it was written.
std::vector<int> without_play(std::vector<int> written, std::size_t start,
                              const DecodedSound& sound) {
  for (std::size_t i = 0; i < sound.frames() && start + i < written.size(); ++i) {
    written[start + i] -= sound.samples[i];
  }
  return written;
}

// Whether `written` holds two whole plays of `sound`, the second starting
// with the first or later, and half a second after them.
bool holds_two_plays(const std::vector<int>& written, const DecodedSound& sound) {
  const auto first = onset(written, sound);
  if (!first) return false;
  const auto second = onset(without_play(written, *first, sound), sound);
  return second && *second + sound.frames() + kDeviceRate / 2 <= written.size();
}

void expect_silent_from(const std::vector<int>& written, std::size_t from) {
  for (std::size_t i = from; i < written.size(); ++i) ASSERT_EQ(written[i], 0) << "frame " << i;
}

TEST(AudioEngine, DeviceWritesAPlayedSoundWhereItWasPlayed) {
  ScratchFolder folder;
  DiskDevice device("disk", folder.path("out.raw"));
  const DecodedSound jab = asset("jab.ogg");
  Moment played;
  {
    AudioEngine engine;
    // Straight after construction: the file decodes while the device opens,
    // and the sound joins the mixer of the device that opened.
    const AudioEngine::Handle handle = engine.open(asset_path("jab.ogg"));
    ASSERT_NE(handle, 0);
    ASSERT_TRUE(engine.has_device());
    device.wait_for_frames(kDeviceRate / 10);
    played = around(device, [&] { engine.play(handle); });
    device.wait_for_frames(played.after + jab.frames() + kDeviceRate / 2);
  }
  const auto written = device.written_left();
  const auto start = onset(written, jab);
  ASSERT_TRUE(start.has_value());
  EXPECT_GE(*start, played.before);
  EXPECT_LE(*start, played.after + kSlack);
  expect_sound_at(written, *start, jab, jab.frames());
  expect_silent_from(written, *start + jab.frames());
}

TEST(AudioEngine, DeviceWritesALoopSeamlesslyUntilItStops) {
  ScratchFolder folder;
  DiskDevice device("disk", folder.path("out.raw"));
  const DecodedSound star = asset("star.ogg");
  Moment looped;
  Moment stopped;
  {
    AudioEngine engine;
    ASSERT_TRUE(engine.has_device());
    const AudioEngine::Handle handle = engine.open(asset_path("star.ogg"));
    looped = around(device, [&] { engine.loop(handle); });
    device.wait_for_frames(looped.after + 3 * star.frames() + kSlack);
    stopped = around(device, [&] { engine.stop(handle); });
    device.wait_for_frames(stopped.after + kDeviceRate / 2);
    engine.shutdown();
  }
  const auto written = device.written_left();
  const auto start = onset(written, star);
  ASSERT_TRUE(start.has_value());
  EXPECT_GE(*start, looped.before);
  EXPECT_LE(*start, looped.after + kSlack);
  ASSERT_GT(stopped.before, *start + 3 * star.frames());
  expect_sound_at(written, *start, star, stopped.before - *start);
  expect_silent_from(written, stopped.after + kSlack);
}

TEST(AudioEngine, DeviceWritesEveryStreamedFilePlay) {
  ScratchFolder folder;
  DiskDevice device("disk", folder.path("out.raw"));
  const DecodedSound hit = asset("hit.ogg");
  {
    AudioEngine engine;
    ASSERT_TRUE(engine.has_device());  // the device's output exists from here on
    engine.play_file(asset_path("hit.ogg"));
    engine.play_file(asset_path("hit.ogg"));
    engine.play_file(folder.path("missing.ogg"));
    // The streaming thread starts the plays a moment later, however long
    // that is in device time: on a busy machine, minutes of it.
    device.wait_for_output([&](const std::vector<int>& out) { return holds_two_plays(out, hit); });
  }
  const auto written = device.written_left();
  const auto start = onset(written, hit);
  ASSERT_TRUE(start.has_value());
  // Taking the first play away leaves the second, which may start with the
  // first or a little later, depending on when the streaming thread woke.
  const std::vector<int> rest = without_play(written, *start, hit);
  const auto second = onset(rest, hit);
  ASSERT_TRUE(second.has_value()) << "a second play";
  expect_sound_at(rest, *second, hit, hit.frames());
  expect_silent_from(rest, *second + hit.frames());
}

// A FIFO with no writer, as a kept sound and as a streamed one, is a missing
// sound: the open returns at once with nothing, the streaming thread goes on
// to the next play, and the engine stops without waiting on the FIFO.
TEST(AudioEngine, AFifoIsAMissingSoundAndTheEngineStillStops) {
  ScratchFolder folder;
  DiskDevice device("disk", folder.path("out.raw"));
  const std::string fifo = folder.fifo("pipe.ogg");
  const DecodedSound hit = asset("hit.ogg");
  AudioEngine engine;
  ASSERT_TRUE(engine.has_device());
  auto kept = std::async(std::launch::async, [&] { return engine.open(fifo); });
  ASSERT_TRUE(ready_in_time(kept, fifo)) << "the kept sound's open waited";
  EXPECT_EQ(kept.get(), 0);
  // The play after the FIFO's starts only once the streaming thread has got
  // past the FIFO.
  engine.play_file(fifo);
  engine.play_file(asset_path("hit.ogg"));
  auto stopped = std::async(std::launch::async, [&] {
    device.wait_for_output([&](const std::vector<int>& out) {
      const auto start = onset(out, hit);
      return start && *start + hit.frames() <= out.size();
    });
    engine.shutdown();
  });
  ASSERT_TRUE(ready_in_time(stopped, fifo)) << "the streaming thread waited";
  stopped.get();
  const auto written = device.written_left();
  const auto start = onset(written, hit);
  ASSERT_TRUE(start.has_value());
  expect_sound_at(written, *start, hit, hit.frames());
  expect_silent_from(written, *start + hit.frames());
}

TEST(AudioEngine, WithoutADeviceEveryCallIsAcceptedSilently) {
  ScratchFolder folder;
  DiskDevice device("no such driver", folder.path("out.raw"));
  AudioEngine engine;
  EXPECT_FALSE(engine.has_device());
  const AudioEngine::Handle handle = engine.open(asset_path("fuse.ogg"));
  EXPECT_NE(handle, 0);
  EXPECT_EQ(engine.open(folder.path("missing.ogg")), 0);
  for (AudioEngine::Handle h : {handle, 0}) {
    engine.play(h);
    engine.loop(h);
    engine.stop(h);
  }
  engine.play_file(asset_path("star.ogg"));
  engine.shutdown();
}

TEST(AudioEngine, AfterShutdownCallsDoNothing) {
  ScratchFolder folder;
  DiskDevice device("disk", folder.path("out.raw"));
  AudioEngine engine;
  const AudioEngine::Handle handle = engine.open(asset_path("jab.ogg"));
  engine.shutdown();
  EXPECT_FALSE(engine.has_device());
  engine.play(handle);
  engine.play_file(asset_path("jab.ogg"));
  EXPECT_EQ(engine.open(asset_path("jab.ogg")), 0);
  engine.shutdown();
  expect_silent_from(device.written_left(), 0);
}

// The engine is shut down from another thread while its device may still be
// opening and this thread opens a sound: both end cleanly, whichever comes
// first, and nothing sounds afterwards.
TEST(AudioEngine, ShutdownWhileTheDeviceOpensEndsCleanly) {
  ScratchFolder folder;
  DiskDevice device("disk", folder.path("out.raw"));
  AudioEngine engine;
  std::thread closer([&] { engine.shutdown(); });
  const AudioEngine::Handle handle = engine.open(asset_path("jab.ogg"));
  closer.join();
  EXPECT_FALSE(engine.has_device());
  engine.play(handle);
  engine.loop(handle);
  engine.play_file(asset_path("jab.ogg"));
  EXPECT_EQ(engine.open(asset_path("jab.ogg")), 0);
  expect_silent_from(device.written_left(), 0);
}

// --- threads that cannot be made ---------------------------------------------------

// The limit on threads counts every thread of the user on the system: each
// case plays a user that nothing else runs as (this one plus the threads it
// allows; the cases may run side by side), so that the child process's
// threads are the only ones there are.
constexpr uid_t kFirstThreadCountedUser = 54330;

// The calling process's threads, as the system counts them.
rlim_t threads_of_this_process() {
  std::ifstream status("/proc/self/status");
  std::string field;
  rlim_t threads = 0;
  while (status >> field && field != "Threads:") status.ignore(1024, '\n');
  status >> threads;
  return threads;
}

// Holds the process to its threads now and `more`. A thread made and ended
// first has a sanitizer's runtime make the thread it keeps beside the
// program's (ThreadSanitizer makes one with the program's first), so that it
// is counted among those now.
void allow_only(rlim_t more) {
  std::thread([] {}).join();
  const rlim_t limit = threads_of_this_process() + more;
  const rlimit threads{limit, limit};
  ASSERT_EQ(setrlimit(RLIMIT_NPROC, &threads), 0);
}

struct ThreadsAllowed {
  const char* what;
  // Beyond the child's own: the device opener, then SDL's device thread
  // (with the dummy driver, the only thread SDL makes), then the streaming
  // thread.
  rlim_t more;
  bool device;
};

std::ostream& operator<<(std::ostream& os, const ThreadsAllowed& c) {
  return os << c.what;
}

const ThreadsAllowed kThreadsAllowed[] = {
    {"no_opener", 0, false},
    {"no_device_thread", 1, false},
    {"no_streaming_thread", 2, false},
    {"every_thread", 3, true},  // shows that the counts above are the engine's
};

class AudioEngineThreads : public ::testing::TestWithParam<ThreadsAllowed> {};

// A sound thread that cannot be made leaves the engine without a device, as
// when there is none: every call is accepted and nothing sounds.
TEST_P(AudioEngineThreads, ASoundThreadThatCannotBeMadeLeavesTheEngineSilent) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can play a user that nothing else runs as";
  // The user reads the sound from the test's own folder, whatever the
  // build's folder and the umask let others read.
  ScratchFolder folder;
  const std::string jab = folder.path("jab.ogg");
  std::filesystem::copy_file(asset_path("jab.ogg"), jab);
  ASSERT_EQ(chmod(folder.path("").c_str(), 0755), 0);
  ASSERT_EQ(chmod(jab.c_str(), 0644), 0);
  const auto play = [&] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    allow_only(GetParam().more);
    AudioEngine engine;
    EXPECT_EQ(engine.has_device(), GetParam().device);
    const AudioEngine::Handle handle = engine.open(jab);
    EXPECT_NE(handle, 0);
    engine.play(handle);
    engine.play_file(jab);
    engine.shutdown();
  };
  const uid_t player = kFirstThreadCountedUser + GetParam().more;
  EXPECT_TRUE(test::held_when_played_as_the_player(play, player))
      << "a check failed (above), the engine threw or ended the process, or root could not "
      << "become user " << player;
}

INSTANTIATE_TEST_SUITE_P(Limits, AudioEngineThreads, ::testing::ValuesIn(kThreadsAllowed),
                         [](const auto& named) { return std::string(named.param.what); });

}  // namespace
}  // namespace platform
