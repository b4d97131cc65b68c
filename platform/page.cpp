#include "platform/page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace platform {

namespace {

constexpr int kCellSize = 8;
// Rows 1..24 scroll; row 25 stays where it is.
constexpr int kScrollingRows = 24;
// The vertical radius of a circle, as a share of the given one.
constexpr double kCircleAspect = 5.0 / 6.0;

struct TurtleMove {
  char letter;
  int dx;
  int dy;
};
constexpr std::array<TurtleMove, 8> kTurtleMoves = {{
    {'U', 0, -1},
    {'D', 0, 1},
    {'L', -1, 0},
    {'R', 1, 0},
    {'E', 1, -1},
    {'F', 1, 1},
    {'G', -1, 1},
    {'H', -1, -1},
}};

const TurtleMove* find_move(char c) {
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  for (const TurtleMove& move : kTurtleMoves) {
    if (move.letter == c) return &move;
  }
  return nullptr;
}

bool all_finite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Calls visit(d) for every whole offset d in 0..reach for which centre + d or
// centre - d lies in 0..last, so that a huge reach costs no more than the page.
template <typename Visit>
void for_each_offset_on_page(double centre, double reach, double last, Visit visit) {
  const double ranges[2][2] = {{-centre, last - centre}, {centre - last, centre}};
  for (const auto& range : ranges) {
    const double from = std::max(0.0, std::ceil(range[0]));
    const double to = std::min(std::floor(reach), std::floor(range[1]));
    if (to < from) continue;
    const int count = int(std::min(to - from, last));
    for (int k = 0; k <= count; ++k) visit(from + k);
  }
}

}  // namespace

void Page::reset() {
  pixels_.fill(0);
  foreground_ = 15;
  background_ = 0;
  cursor_row_ = 1;
  cursor_column_ = 1;
  turtle_x_ = 0;
  turtle_y_ = 0;
  turtle_colour_ = 15;
}

void Page::clear() {
  pixels_.fill(std::uint8_t(background_));
  cursor_row_ = 1;
  cursor_column_ = 1;
}

// --- drawing -------------------------------------------------------------------

void Page::draw_line(float x1, float y1, float x2, float y2, int colour) {
  if (!all_finite({x1, y1, x2, y2})) return;
  const double ax = std::round(double(x1)), ay = std::round(double(y1));
  const double bx = std::round(double(x2)), by = std::round(double(y2));
  if (std::fabs(by - ay) >= std::fabs(bx - ax)) {
    step_line(ay, ax, by, bx, true, colour);
  } else {
    step_line(ax, ay, bx, by, false, colour);
  }
}

// One pixel per whole step along the major axis, clipped to the page first so
// that a line reaching far off the page takes no more steps than the page is
// wide. The minor coordinate is carried in single precision.
void Page::step_line(double major_from, double minor_from, double major_to, double minor_to,
                     bool major_is_y, int colour) {
  const double last_on_page = major_is_y ? height - 1 : width - 1;
  const double direction = major_to < major_from ? -1 : 1;
  const double start =
      direction > 0 ? std::max(major_from, 0.0) : std::min(major_from, last_on_page);
  const double end = direction > 0 ? std::min(major_to, last_on_page) : std::max(major_to, 0.0);
  if ((end - start) * direction < 0) return;

  const double steps = std::fabs(major_to - major_from);
  const double steps_skipped = std::fabs(start - major_from);
  const double minor_span = minor_to - minor_from;
  const float slope = steps == 0 ? 0.0f : float(minor_span / steps);
  float minor = steps_skipped == 0 ? float(minor_from)
                                   : float(minor_from + steps_skipped * minor_span / steps);
  const int count = int(std::fabs(end - start));
  double major = start;
  for (int i = 0; i <= count; ++i) {
    const double rounded_minor = std::round(double(minor));
    if (major_is_y) {
      plot(rounded_minor, major, colour);
    } else {
      plot(major, rounded_minor, colour);
    }
    major += direction;
    minor += slope;
  }
}

void Page::pset(float x, float y, int colour) {
  turtle_x_ = x;
  turtle_y_ = y;
  turtle_colour_ = colour;
  if (all_finite({x, y})) plot(std::round(double(x)), std::round(double(y)), colour);
}

// A move letter without a length moves one pixel.
void Page::draw_turtle(std::string_view commands) {
  std::size_t i = 0;
  while (i < commands.size()) {
    const TurtleMove* move = find_move(commands[i++]);
    if (move == nullptr) continue;
    double length = 0;
    bool has_length = false;
    while (i < commands.size() && commands[i] >= '0' && commands[i] <= '9') {
      length = length * 10 + (commands[i++] - '0');
      has_length = true;
    }
    if (!has_length) length = 1;
    const float to_x = float(turtle_x_ + move->dx * length);
    const float to_y = float(turtle_y_ + move->dy * length);
    draw_line(turtle_x_, turtle_y_, to_x, to_y, turtle_colour_);
    turtle_x_ = to_x;
    turtle_y_ = to_y;
  }
}

void Page::plot_mirrored(double cx, double cy, double dx, double dy, int colour) {
  plot(cx + dx, cy + dy, colour);
  plot(cx - dx, cy + dy, colour);
  plot(cx + dx, cy - dy, colour);
  plot(cx - dx, cy - dy, colour);
}

// The quarter outline is found twice, once stepping across the columns and
// once down the rows, so that both its flat and its steep part have no gaps;
// the other three quarters are its mirror images about the centre.
void Page::draw_circle(float cx, float cy, float radius, int colour) {
  if (!all_finite({cx, cy, radius}) || radius < 0) return;
  const double x0 = std::round(double(cx)), y0 = std::round(double(cy));
  const double a = radius, b = radius * kCircleAspect;
  if (a == 0) {
    plot(x0, y0, colour);
    return;
  }
  auto on_curve = [](double offset, double reach, double other_reach) {
    const double share = offset / reach;
    return std::round(other_reach * std::sqrt(std::max(0.0, 1 - share * share)));
  };
  for_each_offset_on_page(
      x0, a, width - 1, [&](double dx) { plot_mirrored(x0, y0, dx, on_curve(dx, a, b), colour); });
  for_each_offset_on_page(
      y0, b, height - 1, [&](double dy) { plot_mirrored(x0, y0, on_curve(dy, b, a), dy, colour); });
}

// --- text ----------------------------------------------------------------------

void Page::locate(int row, int column) {
  cursor_row_ = std::clamp(row, 1, text_rows);
  cursor_column_ = std::clamp(column, 1, text_columns);
}

void Page::print_item(std::string_view text) {
  const bool runs_past_the_row = cursor_column_ - 1 + int(text.size()) > text_columns;
  if (cursor_column_ != 1 && runs_past_the_row) new_line();
  put_text(text);
}

void Page::print_item(float number) {
  print_item(str_single(number) + " ");
}

void Page::print_line_end() {
  new_line();
}

void Page::put_text(std::string_view text) {
  for (char c : text) put_char(static_cast<unsigned char>(c));
}

void Page::erase_back() {
  if (cursor_column_ > 1) {
    --cursor_column_;
  } else if (cursor_row_ > 1) {
    --cursor_row_;
    cursor_column_ = text_columns;
  } else {
    return;
  }
  paint_cell(cursor_row_, cursor_column_, ' ');
}

void Page::paint_cell(int row, int column, unsigned char c) {
  const std::array<std::uint8_t, 8>& rows = glyph(c);
  const int left = (column - 1) * kCellSize;
  const int top = (row - 1) * kCellSize;
  for (int y = 0; y < kCellSize; ++y) {
    std::uint8_t* line = &pixels_[(top + y) * width + left];
    for (int x = 0; x < kCellSize; ++x) {
      line[x] = std::uint8_t((rows[y] & (0x80 >> x)) ? foreground_ : background_);
    }
  }
}

// A character written in column 40 leaves the cursor just past the row; the
// wrap to the next row waits for the next character, so that a row filled to
// its end and then ended takes one row, not two.
void Page::put_char(unsigned char c) {
  if (cursor_column_ > text_columns) new_line();
  paint_cell(cursor_row_, cursor_column_, c);
  ++cursor_column_;
}

// A line end on row 24 or 25 scrolls rows 1..24 and continues on row 24.
void Page::new_line() {
  cursor_column_ = 1;
  if (cursor_row_ < kScrollingRows) {
    ++cursor_row_;
    return;
  }
  scroll_up();
  cursor_row_ = kScrollingRows;
}

void Page::scroll_up() {
  constexpr int row_bytes = width * kCellSize;
  constexpr int scrolling_bytes = row_bytes * kScrollingRows;
  std::copy(pixels_.begin() + row_bytes, pixels_.begin() + scrolling_bytes, pixels_.begin());
  std::fill(pixels_.begin() + scrolling_bytes - row_bytes, pixels_.begin() + scrolling_bytes,
            std::uint8_t(background_));
}

void Page::to_rgba(std::uint32_t* out) const {
  const std::array<std::uint32_t, 256>& palette = vga_palette_rgba();
  for (std::uint8_t index : pixels_) *out++ = palette[index];
}

// --- number form ---------------------------------------------------------------

namespace {

constexpr int kSignificantDigits = 7;

struct Decimal {
  std::string digits;  // significant digits, no trailing zeros
  int exponent;        // power of ten of the first digit
};

// The magnitude rounded to seven significant digits, half away from zero.
// The decimal expansion printed first is exact (a float has at most 112
// significant decimal digits), so the eighth digit alone decides.
Decimal round_to_significant_digits(float magnitude) {
  char expansion[160];
  std::snprintf(expansion, sizeof expansion, "%.120e", double(magnitude));
  std::string all = std::string(1, expansion[0]) + std::string(expansion + 2, 120);
  int exponent = std::atoi(std::strchr(expansion, 'e') + 1);

  std::string digits = all.substr(0, kSignificantDigits);
  if (all[kSignificantDigits] >= '5') {
    int i = kSignificantDigits - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  return {digits, exponent};
}

// Both forms append rather than put a literal before a temporary string: GCC 12
// at -O3 warns falsely of overlapping copies (-Wrestrict) in the latter.
std::string plain_form(const Decimal& d) {
  const int count = int(d.digits.size());
  if (d.exponent < 0) return std::string(".").append(-d.exponent - 1, '0').append(d.digits);
  if (d.exponent >= count - 1) return d.digits + std::string(d.exponent - (count - 1), '0');
  return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

std::string exponent_form(const Decimal& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text.append(".").append(d.digits, 1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  return text + exponent;
}

}  // namespace

std::string str_single(float value) {
  const std::string sign = value < 0 ? "-" : " ";
  if (std::isnan(value)) return sign + "NaN";
  if (std::isinf(value)) return sign + "Inf";
  if (value == 0) return sign + "0";
  const Decimal d = round_to_significant_digits(std::fabs(value));
  const bool plain = d.exponent <= 6 && d.exponent - int(d.digits.size()) >= -8;
  return sign + (plain ? plain_form(d) : exponent_form(d));
}

}  // namespace platform
