/*
 * Checks platform::RandomSource against fixed values: the first draws from the start state, the
 * states that randomize makes from timer values, and the badge screen that an unseeded runtime
 * rolls through game::random_below.
 */
#include "platform/random_source.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "platform/headless/headless_host.h"

namespace {

TEST(RandomSource, FirstValuesFromTheStartState) {
  platform::RandomSource random;
  EXPECT_NEAR(random.next(), 0.7055475, 5e-8);
  EXPECT_NEAR(random.next(), 0.5334240, 5e-8);
  EXPECT_NEAR(random.next(), 0.5795186, 5e-8);
}

TEST(RandomSource, RandomizeTakesBits8To23FromTheTimerValue) {
  struct Case {
    float timer;
    std::uint32_t state;
    double first;  // the first value after seeding
  };
  const Case cases[] = {
      {0.0f, 0x000000, 0.7641413},
      {1.0f, 0x3FF000, 0.7648737},
      {43200.5f, 0x58F500, 0.7998011},
      {86399.945f, 0x570A00, 0.4004022},
  };
  for (const Case& c : cases) {
    platform::RandomSource random;
    random.randomize(c.timer);
    EXPECT_EQ(random.state(), c.state) << c.timer;
    EXPECT_NEAR(random.next(), c.first, 5e-8) << c.timer;
  }
  platform::RandomSource random;
  random.set_state(0x1234AB);
  random.randomize(1.0f);
  // randomize keeps the low 8 bits of the state, so 0x1234AB seeded with 1.0 becomes 0x3FF0AB.
  EXPECT_EQ(random.state(), 0x3FF0ABu) << "the low 8 bits stay";
}

TEST(RandomSource, RandomBelowRollsTheBadgeScreenOfAnUnseededRun) {
  // A loaded game draws from the unseeded generator; its badge roll is
  // random_below(100) then random_below(50), again while either is 0.
  platform::HeadlessHost host;
  platform::Runtime rt(host);
  game::Number column = 0, row = 0;
  // The rolls repeat while either one is 0. The result is the same 70 and 26 that the save file
  // tests expect for the badge after any load.
  do {
    column = game::random_below(rt, 100);
    row = game::random_below(rt, 50);
  } while (column == 0 || row == 0);
  EXPECT_EQ(column, 70);
  EXPECT_EQ(row, 26);
}

}  // namespace
