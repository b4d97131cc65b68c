#include "game/hero.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/game_harness.h"

namespace {

// A picture around the hero's point: columns -1 to 6 across, rows -1 to 6
// down; a digit is the colour there, '-' a pixel the sprite leaves alone.
using Picture = std::array<const char*, 8>;

constexpr Picture kBlank = {"--------", "--------", "--------", "--------",
                            "--------", "--------", "--------", "--------"};
constexpr Picture kNormalLeft = {"--------", "--77----", "-7667---", "-6666---",
                                 "-6666---", "-7667---", "--77----", "--------"};
constexpr Picture kNormalRight = {"--------", "--77----", "-7667---", "-6666---",
                                  "-6666---", "--66----", "--------", "--------"};
constexpr Picture kNormalUpDown = {"--------", "--7777--", "-766777-", "-666677-",
                                   "-66667--", "--66----", "--------", "--------"};
constexpr Picture kBeastLeftRight = {"---55---", "-55555--", "-55555--", "-55555--",
                                     "-55555--", "-55555--", "---55---", "--------"};
constexpr Picture kBeastUpDown = {"--------", "-55555--", "-55555--", "5555555-",
                                  "5555555-", "-55555--", "--------", "--------"};

constexpr int kUntouched = 1;

struct SpriteCase {
  float facing;
  float beast;
  float x, y;
  const Picture& picture;
};

// Draws the hero on a page of colour 1 and compares every pixel of the page
// with the picture placed at (x, y): nothing outside it is drawn, and
// nothing off the page wraps to the other side.
void check_sprite(const SpriteCase& c) {
  SCOPED_TRACE(testing::Message() << "facing " << c.facing << " beast " << c.beast << " at " << c.x
                                  << "," << c.y);
  test::GameHarness g;
  g.rt.set_color(15, kUntouched);
  g.rt.screen_clear();
  g.s.hero.facing = c.facing;
  g.s.beast.active = c.beast;
  g.s.hero.x = c.x;
  g.s.hero.y = c.y;
  game::hero_sprite(g.s, g.rt);

  for (int y = 0; y < platform::Page::height; ++y) {
    for (int x = 0; x < platform::Page::width; ++x) {
      const int column = x - static_cast<int>(c.x) + 1;
      const int row = y - static_cast<int>(c.y) + 1;
      char wanted = '-';
      if (column >= 0 && column < 8 && row >= 0 && row < 8) wanted = c.picture[row][column];
      const int colour = wanted == '-' ? kUntouched : wanted - '0';
      ASSERT_EQ(g.pixel(x, y), colour) << "at " << x << "," << y;
    }
  }
}

TEST(HeroSprite, EveryFacingOfTheNormalForm) {
  const SpriteCase cases[] = {
      {1, 0, 100, 100, kNormalLeft},   {4, 0, 100, 100, kNormalRight},
      {2, 0, 100, 100, kNormalUpDown}, {3, 0, 100, 100, kNormalUpDown},
      {0, 0, 100, 100, kBlank},        {5, 0, 100, 100, kBlank},
  };
  for (const SpriteCase& c : cases) check_sprite(c);
}

TEST(HeroSprite, EveryFacingOfTheBeastForm) {
  const SpriteCase cases[] = {
      {1, 1, 100, 100, kBeastLeftRight}, {4, 1, 100, 100, kBeastLeftRight},
      {2, 1, 100, 100, kBeastUpDown},    {3, 1, 100, 100, kBeastUpDown},
      {0, 1, 100, 100, kBlank},
  };
  for (const SpriteCase& c : cases) check_sprite(c);
}

TEST(HeroSprite, OnlyThePixelsOnThePageAreDrawn) {
  const SpriteCase cases[] = {
      {1, 1, 50, 0, kBeastLeftRight}, {2, 1, 0, 50, kBeastUpDown},    {1, 0, -2, 197, kNormalLeft},
      {2, 0, 316, -3, kNormalUpDown}, {4, 0, -20, 100, kNormalRight},
  };
  for (const SpriteCase& c : cases) check_sprite(c);
}

}  // namespace
