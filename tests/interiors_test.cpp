/*
 * Checks game::interior_rooms, which runs one pass of a building interior: a small room (church or
 * save room, interior_kind 1) or the hall (interior_kind 2). The Indoors fixture takes state s,
 * the runtime rt and the recording host from the harness. Its helpers place the hero in a room.
 * Each test runs one pass and then reads back the hero's position, the building flags, the logged
 * sound stops, drawn pixels or the teller screen. The parameterised suites sit one pixel either
 * side of each edge. The last tests run whole frames to check where the interior pass falls among
 * the other steps of a frame.
 */
#include "game/interiors.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/game_harness.h"

namespace {

using game::Number;

// Every test starts indoors with the house tune open. A test that needs a whole fresh state must
// set inside_building again itself.
struct Indoors : testing::Test, test::GameHarness {
  Indoors() {
    // The handle is kept in state so that leaving the building can stop the tune; music_stopped
    // looks for that stop by file name.
    s.sounds.house_music = rt.sound_open("house.ogg");
    s.world = {.screen_x = 50, .screen_y = 25};
    s.building.inside_building = 1;
  }
  // Sets interior_kind 1 and a black background, with the hero at full health at (x, y).
  void in_small_room(Number x, Number y) {
    s.building.interior_kind = 1;
    s.frame.background_colour = 0;
    s.hero = {.x = x, .y = y, .facing = 2, .health = 100};
  }
  // Builds on the small room, then adds the flags and background that the hall's back door sets
  // when the hero enters this way, so the save room looks as it does after that entry.
  void in_save_room(Number x, Number y) {
    in_small_room(x, y);
    s.building.in_save_room = 1;
    s.building.via_back_door = 1;
    s.frame.background_colour = 14;
  }
  void in_hall(Number x, Number y) {
    s.building.interior_kind = 2;
    s.frame.background_colour = 14;
    s.hero = {.x = x, .y = y, .facing = 2, .health = 100};
  }
  // True only if the host logged a stop of house.ogg. A play or a stop of any other file does not
  // count.
  bool music_stopped() const {
    for (const platform::SoundEvent& event : host.sounds) {
      if (event.kind == platform::SoundEvent::stop && event.name == "house.ogg") return true;
    }
    return false;
  }
};

// A hero position, and whether one pass at that position should take the hero out of the room.
struct EdgeCase {
  Number x;
  Number y;
  bool leaves;
};

// Lets gtest name a failing case readably, for example "(211,120) leaves".
std::ostream& operator<<(std::ostream& os, const EdgeCase& c) {
  return os << "(" << c.x << "," << c.y << ")" << (c.leaves ? " leaves" : " stays");
}

class SmallRoomEdges : public Indoors, public testing::WithParamInterface<EdgeCase> {};

// Leaving a small room that is not the save room goes outdoors to (200,65), clears in_church and
// stops the tune. game_saved is kept either way.
TEST_P(SmallRoomEdges, LeadOutdoorsBelowTheDoor) {
  const EdgeCase c = GetParam();
  in_small_room(c.x, c.y);
  s.building.in_church = 1;
  s.building.game_saved = 1;
  game::interior_rooms(s, rt);
  if (c.leaves) {
    EXPECT_EQ(s.building.inside_building, 0);
    EXPECT_EQ(s.hero.x, 200);
    EXPECT_EQ(s.hero.y, 65);
    EXPECT_EQ(s.building.in_church, 0);
    EXPECT_TRUE(music_stopped());
    EXPECT_EQ(s.frame.background_colour, 0);  // the next frame is still cleared in black
  } else {
    EXPECT_EQ(s.building.inside_building, 1);
    EXPECT_EQ(s.hero.x, c.x);
    EXPECT_EQ(s.hero.y, c.y);
    EXPECT_EQ(s.building.in_church, 1);
    EXPECT_FALSE(music_stopped());
  }
  EXPECT_EQ(s.building.game_saved, 1);
}

// The save room's edges are the same box, but they lead into the hall at (240,130) instead. The
// hero stays inside, keeps the hall flags and the tune, and the background stays 14.
TEST_P(SmallRoomEdges, OfTheSaveRoomLeadIntoTheHall) {
  const EdgeCase c = GetParam();
  in_save_room(c.x, c.y);
  s.building.in_badge_hall = 1;
  s.building.game_saved = 1;
  game::interior_rooms(s, rt);
  EXPECT_EQ(s.building.inside_building, 1);
  EXPECT_FALSE(music_stopped());
  EXPECT_EQ(s.building.in_badge_hall, 1);
  EXPECT_EQ(s.building.game_saved, 1);
  if (c.leaves) {
    EXPECT_EQ(s.hero.x, 240);
    EXPECT_EQ(s.hero.y, 130);
    EXPECT_EQ(s.building.interior_kind, 2);
    EXPECT_EQ(s.building.in_save_room, 0);
    EXPECT_EQ(s.building.via_back_door, 0);
  } else {
    EXPECT_EQ(s.hero.x, c.x);
    EXPECT_EQ(s.hero.y, c.y);
    EXPECT_EQ(s.building.interior_kind, 1);
    EXPECT_EQ(s.building.in_save_room, 1);
    EXPECT_EQ(s.building.via_back_door, 1);
  }
  EXPECT_EQ(s.frame.background_colour, 14);
}

// Each edge is probed on both sides: x 100 and 210 stay while 99 and 211 leave, and y 100 and 150
// stay while 99 and 151 leave. The box is therefore inclusive, and the last two cases are its
// corners.
INSTANTIATE_TEST_SUITE_P(Bounds, SmallRoomEdges,
                         testing::Values(EdgeCase{210, 120, false}, EdgeCase{100, 120, false},
                                         EdgeCase{150, 100, false}, EdgeCase{150, 150, false},
                                         EdgeCase{211, 120, true}, EdgeCase{99, 120, true},
                                         EdgeCase{150, 99, true}, EdgeCase{150, 151, true},
                                         EdgeCase{100, 100, false}, EdgeCase{210, 150, false}));

class HallEdges : public Indoors, public testing::WithParamInterface<EdgeCase> {};

// Leaving the hall goes outdoors to (200,65) and, unlike the church, clears game_saved and
// in_badge_hall. The background stays 14.
TEST_P(HallEdges, LeadOutdoorsAndEndTheVisit) {
  const EdgeCase c = GetParam();
  in_hall(c.x, c.y);
  s.building.in_badge_hall = 1;
  s.building.game_saved = 1;
  game::interior_rooms(s, rt);
  EXPECT_FALSE(host.auto_present);  // no teller on the way
  if (c.leaves) {
    EXPECT_EQ(s.building.inside_building, 0);
    EXPECT_EQ(s.hero.x, 200);
    EXPECT_EQ(s.hero.y, 65);
    EXPECT_EQ(s.building.game_saved, 0);
    EXPECT_EQ(s.building.in_badge_hall, 0);
    EXPECT_TRUE(music_stopped());
    EXPECT_EQ(s.frame.background_colour, 14);
  } else {
    EXPECT_EQ(s.building.inside_building, 1);
    EXPECT_EQ(s.hero.x, c.x);
    EXPECT_EQ(s.hero.y, c.y);
    EXPECT_EQ(s.building.game_saved, 1);
    EXPECT_EQ(s.building.in_badge_hall, 1);
  }
}

// The inclusive box here is x 50..250 and y 100..180. The last three cases leave even though one
// coordinate is still well inside, so one edge crossed is enough.
INSTANTIATE_TEST_SUITE_P(Bounds, HallEdges,
                         testing::Values(EdgeCase{250, 140, false}, EdgeCase{50, 140, false},
                                         EdgeCase{150, 100, false}, EdgeCase{150, 180, false},
                                         EdgeCase{251, 140, true}, EdgeCase{49, 140, true},
                                         EdgeCase{150, 99, true}, EdgeCase{150, 181, true},
                                         EdgeCase{100, 100, false}, EdgeCase{100, 99, true},
                                         EdgeCase{251, 110, true}, EdgeCase{60, 99, true}));

// A hall position, and whether a pass there should take the hero through the back door.
struct BackDoorCase {
  Number x;
  Number y;
  bool opens;
};

std::ostream& operator<<(std::ostream& os, const BackDoorCase& c) {
  return os << "(" << c.x << "," << c.y << ")" << (c.opens ? " opens" : " stays shut");
}

class BackDoor : public Indoors, public testing::WithParamInterface<BackDoorCase> {};

// The back door switches to the save room on the same pass. It sets all three save-room flags and
// puts the hero at (170,140), while the badge-hall flags, game_saved and the tune are left as they
// were.
TEST_P(BackDoor, LeadsIntoTheSaveRoom) {
  const BackDoorCase c = GetParam();
  in_hall(c.x, c.y);
  s.building.in_badge_hall = 1;
  s.building.game_saved = 1;
  game::interior_rooms(s, rt);
  EXPECT_EQ(s.building.inside_building, 1);
  EXPECT_EQ(s.building.interior_kind, c.opens ? 1 : 2);
  EXPECT_EQ(s.building.in_save_room, c.opens ? 1 : 0);
  EXPECT_EQ(s.building.via_back_door, c.opens ? 1 : 0);
  EXPECT_EQ(s.hero.x, c.opens ? 170 : c.x);
  EXPECT_EQ(s.hero.y, c.opens ? 140 : c.y);
  EXPECT_EQ(s.frame.background_colour, 14);
  EXPECT_EQ(s.building.in_badge_hall, 1);
  EXPECT_EQ(s.building.game_saved, 1);
  EXPECT_FALSE(music_stopped());
}

// The door opens for x from 231 and y up to 119: (230,119) and (231,120) stay shut by one pixel.
// (240,130), where the save room's exit puts the hero, lies outside the door, so coming back does
// not send the hero straight back in.
INSTANTIATE_TEST_SUITE_P(Bounds, BackDoor,
                         testing::Values(BackDoorCase{231, 119, true}, BackDoorCase{250, 100, true},
                                         BackDoorCase{230, 119, false},
                                         BackDoorCase{231, 120, false},
                                         BackDoorCase{240, 130, false}));

// A hall position, and whether pressing "8" there should open the teller screen.
struct CounterCase {
  Number x;
  Number y;
  bool opens;
};

std::ostream& operator<<(std::ostream& os, const CounterCase& c) {
  return os << "(" << c.x << "," << c.y << ")" << (c.opens ? " opens" : " stays shut");
}

class Counter : public Indoors, public testing::WithParamInterface<CounterCase> {};

// With "8" queued, a pass at the counter opens the teller screen, which shows up as
// host.auto_present.
TEST_P(Counter, OpensTheTellerScreen) {
  const CounterCase c = GetParam();
  in_hall(c.x, c.y);
  press("8");
  game::interior_rooms(s, rt);
  EXPECT_EQ(host.auto_present, c.opens);
  // The teller takes the "8" from the queue. Away from the counter the key stays queued for the
  // frame's own keyboard poll.
  EXPECT_EQ(rt.keys().size(), c.opens ? 0 : 1);
  EXPECT_EQ(s.building.inside_building, 1);
}

// The counter answers for x up to 74 and y up to 114; one more on either axis stays shut.
INSTANTIATE_TEST_SUITE_P(Bounds, Counter,
                         testing::Values(CounterCase{74, 114, true}, CounterCase{50, 100, true},
                                         CounterCase{75, 114, false}, CounterCase{74, 115, false}));

// Both room kinds are run with fresh coins each time. Whatever a coin's roll and presence were,
// every coin ends with spawn_roll 1 and not present.
TEST_F(Indoors, NoCoinSurvivesARoom) {
  for (int kind = 1; kind <= 2; ++kind) {
    s.coins = {game::Coin{.spawn_roll = 0, .present = 1, .x = 100, .y = 100},
               game::Coin{.spawn_roll = 7, .present = 1, .x = 50, .y = 50}};
    s.building.interior_kind = static_cast<Number>(kind);
    s.hero = {.x = 150, .y = 140, .facing = 2, .health = 100};
    game::interior_rooms(s, rt);
    for (const game::Coin& coin : s.coins) {
      EXPECT_EQ(coin.spawn_roll, 1);
      EXPECT_EQ(coin.present, 0);
    }
  }
}

// The church and the badge hall each place their guards at fixed spots, and the hall also places
// the teller at (60,102).
TEST_F(Indoors, TheChurchGuardsStandInTheChurchAndTheBadgeHallGuardsInItsHall) {
  in_small_room(150, 140);
  s.building.in_church = 1;
  game::interior_rooms(s, rt);
  EXPECT_EQ(s.figures[game::kGuard1].x, 120);
  EXPECT_EQ(s.figures[game::kGuard1].y, 130);
  EXPECT_EQ(s.figures[game::kGuard2].x, 140);
  EXPECT_EQ(s.figures[game::kGuard2].y, 130);

  // Resetting s drops what the fixture set, so inside_building has to be set again before the hall
  // is entered.
  s = {};
  s.building.inside_building = 1;
  in_hall(150, 140);
  s.building.in_badge_hall = 1;
  game::interior_rooms(s, rt);
  EXPECT_EQ(s.figures[game::kGuard1].x, 120);
  EXPECT_EQ(s.figures[game::kGuard1].y, 150);
  EXPECT_EQ(s.figures[game::kGuard2].x, 150);
  EXPECT_EQ(s.figures[game::kGuard2].y, 150);
  EXPECT_EQ(s.figures[game::kTeller].x, 60);
  EXPECT_EQ(s.figures[game::kTeller].y, 102);
}

// A pass that leaves the church places no figures, so the guard keeps the zero x of the default
// state.
TEST_F(Indoors, LeavingTheChurchDrawsNoGuardsOnThatPass) {
  in_small_room(211, 140);
  s.building.in_church = 1;
  game::interior_rooms(s, rt);
  EXPECT_EQ(s.building.inside_building, 0);
  EXPECT_EQ(s.figures[game::kGuard1].x, 0);
}

// Crossing the save room's bottom edge at y 151 switches to the hall, and the hall's pass runs
// straight away: the teller is placed without a second call.
TEST_F(Indoors, TheSaveRoomExitRunsTheHallOnTheSamePass) {
  in_save_room(150, 151);
  game::interior_rooms(s, rt);
  EXPECT_EQ(s.figures[game::kTeller].x, 60);  // the hall was drawn
  EXPECT_EQ(s.building.interior_kind, 2);
  EXPECT_EQ(s.building.inside_building, 1);
}

}  // namespace

namespace {

// A screen point and the colour the room should leave there.
struct PixelCase {
  int x;
  int y;
  int colour;
};

std::ostream& operator<<(std::ostream& os, const PixelCase& c) {
  return os << "pixel (" << c.x << "," << c.y << ")";
}

constexpr int kFloor = 3;  // a colour no room uses

class SmallRoomDrawing : public Indoors, public testing::WithParamInterface<PixelCase> {};

// The screen is cleared first so that any pixel the room leaves undrawn reads kFloor.
TEST_P(SmallRoomDrawing, ShowsPillarsBandAndDoorway) {
  const PixelCase c = GetParam();
  rt.set_color(15, kFloor);
  rt.screen_clear();
  in_small_room(160, 140);
  s.building.in_church = 1;
  game::interior_rooms(s, rt);
  EXPECT_EQ(pixel(c.x, c.y), c.colour);
}

// Along the bottom row y 150 the wall is drawn to x 125 and again from 185, with floor from 126 to
// 184 between: that gap is the doorway. x 221 is past the right wall.
INSTANTIATE_TEST_SUITE_P(
    Walls, SmallRoomDrawing,
    testing::Values(PixelCase{100, 100, 186}, PixelCase{100, 150, 186}, PixelCase{110, 125, 186},
                    PixelCase{105, 125, kFloor}, PixelCase{105, 150, 186}, PixelCase{150, 100, 186},
                    PixelCase{150, 110, 186}, PixelCase{150, 105, kFloor}, PixelCase{210, 100, 186},
                    PixelCase{220, 150, 186}, PixelCase{221, 150, kFloor}, PixelCase{125, 150, 186},
                    PixelCase{126, 150, kFloor}, PixelCase{150, 150, kFloor},
                    PixelCase{185, 150, 186}, PixelCase{184, 150, kFloor},
                    // the church's guards: grey bodies, brown details
                    PixelCase{121, 130, 8}, PixelCase{120, 130, kFloor}, PixelCase{125, 132, 8},
                    PixelCase{120, 132, 6}, PixelCase{121, 134, 6}, PixelCase{122, 134, 6},
                    PixelCase{123, 133, 6}, PixelCase{124, 133, 8}, PixelCase{123, 134, kFloor},
                    PixelCase{141, 130, 8}, PixelCase{142, 134, 6}));

class HallDrawing : public Indoors, public testing::WithParamInterface<PixelCase> {};

// The hall drawn around a hero at (150,140), with the badge-hall guards and the teller in place.
TEST_P(HallDrawing, ShowsWallsCounterBackDoorAndFigures) {
  const PixelCase c = GetParam();
  rt.set_color(15, kFloor);
  rt.screen_clear();
  in_hall(150, 140);
  s.building.in_badge_hall = 1;
  game::interior_rooms(s, rt);
  EXPECT_EQ(pixel(c.x, c.y), c.colour);
}

// On the bottom row y 180 the wall ends at x 100 and starts again at 200, with floor in between.
// (240,120) is drawn while (240,110) is floor, inside the back door.
INSTANTIATE_TEST_SUITE_P(
    Walls, HallDrawing,
    testing::Values(PixelCase{50, 140, 8}, PixelCase{250, 140, 8}, PixelCase{150, 100, 8},
                    PixelCase{70, 105, 8}, PixelCase{55, 110, 8}, PixelCase{230, 110, 8},
                    PixelCase{240, 120, 8}, PixelCase{240, 110, kFloor}, PixelCase{100, 180, 8},
                    PixelCase{101, 180, kFloor}, PixelCase{150, 180, kFloor},
                    PixelCase{200, 180, 8}, PixelCase{250, 180, 8}, PixelCase{251, 140, kFloor},
                    // the teller in the counter: a green body
                    PixelCase{61, 102, 10}, PixelCase{65, 103, 10}, PixelCase{60, 104, 6},
                    PixelCase{62, 106, 6}, PixelCase{64, 105, 10}, PixelCase{64, 106, kFloor},
                    // the badge hall's guards
                    PixelCase{121, 150, 8}, PixelCase{151, 150, 8}, PixelCase{152, 154, 6}));

}  // namespace

namespace {

// The hero stands at the counter with "8" and "d" queued. Each key is taken by a different reader
// in the same frame, and that fixes the order of the two reads.
TEST_F(Indoors, TheTellerReadsItsKeysBeforeTheFramesKeyboardPoll) {
  in_hall(60, 112);
  s.hero.health = 100;
  press("8d");
  // Even with the teller screen open, the frame asks for the frame loop again.
  EXPECT_EQ(frame(), game::Next::frame_loop);
  EXPECT_EQ(s.hero.y, 119);  // "8", read by the teller
  EXPECT_EQ(s.hero.x, 61);   // "d", read by the keyboard poll after it
  EXPECT_TRUE(host.auto_present);
  EXPECT_EQ(s.building.inside_building, 1);
  frame();
  EXPECT_FALSE(host.auto_present);  // the next frame head presents again
}

// At (100,99) the hero is one pixel above the hall, so this frame leaves the building. The outdoor
// scene is then drawn on top of the room without a clear in between.
TEST_F(Indoors, AFrameWalksOutOfTheHallAndDrawsTheBuildingOverTheRoom) {
  in_hall(100, 99);
  s.hero.health = 100;
  frame();
  EXPECT_EQ(s.building.inside_building, 0);
  EXPECT_EQ(s.hero.x, 200);
  EXPECT_EQ(s.hero.y, 65);
  EXPECT_EQ(pixel(190, 50), 8);   // the town hall's battlement, on the same page
  EXPECT_EQ(pixel(150, 100), 8);  // and the hall's top wall below it
}

}  // namespace
