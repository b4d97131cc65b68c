#include <gtest/gtest.h>

#include <cmath>

#include "game/state.h"

namespace {

// 1 + 2^-24 + 2^-48 lies just above halfway between 1 and the next Number,
// 1 + 2^-23, so the sum rounded once goes up. Rounded to a Number first, the
// amount would be 2^-24, and that sum, exactly halfway, would round to 1.
TEST(GameNumber, PlusRoundsTheSumOnceWhenItIsStored) {
  const double amount = std::ldexp(1.0, -24) + std::ldexp(1.0, -48);
  EXPECT_EQ(game::plus(1.0f, amount), std::nextafter(1.0f, 2.0f));
}

}  // namespace
