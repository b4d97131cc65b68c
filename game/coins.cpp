#include "game/coins.h"

#include "game/box.h"

namespace game {

namespace {

constexpr int kSpawnOdds = 1000;  // a waiting coin comes up with a roll of 0
constexpr int kCoinColumns = 290;
constexpr int kCoinRows = 190;
constexpr int kCoinValueRolls = 6;
constexpr int kCoinBaseValue = 5;

constexpr int kHealRolls = 12;
constexpr int kHeartColour = 13;
constexpr const char* kHeartShape = "d5u3l2r5";

// One vertical line of a coin, relative to its anchor point.
struct CoinLine {
  int dx;
  int top;
  int bottom;
  int colour;
};
constexpr CoinLine kCoinLines[] = {
    {.dx = 0, .top = 0, .bottom = 5, .colour = 44},
    {.dx = 1, .top = -1, .bottom = 6, .colour = 43},
    {.dx = 2, .top = -1, .bottom = 6, .colour = 44},
    {.dx = 3, .top = 0, .bottom = 5, .colour = 44},
};

void reroll(Coin& coin, Runtime& rt) {
  if (coin.spawn_roll != 0) coin.spawn_roll = random_below(rt, kSpawnOdds);
}

void spawn(Coin& coin, Runtime& rt) {
  if (coin.present != 0 || coin.spawn_roll != 0) return;
  coin.x = random_below(rt, kCoinColumns);
  coin.y = random_below(rt, kCoinRows);
  coin.present = 1;
}

void draw(const Coin& coin, Runtime& rt) {
  if (coin.present != 1) return;
  for (const CoinLine& line : kCoinLines) {
    const double x = double(coin.x) + line.dx;
    rt.draw_line(float(x), float(double(coin.y) + line.top), float(x),
                 float(double(coin.y) + line.bottom), float(line.colour));
  }
}

// The hero's top-left point inside the coin's box, bounds inclusive.
bool hero_on(const Coin& coin, const Hero& hero) {
  const Box touch{.left = coin.x,
                  .top = double(coin.y) - 1,
                  .right = double(coin.x) + 5,
                  .bottom = double(coin.y) + 6};
  return touch.holds_inclusive(hero.x, hero.y);
}

void take(GameState& s, Coin& coin, Runtime& rt) {
  if (coin.present != 1 || !hero_on(coin, s.hero)) return;
  s.coin_value_roll = random_below(rt, kCoinValueRolls);
  s.hero.money = plus(s.hero.money, s.coin_value_roll + kCoinBaseValue);
  coin.spawn_roll = 1;
  coin.present = 0;
}

void draw_heart(const HeartDrop& drop, Runtime& rt) {
  rt.pset_pixel(drop.x, drop.y, kHeartColour);
  rt.draw_turtle(kHeartShape);
}

bool hero_on(const HeartDrop& drop, const Hero& hero) {
  const Box touch{
      .left = drop.x, .top = drop.y, .right = double(drop.x) + 3, .bottom = double(drop.y) + 5};
  return touch.holds_inclusive(hero.x, hero.y);
}

// A drop is used up only when its whole heal fits under the cap; a heal that
// would pass the cap fills health to the cap and leaves the drop lying.
void heal_from(HeartDrop& drop, Hero& hero, Runtime& rt) {
  drop.heal_roll = random_below(rt, kHealRolls);
  const double heal = double(drop.heal_roll) + 1;
  if (hero.health + heal > kHealthCap) hero.health = kHealthCap;
  if (hero.health < kHealthCap) {
    hero.health = plus(hero.health, heal);
    drop.x = 0;
    drop.y = 0;
  }
}

}  // namespace

void coin_update(GameState& s, Runtime& rt) {
  for (Coin& coin : s.coins) reroll(coin, rt);
  for (Coin& coin : s.coins) spawn(coin, rt);
  for (const Coin& coin : s.coins) draw(coin, rt);
  take(s, s.coins[0], rt);
}

void coin_pickup_2(GameState& s, Runtime& rt) {
  take(s, s.coins[1], rt);
}

void heart_drops(GameState& s, Runtime& rt) {
  for (HeartDrop& drop : s.heart_drops) {
    if (drop.x == 0 || drop.y == 0) continue;
    draw_heart(drop, rt);
    if (hero_on(drop, s.hero)) heal_from(drop, s.hero, rt);
  }
}

}  // namespace game
