/*
 * Checks game::building_dispatch, which draws the building on the hero's screen and lets him in
 * when he stands in its door box. The fixtures inherit GameHarness directly, so s, rt, host and
 * pixel are used without a prefix. Parameterised suites sweep the door-box edges, every kind of
 * building, the church and badge-hall guards, star temples and drawn pixels. Entering sets the
 * room, the hero's position, the ground colour and a loop of the house music together. A guard
 * instead leaves a refusal in status.guard_message, which lasts while the hero stays in the box.
 */
#include "game/buildings.h"

#include <gtest/gtest.h>

#include <ostream>

#include "game/places.h"
#include "tests/game_harness.h"
#include "tests/screen_pixel.h"

namespace {

using game::Inventory;
using game::Number;

// The hero outdoors on foot, on a screen with no star, with the house music
// opened as at start.
struct Outdoors : testing::Test, test::GameHarness {
  Outdoors() {
    s.sounds.house_music = rt.sound_open("house.ogg");
    // Every star is present on screen (99, 49), so that screen holds a star temple and no other
    // screen has a star unless a test moves one there; ground 2 lets tests see entry change it.
    for (game::Star& star : s.stars) star = {.present = 1, .screen_x = 99, .screen_y = 49};
    s.frame.background_colour = 2;
  }
  void stand(Number column, Number row, Number x, Number y) {
    s.world.screen_x = column;
    s.world.screen_y = row;
    s.hero.x = x;
    s.hero.y = y;
  }
  // Scans every recorded event, so a loop started by any call in the test counts.
  bool music_looped() const {
    for (const platform::SoundEvent& event : host.sounds) {
      if (event.kind == platform::SoundEvent::loop && event.name == "house.ogg") return true;
    }
    return false;
  }
};

struct DoorCase {
  Number x;
  Number y;
  bool enters;
};

// Names each case in gtest output so that a failing corner can be read.
std::ostream& operator<<(std::ostream& os, const DoorCase& c) {
  return os << "(" << c.x << "," << c.y << ")" << (c.enters ? " enters" : " stays out");
}

class DoorBox : public Outdoors, public testing::WithParamInterface<DoorCase> {};

TEST_P(DoorBox, TheWholeFrontAndNothingElseLetsTheHeroIn) {
  const DoorCase c = GetParam();
  for (const game::WorldPlace& place : game::kWorldPlaces) {
    SCOPED_TRACE(testing::Message() << "screen " << place.column << "," << place.row);
    // s = {} resets everything for each place, including the fixture's stars and music handle, so
    // only the place table decides the building; holding both items lets the church and the badge
    // hall admit like the rest.
    s = {};
    s.inventory.has_bible = 1;
    s.inventory.has_badge = 1;
    stand(static_cast<Number>(place.column), static_cast<Number>(place.row), c.x, c.y);
    game::building_dispatch(s, rt);
    EXPECT_EQ(s.building.inside_building, c.enters ? 1 : 0);
  }
}

// The box includes x 190 to 210 and y 50 to 61: each corner enters, and one pixel past any side
// does not, not even (187, 53), where a heart house draws its overhang.
INSTANTIATE_TEST_SUITE_P(Corners, DoorBox,
                         testing::Values(DoorCase{190, 50, true}, DoorCase{210, 50, true},
                                         DoorCase{190, 61, true}, DoorCase{210, 61, true},
                                         DoorCase{200, 55, true}, DoorCase{189, 55, false},
                                         DoorCase{211, 55, false}, DoorCase{200, 49, false},
                                         DoorCase{200, 62, false}, DoorCase{187, 53, false},
                                         DoorCase{213, 53, false}, DoorCase{200, 44, false},
                                         DoorCase{200, 65, false}));

struct EntryCase {
  Number column;
  Number row;
  Number hero_y;
  Number ground;
  Number interior_kind;
  Number in_church;
  Number in_badge_hall;
};

std::ostream& operator<<(std::ostream& os, const EntryCase& c) {
  return os << "screen (" << c.column << "," << c.row << ")";
}

class Entering : public Outdoors, public testing::WithParamInterface<EntryCase> {};

// Entering always puts the hero at x 170 and keeps his facing; y and the ground colour depend on
// the building, and screen_changed stays 0.
TEST_P(Entering, SetsTheRoomOfTheBuilding) {
  const EntryCase c = GetParam();
  s.inventory.has_bible = 1;
  s.inventory.has_badge = 1;
  s.hero.facing = 3;
  stand(c.column, c.row, 200, 58);
  game::building_dispatch(s, rt);
  EXPECT_EQ(s.building.inside_building, 1);
  EXPECT_EQ(s.hero.x, 170);
  EXPECT_EQ(s.hero.y, c.hero_y);
  EXPECT_EQ(s.frame.background_colour, c.ground);
  EXPECT_EQ(s.building.interior_kind, c.interior_kind);
  EXPECT_EQ(s.building.in_church, c.in_church);
  EXPECT_EQ(s.building.in_badge_hall, c.in_badge_hall);
  EXPECT_EQ(s.hero.facing, 3);
  EXPECT_EQ(s.world.screen_changed, 0);
  EXPECT_TRUE(music_looped());
}

// Heart houses, the church and the star temple are kind 1 rooms with the hero at y 140 on ground
// 0; town halls are kind 2 at y 160 on ground 14; the badge hall is kind 2 on ground 14 but at y
// 140.
INSTANTIATE_TEST_SUITE_P(EveryKind, Entering,
                         testing::Values(EntryCase{25, 25, 140, 0, 1, 0, 0},   // heart house
                                         EntryCase{75, 25, 140, 0, 1, 0, 0},   // heart house
                                         EntryCase{50, 2, 140, 0, 1, 1, 0},    // church
                                         EntryCase{50, 37, 160, 14, 2, 0, 0},  // town halls
                                         EntryCase{50, 49, 160, 14, 2, 0, 0},
                                         EntryCase{50, 25, 160, 14, 2, 0, 0},
                                         EntryCase{87, 25, 160, 14, 2, 0, 0},
                                         EntryCase{2, 25, 160, 14, 2, 0, 0},
                                         EntryCase{12, 25, 160, 14, 2, 0, 0},
                                         EntryCase{2, 2, 140, 14, 2, 0, 1},     // badge hall
                                         EntryCase{99, 49, 140, 0, 1, 0, 0}));  // a star temple

struct GuardCase {
  Number column;
  Number row;
  // Points at the inventory flag that the guard checks, so one table serves both guards.
  Number Inventory::*item;
  Number held;
  const char* refusal;
};

std::ostream& operator<<(std::ostream& os, const GuardCase& c) {
  return os << "screen (" << c.column << "," << c.row << ") holding " << c.held;
}

class Guards : public Outdoors, public testing::WithParamInterface<GuardCase> {};

TEST_P(Guards, TurnAwayAHeroWithoutTheItemAndTakeItBackWhenHeStepsAway) {
  const GuardCase c = GetParam();
  // A held value of 2 is refused like 0, while the Entering cases admit with 1.
  s.inventory.*c.item = c.held;
  // y 61 is the box's bottom row, so the later step to 62 leaves it.
  stand(c.column, c.row, 200, 61);
  game::building_dispatch(s, rt);
  EXPECT_EQ(s.status.guard_message, c.refusal);
  EXPECT_EQ(s.building.inside_building, 0);
  EXPECT_EQ(s.hero.x, 200);
  EXPECT_EQ(s.hero.y, 61);
  EXPECT_FALSE(music_looped());

  game::building_dispatch(s, rt);  // still in the box: refused again
  EXPECT_EQ(s.status.guard_message, c.refusal);

  s.hero.y = 62;
  game::building_dispatch(s, rt);
  // Stepping out of the box clears the refusal.
  EXPECT_EQ(s.status.guard_message, "");
}

INSTANTIATE_TEST_SUITE_P(
    ChurchAndBadgeHall, Guards,
    testing::Values(GuardCase{50, 2, &Inventory::has_bible, 0, "Guards: You do not have the book!"},
                    GuardCase{50, 2, &Inventory::has_bible, 2, "Guards: You do not have the book!"},
                    GuardCase{2, 2, &Inventory::has_badge, 0, "Guards: You do not have a badge!"},
                    GuardCase{2, 2, &Inventory::has_badge, 2, "Guards: You do not have a badge!"}));

// The church admits with the book even though the stored refusal came from the badge hall, and
// entering empties guard_message.
TEST_F(Outdoors, EnteringWithTheItemClearsTheOtherGuardsRefusal) {
  s.status.guard_message = game::kNoBadgeRefusal;
  s.inventory.has_bible = 1;
  stand(50, 2, 195, 55);
  game::building_dispatch(s, rt);
  EXPECT_EQ(s.building.inside_building, 1);
  EXPECT_EQ(s.status.guard_message, "");
}

TEST_F(Outdoors, UnguardedBuildingsLeaveTheRefusalAlone) {
  s.status.guard_message = game::kNoBookRefusal;
  // (100, 100) lies outside the door box, so nothing tries to enter and the refusal stays.
  stand(50, 25, 100, 100);
  game::building_dispatch(s, rt);
  EXPECT_EQ(s.status.guard_message, game::kNoBookRefusal);
}

// While riding, the refusal stays and even a point inside the heart house's box lets nobody in.
TEST_F(Outdoors, RidingTheBalloonEntersNothingAndKeepsTheRefusal) {
  s.status.guard_message = game::kNoBookRefusal;
  s.balloon.riding = 1;
  stand(50, 2, 200, 70);
  game::building_dispatch(s, rt);
  EXPECT_EQ(s.status.guard_message, game::kNoBookRefusal);
  stand(25, 25, 200, 55);
  game::building_dispatch(s, rt);
  EXPECT_EQ(s.building.inside_building, 0);
}

// Indoors the call moves nothing, keeps the room and ground, and sets no refusal, even on the
// church's door box.
TEST_F(Outdoors, IndoorsNothingChangesEvenInTheDoorBox) {
  s.building.inside_building = 1;
  s.building.interior_kind = 2;
  s.frame.background_colour = 14;
  stand(50, 2, 200, 55);
  game::building_dispatch(s, rt);
  EXPECT_EQ(s.hero.x, 200);
  EXPECT_EQ(s.hero.y, 55);
  EXPECT_EQ(s.building.interior_kind, 2);
  EXPECT_EQ(s.frame.background_colour, 14);
  EXPECT_EQ(s.status.guard_message, "");
}

struct StarScreenCase {
  Number column;
  Number row;
};

std::ostream& operator<<(std::ostream& os, const StarScreenCase& c) {
  return os << "screen (" << c.column << "," << c.row << ")";
}

class StarOnBuildingScreen : public Outdoors, public testing::WithParamInterface<StarScreenCase> {};

TEST_P(StarOnBuildingScreen, ATempleStandsThereInsteadAndNeedsNoItem) {
  const StarScreenCase c = GetParam();
  // A star record on a building's screen turns the building into a temple whether or not the star
  // is still present; the temple asks for no item, and none is held here, and it enters as a kind
  // 1 room at y 140 on ground 0.
  s.stars[5] = {
      .present = 0, .screen_x = c.column, .screen_y = c.row};  // already taken: the temple stays
  s.stars[6] = {.present = 1, .screen_x = c.column, .screen_y = c.row};  // two stars, one temple
  stand(c.column, c.row, 200, 55);
  game::building_dispatch(s, rt);
  EXPECT_EQ(s.building.inside_building, 1);
  EXPECT_EQ(s.hero.y, 140);
  EXPECT_EQ(s.frame.background_colour, 0);
  EXPECT_EQ(s.building.interior_kind, 1);
  EXPECT_EQ(s.building.in_church, 0);
  EXPECT_EQ(s.building.in_badge_hall, 0);
  EXPECT_EQ(s.status.guard_message, "");
}

INSTANTIATE_TEST_SUITE_P(FixedScreens, StarOnBuildingScreen,
                         testing::Values(StarScreenCase{50, 2}, StarScreenCase{2, 2},
                                         StarScreenCase{50, 25}, StarScreenCase{25, 25}));

TEST_F(Outdoors, AScreenWithoutABuildingLetsNobodyIn) {
  // Column 51, beside the town hall at 50, lies in no door box, so the door point stays out.
  stand(51, 25, 200, 55);
  game::building_dispatch(s, rt);
  EXPECT_EQ(s.building.inside_building, 0);
  EXPECT_EQ(s.hero.x, 200);
}

}  // namespace

namespace {

using PixelCase = test::ScreenPixel;

class Drawing : public Outdoors, public testing::WithParamInterface<PixelCase> {};

TEST_P(Drawing, PaintsTheBuildingOverTheGround) {
  const PixelCase c = GetParam();
  // The screen is cleared to ground 2 and the hero stands at (0, 0), away from any door box, so
  // the call only draws and untouched pixels read as kGround.
  rt.set_color(15, 2);
  rt.screen_clear();
  stand(c.column, c.row, 0, 0);
  game::building_dispatch(s, rt);
  EXPECT_EQ(pixel(c.x, c.y), c.colour);
}

// Equals the clear colour used in Drawing, marking pixels that no building touches.
constexpr int kGround = 2;

// Pixels lie just inside and just outside each shape. The heart house roof starts at x 190 on row
// 50, and its overhang reaches from 187 to 213 on row 53. Its walls are colour 12 with a colour 0
// door from x 195. The church cross rises to row 44, with an arm from 196 to 203 on row 47.
INSTANTIATE_TEST_SUITE_P(Houses, Drawing,
                         testing::Values(
                             // a heart house: roof, overhang, walls, door
                             PixelCase{25, 25, 190, 50, 6}, PixelCase{25, 25, 189, 50, kGround},
                             PixelCase{25, 25, 187, 53, 6}, PixelCase{25, 25, 186, 53, kGround},
                             PixelCase{25, 25, 213, 53, 6}, PixelCase{25, 25, 190, 54, 12},
                             PixelCase{25, 25, 210, 61, 12}, PixelCase{25, 25, 194, 58, 12},
                             PixelCase{25, 25, 195, 58, 0}, PixelCase{25, 25, 205, 61, 0},
                             PixelCase{25, 25, 200, 57, 12}, PixelCase{25, 25, 200, 62, kGround},
                             PixelCase{25, 25, 200, 49, kGround},
                             // a star temple: amber walls, no cross
                             PixelCase{99, 49, 200, 55, 43}, PixelCase{99, 49, 200, 47, kGround},
                             // the church: white walls and the roof cross
                             PixelCase{50, 2, 200, 55, 15}, PixelCase{50, 2, 200, 50, 15},
                             PixelCase{50, 2, 200, 44, 15}, PixelCase{50, 2, 200, 43, kGround},
                             PixelCase{50, 2, 196, 47, 15}, PixelCase{50, 2, 203, 47, 15},
                             PixelCase{50, 2, 204, 47, kGround}, PixelCase{50, 2, 199, 50, 6},
                             // a town hall: three battlements, the middle one a row lower
                             PixelCase{50, 25, 190, 50, 8}, PixelCase{50, 25, 192, 50, 8},
                             PixelCase{50, 25, 193, 50, kGround},
                             PixelCase{50, 25, 195, 50, kGround}, PixelCase{50, 25, 195, 51, 8},
                             PixelCase{50, 25, 199, 52, kGround}, PixelCase{50, 25, 202, 50, 8},
                             PixelCase{50, 25, 210, 54, 8}, PixelCase{50, 25, 193, 55, 8},
                             PixelCase{50, 25, 200, 58, 0}, PixelCase{50, 25, 187, 53, kGround},
                             // the badge hall: red
                             PixelCase{2, 2, 190, 50, 4}, PixelCase{2, 2, 200, 60, 0},
                             PixelCase{2, 2, 209, 61, 4},
                             // no building
                             PixelCase{51, 25, 200, 55, kGround}));

// Both the indoor case and the balloon case leave the cleared ground where the town hall would
// otherwise draw.
TEST_F(Outdoors, NothingIsDrawnIndoorsOrFromTheBalloon) {
  rt.set_color(15, 2);
  rt.screen_clear();
  stand(50, 25, 0, 0);
  s.building.inside_building = 1;
  game::building_dispatch(s, rt);
  EXPECT_EQ(pixel(200, 55), 2);
  s.building.inside_building = 0;
  s.balloon.riding = 1;
  game::building_dispatch(s, rt);
  EXPECT_EQ(pixel(200, 55), 2);
}

}  // namespace
