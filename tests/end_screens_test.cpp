/*
 * Checks the game-over and victory screens, each of which waits on keys and then throws
 * platform::ProgramEnded. Keys come from the headless host. The tests read back the typed input
 * kept in the frame state, the keys left unread, the number of presents, and the text and smiley
 * on the presented pages.
 */
#include "game/end_screens.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game_harness.h"
#include "tests/page_reading.h"
#include "tests/random_script.h"

namespace {

// Enter ends the wait. The characters typed before it collect in input_dummy, and the key after it
// is left unread.
TEST(GameOver, EndsTheProgramOnlyAfterEnter) {
  test::GameHarness g;
  g.host.typed_keys = {"a", " ", "2", "\r", "x"};
  EXPECT_THROW(game::game_over(g.s, g.rt), platform::ProgramEnded);
  EXPECT_EQ(g.s.frame.input_dummy, "a 2");
  EXPECT_EQ(g.host.typed_keys.size(), 1u);
}

// Each of the four keys costs one pass, and each pass draws one random value, as the copied source
// stepped four times shows. The smiley colour comes from a roll in range 104.
TEST(Victory, RedrawsEveryPassUntilSpaceAndThenEndsTheProgram) {
  test::GameHarness g;
  g.press("\rxq ");
  platform::RandomSource reference = g.rt.random();
  EXPECT_THROW(game::victory(g.s, g.rt), platform::ProgramEnded);
  // One pass per key, each presenting the picture of the pass before.
  EXPECT_EQ(g.host.presents, 4);
  EXPECT_EQ(g.s.frame.key_input, " ");
  for (int pass = 0; pass < 4; ++pass) reference.next();
  EXPECT_EQ(g.rt.random().state(), reference.state());
  EXPECT_LT(g.s.frame.smiley_colour, 104);
}
TEST(GameOver, ShowsItsLineAndThePromptOnTheGroundColour) {
  test::GameHarness g;
  g.rt.set_color(15, 2);
  g.host.typed_keys = {"\r"};
  EXPECT_THROW(game::game_over(g.s, g.rt), platform::ProgramEnded);
  const test::Pixels& page = g.rt.page().pixels();
  EXPECT_EQ(test::row_text(page, 1, 15, 2), "YOU DIED! GAME OVER :(");
  EXPECT_EQ(test::row_text(page, 2, 15, 2), "?");
  EXPECT_EQ(test::row_text(page, 3, 15, 2), "");
}

// The smiley's eyes, mouth and the outline's widest points.
void expect_smiley(const test::Pixels& page, int colour) {
  auto at = [&page](int x, int y) { return page[y * platform::Page::width + x]; };
  EXPECT_EQ(at(92, 60), colour);
  EXPECT_EQ(at(108, 60), colour);
  for (int x = 95; x <= 106; ++x) EXPECT_EQ(at(x, 65), colour) << x;
  EXPECT_EQ(at(68, 70), colour);
  EXPECT_EQ(at(132, 70), colour);
  EXPECT_EQ(at(100, 70), 0);
}

// The first present shows the page as the game left it, with the pixel at (5, 150). The second
// shows the first pass's cleared page with the four lines and the smiley in the scripted colour
// 77.
TEST(Victory, EachPassPresentsThePictureOfThePassBefore) {
  test::GameHarness g;
  g.rt.set_color(15, 0);
  g.rt.pset_pixel(5, 150, 9);  // drawn by the frame that took the last star
  std::vector<test::Pixels> shown;
  g.host.on_present = [&](int) { shown.push_back(g.host.last_presented); };
  test::script_next_roll(g.rt, 104, 77);
  g.press("x ");
  EXPECT_THROW(game::victory(g.s, g.rt), platform::ProgramEnded);

  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0][150 * platform::Page::width + 5], 9);
  const test::Pixels& first_pass = shown[1];
  const char* lines[] = {"YOU WON GOT ALL 8 STARS CONGRATS!!",
                         "THE END! :) Created by:", "Ordwenkel", "press space to end game"};
  for (int row = 1; row <= 4; ++row) {
    EXPECT_EQ(test::row_text(first_pass, row, 15, 0), lines[row - 1]);
  }
  expect_smiley(first_pass, 77);
  EXPECT_EQ(first_pass[150 * platform::Page::width + 5], 0);
  if (g.s.frame.smiley_colour != 0) {
    expect_smiley(g.rt.page().pixels(), static_cast<int>(g.s.frame.smiley_colour));
  }
}

}  // namespace
