#include "platform/audio/sound_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "tests/sound_test_files.h"

namespace platform::audio {
namespace {

struct AssetCase {
  const char* name;
  double min_seconds;
  double max_seconds;
};

// Each sound's length fits the event it plays for: the fuse burns at least two
// seconds, the house tune is a 10 to 30 s loop, the effects are short.
constexpr AssetCase kAssets[] = {
    {"fuse.ogg", 2.0, 4.0},  {"house.ogg", 10.0, 30.0}, {"exp.ogg", 0.5, 3.0},
    {"flash.ogg", 0.2, 2.0}, {"srdout.ogg", 0.1, 1.0},  {"jab.ogg", 0.05, 0.5},
    {"dark.ogg", 1.0, 5.0},  {"hit.ogg", 0.05, 1.0},    {"heart.ogg", 0.2, 2.0},
    {"star.ogg", 0.3, 2.0},
};

double peak(const DecodedSound& sound) {
  int largest = 0;
  for (std::int16_t s : sound.samples) largest = std::max(largest, std::abs(int{s}));
  return largest / 32768.0;
}

TEST(SoundDecoder, EveryGameSoundDecodesAsAShortMonoClip) {
  for (const AssetCase& asset : kAssets) {
    SCOPED_TRACE(asset.name);
    const auto sound = decode_sound_file(std::string(GAME_ASSETS_DIR) + "/" + asset.name);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->rate, 44100);
    const double seconds = static_cast<double>(sound->frames()) / sound->rate;
    EXPECT_GE(seconds, asset.min_seconds);
    EXPECT_LE(seconds, asset.max_seconds);
    EXPECT_GT(peak(*sound), 0.05) << "audible";
    EXPECT_LT(peak(*sound), 1.0) << "not clipped";
  }
}

// The whole-file decode and the piecewise stream give the same samples.
TEST(SoundDecoder, StreamedReadsMatchTheWholeDecode) {
  const std::string path = std::string(GAME_ASSETS_DIR) + "/exp.ogg";
  const auto whole = decode_sound_file(path);
  ASSERT_TRUE(whole.has_value());
  auto stream = open_sound_stream(path);
  ASSERT_TRUE(stream);
  std::vector<std::int16_t> pieces;
  std::int16_t chunk[777];
  while (const std::size_t got = stream->read(chunk, 777))
    pieces.insert(pieces.end(), chunk, chunk + got);
  EXPECT_EQ(pieces, whole->samples);
}

// The tune loops without a click: the step from its last sample back to its
// first is no larger than the steps the tune makes anyway.
TEST(SoundDecoder, HouseTuneJoinsItsEndToItsStart) {
  const auto sound = decode_sound_file(std::string(GAME_ASSETS_DIR) + "/house.ogg");
  ASSERT_TRUE(sound.has_value());
  const auto& s = sound->samples;
  std::vector<int> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  const int typical_large_step = steps[steps.size() * 99 / 100];
  EXPECT_LE(std::abs(s.front() - s.back()), typical_large_step);
}

TEST(SoundDecoder, MissingAndCorruptFilesGiveNothing) {
  ScratchFolder folder;
  const std::string garbage = folder.write("garbage.ogg", std::string(5000, '\x5a'));
  const std::string empty = folder.write("empty.ogg", "");
  std::ifstream real(std::string(GAME_ASSETS_DIR) + "/house.ogg", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
  const std::string header_only = folder.write("cut.ogg", bytes.substr(0, 200));
  std::string scrambled = bytes;
  for (std::size_t i = 100; i < scrambled.size(); i += 7) scrambled[i] = static_cast<char>(i);
  const std::string damaged = folder.write("damaged.ogg", scrambled);

  for (const std::string& path :
       {folder.path("no such file.ogg"), garbage, empty, header_only, damaged}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(decode_sound_file(path).has_value());
  }
}

// Anything but a regular file is a missing sound, and every way in finds
// that out at once: the FIFO has no writer, so an open that waited for one
// would hold the game for ever. A huge file is not read whole to be probed.
TEST(SoundDecoder, OnlyARegularFileIsOpenedAndNothingWaits) {
  ScratchFolder folder;
  const std::string fifo = folder.fifo("pipe.ogg");
  std::filesystem::create_directory(folder.path("folder.ogg"));
  std::filesystem::create_symlink("/dev/zero", folder.path("zero.ogg"));
  const std::string huge = folder.write("huge.ogg", "");
  std::filesystem::resize_file(huge, std::uintmax_t{64} << 30);  // sparse: costs no space
  const std::pair<const char*, std::string> kinds[] = {
      {"FIFO", fifo},
      {"folder", folder.path("folder.ogg")},
      {"missing", folder.path("missing.ogg")},
      {"link to /dev/zero", folder.path("zero.ogg")},
      {"64 GiB of zeros", huge},
  };
  const std::pair<const char*, std::function<bool(const std::string&)>> ways_in[] = {
      {"whole", [](const std::string& path) { return decode_sound_file(path).has_value(); }},
      {"streamed", [](const std::string& path) { return open_sound_stream(path) != nullptr; }},
      {"module", [](const std::string& path) { return open_module_stream(path) != nullptr; }},
      {"vorbis", [](const std::string& path) { return open_vorbis_stream(path) != nullptr; }},
  };
  for (const auto& [kind, path] : kinds) {
    for (const auto& [way, opens] : ways_in) {
      SCOPED_TRACE(std::string(kind) + ", " + way);
      auto opened = std::async(std::launch::async, opens, path);
      ASSERT_TRUE(ready_in_time(opened, fifo)) << "the open waited";
      EXPECT_FALSE(opened.get());
    }
  }
}

TEST(SoundDecoder, TrackerModulePlaysThroughTheModuleDecoder) {
  ScratchFolder folder;
  const std::string path = folder.write("tune.mod", minimal_module());
  ASSERT_TRUE(open_module_stream(path));

  const auto sound = decode_sound_file(path);
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->channels, 2);
  EXPECT_EQ(sound->rate, 44100);
  // 64 rows at one tick of 20 ms each.
  const double seconds = static_cast<double>(sound->frames()) / sound->rate;
  EXPECT_NEAR(seconds, 1.28, 0.05);
  EXPECT_GT(peak(*sound), 0.05);
}

TEST(SoundDecoder, ModuleDecoderTurnsDownAnOggFile) {
  EXPECT_FALSE(open_module_stream(std::string(GAME_ASSETS_DIR) + "/jab.ogg"));
  EXPECT_TRUE(open_vorbis_stream(std::string(GAME_ASSETS_DIR) + "/jab.ogg"));
}

}  // namespace
}  // namespace platform::audio
