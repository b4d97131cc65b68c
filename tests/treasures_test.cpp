/*
 * Checks the church treasures, the save plant, the house hearts and the stars that one frame's
 * pickup step takes and draws. Each test builds the InRoom fixture, puts the hero on a screen and
 * at a point with at(), then calls pass(). It then reads back the hero's stats, the treasure and
 * star flags, the sounds recorded by the harness host, or pixels on the page. The parameterised
 * suites check each touch box's edges, the heart's healing limit, the save point each screen sets,
 * and what each item draws.
 */
#include "game/treasures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/game_harness.h"
#include "tests/screen_pixel.h"

namespace {

using game::Number;

// Inside a small room, every treasure in place, no star on the screen yet.
struct InRoom : testing::Test, test::GameHarness {
  InRoom() {
    s.building.inside_building = 1;
    s.building.interior_kind = 1;
    s.treasures = {.church_cross_present = 1,
                   .church_diamond_present = 1,
                   .house_heart_present_1 = 1,
                   .house_heart_present_2 = 1};
    // Every star is parked on screen (99,49), which no test visits, so only stars that a test
    // moves onto its own screen can be taken or drawn.
    for (game::Star& star : s.stars) star = {.present = 1, .screen_x = 99, .screen_y = 49};
    // Starting at 100 leaves room to see a heal: a taken heart raises this to 250.
    s.hero.health = 100;
  }
  // The screen column and row decide which treasure lies there: (50,2) is the church, (25,25) and
  // (75,25) are the houses, and the save-plant screens are listed in EveryHall.
  void at(Number column, Number row, Number x, Number y) {
    s.world.screen_x = column;
    s.world.screen_y = row;
    s.hero.x = x;
    s.hero.y = y;
  }
  // The church step runs first and indoor_pickups second, and only the latter's result is
  // returned; that result is how tests see game::Next::victory.
  game::Next pass() {
    game::church_treasures_and_save_plant(s, rt);
    return game::indoor_pickups(s, rt);
  }
  // Only play_file events whose name matches exactly are counted, so other sound events never add
  // to the count.
  int plays_of(const std::string& file) const {
    return static_cast<int>(
        std::count_if(host.sounds.begin(), host.sounds.end(), [&](const platform::SoundEvent& e) {
          return e.kind == platform::SoundEvent::play_file && e.name == file;
        }));
  }
};

// The enumerator's index is what operator<< prints, so cross is 0 and star is 5.
enum class Item { cross, diamond, plant, heart_1, heart_2, star };

struct TouchCase {
  Item item;
  Number x;
  Number y;
  bool taken;
};

std::ostream& operator<<(std::ostream& os, const TouchCase& c) {
  return os << "item " << static_cast<int>(c.item) << " at (" << c.x << "," << c.y << ")"
            << (c.taken ? " taken" : " left");
}

class TouchBox : public InRoom, public testing::WithParamInterface<TouchCase> {};

// Boxes include both edges: the cross is taken from (187,105) to (193,111) and left at 186 or 194
// across and at 104 or 112 down.
TEST_P(TouchBox, IsInclusiveOnEverySide) {
  const TouchCase c = GetParam();
  switch (c.item) {
    case Item::cross:
      at(50, 2, c.x, c.y);
      pass();
      // The expected values show that the cross gives 1000 experience and the diamond 9800 money.
      EXPECT_EQ(s.hero.exp, c.taken ? 1000 : 0);
      EXPECT_EQ(s.treasures.church_cross_present, c.taken ? 0 : 1);
      break;
    case Item::diamond:
      at(50, 2, c.x, c.y);
      pass();
      EXPECT_EQ(s.hero.money, c.taken ? 9800 : 0);
      EXPECT_EQ(s.treasures.church_diamond_present, c.taken ? 0 : 1);
      break;
    case Item::plant:
      at(12, 25, c.x, c.y);
      s.building.in_save_room = 1;
      s.building.via_back_door = 1;
      pass();
      EXPECT_EQ(s.building.game_saved, c.taken ? 1 : 0);
      // On screen (12,25) the plant sets save point 3, matching that screen's row in EveryHall.
      EXPECT_EQ(s.building.save_point_id, c.taken ? 3 : 0);
      break;
    case Item::heart_1:
      at(25, 25, c.x, c.y);
      pass();
      EXPECT_EQ(s.treasures.house_heart_present_1, c.taken ? 0 : 1);
      // From 100, a heart adds 150 and is used up, giving 250, because 100 is at or below the 150
      // limit that HeartRule traces.
      EXPECT_EQ(s.hero.health, c.taken ? 250 : 100);
      break;
    case Item::heart_2:
      at(75, 25, c.x, c.y);
      pass();
      EXPECT_EQ(s.treasures.house_heart_present_2, c.taken ? 0 : 1);
      EXPECT_EQ(s.hero.health, c.taken ? 250 : 100);
      break;
    case Item::star:
      // Star 3 is moved onto screen (40,30); its box runs from (145,105) to (155,115).
      s.stars[3] = {.present = 1, .screen_x = 40, .screen_y = 30};
      at(40, 30, c.x, c.y);
      pass();
      EXPECT_EQ(s.stars[3].present, c.taken ? 0 : 1);
      EXPECT_EQ(s.hero.stars_found, c.taken ? 1 : 0);
      EXPECT_EQ(plays_of("star.ogg"), c.taken ? 1 : 0);
      break;
  }
}

// Each item's corners, and one step outside each side.
INSTANTIATE_TEST_SUITE_P(
    Corners, TouchBox,
    testing::Values(
        TouchCase{Item::cross, 187, 105, true}, TouchCase{Item::cross, 193, 111, true},
        TouchCase{Item::cross, 186, 105, false}, TouchCase{Item::cross, 194, 111, false},
        TouchCase{Item::cross, 187, 104, false}, TouchCase{Item::cross, 187, 112, false},
        TouchCase{Item::diamond, 155, 105, true}, TouchCase{Item::diamond, 165, 114, true},
        TouchCase{Item::diamond, 154, 105, false}, TouchCase{Item::diamond, 166, 114, false},
        TouchCase{Item::diamond, 155, 104, false}, TouchCase{Item::diamond, 165, 115, false},
        TouchCase{Item::plant, 150, 105, true}, TouchCase{Item::plant, 158, 120, true},
        TouchCase{Item::plant, 149, 105, false}, TouchCase{Item::plant, 159, 120, false},
        TouchCase{Item::plant, 150, 104, false}, TouchCase{Item::plant, 158, 121, false},
        TouchCase{Item::heart_1, 140, 109, true}, TouchCase{Item::heart_1, 158, 124, true},
        TouchCase{Item::heart_1, 139, 109, false}, TouchCase{Item::heart_1, 159, 124, false},
        TouchCase{Item::heart_1, 140, 108, false}, TouchCase{Item::heart_1, 158, 125, false},
        TouchCase{Item::heart_2, 140, 109, true}, TouchCase{Item::heart_2, 158, 124, true},
        TouchCase{Item::heart_2, 139, 109, false}, TouchCase{Item::heart_2, 158, 125, false},
        TouchCase{Item::star, 145, 105, true}, TouchCase{Item::star, 155, 115, true},
        TouchCase{Item::star, 144, 105, false}, TouchCase{Item::star, 156, 115, false},
        TouchCase{Item::star, 145, 104, false}, TouchCase{Item::star, 155, 116, false}));

struct HeartCase {
  Number health_before;
  Number health_after;
  bool used_up;
};

// Only health_before is printed, which is enough to tell the cases apart in a failure message.
std::ostream& operator<<(std::ostream& os, const HeartCase& c) {
  return os << "health " << c.health_before;
}

class HeartRule : public InRoom, public testing::WithParamInterface<HeartCase> {};

// Health at or below 150 gains 150 and uses the heart up, so 1 becomes 151 and 150 becomes 300.
// Above 150, health is only filled to 300 and the heart stays, so 151 and 299 both become 300.
TEST_P(HeartRule, HealsTheWeakAndOnlyFillsUpTheStrong) {
  const HeartCase c = GetParam();
  at(25, 25, 150, 115);
  s.hero.health = c.health_before;
  pass();
  EXPECT_EQ(s.hero.health, c.health_after);
  EXPECT_EQ(s.treasures.house_heart_present_1, c.used_up ? 0 : 1);
  EXPECT_EQ(plays_of("heart.ogg"), c.used_up ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(AroundTheLimit, HeartRule,
                         testing::Values(HeartCase{150, 300, true}, HeartCase{151, 300, false},
                                         HeartCase{300, 300, false}, HeartCase{1, 151, true},
                                         HeartCase{299, 300, false}));

// Both 200 and 160 are above 150, so each touch fills to 300 and the heart is never used up.
TEST_F(InRoom, AHeartThatStaysFillsUpAgainOnEveryTouch) {
  at(75, 25, 150, 115);
  s.hero.health = 200;
  pass();
  s.hero.health = 160;
  pass();
  EXPECT_EQ(s.hero.health, 300);
  EXPECT_EQ(s.treasures.house_heart_present_2, 1);
}

TEST_F(InRoom, TheCrossAndDiamondAreTakenWithoutASound) {
  // (160,110) lies in the diamond's box, 155..165 by 105..114, but not in the cross's box,
  // 187..193 by 105..111.
  at(50, 2, 160, 110);  // inside the diamond's box only
  pass();
  EXPECT_EQ(s.hero.money, 9800);
  at(50, 2, 190, 108);  // inside the cross's box only
  pass();
  EXPECT_EQ(s.hero.exp, 1000);
  EXPECT_TRUE(host.sounds.empty());
  pass();  // gone until the day clock brings them back
  EXPECT_EQ(s.hero.exp, 1000);
  EXPECT_EQ(s.hero.money, 9800);
}

// Row 3 is one screen below the church at (50,2), so the same point takes nothing.
TEST_F(InRoom, ChurchTreasuresLieOnlyOnTheChurchScreen) {
  at(50, 3, 190, 108);
  pass();
  EXPECT_EQ(s.hero.exp, 0);
  EXPECT_EQ(s.treasures.church_cross_present, 1);
}

// The count goes from 7 to 8 and the pass returns victory. The star stays present, yet its sound
// still plays once.
TEST_F(InRoom, TheEighthStarJumpsToVictoryAndStaysInPlace) {
  s.hero.stars_found = 7;
  s.stars[7] = {.present = 1, .screen_x = 40, .screen_y = 30};
  at(40, 30, 150, 110);
  EXPECT_EQ(pass(), game::Next::victory);
  EXPECT_EQ(s.hero.stars_found, 8);
  EXPECT_EQ(s.stars[7].present, 1);
  EXPECT_EQ(plays_of("star.ogg"), 1);
}

// Both stars share one screen and one box, so a single pass takes both, plays two sounds and
// returns go_on.
TEST_F(InRoom, TwoStarsOnOneScreenAreBothTakenInOnePass) {
  s.stars[1] = {.present = 1, .screen_x = 40, .screen_y = 30};
  s.stars[4] = {.present = 1, .screen_x = 40, .screen_y = 30};
  at(40, 30, 150, 110);
  EXPECT_EQ(pass(), game::Next::go_on);
  EXPECT_EQ(s.hero.stars_found, 2);
  EXPECT_EQ(s.stars[1].present, 0);
  EXPECT_EQ(s.stars[4].present, 0);
  EXPECT_EQ(plays_of("star.ogg"), 2);
}

// Star 2, the lower index, is taken first and brings the count to 7. Star 5 then brings it to 8,
// returns victory and, like any eighth star, stays present.
TEST_F(InRoom, TheSeventhAndEighthStarTogetherWin) {
  s.hero.stars_found = 6;
  s.stars[2] = {.present = 1, .screen_x = 40, .screen_y = 30};
  s.stars[5] = {.present = 1, .screen_x = 40, .screen_y = 30};
  at(40, 30, 150, 110);
  EXPECT_EQ(pass(), game::Next::victory);
  EXPECT_EQ(s.hero.stars_found, 8);
  EXPECT_EQ(s.stars[2].present, 0);
  EXPECT_EQ(s.stars[5].present, 1);
}

TEST_F(InRoom, AStarOnTheChurchScreenSharesItsTempleWithTheCrossAndDiamond) {
  s.stars[0] = {.present = 1, .screen_x = 50, .screen_y = 2};
  // The star's box ends at x 155, where the diamond's begins, so (155,110) is inside both and
  // takes both.
  at(50, 2, 155, 110);  // the star's and the diamond's boxes overlap here
  pass();
  EXPECT_EQ(s.hero.stars_found, 1);
  EXPECT_EQ(s.hero.money, 9800);
}

// A star with present 0 counts as already taken, even when the hero stands in its box.
TEST_F(InRoom, ATakenStarIsNotTakenAgain) {
  s.stars[0] = {.present = 0, .screen_x = 40, .screen_y = 30};
  at(40, 30, 150, 110);
  pass();
  EXPECT_EQ(s.hero.stars_found, 0);
}

struct SavePointCase {
  Number column;
  Number row;
  Number id;
};

std::ostream& operator<<(std::ostream& os, const SavePointCase& c) {
  return os << "screen (" << c.column << "," << c.row << ")";
}

class SavePlant : public InRoom, public testing::WithParamInterface<SavePointCase> {};

TEST_P(SavePlant, NumbersTheHallItStandsBehind) {
  const SavePointCase c = GetParam();
  // The 5 preset here shows whether a screen overwrites the save point: (51,25) is in no hall, so
  // it keeps 5 even though the game still saves.
  s.building.save_point_id = 5;
  s.building.in_save_room = 1;
  at(c.column, c.row, 154, 112);
  pass();
  EXPECT_EQ(s.building.save_point_id, c.id);
  EXPECT_EQ(s.building.game_saved, 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryHall, SavePlant,
    testing::Values(SavePointCase{2, 25, 2}, SavePointCase{50, 25, 1}, SavePointCase{50, 37, 4},
                    SavePointCase{50, 49, 5}, SavePointCase{87, 25, 6}, SavePointCase{12, 25, 3},
                    SavePointCase{2, 2, 7},
                    SavePointCase{51, 25, 5}));  // carried off the hall's screen: kept

TEST_F(InRoom, ThePlantSavesOncePerVisit) {
  s.building.in_save_room = 1;
  at(50, 25, 154, 112);
  pass();
  EXPECT_EQ(s.building.game_saved, 1);
  // game_saved stays 1, so the second pass must not save; resetting the id to 0 makes any repeated
  // save visible.
  s.building.save_point_id = 0;  // a second save would set it again
  pass();
  EXPECT_EQ(s.building.save_point_id, 0);
}

TEST_F(InRoom, ThePlantStandsOnlyInASaveRoom) {
  at(50, 25, 154, 112);
  pass();
  // Without in_save_room, neither the save flag nor the save point changes.
  EXPECT_EQ(s.building.game_saved, 0);
  EXPECT_EQ(s.building.save_point_id, 0);
}

}  // namespace

namespace {

using PixelCase = test::ScreenPixel;

constexpr int kFloor = 3;  // a colour no treasure uses

class TreasureDrawing : public InRoom, public testing::WithParamInterface<PixelCase> {};

// The hero stands away from every touch box, so nothing is taken.
TEST_P(TreasureDrawing, ShowsWhatLiesOnTheScreen) {
  const PixelCase c = GetParam();
  // The page is cleared to kFloor, so any pixel that reads differently was drawn by a treasure.
  rt.set_color(15, kFloor);
  rt.screen_clear();
  s.stars[2] = {.present = 1, .screen_x = 40, .screen_y = 30};
  // The plant only stands in a save room, so that flag is raised only for the plant's screen,
  // (50,25).
  s.building.in_save_room = c.column == 50 && c.row == 25 ? 1 : 0;
  // (200,140) lies outside every touch box, so the items stay in place and are drawn.
  at(c.column, c.row, 200, 140);
  pass();
  // The expected colours are 15 for the cross, 4 for the diamond, 10 for the plant, 12 for the
  // heart and 43 for the star.
  EXPECT_EQ(pixel(c.x, c.y), c.colour);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TreasureDrawing,
    testing::Values(
        // the cross
        PixelCase{50, 2, 190, 105, 15}, PixelCase{50, 2, 190, 111, 15},
        PixelCase{50, 2, 190, 112, kFloor}, PixelCase{50, 2, 186, 108, 15},
        PixelCase{50, 2, 193, 108, 15}, PixelCase{50, 2, 194, 108, kFloor},
        // the diamond
        PixelCase{50, 2, 160, 105, 4}, PixelCase{50, 2, 152, 113, 4}, PixelCase{50, 2, 160, 121, 4},
        PixelCase{50, 2, 164, 121, 4}, PixelCase{50, 2, 172, 113, 4}, PixelCase{50, 2, 164, 105, 4},
        PixelCase{50, 2, 162, 113, kFloor},
        // the save plant
        PixelCase{50, 25, 150, 105, 10}, PixelCase{50, 25, 158, 105, 10},
        PixelCase{50, 25, 154, 112, 10}, PixelCase{50, 25, 154, 120, 10},
        PixelCase{50, 25, 154, 121, kFloor}, PixelCase{50, 25, 151, 105, kFloor},
        // the heart, in both houses
        PixelCase{25, 25, 140, 110, 12}, PixelCase{25, 25, 140, 109, kFloor},
        PixelCase{25, 25, 142, 109, 12}, PixelCase{25, 25, 149, 124, 12},
        PixelCase{25, 25, 149, 113, kFloor}, PixelCase{25, 25, 149, 114, 12},
        PixelCase{25, 25, 158, 115, 12}, PixelCase{25, 25, 158, 116, kFloor},
        PixelCase{75, 25, 149, 124, 12},
        // the star
        PixelCase{40, 30, 150, 110, 43}, PixelCase{40, 30, 150, 115, 43},
        PixelCase{40, 30, 145, 110, 43}, PixelCase{40, 30, 155, 110, 43},
        PixelCase{40, 30, 145, 115, 43}, PixelCase{40, 30, 155, 120, 43},
        PixelCase{40, 30, 145, 120, 43}, PixelCase{40, 30, 150, 120, kFloor},
        // nothing on another screen
        PixelCase{41, 30, 150, 115, kFloor}, PixelCase{51, 2, 190, 108, kFloor}));

TEST_F(InRoom, ThePlantIsDrawnAfterTheSaveToo) {
  rt.set_color(15, kFloor);
  rt.screen_clear();
  s.building.in_save_room = 1;
  // With game_saved already 1, the plant must still be drawn, so its bottom pixel reads 10.
  s.building.game_saved = 1;
  at(50, 25, 200, 140);
  pass();
  EXPECT_EQ(pixel(154, 120), 10);
}

}  // namespace
