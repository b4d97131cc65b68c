/*
 * Draws lines, turtle paths and circles on a blank platform::Page and compares the set of pixels
 * left in one colour with an expected set. drawn scans the whole page for one colour. path_through
 * builds the expected pixels of a turtle path by stepping one pixel at a time, straight or
 * diagonally, between corners. The cases cover rounding, clipping at the page edges, and ends or
 * sizes that are infinite, not a number or far off, which must never hang the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/page.h"

namespace {

using Point = std::pair<int, int>;
using Points = std::set<Point>;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kFar = 1e30f;

Points drawn(const platform::Page& page, int colour) {
  Points points;
  for (int y = 0; y < platform::Page::height; ++y) {
    for (int x = 0; x < platform::Page::width; ++x) {
      if (page.at(x, y) == colour) points.insert({x, y});
    }
  }
  return points;
}

// The pixels of a path of straight, level or 45-degree pieces through the
// given corners.
Points path_through(const std::vector<Point>& corners) {
  // The first corner is added on its own because each step inserts only the pixel it moves to.
  Points points{corners.front()};
  for (std::size_t i = 1; i < corners.size(); ++i) {
    auto [x, y] = corners[i - 1];
    const auto [to_x, to_y] = corners[i];
    while (x != to_x || y != to_y) {
      // Each axis moves by the sign of its distance, so the step is diagonal until one coordinate
      // arrives. The corners must therefore be level, upright or at 45 degrees to one another for
      // this to match a straight move.
      x += (to_x > x) - (to_x < x);
      y += (to_y > y) - (to_y < y);
      points.insert({x, y});
    }
  }
  return points;
}

platform::Page blank_page() {
  platform::Page page;
  page.reset();
  return page;
}

struct LineCase {
  const char* what;
  float x1, y1, x2, y2;
  Points expected;
};

TEST(DrawLine, SetsOnePixelPerStepAlongTheLongerAxis) {
  // In the shallow case x steps from 0 to 4 with y = x/2. x = 1 gives 0.5 and x = 3 gives 1.5,
  // which round away from zero to 1 and 2.
  const LineCase cases[] = {
      {"shallow, half steps round away from zero",
       0,
       0,
       4,
       2,
       {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {"steep", 10, 10, 12, 15, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {12, 14}, {12, 15}}},
      {"equal spans", 20, 20, 23, 17, {{20, 20}, {21, 19}, {22, 18}, {23, 17}}},
      {"reversed shallow", 4, 32, 0, 30, {{4, 32}, {3, 32}, {2, 31}, {1, 31}, {0, 30}}},
      {"reversed steep",
       50,
       45,
       49,
       40,
       {{50, 45}, {50, 44}, {50, 43}, {49, 42}, {49, 41}, {49, 40}}},
      {"thirds", 0, 60, 3, 61, {{0, 60}, {1, 60}, {2, 61}, {3, 61}}},
      {"one point", 7, 7, 7, 7, {{7, 7}}},
      {"ends rounded half away from zero", 99.5f, 80.4f, 101.4f, 80.5f, {{100, 80}, {101, 81}}},
      {"starts left of the page", -2, 100, 2, 102, {{0, 101}, {1, 102}, {2, 102}}},
      {"leaves the bottom right corner", 317, 197, 322, 200, {{317, 197}, {318, 198}, {319, 198}}},
      {"wholly off the page", 400, 10, 500, 60, {}},
      {"wholly above the page", 10, -50, 40, -2, {}},
      {"not a number", kNaN, 5, 10, 5, {}},
      {"infinite end", 5, 5, kInf, 5, {}},
  };
  for (const LineCase& c : cases) {
    platform::Page page = blank_page();
    page.draw_line(c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(drawn(page, 9), c.expected) << c.what;
  }
}

TEST(DrawLine, EndsFarOffThePageAreClippedNotStepped) {
  struct FarCase {
    const char* what;
    float x1, y1, x2, y2;
    std::size_t pixels;
  };
  const FarCase cases[] = {
      {"across the page", -kFar, 5, kFar, 5, platform::Page::width},
      {"down the page", 5, -kFar, 5, kFar, platform::Page::height},
      {"largest floats", -3.4e38f, 100, 3.4e38f, 100, platform::Page::width},
      {"diagonal through the page", -kFar, -kFar, kFar, kFar, 0},
  };
  for (const FarCase& c : cases) {
    platform::Page page = blank_page();
    page.draw_line(c.x1, c.y1, c.x2, c.y2, 9);
    // The diagonal case has no expected count, so it only has to return.
    if (c.pixels != 0) {
      EXPECT_EQ(drawn(page, 9).size(), c.pixels) << c.what;
    }
  }
}

struct TurtleCase {
  const char* what;
  Point start;
  const char* commands;
  std::vector<Point> corners;
};

TEST(DrawTurtle, DrawsItsMovesFromTheLastPointSet) {
  const TurtleCase cases[] = {
      {"roof cross",
       {200, 50},
       "U6D3R3L7",
       {{200, 50}, {200, 44}, {200, 47}, {203, 47}, {196, 47}}},
      {"diamond",
       {160, 105},
       "G8F8R4E8H8L4",
       {{160, 105}, {152, 113}, {160, 121}, {164, 121}, {172, 113}, {164, 105}, {160, 105}}},
      {"lower case", {50, 60}, "d5u3l2r5", {{50, 60}, {50, 65}, {50, 62}, {48, 62}, {53, 62}}},
      {"unknown characters skipped", {10, 10}, "U2 X;r2", {{10, 10}, {10, 8}, {12, 8}}},
      {"a move without a length is one pixel", {30, 30}, "R2U", {{30, 30}, {32, 30}, {32, 29}}},
  };
  for (const TurtleCase& c : cases) {
    platform::Page page = blank_page();
    // pset also sets the point the turtle starts from, and every case here relies on that.
    page.pset(float(c.start.first), float(c.start.second), 4);
    page.draw_turtle(c.commands);
    EXPECT_EQ(drawn(page, 4), path_through(c.corners)) << c.what;
  }
}

TEST(DrawTurtle, EachTextContinuesWhereTheLastOneEnded) {
  platform::Page page = blank_page();
  page.pset(100, 100, 12);
  page.draw_turtle("R3");
  page.draw_turtle("D2");
  EXPECT_EQ(drawn(page, 12), path_through({{100, 100}, {103, 100}, {103, 102}}));
}

TEST(DrawTurtle, FarOffMovesNeitherHangNorCrash) {
  platform::Page page = blank_page();
  page.pset(160, 100, 12);
  // Lengths this large must be cut to the page and not stepped one pixel at a time. The R move
  // from (160, 100) still reaches column 319.
  page.draw_turtle("R99999999999999999999D5L99999999999999999999999999999999999999999");
  // After a NaN point the page only has to keep working: the moves that follow are required not to
  // crash.
  page.pset(kNaN, 0, 12);
  page.draw_turtle("R5D5");
  EXPECT_EQ(page.at(319, 100), 12);
}

TEST(DrawCircle, OutlineIsSymmetricClosedAndFiveSixthsAsHighAsWide) {
  platform::Page page = blank_page();
  page.draw_circle(100, 70, 32, 13);
  const Points outline = drawn(page, 13);
  int left = 1000, right = -1, top = 1000, bottom = -1;
  for (const auto& [x, y] : outline) {
    // Each pixel must have its mirror image through the centre: x maps to 200 - x and y maps to
    // 140 - y.
    EXPECT_TRUE(outline.count({200 - x, y}) && outline.count({x, 140 - y})) << x << "," << y;
    int neighbours = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && outline.count({x + dx, y + dy});
    }
    // Each outline pixel needs at least two of its eight neighbours set, so the outline has no
    // break.
    EXPECT_GE(neighbours, 2) << "a gap next to " << x << "," << y;
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  EXPECT_EQ(left, 68);
  EXPECT_EQ(right, 132);
  EXPECT_EQ(top, 70 - 27);  // 32 * 5/6 = 26.67
  EXPECT_EQ(bottom, 70 + 27);
  // The centre stays unset because the circle is drawn as an outline and not filled.
  EXPECT_EQ(page.at(100, 70), 0);
}

TEST(DrawCircle, HugeOrBrokenCirclesNeitherHangNorCrash) {
  platform::Page page = blank_page();
  page.draw_circle(160, 100, 1000, 13);  // the whole outline lies off the page
  page.draw_circle(kFar, 100, 10, 13);
  page.draw_circle(160, 100, kFar, 13);
  page.draw_circle(160, 100, kNaN, 13);
  page.draw_circle(160, 100, -5, 13);
  EXPECT_EQ(drawn(page, 13).size(), 0u);
  page.draw_circle(0, 0, 10, 13);  // only the quarter on the page
  // Centred on the corner, radius 10 reaches x = 10 on row 0. Upright it reaches five sixths of
  // 10, which is 8.33 and rounds to 8 on column 0.
  EXPECT_EQ(page.at(10, 0), 13);
  EXPECT_EQ(page.at(0, 8), 13);
}

}  // namespace
