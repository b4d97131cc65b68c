#include "game/hero.h"

#include <span>

namespace game {

namespace {

constexpr int kGrey = 7;
constexpr int kBrown = 6;
constexpr int kMagenta = 5;

// One straight line of the sprite, relative to the hero's top-left point.
struct Segment {
  int from_x;
  int from_y;
  int to_x;
  int to_y;
  int colour;
};

// Each picture is drawn as two runs of segments, the second over the first.
constexpr Segment kNormalLeftOutline[] = {
    {0, 1, 0, 4, kGrey}, {1, 0, 1, 5, kGrey}, {3, 1, 3, 4, kGrey}, {2, 0, 2, 5, kGrey}};
// Ends a pixel higher than facing left: no grey bottom row.
constexpr Segment kNormalRightOutline[] = {
    {0, 1, 0, 3, kGrey}, {1, 0, 1, 4, kGrey}, {3, 1, 3, 3, kGrey}, {2, 0, 2, 4, kGrey}};
constexpr Segment kNormalUpDownOutline[] = {
    {1, 0, 4, 0, kGrey}, {0, 1, 5, 1, kGrey}, {1, 3, 4, 3, kGrey}, {0, 2, 5, 2, kGrey}};
// The same brown core in every facing, so facing up or down is not symmetric.
constexpr Segment kNormalCore[] = {
    {0, 2, 0, 3, kBrown}, {1, 1, 1, 4, kBrown}, {3, 2, 3, 3, kBrown}, {2, 1, 2, 4, kBrown}};

constexpr Segment kBeastBlock[] = {{0, 0, 0, 4, kMagenta},
                                   {1, 0, 1, 4, kMagenta},
                                   {2, 0, 2, 4, kMagenta},
                                   {3, 0, 3, 4, kMagenta},
                                   {4, 0, 4, 4, kMagenta}};
constexpr Segment kBeastKnobsAboveBelow[] = {{2, -1, 3, -1, kMagenta}, {2, 5, 3, 5, kMagenta}};
constexpr Segment kBeastKnobsLeftRight[] = {{-1, 2, -1, 3, kMagenta}, {5, 2, 5, 3, kMagenta}};

// The pictures of one form by facing, in the order the facings are tested.
struct FacingPicture {
  int facing;
  std::span<const Segment> first;
  std::span<const Segment> second;
};
using Form = std::span<const FacingPicture>;

constexpr FacingPicture kNormalForm[] = {
    {1, kNormalLeftOutline, kNormalCore},
    {4, kNormalRightOutline, kNormalCore},
    {2, kNormalUpDownOutline, kNormalCore},
    {3, kNormalUpDownOutline, kNormalCore},
};
constexpr FacingPicture kBeastForm[] = {
    {1, kBeastBlock, kBeastKnobsAboveBelow},
    {4, kBeastBlock, kBeastKnobsAboveBelow},
    {2, kBeastBlock, kBeastKnobsLeftRight},
    {3, kBeastBlock, kBeastKnobsLeftRight},
};

void draw_segments(const Hero& hero, std::span<const Segment> segments, Runtime& rt) {
  for (const Segment& segment : segments) {
    rt.draw_line(hero.x + segment.from_x, hero.y + segment.from_y, hero.x + segment.to_x,
                 hero.y + segment.to_y, segment.colour);
  }
}

// Draws the first picture whose facing matches; facing 0 draws nothing.
void draw_form(const Hero& hero, Form form, Runtime& rt) {
  for (const FacingPicture& picture : form) {
    if (hero.facing != static_cast<Number>(picture.facing)) continue;
    draw_segments(hero, picture.first, rt);
    draw_segments(hero, picture.second, rt);
    return;
  }
}

}  // namespace

void hero_sprite(GameState& s, Runtime& rt) {
  if (s.beast.active == 0) draw_form(s.hero, kNormalForm, rt);
  if (s.beast.active == 1) draw_form(s.hero, kBeastForm, rt);
}

}  // namespace game
