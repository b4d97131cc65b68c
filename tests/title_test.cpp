/*
 * Covers the start of a run. start_up asks for full screen and opens the fuse and house sounds;
 * title_menu reads keys until 1 or 2; new_game seeds the random source from the seconds timer and
 * puts the hero in the central town hall; and new_world_roll draws the stars' and the badge's
 * screens. The random_script helpers predict the draws, so a start state that rolls a zero can be
 * built and the reroll checked.
 */
#include "game/title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game_harness.h"
#include "tests/random_script.h"

namespace {

using platform::SoundEvent;

TEST(StartUp, RequestsFullScreenAndOpensTheTwoKeptSounds) {
  test::GameHarness g;
  // Removing house.ogg makes its open fail.
  g.host.sound_files.erase("house.ogg");
  game::start_up(g.s, g.rt);

  EXPECT_TRUE(g.host.fullscreen_requested);
  // fuse.ogg gets handle 1 and the failed house.ogg gets handle 0, in that order.
  EXPECT_EQ(g.host.sounds,
            (std::vector<SoundEvent>{
                {.kind = SoundEvent::open, .handle = 1, .name = "fuse.ogg", .presents = 0},
                {.kind = SoundEvent::open, .handle = 0, .name = "house.ogg", .presents = 0}}));
  EXPECT_EQ(g.s.sounds.fuse_sound, 1);
  // A sound that cannot be opened stays silent for the whole run.
  EXPECT_EQ(g.s.sounds.house_music, 0);
  // With handle 0, new_game adds no sound event.
  game::new_game(g.s, g.rt);
  EXPECT_EQ(g.host.sounds.size(), 2u);
}

struct TitleKeysCase {
  const char* name;
  std::vector<std::string> keys;
  bool new_game;
  int keys_left;
};

// Keys other than 1 and 2 are read and dropped, including a two-byte key with an embedded zero.
// Keys after the choice stay queued, and key_input keeps the choice.
TEST(TitleMenu, OnlyOneAndTwoLeaveTheMenuAndOtherKeysAreDropped) {
  const TitleKeysCase cases[] = {
      {"one", {"1"}, true, 0},
      {"two", {"2"}, false, 0},
      {"others first", {"A", "3", " ", "\r", "q", std::string("\0K", 2), "1"}, true, 0},
      {"keys after the choice stay queued", {"x", "2", "d", "d"}, false, 2},
  };
  for (const TitleKeysCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameHarness g;
    for (const std::string& key : c.keys) g.rt.keys().push(key);
    EXPECT_EQ(game::title_menu(g.s, g.rt), c.new_game);
    EXPECT_EQ(g.rt.keys().size(), c.keys_left);
    EXPECT_EQ(g.s.frame.key_input, c.new_game ? "1" : "2");
  }
}

TEST(TitleMenu, WaitsForKeysTypedLater) {
  test::GameHarness g;
  // The n is dropped, and the 1 typed after it starts a new game.
  g.host.typed_keys = {"n", "1"};
  EXPECT_TRUE(game::title_menu(g.s, g.rt));
}

TEST(NewGame, PutsTheHeroInTheCentralTownHall) {
  test::GameHarness g;
  game::start_up(g.s, g.rt);
  g.s.hero.money = 120;  // a load that falls into a new game keeps its money
  g.s.inventory.bomb_count = 7;
  g.s.stars[3].present = 0;
  g.s.treasures.church_diamond_present = 0;

  game::new_game(g.s, g.rt);
  game::new_world_roll(g.s, g.rt);

  const game::GameState& s = g.s;
  // With house.ogg opened as handle 2 after the fuse sound, new_game loops it.
  EXPECT_EQ(
      g.host.sounds.back(),
      (SoundEvent{.kind = SoundEvent::loop, .handle = 2, .name = "house.ogg", .presents = 0}));
  EXPECT_EQ(s.world.screen_x, 50);
  EXPECT_EQ(s.world.screen_y, 25);
  EXPECT_EQ(s.building.inside_building, 1);
  EXPECT_EQ(s.frame.background_colour, 14);
  EXPECT_EQ(s.building.interior_kind, 2);
  EXPECT_EQ(s.building.via_back_door, 0);
  // Every coin, treasure and star is reset to present, and each star lands on a screen in columns
  // 1 to 99 and rows 1 to 49.
  for (const game::Coin& coin : s.coins) EXPECT_EQ(coin.spawn_roll, 1);
  EXPECT_EQ(s.treasures.church_cross_present, 1);
  EXPECT_EQ(s.treasures.church_diamond_present, 1);
  EXPECT_EQ(s.treasures.house_heart_present_1, 1);
  EXPECT_EQ(s.treasures.house_heart_present_2, 1);
  for (const game::Star& star : s.stars) {
    EXPECT_EQ(star.present, 1);
    EXPECT_GE(star.screen_x, 1);
    EXPECT_LE(star.screen_x, 99);
    EXPECT_GE(star.screen_y, 1);
    EXPECT_LE(star.screen_y, 49);
  }
  // Health, facing and place are reset, while money and bombs carry over.
  EXPECT_EQ(s.hero.health, 100);
  EXPECT_EQ(s.hero.facing, 2);
  EXPECT_EQ(s.hero.x, 100);
  EXPECT_EQ(s.hero.y, 100);
  EXPECT_EQ(s.hero.money, 120);
  EXPECT_EQ(s.inventory.bomb_count, 7);
}

TEST(NewGame, SeedsTheRandomSourceFromTheSecondsTimer) {
  for (double clock : {0.0, 3600.5, 86399.9}) {
    test::GameHarness g;
    g.host.clock_seconds = clock;
    game::new_game(g.s, g.rt);
    platform::RandomSource expected;
    // The expected state comes from randomizing with the same timer value, fractions included.
    expected.randomize(g.rt.timer_seconds());
    EXPECT_EQ(g.rt.random().state(), expected.state()) << clock;
  }
}

// Eighteen rolls as the game draws them: star 1's column and row, ..., star
// 8's, then the badge's column and row.
std::vector<game::Number> roll_eighteen(platform::RandomSource& random) {
  std::vector<game::Number> values;
  for (int i = 0; i < 9; ++i) {
    // roll_of maps a raw draw to the game's value for 100 columns or 50 rows.
    values.push_back(test::roll_of(random.next(), 100));
    values.push_back(test::roll_of(random.next(), 50));
  }
  return values;
}

// Lists the screens in the same order that roll_eighteen draws them.
std::vector<game::Number> rolled_screens(const game::GameState& s) {
  std::vector<game::Number> values;
  for (const game::Star& star : s.stars) {
    values.push_back(star.screen_x);
    values.push_back(star.screen_y);
  }
  values.push_back(s.badge.screen_x);
  values.push_back(s.badge.screen_y);
  return values;
}

TEST(NewWorldRoll, AZeroAnywhereRollsAllEighteenAgain) {
  // The draw that comes out exactly 0: the first (star 1's column) or the
  // last (the badge's row).
  for (int zero_draw : {1, 18}) {
    SCOPED_TRACE(zero_draw);
    // state_before gives a start state whose zero_draw-th roll is 0, as the assert below confirms.
    const std::uint32_t start = test::state_before(0, zero_draw);
    platform::RandomSource reference;
    reference.set_state(start);
    const std::vector<game::Number> first = roll_eighteen(reference);
    ASSERT_EQ(first[zero_draw - 1], 0);
    const std::vector<game::Number> second = roll_eighteen(reference);
    // The second batch has no zero, so the game stops after it.
    ASSERT_EQ(std::count(second.begin(), second.end(), 0), 0);

    test::GameHarness g;
    g.rt.random().set_state(start);
    game::new_world_roll(g.s, g.rt);
    EXPECT_EQ(rolled_screens(g.s), second);
    // Ending in the same state shows the game drew exactly two batches, 36 draws.
    EXPECT_EQ(g.rt.random().state(), reference.state());
  }
}

}  // namespace
