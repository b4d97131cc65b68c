/*
 * Tests game::save_game and game::load_game against a file layout written out separately here: 49
 * Number fields, each stored as a 4-byte little-endian float at a fixed 1-based position, 207
 * bytes in all. SaveRun extends the game harness with the save file's path in the host's folder
 * and with raw byte reading and writing. Each test fills fields in file order or writes a record,
 * saves or loads, and compares fields or bytes. Later groups cover where a load places the hero,
 * whole runs through game::run_game, saves that fail on paths that are not regular files or cannot
 * be written, a renamed game folder, a window closed during a save, and extreme loaded values.
 */
#include "game/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/balloon.h"
#include "game/clock.h"
#include "game/tellers.h"
#include "game/world_map.h"
#include "tests/as_the_player.h"
#include "tests/game_harness.h"

namespace {

using game::Number;
using Bytes = std::vector<std::uint8_t>;

// --- the file layout, written out here on its own --------------------------

// The 49 fields in file order.
std::vector<Number*> fields_in_file_order(game::GameState& s) {
  // Star fields come first: every star's present flag, then each star's x and y as a pair, then
  // the 25 single fields.
  std::vector<Number*> fields;
  for (auto& star : s.stars) fields.push_back(&star.present);
  for (auto& star : s.stars) {
    fields.push_back(&star.screen_x);
    fields.push_back(&star.screen_y);
  }
  auto& inv = s.inventory;
  auto& treasures = s.treasures;
  fields.insert(fields.end(), {&inv.flash_kill_learned,
                               &inv.beast_learned,
                               &inv.turn_learned,
                               &treasures.church_cross_present,
                               &treasures.house_heart_present_1,
                               &treasures.house_heart_present_2,
                               &inv.flash_kill_charges,
                               &inv.turn_charges,
                               &inv.beast_charges,
                               &inv.has_boomerang,
                               &inv.bomb_count,
                               &s.hero.stars_found,
                               &s.hero.health,
                               &treasures.church_diamond_present,
                               &s.building.save_point_id,
                               &s.clock.frames,
                               &s.clock.hour,
                               &s.hero.exp,
                               &s.hero.money,
                               &inv.napalm_drops,
                               &inv.has_bible,
                               &s.clock.treasure_refill_count,
                               &inv.has_badge,
                               &s.badge.taken,
                               &inv.has_balloon});
  return fields;
}

// Their 1-based byte positions: 4 to 168 in steps of 4, then 176, then 184
// to 204 in steps of 4.
std::vector<int> file_positions() {
  std::vector<int> positions;
  // This gives 42 positions from 4 to 168, then 176, then 6 positions from 184 to 204, which is 49
  // in all. Bytes 1 to 3, 172 to 175 and 180 to 183 belong to no field.
  for (int p = 4; p <= 168; p += 4) positions.push_back(p);
  positions.push_back(176);
  for (int p = 184; p <= 204; p += 4) positions.push_back(p);
  return positions;
}

constexpr int kFieldCount = 49;

// Where one field stands in file order.
int file_index(Number* (*field)(game::GameState&)) {
  // The field is named by a lambda with no captures that returns its address in this GameState.
  // The address is looked up in the same state's file-order list, so the result depends only on
  // the layout of GameState and not on its values.
  game::GameState s;
  const std::vector<Number*> fields = fields_in_file_order(s);
  return int(std::find(fields.begin(), fields.end(), field(s)) - fields.begin());
}
// save_point_id is the 15th single field, after the 24 star fields, so its index is 38.
const int kSavePointIndex =
    file_index([](game::GameState& s) { return &s.building.save_point_id; });
const int kHasBadgeIndex = file_index([](game::GameState& s) { return &s.inventory.has_badge; });
const int kBadgeTakenIndex = file_index([](game::GameState& s) { return &s.badge.taken; });
const int kHasBalloonIndex =
    file_index([](game::GameState& s) { return &s.inventory.has_balloon; });

std::uint32_t bits_of(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

void put_value(Bytes& bytes, int position, float value) {
  // Position p covers 1-based bytes p to p + 3, which are 0-based bytes p - 1 to p + 2, so the
  // buffer needs size p + 3. The last field, at 204, gives 207.
  if (bytes.size() < std::size_t(position + 3)) bytes.resize(position + 3);
  const std::uint32_t bits = bits_of(value);
  // The least significant byte goes first.
  for (int i = 0; i < 4; ++i) bytes[position - 1 + i] = std::uint8_t(bits >> (8 * i));
}

float value_at(const Bytes& bytes, int position) {
  std::uint32_t bits = 0;
  // at() throws on a buffer that is too short, so callers pad a cut file before reading past its
  // end.
  for (int i = 0; i < 4; ++i) bits |= std::uint32_t(bytes.at(position - 1 + i)) << (8 * i);
  return std::bit_cast<float>(bits);
}

// A value for each field that no other field shares and that tells byte
// order apart.
float distinct_value(int k) {
  // Field 0 gets 1000 and field 48 gets 1828.
  return 1000.0f + float(k) * 17.25f;
}

struct SaveRun : test::GameHarness {
  std::string path() const { return host.folder() + "/mdsave.dat"; }
  bool file_exists() const { return std::filesystem::exists(path()); }
  Bytes read_file() const {
    std::ifstream in(path(), std::ios::binary);
    // A missing file reads as empty.
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  void write_file(const Bytes& bytes) const {
    // trunc makes a shorter record replace the file's whole contents.
    std::ofstream out(path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // A file holding `values` (in file order) at the layout's positions.
  void write_record(const std::vector<float>& values, Bytes bytes = {}) const {
    const std::vector<int> positions = file_positions();
    // Bytes between fields keep what was passed in, and are zero where put_value grew the buffer.
    for (int k = 0; k < kFieldCount; ++k) put_value(bytes, positions[k], values[k]);
    write_file(bytes);
  }
};

std::vector<float> distinct_values(float save_point_id) {
  std::vector<float> values;
  for (int k = 0; k < kFieldCount; ++k) values.push_back(distinct_value(k));
  // Only the save point is chosen, because it decides whether a load places the hero and what
  // load_game returns.
  values[kSavePointIndex] = save_point_id;
  return values;
}

TEST(SaveLayout, TheTestsOwnTableHasFortyNineFieldsEndingAtByte207) {
  game::GameState s;
  ASSERT_EQ(fields_in_file_order(s).size(), std::size_t(kFieldCount));
  ASSERT_EQ(file_positions().size(), std::size_t(kFieldCount));
  // The last field ends at 204 + 3 = 207, the file's full length.
  EXPECT_EQ(file_positions().back() + 3, 207);
  EXPECT_EQ(kSavePointIndex, 38);
  EXPECT_EQ(kHasBalloonIndex, 48);
}

TEST(SaveFile, AFreshSaveIs207BytesWithEachFieldAtItsPosition) {
  SaveRun run;
  const std::vector<Number*> fields = fields_in_file_order(run.s);
  for (int k = 0; k < kFieldCount; ++k) *fields[k] = distinct_value(k);

  game::save_game(run.s, run.rt);

  const Bytes bytes = run.read_file();
  ASSERT_EQ(bytes.size(), 207u);
  const std::vector<int> positions = file_positions();
  for (int k = 0; k < kFieldCount; ++k) {
    EXPECT_EQ(value_at(bytes, positions[k]), distinct_value(k)) << "field " << k;
  }
  // A fresh save writes zeros in bytes 1 to 3 and in both gaps.
  for (int byte : {1, 2, 3, 172, 173, 174, 175, 180, 181, 182, 183}) {
    EXPECT_EQ(bytes[byte - 1], 0) << "byte " << byte;
  }
  // game_saved is raised only by a save that succeeds, as the failure tests below check.
  EXPECT_EQ(run.s.building.game_saved, 1);
  EXPECT_TRUE(run.host.errors.empty());
}

TEST(SaveFile, LoadingReadsEachFieldFromItsPosition) {
  SaveRun run;
  // The save point also gets its distinct value, so it names no hall and every field can be
  // compared just as it was read.
  run.write_record(distinct_values(distinct_value(kSavePointIndex)));

  EXPECT_FALSE(game::load_game(run.s, run.rt));

  const std::vector<Number*> fields = fields_in_file_order(run.s);
  for (int k = 0; k < kFieldCount; ++k) EXPECT_EQ(*fields[k], distinct_value(k)) << "field " << k;
}

TEST(SaveFile, SaveThenLoadGivesBackEveryFieldBitForBit) {
  SaveRun run;
  // Whole numbers, fractions, negative zero, infinities, a quiet NaN with a
  // payload, the smallest subnormal and the largest finite value.
  const std::uint32_t patterns[] = {0x00000000u, 0x80000000u, 0x3F800000u, 0x7F800000u,
                                    0xFF800000u, 0x7FC12345u, 0x00000001u, 0x7F7FFFFFu,
                                    0xC479C000u, 0x4B7FFFFFu, 0x3EAAAAABu};
  std::vector<std::uint32_t> saved;
  const std::vector<Number*> fields = fields_in_file_order(run.s);
  for (int k = 0; k < kFieldCount; ++k) {
    // XOR with k << 4 gives each field its own pattern, although the 11 patterns repeat. Bits are
    // compared and not values, because NaN never equals itself and -0 equals 0.
    saved.push_back(patterns[k % std::size(patterns)] ^ std::uint32_t(k << 4));
    // memcpy stores the bit pattern with no float conversion.
    std::memcpy(fields[k], &saved.back(), sizeof(float));
  }

  game::save_game(run.s, run.rt);
  SaveRun loaded;
  // A second run with its own state loads a copy of the file, so only what went through the file
  // can reach the loaded fields.
  std::filesystem::copy_file(run.path(), loaded.path());
  game::load_game(loaded.s, loaded.rt);

  const std::vector<Number*> loaded_fields = fields_in_file_order(loaded.s);
  for (int k = 0; k < kFieldCount; ++k) {
    EXPECT_EQ(bits_of(*loaded_fields[k]), saved[k]) << "field " << k;
  }
}

TEST(SaveFile, SavingIntoALongerFileOverwritesOnlyTheFields) {
  SaveRun run;
  // The file starts as 300 bytes of 0xAB. The save writes the 49 fields in place and neither
  // shortens the file nor touches the gaps or the tail from byte 208 on.
  run.write_file(Bytes(300, 0xAB));
  const std::vector<Number*> fields = fields_in_file_order(run.s);
  for (int k = 0; k < kFieldCount; ++k) *fields[k] = distinct_value(k);

  game::save_game(run.s, run.rt);

  const Bytes bytes = run.read_file();
  ASSERT_EQ(bytes.size(), 300u);
  for (int byte : {1, 2, 3, 172, 173, 174, 175, 180, 181, 182, 183, 208, 300}) {
    EXPECT_EQ(bytes[byte - 1], 0xAB) << "byte " << byte;
  }
  EXPECT_EQ(value_at(bytes, 204), distinct_value(48));
}

TEST(SaveFile, LoadingWithNoFileLeavesAnEmptyOneAndRollsTheBadgeTo70And26) {
  SaveRun run;
  ASSERT_FALSE(run.file_exists());

  // With no file, the load returns false and leaves an empty file behind. It also rolls the badge
  // from the unseeded generator and sets both coins' spawn rolls to 1.
  EXPECT_FALSE(game::load_game(run.s, run.rt));

  EXPECT_TRUE(run.file_exists());
  EXPECT_EQ(run.read_file().size(), 0u);
  EXPECT_EQ(run.s.badge.screen_x, 70);
  EXPECT_EQ(run.s.badge.screen_y, 26);
  for (Number* field : fields_in_file_order(run.s)) EXPECT_EQ(*field, 0);
  EXPECT_EQ(run.s.coins[0].spawn_roll, 1);
  EXPECT_EQ(run.s.coins[1].spawn_roll, 1);
  EXPECT_TRUE(run.host.errors.empty());
}

struct ShortFileCase {
  int length;
  int whole_fields;  // fields that lie wholly inside the file
};

class ShortSaveFile : public SaveRun, public ::testing::TestWithParam<ShortFileCase> {};

TEST_P(ShortSaveFile, ReadsMissingBytesAsZero) {
  const ShortFileCase c = GetParam();
  Bytes full;
  const std::vector<int> positions = file_positions();
  for (int k = 0; k < kFieldCount; ++k) put_value(full, positions[k], distinct_value(k));
  // The record is cut to its first c.length bytes.
  const Bytes cut(full.begin(), full.begin() + c.length);
  write_file(cut);

  game::load_game(s, rt);

  const std::vector<Number*> fields = fields_in_file_order(s);
  for (int k = 0; k < kFieldCount; ++k) {
    Bytes expected_bytes = cut;
    // Expected values come from the cut bytes padded with zeros, so a field cut part way keeps its
    // low bytes and loses its high ones.
    expected_bytes.resize(std::max<std::size_t>(cut.size(), positions[k] + 3));
    const float expected = value_at(expected_bytes, positions[k]);
    EXPECT_EQ(bits_of(*fields[k]), bits_of(expected)) << "field " << k;
    // A field lies wholly inside when it ends by the cut. For length 100 that means positions up
    // to 97, the 24 from 4 to 96. For 205 it means positions up to 202, which gives 42 + 1 + 5 =
    // 48.
    if (k < c.whole_fields) {
      EXPECT_EQ(*fields[k], distinct_value(k));
    }
    // A field that starts past the end reads as all zero bytes.
    if (positions[k] > c.length) {
      EXPECT_EQ(*fields[k], 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, ShortSaveFile,
                         ::testing::Values(ShortFileCase{0, 0}, ShortFileCase{3, 0},
                                           ShortFileCase{100, 24},
                                           // health (at 148) cut after its first three bytes
                                           ShortFileCase{150, 36}, ShortFileCase{205, 48}));

// --- where a load puts the hero --------------------------------------------

struct SavePointCase {
  float id;
  bool matches;
  float column;
  float row;
  bool badge_hall;
};

class LoadSavePoint : public SaveRun, public ::testing::TestWithParam<SavePointCase> {};

TEST_P(LoadSavePoint, PutsTheHeroInTheSavedHallsBackRoom) {
  const SavePointCase c = GetParam();
  s.sounds.house_music = 5;
  std::vector<float> values(kFieldCount, 0.0f);
  // Only the save point and has_badge are non-zero. Placement therefore depends on the id alone,
  // and has_badge shows that the rest of the record was still read.
  values[kSavePointIndex] = c.id;
  values[kHasBadgeIndex] = 1;
  write_record(values);

  // load_game returns whether the id named a hall, and the id is kept as loaded either way.
  EXPECT_EQ(game::load_game(s, rt), c.matches);

  EXPECT_EQ(s.building.save_point_id, c.id);
  if (!c.matches) {
    EXPECT_EQ(s.building.inside_building, 0);
    EXPECT_TRUE(host.sounds.empty());
    return;
  }
  EXPECT_EQ(s.world.screen_x, c.column);
  EXPECT_EQ(s.world.screen_y, c.row);
  // A matched load stands the hero at (170, 140) facing 0 in the hall's back room, with background
  // 14 and game_saved cleared.
  EXPECT_EQ(s.hero.x, 170);
  EXPECT_EQ(s.hero.y, 140);
  EXPECT_EQ(s.hero.facing, 0);
  EXPECT_EQ(s.building.inside_building, 1);
  EXPECT_EQ(s.frame.background_colour, 14);
  EXPECT_EQ(s.building.in_save_room, 1);
  EXPECT_EQ(s.building.interior_kind, 1);
  EXPECT_EQ(s.building.via_back_door, 1);
  EXPECT_EQ(s.building.in_badge_hall, c.badge_hall ? 1 : 0);
  EXPECT_EQ(s.building.game_saved, 0);
  EXPECT_EQ(s.inventory.has_badge, 1);
  // One looping sound is started by a matched load and none by an unmatched one.
  ASSERT_EQ(host.sounds.size(), 1u);
  EXPECT_EQ(host.sounds[0].kind, platform::SoundEvent::loop);
}

// Ids 1 to 7 each name a hall's screen, with 7 the badge hall at (2, 2). 0, 8, a fraction and a
// negative number name none.
INSTANTIATE_TEST_SUITE_P(
    Ids, LoadSavePoint,
    ::testing::Values(SavePointCase{0, false, 0, 0, false}, SavePointCase{1, true, 50, 25, false},
                      SavePointCase{2, true, 2, 25, false}, SavePointCase{3, true, 12, 25, false},
                      SavePointCase{4, true, 50, 37, false}, SavePointCase{5, true, 50, 49, false},
                      SavePointCase{6, true, 87, 25, false}, SavePointCase{7, true, 2, 2, true},
                      SavePointCase{8, false, 0, 0, false}, SavePointCase{2.5f, false, 0, 0, false},
                      SavePointCase{-1, false, 0, 0, false}));

TEST(LoadGame, AnOwnedBalloonStandsAtTheCornerOfScreenZeroZero) {
  SaveRun run;
  std::vector<float> values(kFieldCount, 0.0f);
  values[kSavePointIndex] = 1;
  values[kHasBalloonIndex] = 1;
  run.write_record(values);
  // Save point 1 is chosen only so that the load returns true.
  ASSERT_TRUE(game::load_game(run.s, run.rt));

  EXPECT_EQ(run.s.inventory.has_balloon, 1);
  // The balloon is put on screen (0, 0) at position (0, 0), not ridden, wherever the save point
  // puts the hero.
  EXPECT_EQ(run.s.balloon.screen_x, 0);
  EXPECT_EQ(run.s.balloon.screen_y, 0);
  EXPECT_EQ(run.s.balloon.x, 0);
  EXPECT_EQ(run.s.balloon.y, 0);
  EXPECT_EQ(run.s.balloon.riding, 0);
}

struct LoadedBadgeCase {
  float taken;
  bool can_take;
};

class LoadedBadge : public SaveRun, public ::testing::TestWithParam<LoadedBadgeCase> {};

TEST_P(LoadedBadge, LiesOnTheSameScreenInEveryRunUnlessItWasTaken) {
  std::vector<float> values(kFieldCount, 0.0f);
  values[kSavePointIndex] = 3;
  values[kBadgeTakenIndex] = GetParam().taken;
  write_record(values);
  ASSERT_TRUE(game::load_game(s, rt));
  // The badge screen does not come from the record: every load rolls it to (70, 26).
  ASSERT_EQ(s.badge.screen_x, 70);
  ASSERT_EQ(s.badge.screen_y, 26);

  s.building.inside_building = 0;
  s.world = {.screen_x = 70, .screen_y = 26};
  // At (150, 110) with 4000 experience on that screen, badge_update hands over the badge unless
  // taken is set.
  s.hero = {.x = 150, .y = 110, .exp = 4000};
  game::badge_update(s, rt);

  EXPECT_EQ(s.inventory.has_badge, GetParam().can_take ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadedBadge,
                         ::testing::Values(LoadedBadgeCase{0, true}, LoadedBadgeCase{1, false}));

// --- whole runs --------------------------------------------------------------

TEST(LoadGame, WithNoFileTheTitlesTwoStartsANewGame) {
  SaveRun run;
  // Key 2 at the title starts a new game. After two presents the host closes, and run_game reports
  // that by throwing ProgramEnded.
  run.host.typed_keys = {"2"};
  run.host.close_after_presents = 2;

  EXPECT_THROW(game::run_game(run.s, run.rt), platform::ProgramEnded);

  EXPECT_TRUE(run.file_exists());
  EXPECT_EQ(run.read_file().size(), 0u);
  EXPECT_EQ(run.s.world.screen_x, 50);
  EXPECT_EQ(run.s.world.screen_y, 25);
  EXPECT_EQ(run.s.hero.health, 100);
  EXPECT_EQ(run.s.stars[0].present, 1);
}

// A save point that names no hall: the new game resets only what it sets
// itself and keeps everything else as loaded.
TEST(LoadGame, WithNoMatchingSavePointANewGameKeepsTheOtherLoadedFields) {
  SaveRun run;
  run.write_record(distinct_values(0));
  run.host.typed_keys = {"2"};
  run.host.close_after_presents = 1;  // stop at the first frame head

  EXPECT_THROW(game::run_game(run.s, run.rt), platform::ProgramEnded);

  game::GameState& s = run.s;
  // The new game writes these fields itself: the save point to 0, health to 100, the four
  // treasures to present, and every star to present on a screen from 1 to 99 by 1 to 49. Every
  // other field must keep its distinct value.
  std::set<const Number*> not_as_written = {
      &s.building.save_point_id,          &s.hero.health,
      &s.treasures.church_cross_present,  &s.treasures.church_diamond_present,
      &s.treasures.house_heart_present_1, &s.treasures.house_heart_present_2};
  for (game::Star& star : s.stars) {
    not_as_written.insert({&star.present, &star.screen_x, &star.screen_y});
    EXPECT_EQ(star.present, 1);
    EXPECT_GE(star.screen_x, 1);
    EXPECT_LE(star.screen_x, 99);
    EXPECT_GE(star.screen_y, 1);
    EXPECT_LE(star.screen_y, 49);
  }
  const std::vector<Number*> fields = fields_in_file_order(s);
  for (int k = 0; k < kFieldCount; ++k) {
    if (not_as_written.contains(fields[k])) continue;
    EXPECT_EQ(*fields[k], distinct_value(k)) << "field " << k << " in file order";
  }
  EXPECT_EQ(s.building.save_point_id, 0);
  EXPECT_EQ(s.hero.health, 100);
  EXPECT_EQ(s.treasures.church_cross_present, 1);
  EXPECT_EQ(s.treasures.church_diamond_present, 1);
  EXPECT_EQ(s.treasures.house_heart_present_1, 1);
  EXPECT_EQ(s.treasures.house_heart_present_2, 1);
  EXPECT_EQ(s.world.screen_x, 50);
  EXPECT_EQ(s.world.screen_y, 25);
  EXPECT_EQ(s.building.interior_kind, 2);
  EXPECT_EQ(s.building.in_save_room, 0);
  EXPECT_EQ(s.hero.x, 100);
  EXPECT_EQ(s.hero.y, 100);
}

TEST(SaveFile, SavedAtThePlantAndLoadedInTheNextRun) {
  SaveRun first;
  first.s.world = {.screen_x = 12, .screen_y = 25};
  first.s.building = {.inside_building = 1, .interior_kind = 1, .in_save_room = 1};
  first.s.frame.background_colour = 14;
  first.s.hero = {.x = 154, .y = 110, .facing = 2, .health = 77, .exp = 5000, .money = 321};
  first.s.inventory.has_balloon = 1;
  first.s.clock = {.frames = 10, .hour = 20};
  // In the back room of the hall at (12, 25), standing on the plant, one frame saves and records
  // save point 3.
  first.frame();
  ASSERT_EQ(first.s.building.save_point_id, 3);

  SaveRun next;
  // The next run starts from a copy of that file and nothing else.
  std::filesystem::copy_file(first.path(), next.path());
  next.host.typed_keys = {"2"};
  next.host.close_after_presents = 2;
  EXPECT_THROW(game::run_game(next.s, next.rt), platform::ProgramEnded);

  EXPECT_EQ(next.s.world.screen_x, 12);
  EXPECT_EQ(next.s.world.screen_y, 25);
  EXPECT_EQ(next.s.building.in_save_room, 1);
  EXPECT_EQ(next.s.building.game_saved, 0);
  EXPECT_EQ(next.s.hero.health, 77);
  EXPECT_EQ(next.s.hero.exp, 5000);
  EXPECT_EQ(next.s.hero.money, 321);
  EXPECT_EQ(next.s.inventory.has_balloon, 1);
  EXPECT_EQ(next.s.clock.hour, 20);
  // Facing is not restored, because a matched load always sets it to 0.
  EXPECT_EQ(next.s.hero.facing, 0);
}

TEST(LoadGame, TheBalloonOfALoadedGameIsBoardedOnScreenZeroZero) {
  SaveRun run;
  std::vector<float> values(kFieldCount, 0.0f);
  values[kSavePointIndex] = 2;
  values[kHasBalloonIndex] = 1;
  run.write_record(values);
  ASSERT_TRUE(game::load_game(run.s, run.rt));

  // Walked out and left twice from column 1 and up twice from row 1.
  run.s.building = {};
  run.s.world = {.screen_x = 0, .screen_y = 0};
  run.s.hero = {.x = 4, .y = 10, .facing = 4};
  game::balloon_update(run.s, run.rt);

  EXPECT_EQ(run.s.balloon.riding, 1);
  EXPECT_EQ(run.s.hero.x, 5);
  EXPECT_EQ(run.s.hero.y, 5);
}

// --- failures --------------------------------------------------------------

TEST(SaveFile, ASaveThatCannotBeWrittenIsReportedAndPlayKeepsItsState) {
  SaveRun run;
  std::filesystem::create_directory(run.path());  // nothing can open it as a file
  run.s.hero.money = 123;
  run.s.hero.exp = 456;

  game::save_game(run.s, run.rt);

  // Exactly one dialog appears: error 1 with the file's name and the system's reason.
  EXPECT_EQ(run.host.errors, std::vector<std::string>{"Error 1: The file could not be opened.\n"
                                                      "mdsave.dat: Is a directory"});
  EXPECT_EQ(run.s.hero.money, 123);
  EXPECT_EQ(run.s.hero.exp, 456);
  // The directory in the way is left as it was.
  EXPECT_TRUE(std::filesystem::is_directory(run.path()));
  EXPECT_EQ(run.s.building.game_saved, 0) << "a failed save must not show as saved";
}

// The hero in the back room of the hall at (12, 25), standing on the plant.
struct OnThePlant : SaveRun {
  OnThePlant() {
    s.world = {.screen_x = 12, .screen_y = 25};
    s.building = {.inside_building = 1, .interior_kind = 1, .in_save_room = 1};
    s.frame.background_colour = 14;
    s.hero = {.x = 154, .y = 110, .facing = 2, .health = 77};
  }
  void step_off_and_on() {
    // Off the plant for one frame, then back on, which counts as a new step onto it.
    s.hero.x = 170;
    frame();
    s.hero.x = 154;
    frame();
  }
};

TEST(SavePlant, AFailedSaveIsTriedOnceForEachStepOntoThePlant) {
  OnThePlant run;
  std::filesystem::create_directory(run.path());  // no file can stand there

  // Five frames on the plant give one failed save and not five, because a save is tried only when
  // the hero steps onto the plant.
  EXPECT_EQ(run.frames(5), game::Next::frame_loop);
  EXPECT_EQ(run.host.errors.size(), 1u) << "one report, however long he stands there";
  EXPECT_EQ(run.host.presents, 5) << "play goes on after Continue";
  EXPECT_EQ(run.s.building.game_saved, 0);
  EXPECT_EQ(run.s.status.saved_label, "");

  run.step_off_and_on();
  run.frames(3);
  EXPECT_EQ(run.host.errors.size(), 2u) << "stepping on again is a new try";

  // With the directory gone, the next step onto the plant saves with no new dialog and writes a
  // full 207-byte file.
  std::filesystem::remove(run.path());
  run.step_off_and_on();
  EXPECT_EQ(run.host.errors.size(), 2u);
  EXPECT_EQ(run.s.building.game_saved, 1);
  EXPECT_EQ(run.read_file().size(), 207u);
}

// Things that stand where the save file goes but are no regular file. None
// may hold up the game, be read or be replaced.
struct NotAFileCase {
  const char* what;
  void (*make)(const std::string& path);
  const char* reason;
};

std::ostream& operator<<(std::ostream& os, const NotAFileCase& c) {
  return os << c.what;
}

// The cases are a FIFO, a symbolic link to a device and a directory. Each reason is the text the
// dialog must end with.
const NotAFileCase kNotAFile[] = {
    {"fifo", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
     "Not a regular file"},
    {"link_to_a_device",
     [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
     "Not a regular file"},
    {"folder", [](const std::string& path) { std::filesystem::create_directory(path); },
     "Is a directory"},
};

class NotAFile : public SaveRun, public ::testing::TestWithParam<NotAFileCase> {
 protected:
  // The thing is made at the save path before each test body runs.
  NotAFile() { GetParam().make(path()); }
  void expect_the_one_error_and_it_still_standing() {
    EXPECT_EQ(host.errors, std::vector<std::string>{
                               std::string("Error 1: The file could not be opened.\nmdsave.dat: ") +
                               GetParam().reason});
    // symlink_status does not follow the link, so the check sees that the link itself is still in
    // place, not the device it points to.
    const auto status = std::filesystem::symlink_status(path());
    EXPECT_NE(status.type(), std::filesystem::file_type::regular);
  }
};

TEST_P(NotAFile, ALoadFallsIntoANewGame) {
  host.typed_keys = {"2"};
  // The failed load counts as having no record, so 2 at the title starts a new game, and the
  // path's one error is the run's only dialog.
  host.close_after_presents = 2;

  EXPECT_THROW(game::run_game(s, rt), platform::ProgramEnded);

  EXPECT_EQ(s.world.screen_x, 50);
  EXPECT_EQ(s.world.screen_y, 25);
  EXPECT_EQ(s.hero.health, 100);
  expect_the_one_error_and_it_still_standing();
}

TEST_P(NotAFile, ASaveIsReportedAndReplacesNothing) {
  game::save_game(s, rt);

  EXPECT_EQ(s.building.game_saved, 0);
  expect_the_one_error_and_it_still_standing();
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFile, ::testing::ValuesIn(kNotAFile),
                         [](const auto& named) { return std::string(named.param.what); });

// --- a save file that can be read but not written ----------------------------

using test::held_when_played_as_the_player;
using test::kPlayer;

struct ReadOnlyCase {
  const char* what;
  bool record;       // a record in the file, else no file at all
  bool players_own;  // the file is the player's, else another user's
  mode_t file_mode;
  mode_t folder_mode;  // the folder is the player's
  // After a load and a save.
  std::vector<std::string> errors;
};

std::ostream& operator<<(std::ostream& os, const ReadOnlyCase& c) {
  return os << c.what;
}

const std::string kNotWritten = "Error 2: The file could not be written.\nmdsave.dat: ";
const std::string kNotOpened = "Error 1: The file could not be opened.\nmdsave.dat: ";

// The cases are a read-only file of the player's, a writable file of another user's, and no file
// in a read-only folder. In the last case the load's attempt to make an empty file and the save
// each give error 1.
const ReadOnlyCase kReadOnly[] = {
    {"read_only_to_its_owner", true, true, 0444, 0755, {kNotWritten + "Permission denied"}},
    {"another_users", true, false, 0644, 0755, {kNotWritten + "Permission denied"}},
    {"missing_from_a_read_only_folder",
     false,
     true,
     0,
     0555,
     {kNotOpened + "Permission denied", kNotOpened + "Permission denied"}},
};

class SaveFileNotWritable : public SaveRun, public ::testing::TestWithParam<ReadOnlyCase> {};

// A load only reads: the game goes on from the record. A save then fails
// with its dialog and replaces nothing, even where the folder would let a
// new file take the name.
TEST_P(SaveFileNotWritable, LoadsWithoutADialogAndASaveReplacesNothing) {
  const ReadOnlyCase& c = GetParam();
  // Giving a file to another user needs root, while the player's own cases run either way.
  if (!c.players_own && geteuid() != 0) GTEST_SKIP() << "only root can make another user's file";
  namespace fs = std::filesystem;
  const bool as_root = geteuid() == 0;  // else the folder and the file are the player's
  const std::string folder = host.folder();
  if (as_root) {
    // As root, the folder is handed to the player so that the player, and not root, meets the
    // permissions.
    ASSERT_EQ(chown(folder.c_str(), kPlayer, kPlayer), 0);
  }
  struct stat before {};
  if (c.record) {
    write_record(distinct_values(3));
    const uid_t owner = c.players_own ? kPlayer : 0;
    if (as_root) {
      ASSERT_EQ(chown(path().c_str(), owner, owner), 0);
    }
    ASSERT_EQ(chmod(path().c_str(), c.file_mode), 0);
    // The inode is kept to show later that the save did not put a new file in its place.
    ASSERT_EQ(stat(path().c_str(), &before), 0);
  }
  const Bytes record = read_file();
  // The folder mode is applied last, after the record has been written into the folder.
  ASSERT_EQ(chmod(folder.c_str(), c.folder_mode), 0);

  const auto load_then_save = [&] {
    EXPECT_EQ(game::load_game(s, rt), c.record);
    game::save_game(s, rt);
    EXPECT_EQ(host.errors, c.errors);
    EXPECT_EQ(s.building.game_saved, 0);
  };
  EXPECT_TRUE(held_when_played_as_the_player(load_then_save))
      << "a check failed (above), or root could not play as user " << kPlayer;

  // The folder is opened up again so that it can be listed. A file left behind by the save would
  // raise the count.
  chmod(folder.c_str(), 0755);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
            c.record ? 1 : 0)
      << "no leftover";
  if (c.record) {
    struct stat after {};
    ASSERT_EQ(stat(path().c_str(), &after), 0);
    // The same inode and the same bytes show that the record was neither replaced nor changed.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(read_file(), record);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFileNotWritable, ::testing::ValuesIn(kReadOnly),
                         [](const auto& named) { return std::string(named.param.what); });

// In a folder shared with the sticky bit (1777, as /tmp), only its owner may
// remove a file: another user's leftover temporary file stops every save,
// which then replaces nothing.
TEST(SaveFile, AnotherUsersLeftoverInAStickyFolderStopsTheSaveAndReplacesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make another user's file";
  SaveRun run;
  // The save's temporary file is the save path with .tmp added, as the expected error shows.
  const std::string leftover = run.path() + ".tmp";
  run.write_record(distinct_values(3));
  ASSERT_EQ(chown(run.path().c_str(), kPlayer, kPlayer), 0);
  // It is written while the test is still root, so the leftover belongs to root.
  std::ofstream(leftover) << "root's";
  // With the sticky bit set, the player cannot remove root's file from this folder.
  ASSERT_EQ(chmod(run.host.folder().c_str(), 01777), 0);
  const Bytes record = run.read_file();

  const auto load_then_save = [&] {
    EXPECT_TRUE(game::load_game(run.s, run.rt));
    game::save_game(run.s, run.rt);
    EXPECT_EQ(run.host.errors, std::vector<std::string>{"Error 2: The file could not be written.\n"
                                                        "mdsave.dat.tmp: Operation not permitted"});
    EXPECT_EQ(run.s.building.game_saved, 0);
  };
  EXPECT_TRUE(held_when_played_as_the_player(load_then_save))
      << "a check failed (above), or root could not play as user " << kPlayer;

  // After the failed save, the record and the leftover are both still there and unchanged.
  EXPECT_EQ(run.read_file(), record);
  EXPECT_TRUE(std::filesystem::exists(leftover));
}

// --- the game's folder ----------------------------------------------------------

TEST(SaveFile, FollowsTheGamesFolderWhenItIsRenamedWhileTheGameRuns) {
  namespace fs = std::filesystem;
  SaveRun run;
  run.write_record(distinct_values(3));
  const std::string started_in = run.host.folder();
  const std::string renamed = started_in + "-renamed";
  // The folder is renamed after the runtime was made, and an empty folder takes its old name.
  fs::rename(started_in, renamed);
  fs::create_directory(started_in);  // another folder where the game's stood

  EXPECT_TRUE(game::load_game(run.s, run.rt)) << "the record is loaded from the renamed folder";
  // The load and the save both reach the renamed folder, so neither one looks the folder up again
  // by its old path.
  game::save_game(run.s, run.rt);

  EXPECT_EQ(run.host.errors, std::vector<std::string>{});
  EXPECT_EQ(run.s.building.game_saved, 1);
  EXPECT_TRUE(fs::is_empty(started_in)) << "nothing is made at the old path";
  std::ifstream saved(renamed + "/mdsave.dat", std::ios::binary);
  const Bytes bytes(std::istreambuf_iterator<char>(saved), {});
  ASSERT_EQ(bytes.size(), 207u);
  EXPECT_EQ(value_at(bytes, 4), distinct_value(0));
  fs::remove_all(renamed);
}

// A window closed in the middle of a save: the exit is asked for as the save
// opens its file.
class ClosedDuringSave : public platform::HeadlessHost {
 public:
  // Reports a closed window once files_folder has been asked for.
  bool between_steps() override { return closed_; }
  int files_folder() const override {
    // The flag is set as the save opens its file. It is mutable because files_folder is const.
    closed_ = true;
    return HeadlessHost::files_folder();
  }

 private:
  mutable bool closed_ = false;
};

TEST(SaveFile, AWindowClosedDuringASaveEndsTheGameOnlyOnceTheFileIsWhole) {
  ClosedDuringSave host;
  platform::Runtime rt(host);
  game::GameState s;
  const std::vector<Number*> fields = fields_in_file_order(s);
  for (int k = 0; k < kFieldCount; ++k) *fields[k] = distinct_value(k);

  // The close comes out of save_game as ProgramEnded, but only after the whole record is written:
  // 207 bytes, with the last field at 204.
  EXPECT_THROW(game::save_game(s, rt), platform::ProgramEnded);

  std::ifstream in(host.folder() + "/mdsave.dat", std::ios::binary);
  const Bytes bytes(std::istreambuf_iterator<char>(in), {});
  ASSERT_EQ(bytes.size(), 207u);
  EXPECT_EQ(value_at(bytes, 204), distinct_value(48));
}

// --- loaded values that no game would write ----------------------------------

struct OddValueCase {
  int field;
  float value;
};

class OddLoadedValue : public SaveRun, public ::testing::TestWithParam<OddValueCase> {};

TEST_P(OddLoadedValue, NeitherCrashesNorHangsThePlay) {
  const OddValueCase c = GetParam();
  // Every other field is 1 and the save point is 1, so the load places the hero in a hall and each
  // case changes just one field.
  std::vector<float> values(kFieldCount, 1.0f);
  values[kSavePointIndex] = 1;
  values[c.field] = c.value;
  write_record(values);

  game::load_game(s, rt);
  // Frames in the save room and outdoors, and the world map with every star.
  frames(3);
  s.building = {};
  s.frame.background_colour = 2;
  frames(3);
  host.typed_keys = {"\r"};
  game::world_map(s, rt);
  // The badge hall's teller, which prints money and experience.
  s.world = {.screen_x = 2, .screen_y = 2};
  s.building = {.inside_building = 1, .interior_kind = 2, .in_badge_hall = 1};
  s.hero.y = 120;
  host.typed_keys = {"1", "9", "8"};
  game::shop_menu(s, rt);
  // The test passes by reaching this line, which a crash or hang would prevent.
  SUCCEED();
}

std::vector<OddValueCase> odd_value_cases() {
  const float odd_values[] = {std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              3.4e38f,
                              -3.4e38f,
                              1e9f,
                              -1e9f};
  std::vector<OddValueCase> cases;
  for (int field = 0; field < kFieldCount; ++field) {
    // Each of the 49 fields gets each of the 7 values, which makes 343 cases.
    for (float value : odd_values) cases.push_back({field, value});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryField, OddLoadedValue, ::testing::ValuesIn(odd_value_cases()));

}  // namespace
