/*
 * Exercises game::balloon_update one step at a time on the harness's state s and runtime rt, then
 * whole frames through the harness's frame and press helpers. The parameterised suites fix the
 * rules the update keeps. A hero boards inside a 10 by 17 box anchored at the balloon, and a rider
 * is held at the seat five pixels right and down. A screen edge is crossed past strict thresholds,
 * with the screen's reset. The balloon's screen number folds back into the grid one frame late,
 * and each facing draws its own shape. The ride tests show that the hero's crossing and the
 * balloon's fall on separate frames.
 */
#include "game/balloon.h"

#include <gtest/gtest.h>

#include "tests/game_harness.h"

namespace {

using game::Next;

// The balloon's position shared by the fixture and the expectations, so the seat in them is (205,
// 105).
constexpr float kBx = 200;
constexpr float kBy = 100;

// An owned balloon parked at (200, 100) on the hero's screen (2, 2).
struct BalloonRun : test::GameHarness {
  // The hero starts at (20, 20), well outside the boarding box, so the fixture alone neither
  // boards nor holds him.
  BalloonRun() {
    s.inventory.has_balloon = 1;
    s.balloon = {.screen_x = 2, .screen_y = 2, .x = kBx, .y = kBy};
    s.world = {.screen_x = 2, .screen_y = 2};
    // Facing 4 draws the ridden balloon pointing right (see the shape cases), the way the ride
    // tests move with "d".
    s.hero = {.x = 20, .y = 20, .facing = 4};
  }
  // Runs the balloon update alone, without the rest of a frame. It returns Next::go_on, or
  // Next::frame_loop when a crossing cuts the frame short.
  Next step() { return game::balloon_update(s, rt); }
};

class OwnedBalloon : public BalloonRun, public ::testing::Test {};

// One hero offset from the balloon's top-left corner, and whether it lies in the boarding box. The
// box spans dx 0 to 9 and dy 0 to 16 inclusive, and each bound is tested from both sides.
struct BoardCase {
  float dx;
  float dy;
  bool boards;
};

class BalloonBoarding : public BalloonRun, public ::testing::TestWithParam<BoardCase> {};

TEST_P(BalloonBoarding, BoardsInsideTheBoxAndHoldsTheHeroAtItsSeat) {
  const BoardCase c = GetParam();
  s.hero.x = kBx + c.dx;
  s.hero.y = kBy + c.dy;

  // Boarding never ends the frame: the update returns go_on whether he boards or not.
  EXPECT_EQ(step(), Next::go_on);

  EXPECT_EQ(s.balloon.riding, c.boards ? 1 : 0);
  // A boarder is moved to the seat at once; offset (9, 16) lands him at (205, 105). A hero outside
  // the box keeps his place.
  EXPECT_EQ(s.hero.x, c.boards ? kBx + 5 : kBx + c.dx);
  EXPECT_EQ(s.hero.y, c.boards ? kBy + 5 : kBy + c.dy);
}

// (23, 5) is the seat plus 18 in x, so a hero left there by "j" is not re-boarded on the next
// step.
INSTANTIATE_TEST_SUITE_P(Bounds, BalloonBoarding,
                         ::testing::Values(BoardCase{0, 0, true}, BoardCase{9, 16, true},
                                           BoardCase{10, 0, false}, BoardCase{0, 17, false},
                                           BoardCase{-1, 0, false}, BoardCase{0, -1, false},
                                           // where "j" leaves him: 18 right of the seat
                                           BoardCase{23, 5, false}));

// Each case breaks one condition for holding: no balloon owned, being inside a building, or a
// world column or row other than the balloon's screen (2, 2).
struct AwayCase {
  float has_balloon;
  float inside_building;
  float world_x;
  float world_y;
};

class BalloonAway : public BalloonRun, public ::testing::TestWithParam<AwayCase> {};

TEST_P(BalloonAway, IsNeitherBoardedNorHoldingElsewhere) {
  const AwayCase c = GetParam();
  s.inventory.has_balloon = c.has_balloon;
  s.building.inside_building = c.inside_building;
  s.world = {.screen_x = c.world_x, .screen_y = c.world_y};
  // The hero is inside the box with riding already set, so only the away condition keeps him from
  // being moved to (205, 105).
  s.hero.x = kBx + 1;
  s.hero.y = kBy + 1;
  s.balloon.riding = 1;

  step();

  EXPECT_EQ(s.hero.x, kBx + 1) << "not held";
  EXPECT_EQ(s.hero.y, kBy + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BalloonAway,
                         ::testing::Values(AwayCase{0, 0, 2, 2}, AwayCase{1, 1, 2, 2},
                                           AwayCase{1, 0, 3, 2}, AwayCase{1, 0, 2, 1}));

// Holding follows the balloon: with the balloon moved to (120, 60), the rider is put at (125, 65).
TEST_F(OwnedBalloon, ARiderIsHeldAtTheSeatWhereverHeWasMoved) {
  s.balloon.riding = 1;
  s.balloon.x = 120;
  s.balloon.y = 60;
  step();
  EXPECT_EQ(s.hero.x, 125);
  EXPECT_EQ(s.hero.y, 65);
}

// The after fields are the balloon's position and screen after one step. Crossings start at -15
// and 355 in x and at -15 and 205 in y; a value one pixel short stays put.
struct EdgeCase {
  float x;
  float y;
  bool crosses;
  float x_after;
  float y_after;
  float column_after;
  float row_after;
};

class BalloonEdges : public BalloonRun, public ::testing::TestWithParam<EdgeCase> {};

TEST_P(BalloonEdges, CrossesPastAStrictThresholdWithTheScreenChangeResets) {
  const EdgeCase c = GetParam();
  s.world = {.screen_x = 7, .screen_y = 8};  // the hero stays on his own screen
  // Screen (20, 30) is far from the world's (7, 8), so the hero is not held and only the edge
  // logic changes anything.
  s.balloon = {.screen_x = 20, .screen_y = 30, .x = c.x, .y = c.y, .riding = 1};
  for (auto& enemy : s.enemies) enemy.alive = 1;
  // Coin 0 is present with roll 0 and coin 1 is absent with roll 17, so a crossing's reset shows
  // both presence cleared and each spawn_roll set to 1.
  s.coins[0] = {.spawn_roll = 0, .present = 1, .x = 3, .y = 4};
  s.coins[1] = {.spawn_roll = 17, .present = 0};
  s.turn.active = 1;

  // Only the balloon's own screen moves by one on a crossing; the world's screen stays where it
  // was.
  EXPECT_EQ(step(), c.crosses ? Next::frame_loop : Next::go_on);

  EXPECT_EQ(s.balloon.x, c.x_after);
  EXPECT_EQ(s.balloon.y, c.y_after);
  EXPECT_EQ(s.balloon.screen_x, c.column_after);
  EXPECT_EQ(s.balloon.screen_y, c.row_after);
  EXPECT_EQ(s.world.screen_x, 7);
  EXPECT_EQ(s.world.screen_y, 8);
  const float cleared = c.crosses ? 0 : 1;
  for (const auto& enemy : s.enemies) EXPECT_EQ(enemy.alive, cleared);
  EXPECT_EQ(s.coins[0].present, cleared);
  EXPECT_EQ(s.coins[0].spawn_roll, c.crosses ? 1 : 0);
  EXPECT_EQ(s.coins[1].spawn_roll, c.crosses ? 1 : 17);
  EXPECT_EQ(s.turn.active, cleared);
  EXPECT_EQ(s.world.screen_changed, c.crosses ? 1 : 0);
}

// A crossing puts the balloon on the far side. Past -14 on the left it lands at x 350, past 354 on
// the right at x -12. Past -14 going up it lands at y 200, past 204 going down at y -12.
INSTANTIATE_TEST_SUITE_P(Thresholds, BalloonEdges,
                         ::testing::Values(EdgeCase{-14, 50, false, -14, 50, 20, 30},
                                           EdgeCase{-15, 50, true, 350, 50, 19, 30},
                                           EdgeCase{354, 50, false, 354, 50, 20, 30},
                                           EdgeCase{355, 50, true, -12, 50, 21, 30},
                                           EdgeCase{50, -14, false, 50, -14, 20, 30},
                                           EdgeCase{50, -15, true, 50, 200, 20, 29},
                                           EdgeCase{50, 204, false, 50, 204, 20, 30},
                                           EdgeCase{50, 205, true, 50, -12, 20, 31},
                                           // past two edges: x first, y on a later frame
                                           EdgeCase{355, 205, true, -12, 205, 21, 30}));

// Columns run 1 to 100 and rows 1 to 50, so screen 101 folds to 1 and -1 folds to 100.
struct WrapCase {
  float column;
  float row;
  float column_after;
  float row_after;
};

class BalloonWrap : public BalloonRun, public ::testing::TestWithParam<WrapCase> {};

TEST_P(BalloonWrap, FoldsItsScreenBackIntoTheGridAfterTheMatchIsTested) {
  const WrapCase c = GetParam();
  // The world already sits on the folded screen, so the balloon matches it only once its own
  // screen has been folded.
  s.world = {.screen_x = c.column_after, .screen_y = c.row_after};
  s.balloon = {.screen_x = c.column, .screen_y = c.row, .x = 100, .y = 100, .riding = 1};
  s.hero.x = 40;
  s.hero.y = 40;

  EXPECT_EQ(step(), Next::go_on);
  EXPECT_EQ(s.balloon.screen_x, c.column_after);
  EXPECT_EQ(s.balloon.screen_y, c.row_after);
  // The match is tested before the fold, so on this step the rider is not held and stays at 40.
  EXPECT_EQ(s.hero.x, 40) << "matches no screen on the frame of the wrap";

  step();
  // From the next step the screens match, and the rider goes to the seat at 100 + 5.
  EXPECT_EQ(s.hero.x, 105) << "holds him again from the next frame";
}

INSTANTIATE_TEST_SUITE_P(Cases, BalloonWrap,
                         ::testing::Values(WrapCase{101, 5, 1, 5}, WrapCase{-1, 5, 100, 5},
                                           WrapCase{5, 51, 5, 1}, WrapCase{5, -1, 5, 50},
                                           WrapCase{101, 51, 1, 1}));

// Unlike holding, edge crossing ignores has_balloon and inside_building. Here x 400 is past 354,
// so the column goes from 2 to 3.
TEST_F(OwnedBalloon, EdgesRunWhereverTheHeroIsAndWhateverHeOwns) {
  s.inventory.has_balloon = 0;
  s.building.inside_building = 1;
  s.balloon.x = 400;
  EXPECT_EQ(step(), Next::frame_loop);
  EXPECT_EQ(s.balloon.screen_x, 3);
}

// --- drawing -----------------------------------------------------------------

struct ShapeCase {
  float riding;
  float facing;
  // Pixels that must be white, and pixels just past the lines that must not.
  std::vector<std::pair<int, int>> lit;
  std::vector<std::pair<int, int>> dark;
};

class BalloonShape : public BalloonRun, public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BalloonShape, IsDrawnParkedOrPointingTheWayTheRiderFaces) {
  const ShapeCase c = GetParam();
  s.balloon.riding = c.riding;
  s.hero.facing = c.facing;
  step();
  for (const auto& [x, y] : c.lit) EXPECT_EQ(pixel(x, y), 15) << "at (" << x << ", " << y << ")";
  for (const auto& [x, y] : c.dark) EXPECT_EQ(pixel(x, y), 0) << "at (" << x << ", " << y << ")";
}

// The parked shape is columns at x 200 to 207, each running down from y 100 by its length: column
// 0 stops at 110, column 3 at 116. Ridden lines use the same lengths turned toward the facing:
// left to 190 and 184, right to 210 and 216, up to 90 and 84. Facing 3 draws the parked shape.
INSTANTIATE_TEST_SUITE_P(
    Facings, BalloonShape,
    ::testing::Values(
        // parked: downward columns of lengths 10 13 15 16 16 15 13 10
        ShapeCase{0,
                  4,
                  {{200, 110}, {201, 113}, {203, 116}, {204, 116}, {207, 110}},
                  {{200, 111}, {203, 117}, {207, 111}, {208, 100}}},
        ShapeCase{1, 1, {{190, 100}, {184, 103}, {193, 107}}, {{189, 100}, {183, 103}, {201, 100}}},
        ShapeCase{1, 4, {{210, 100}, {216, 103}, {210, 107}}, {{211, 100}, {217, 103}, {199, 100}}},
        ShapeCase{1, 3, {{200, 110}, {203, 116}}, {{200, 111}, {200, 99}}},
        ShapeCase{1, 2, {{200, 90}, {203, 84}, {207, 90}}, {{200, 89}, {203, 83}, {200, 101}}},
        // after a load the rider faces nowhere: nothing is drawn
        ShapeCase{1, 0, {}, {{200, 100}, {200, 105}, {205, 100}}}));

// --- whole frames --------------------------------------------------------------

// The hero riding the balloon outdoors, facing right, on the balloon's screen.
struct Ride : BalloonRun {
  Ride(float column, float bx) {
    s.world = {.screen_x = column, .screen_y = 5};
    s.balloon = {.screen_x = column, .screen_y = 5, .x = bx, .y = 100, .riding = 1};
    s.hero = {.x = bx + 5, .y = 105, .facing = 4, .health = 100};
  }
  // One frame with one "d" read at its end (a frame cut short by a crossing
  // leaves the key for the next). True when the frame cleared the screen.
  bool frame_moving_right() {
    if (rt.keys().empty()) press("d");
    // Coin 0 is set present again before each frame, so finding it cleared marks that frame's
    // crossing reset.
    s.coins[0] = {.spawn_roll = 0, .present = 1, .x = 10, .y = 180};
    frame();
    return s.coins[0].present == 0;
  }
};

TEST(BalloonRide, CrossingAnEdgeClearsTheScreenTwiceHeroFirstGoingRight) {
  // The hero at 354 stands one pixel short of the right threshold, with the balloon five pixels
  // behind at 349.
  Ride ride(40, 349);
  std::vector<int> clearing_frames;
  for (int frame = 1; frame <= 9; ++frame) {
    if (ride.frame_moving_right()) clearing_frames.push_back(frame);
    if (frame == 2) {
      EXPECT_EQ(ride.s.world.screen_x, 41) << "the hero crosses first";
      EXPECT_EQ(ride.s.balloon.screen_x, 40);
    }
  }
  // Frame 1 moves both by 1; frame 2 is the hero's crossing; frames 3 to 7
  // carry the balloon 5 pixels further; frame 8 is the balloon's crossing.
  EXPECT_EQ(clearing_frames, (std::vector<int>{2, 8}));
  // Frame 8 puts the balloon at -12; frame 9 moves it one more pixel and seats the hero at -11 +
  // 5.
  EXPECT_EQ(ride.s.balloon.screen_x, 41);
  EXPECT_EQ(ride.s.balloon.x, -11);
  EXPECT_EQ(ride.s.hero.x, -6) << "held at the seat again";
  EXPECT_EQ(ride.s.balloon.riding, 1);
}

TEST(BalloonRide, GoingLeftTheBalloonCrossesFirst) {
  // The balloon at -14 is one pixel short of the left threshold, while the hero stands at -9.
  Ride ride(40, -14);
  ride.s.hero.facing = 1;
  std::vector<int> clearing_frames;
  for (int frame = 1; frame <= 9; ++frame) {
    if (ride.rt.keys().empty()) ride.press("a");
    ride.s.coins[0] = {.spawn_roll = 0, .present = 1, .x = 10, .y = 180};
    ride.frame();
    if (ride.s.coins[0].present == 0) clearing_frames.push_back(frame);
  }
  // Frame 2: the balloon at -15 crosses while the hero stands at -10.
  // Five more keys take the hero past -14 on frame 8.
  EXPECT_EQ(clearing_frames, (std::vector<int>{2, 8}));
  EXPECT_EQ(ride.s.world.screen_x, 39);
  EXPECT_EQ(ride.s.balloon.screen_x, 39);
  EXPECT_EQ(ride.s.hero.x, ride.s.balloon.x + 5);
}

TEST(BalloonRide, AfterWrappingTheWorldTheBalloonMatchesNoScreenForOneFrame) {
  // Column 100 is the last, so the hero's crossing wraps the world to column 1 while the balloon's
  // screen first reaches 101.
  Ride ride(100, 349);
  for (int frame = 1; frame <= 8; ++frame) ride.frame_moving_right();
  ASSERT_EQ(ride.s.world.screen_x, 1);
  ASSERT_EQ(ride.s.balloon.screen_x, 101);  // just crossed; the wrap comes next frame
  const float y = ride.s.balloon.y + 3;     // the row whose line reaches 16 pixels

  ride.frame_moving_right();
  EXPECT_EQ(ride.s.balloon.screen_x, 1);
  EXPECT_NE(ride.pixel(2, int(y)), 15) << "not drawn on the frame of the wrap";

  ride.frame_moving_right();
  EXPECT_EQ(ride.pixel(2, int(y)), 15) << "drawn again from the next frame";
}

// Seated at (205, 105), the rider is left by "j" 18 pixels to the right, at 223, outside the box.
TEST(BalloonRide, JLeavesTheBalloonWithTheHeroOutsideItsBox) {
  Ride ride(40, 200);
  ride.press("j");
  ride.frame();
  // Two more frames show that the parked state holds: he is not boarded again, and the balloon
  // keeps its parked shape.
  ride.frames(2);
  EXPECT_EQ(ride.s.balloon.riding, 0);
  EXPECT_EQ(ride.s.hero.x, 223);
  EXPECT_EQ(ride.s.hero.y, 105);
  EXPECT_EQ(ride.pixel(200, 110), 15) << "parked";
}

}  // namespace
