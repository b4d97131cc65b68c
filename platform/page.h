// The 320 x 200 page of palette indices that the game draws into, with its
// drawing primitives and its 40 x 25 text cells of 8 x 8 glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Page {
 public:
  static constexpr int width = 320;
  static constexpr int height = 200;
  static constexpr int text_columns = 40;
  static constexpr int text_rows = 25;

  // The whole page black, text colours 15 on 0, cursor at row 1, column 1.
  void reset();

  void set_foreground(int colour) { foreground_ = colour & 0xFF; }
  void set_background(int colour) { background_ = colour & 0xFF; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  // Fills the page with the background colour; cursor to row 1, column 1.
  void clear();

  // --- drawing (coordinates in pixels; anything off the page is left out) ---
  void draw_line(float x1, float y1, float x2, float y2, int colour);
  // Also makes this point and colour the start of the next draw_turtle.
  void pset(float x, float y, int colour);
  // Runs moves such as "D6U3R3L7" (U D L R E F G H, either case, each with a
  // length; without one a move is one pixel) from the last point set, each
  // drawn like draw_line; unknown characters are skipped.
  void draw_turtle(std::string_view commands);
  // An outline whose vertical radius is 5/6 of the given one.
  void draw_circle(float cx, float cy, float radius, int colour);

  // --- text --------------------------------------------------------------------
  // Rows 1..25, columns 1..40 (values outside are brought to the nearest).
  // After a character in column 40 the cursor stands in column 41 until the
  // next character wraps to the next row or a line end moves there.
  void locate(int row, int column);
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  // One item of a printed line: moves to the next row first when the cursor
  // is not in column 1 and the item would run past column 40.
  void print_item(std::string_view text);
  void print_item(float number);
  // To column 1 of the next row; from row 24 or 25, rows 1..24 scroll up
  // one row and the cursor stays on row 24 (row 25 never scrolls).
  void print_line_end();
  // Prints characters at the cursor as they are, wrapping at column 40 and
  // scrolling rows 1..24 (no fit check): the echo of input_line.
  void put_text(std::string_view text);
  // Moves the cursor one cell back and blanks that cell (Backspace).
  void erase_back();

  // --- pixels --------------------------------------------------------------
  std::uint8_t at(int x, int y) const { return pixels_[y * width + x]; }
  const std::array<std::uint8_t, width * height>& pixels() const { return pixels_; }
  // The page through the default VGA palette, one 0xAABBGGRR word a pixel
  // (bytes R, G, B, A in memory), row 0 first.
  void to_rgba(std::uint32_t* out) const;

 private:
  void put_pixel(int x, int y, int colour) {
    if (x >= 0 && x < width && y >= 0 && y < height) pixels_[y * width + x] = std::uint8_t(colour);
  }
  // Whole-pixel coordinates that may lie anywhere, even far off the page.
  void plot(double x, double y, int colour) {
    if (x >= 0 && x < width && y >= 0 && y < height) put_pixel(int(x), int(y), colour);
  }
  void step_line(double major_from, double minor_from, double major_to, double minor_to,
                 bool major_is_y, int colour);
  void plot_mirrored(double cx, double cy, double dx, double dy, int colour);
  void paint_cell(int row, int column, unsigned char c);
  void put_char(unsigned char c);
  void new_line();
  void scroll_up();

  std::array<std::uint8_t, width * height> pixels_{};
  int foreground_ = 15;
  int background_ = 0;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  float turtle_x_ = 0;
  float turtle_y_ = 0;
  int turtle_colour_ = 15;
};

// The text form of a number: a leading space unless negative, seven
// significant digits, plain or exponent form (e.g. " 100", " .5", " 1E+07").
std::string str_single(float value);

// The default VGA palette as 0xAABBGGRR words (opaque).
const std::array<std::uint32_t, 256>& vga_palette_rgba();

// The 8 x 8 glyph of a code page 437 character: 8 rows, most significant bit
// on the left.
const std::array<std::uint8_t, 8>& glyph(unsigned char c);

}  // namespace platform
