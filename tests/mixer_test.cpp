/*
 * Checks the audio Mixer and the StreamFeeder. Sounds added to the mixer get handles, and play,
 * loop and stop commands given between renders act at the next render. render writes interleaved
 * 16-bit frames, summing the voices with saturation and resampling linearly to the device rate.
 * The feeder streams files into a limited set of stream voices; its service step runs between
 * renders, as a streaming thread would. Ramp sounds make each output value name its source frame.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/stream_feeder.h"
#include "tests/sound_test_files.h"

namespace platform::audio {
namespace {

// The default sound length in frames.
constexpr std::size_t kLength = 1000;

// A mono ramp 1, 2, 3, ...: every output value names the source frame it came from.
DecodedSound ramp(std::size_t frames = kLength, int rate = 44100) {
  // Sample i is i+1, so a 0 in the output always means silence and never the first frame.
  DecodedSound sound{.samples = {}, .channels = 1, .rate = rate};
  for (std::size_t i = 0; i < frames; ++i)
    sound.samples.push_back(static_cast<std::int16_t>(i + 1));
  return sound;
}

DecodedSound constant(std::int16_t value, std::size_t frames = kLength, int rate = 44100) {
  return DecodedSound{
      .samples = std::vector<std::int16_t>(frames, value), .channels = 1, .rate = rate};
}

// The left channel of `frames` stereo frames rendered in pieces of `piece`,
// the way a device asks for them.
std::vector<int> render_left(Mixer& mixer, std::size_t frames, std::size_t piece = 256) {
  // Rendering in pieces checks that a voice keeps its place across render calls. For example, 1000
  // frames at 256 come out as 256, 256, 256 and then 232.
  std::vector<std::int16_t> out(frames * 2);
  for (std::size_t at = 0; at < frames; at += piece) {
    mixer.render(out.data() + at * 2, std::min(piece, frames - at));
  }
  std::vector<int> left;
  for (std::size_t i = 0; i < frames; ++i) {
    EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "a mono sound is the same on both sides, frame " << i;
    left.push_back(out[2 * i]);
  }
  return left;
}

// The ramp from source frame `from` for `count` frames.
std::vector<int> ramp_values(int from, std::size_t count) {
  // For example, from 300 with a count of 3 this gives 301, 302 and 303, the values of source
  // frames 300 to 302.
  std::vector<int> values;
  for (std::size_t i = 0; i < count; ++i) values.push_back(from + static_cast<int>(i) + 1);
  return values;
}

std::vector<int> silence(std::size_t count) {
  return std::vector<int>(count, 0);
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A sound that was only added plays nothing. Once played it gives frames 1 to 1000 and then stays
// silent.
TEST(Mixer, PlayGivesTheSoundOnceThenSilence) {
  Mixer mixer(44100, 2);
  const Handle handle = mixer.add_sound(ramp());
  EXPECT_EQ(render_left(mixer, 100), silence(100));
  mixer.play(handle);
  EXPECT_EQ(render_left(mixer, kLength + 500), join({ramp_values(0, kLength), silence(500)}));
}

// The second play at frame 300 starts again from 1 instead of adding a second voice.
TEST(Mixer, PlayWhilePlayingRestartsFromTheTop) {
  Mixer mixer(44100, 2);
  const Handle handle = mixer.add_sound(ramp());
  mixer.play(handle);
  const auto first = render_left(mixer, 300);
  mixer.play(handle);
  EXPECT_EQ(join({first, render_left(mixer, kLength + 10)}),
            join({ramp_values(0, 300), ramp_values(0, kLength), silence(10)}));
}

// Pieces of 333 put the loop point inside the fourth piece, at 999 + 1, so the wrap happens in the
// middle of one render.
TEST(Mixer, LoopRunsStraightAcrossTheLoopPoint) {
  Mixer mixer(44100, 2);
  const Handle handle = mixer.add_sound(ramp());
  mixer.loop(handle);
  EXPECT_EQ(render_left(mixer, 2 * kLength + 300, 333),
            join({ramp_values(0, kLength), ramp_values(0, kLength), ramp_values(0, 300)}));
}

// Stop silences and rewinds; the next play or loop starts from the top.
// A loop asked for while the sound plays carries on from where it is.
TEST(Mixer, StopRewindsAndLoopKeepsThePlace) {
  // The first loop starts from the top after the stop. The second loop, given 300 frames later,
  // carries on to 1000 and wraps. The repeated stop is harmless.
  Mixer mixer(44100, 2);
  const Handle handle = mixer.add_sound(ramp());
  mixer.play(handle);
  auto out = render_left(mixer, 400);
  mixer.stop(handle);
  out = join({out, render_left(mixer, 200)});
  mixer.loop(handle);
  out = join({out, render_left(mixer, 300)});
  mixer.loop(handle);
  out = join({out, render_left(mixer, kLength)});
  mixer.stop(handle);
  mixer.stop(handle);
  out = join({out, render_left(mixer, 50)});
  EXPECT_EQ(out, join({ramp_values(0, 400), silence(200), ramp_values(0, kLength),
                       ramp_values(0, 300), silence(50)}));
}

// Commands given between two renders act together as if each had been heard.
TEST(Mixer, CommandsBetweenTwoRendersCombine) {
  // Each case starts from a loop that is 300 frames in, then gives its commands with no render
  // between them.
  constexpr int kSilent = -1;
  struct Case {
    std::vector<void (Mixer::*)(Handle)> commands;
    int continues_from;  // source frame, or silent
  };
  const Case cases[] = {
      {{&Mixer::play, &Mixer::stop}, kSilent}, {{&Mixer::stop, &Mixer::play}, 0},
      {{&Mixer::play, &Mixer::loop}, 0},  // the play rewound, the loop keeps that place
      {{&Mixer::loop, &Mixer::loop}, 300},     {{&Mixer::loop, &Mixer::stop, &Mixer::loop}, 0},
      {{&Mixer::stop, &Mixer::loop}, 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    Mixer mixer(44100, 2);
    const Handle handle = mixer.add_sound(ramp());
    mixer.loop(handle);
    render_left(mixer, 300);
    // Calls each command through its member pointer, in order.
    for (auto command : cases[i].commands) (mixer.*command)(handle);
    const int from = cases[i].continues_from;
    EXPECT_EQ(render_left(mixer, 200), from == kSilent ? silence(200) : ramp_values(from, 200));
  }
}

// Handles 0 and -1, the next handle not yet given out and one past the limit are all ignored.
TEST(Mixer, HandleZeroAndUnknownHandlesDoNothing) {
  Mixer mixer(44100, 2);
  const Handle handle = mixer.add_sound(ramp());
  for (Handle other : {0, -1, handle + 1, Mixer::kMaxSounds + 5}) {
    mixer.play(other);
    mixer.loop(other);
    mixer.stop(other);
  }
  EXPECT_EQ(render_left(mixer, 100), silence(100));
}

// Handles are given out from 1 up to kMaxSounds, in order. Once they are used up, add_sound
// returns 0, the handle that does nothing.
TEST(Mixer, HandlesRunOutAtTheLimit) {
  Mixer mixer(44100, 2);
  for (int i = 1; i <= Mixer::kMaxSounds; ++i) ASSERT_EQ(mixer.add_sound(ramp(10)), i);
  EXPECT_EQ(mixer.add_sound(ramp(10)), 0);
}

// 30000 + 30000 = 60000 comes out as 32767 rather than a negative number. 32767 + -32768 stays
// within range and gives -1 exactly.
TEST(Mixer, VoicesSumAndSaturateInsteadOfWrapping) {
  struct Case {
    std::int16_t a, b;
    int expected;
  };
  for (const Case& c : {Case{1000, 2345, 3345}, Case{30000, 30000, 32767},
                        Case{-30000, -30000, -32768}, Case{32767, -32768, -1}}) {
    Mixer mixer(44100, 2);
    const Handle first = mixer.add_sound(constant(c.a));
    const Handle second = mixer.add_sound(constant(c.b));
    mixer.play(first);
    mixer.play(second);
    EXPECT_EQ(render_left(mixer, 10), std::vector<int>(10, c.expected)) << c.a << " + " << c.b;
  }
}

// A mono device takes one sample per frame. The stereo frames (100,300) come out as 200 each, and
// the two frames after the sound ends are 0.
TEST(Mixer, MonoDeviceGetsTheSum) {
  Mixer mixer(44100, 1);
  DecodedSound stereo{.samples = {100, 300, 100, 300}, .channels = 2, .rate = 44100};
  mixer.play(mixer.add_sound(stereo));
  std::vector<std::int16_t> out(4);
  mixer.render(out.data(), 4);
  EXPECT_EQ(out, (std::vector<std::int16_t>{200, 200, 0, 0}));
}

// Resampling interpolates linearly between source frames.
TEST(Mixer, ResamplesToTheDeviceRate) {
  // At half the device rate each source frame spans two output frames. The midpoints are 500 and
  // 2500, and after the last sample 2000 the next output heads toward silence at 1000, then 0.
  Mixer mixer(44100, 2);
  DecodedSound half_rate{.samples = {0, 1000, 3000, 2000}, .channels = 1, .rate = 22050};
  mixer.play(mixer.add_sound(half_rate));
  EXPECT_EQ(render_left(mixer, 10),
            (std::vector<int>{0, 500, 1000, 2000, 3000, 2500, 2000, 1000, 0, 0}));
}

// The number of sounding frames should scale with device rate over source rate. For 8000 to 48000
// that is 4410 × 6 = 26460, with a tolerance of 1 + 6 = 7.
TEST(Mixer, ResampledLengthFollowsTheRates) {
  struct Case {
    int source_rate, device_rate;
  };
  for (const Case& c :
       {Case{44100, 48000}, Case{48000, 44100}, Case{22050, 44100}, Case{8000, 48000}}) {
    SCOPED_TRACE(std::to_string(c.source_rate) + " -> " + std::to_string(c.device_rate));
    Mixer mixer(c.device_rate, 2);
    mixer.play(mixer.add_sound(constant(1000, 4410, c.source_rate)));
    const auto out = render_left(mixer, 30000);
    const auto sounding = std::count_if(out.begin(), out.end(), [](int v) { return v != 0; });
    const double expected = 4410.0 * c.device_rate / c.source_rate;
    EXPECT_NEAR(static_cast<double>(sounding), expected, 1.0 + c.device_rate / c.source_rate);
  }
}

// --- streamed plays ----------------------------------------------------------

struct Streaming : ::testing::Test {
  // A 44100 Hz stereo mixer with its feeder, and a short asset that the tests stream again and
  // again.
  Mixer mixer{44100, 2};
  StreamFeeder feeder{mixer};
  std::string jab = std::string(GAME_ASSETS_DIR) + "/jab.ogg";

  // Renders in device-sized pieces with the streaming thread's work between.
  std::vector<int> play_out(std::size_t frames) {
    // Runs service before each 512-frame piece, as the streaming thread would between device
    // callbacks.
    std::vector<int> out;
    for (std::size_t at = 0; at < frames; at += 512) {
      feeder.service();
      const auto piece = render_left(mixer, std::min<std::size_t>(512, frames - at));
      out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
  }
};

// Widens the decoded samples to int so they compare directly with render_left's output.
std::vector<int> mono_values(const DecodedSound& sound) {
  return std::vector<int>(sound.samples.begin(), sound.samples.end());
}

// The streamed play must match a whole decode frame for frame, and then fall silent.
TEST_F(Streaming, AStreamedFileSoundsLikeItsWholeDecode) {
  // The house tune is many times longer than a voice's ring.
  const std::string house = std::string(GAME_ASSETS_DIR) + "/house.ogg";
  const auto whole = decode_sound_file(house);
  ASSERT_TRUE(whole.has_value());
  feeder.request(house);
  const auto out = play_out(whole->frames() + 1000);
  EXPECT_EQ(out, join({mono_values(*whole), silence(1000)}));
}

// The second request, 1024 frames later, takes its own voice. The expected output adds the two
// copies offset by 1024 and clamps the sum as the mixer does.
TEST_F(Streaming, PlaysOfOneFileOverlap) {
  const auto whole = decode_sound_file(jab);
  ASSERT_TRUE(whole.has_value());
  constexpr std::size_t kLater = 1024;
  feeder.request(jab);
  auto out = play_out(kLater);
  feeder.request(jab);
  out = join({out, play_out(whole->frames() + 500)});

  std::vector<int> expected(out.size(), 0);
  for (std::size_t i = 0; i < whole->frames(); ++i) {
    expected[i] += whole->samples[i];
    expected[i + kLater] += whole->samples[i];
  }
  for (int& value : expected) value = std::clamp(value, -32768, 32767);
  EXPECT_EQ(out, expected);
}

// Before any service the stream has not started, so the output is silent. Once it starts, nothing
// at the head has been skipped.
TEST_F(Streaming, AVoiceWaitsForItsStreamWithoutSkipping) {
  const auto whole = decode_sound_file(jab);
  ASSERT_TRUE(whole.has_value());
  feeder.request(jab);
  EXPECT_EQ(render_left(mixer, 300), silence(300)) << "nothing before the stream has started";
  EXPECT_EQ(play_out(whole->frames()), mono_values(*whole));
}

// Neither file sounds, and neither keeps a voice busy: afterwards kMaxStreams plays all sound
// together, as frame 100 shows.
TEST_F(Streaming, MissingOrBadFilesPlayNothing) {
  ScratchFolder folder;
  feeder.request(folder.path("absent.ogg"));
  feeder.request(folder.write("bad.ogg", std::string(3000, '\x11')));
  EXPECT_EQ(play_out(2000), silence(2000));
  // Every voice is free again: a full set of plays still sounds.
  const auto whole = decode_sound_file(jab);
  ASSERT_TRUE(whole.has_value());
  for (int i = 0; i < Mixer::kMaxStreams; ++i) feeder.request(jab);
  const auto out = play_out(whole->frames());
  EXPECT_EQ(out[100], std::clamp(whole->samples[100] * Mixer::kMaxStreams, -32768, 32767));
}

// Every fifth frame shows exactly kMaxStreams copies, so the extra requests were dropped rather
// than queued. Three rounds check that the voices are freed each time.
TEST_F(Streaming, PlaysBeyondTheVoicesAreDroppedAndVoicesComeBack) {
  const auto whole = decode_sound_file(jab);
  ASSERT_TRUE(whole.has_value());
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < Mixer::kMaxStreams + 5; ++i) feeder.request(jab);
    const auto out = play_out(whole->frames() + 100);
    for (std::size_t i = 0; i < whole->frames(); i += 97) {
      ASSERT_EQ(out[i], std::clamp(whole->samples[i] * Mixer::kMaxStreams, -32768, 32767));
    }
    feeder.service();  // frees the voices played out in the last render
  }
}

}  // namespace
}  // namespace platform::audio
