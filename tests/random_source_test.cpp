#include "platform/random_source.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "platform/headless_host.h"

namespace {

TEST(RandomSource, FirstValuesFromTheStartState) {
  platform::RandomSource random;
  EXPECT_NEAR(random.next(), 0.7055475, 5e-8);
  EXPECT_NEAR(random.next(), 0.5334240, 5e-8);
  EXPECT_NEAR(random.next(), 0.5795186, 5e-8);
}

TEST(RandomSource, RandomBelowRollsTheBadgeScreenOfAnUnseededRun) {
  // A loaded game draws from the unseeded generator; its badge roll is
  // random_below(100) then random_below(50), again while either is 0.
  platform::HeadlessHost host;
  platform::Runtime rt(host);
  game::Number column = 0, row = 0;
  do {
    column = game::random_below(rt, 100);
    row = game::random_below(rt, 50);
  } while (column == 0 || row == 0);
  EXPECT_EQ(column, 70);
  EXPECT_EQ(row, 26);
}

}  // namespace
