/*
 * Checks the text and colour side of platform::Page and the runtime's line input. It covers the
 * font's glyph rows, the palette behind to_rgba, how print_item paints 8 x 8 cells and moves an
 * item that would pass column 40, and how rows 1 to 24 scroll while row 25 stays. It also covers
 * how input_line echoes typed keys behind a "? " prompt. Text is read back with test::row_text,
 * which matches each cell against the glyphs in the foreground colour, and typed input comes from
 * the keys set on a HeadlessHost.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/headless/headless_host.h"
#include "platform/page.h"
#include "platform/runtime.h"
#include "tests/page_reading.h"

namespace {

using platform::Page;
using test::row_text;

Page blank_page() {
  Page page;
  page.reset();
  return page;
}

TEST(Font, GlyphsComeFromThePcFont) {
  using Glyph = std::array<std::uint8_t, 8>;
  EXPECT_EQ(platform::glyph('A'), (Glyph{0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}));
  EXPECT_EQ(platform::glyph(0x00), Glyph{});
  EXPECT_EQ(platform::glyph(' '), Glyph{});
  EXPECT_EQ(platform::glyph(0xDB), (Glyph{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(platform::glyph(0xDC), (Glyph{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(platform::glyph(0x01), (Glyph{0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}));
}

TEST(Palette, PageShowsThroughTheDefaultVgaPalette) {
  struct Spot {
    int index;
    std::uint8_t r, g, b;
  };
  const Spot spots[] = {{0, 0, 0, 0},      {2, 0, 170, 0},    {6, 170, 85, 0},  {15, 255, 255, 255},
                        {43, 255, 190, 0}, {44, 255, 255, 0}, {186, 65, 32, 0}, {255, 0, 0, 0}};
  Page page = blank_page();
  for (const Spot& spot : spots) {
    page.pset(0, 0, spot.index);
    std::array<std::uint32_t, Page::width * Page::height> frame{};
    page.to_rgba(frame.data());
    std::uint8_t bytes[4];
    // The first pixel's four bytes are read in memory order and must be red, green and blue, then
    // an alpha of 255.
    std::memcpy(bytes, &frame[0], 4);
    EXPECT_EQ(bytes[0], spot.r) << spot.index;
    EXPECT_EQ(bytes[1], spot.g) << spot.index;
    EXPECT_EQ(bytes[2], spot.b) << spot.index;
    EXPECT_EQ(bytes[3], 255) << spot.index;
  }
}

TEST(Text, EachCharacterPaintsItsWholeCell) {
  Page page = blank_page();
  page.set_foreground(14);
  page.set_background(1);
  page.locate(2, 3);
  page.print_item("A");
  for (int y = 0; y < Page::height; ++y) {
    for (int x = 0; x < Page::width; ++x) {
      // Row 2, column 3 is the cell from x 16 to 23 and y 8 to 15. Unlit pixels there take
      // background 1, and the rest of the page stays 0.
      const bool in_cell = x >= 16 && x < 24 && y >= 8 && y < 16;
      const bool lit = in_cell && (platform::glyph('A')[y - 8] & (0x80 >> (x - 16)));
      ASSERT_EQ(page.at(x, y), lit ? 14 : in_cell ? 1 : 0) << x << "," << y;
    }
  }
}

TEST(Text, ClearFillsWithTheBackgroundAndHomesTheCursor) {
  Page page = blank_page();
  page.locate(9, 9);
  page.set_background(2);
  page.clear();
  EXPECT_EQ(page.at(0, 0), 2);
  EXPECT_EQ(page.at(319, 199), 2);
  EXPECT_EQ(page.cursor_row(), 1);
  EXPECT_EQ(page.cursor_column(), 1);
}

TEST(Text, AnItemThatWouldRunPastColumn40StartsOnTheNextRow) {
  struct Case {
    const char* what;
    int column;
    std::string item;
    int item_row;  // the row its first character lands on
    int row_after, column_after;
  };
  // 10 characters from column 31 end on column 40 and leave the cursor at 41. An eleventh
  // character moves the whole item to row 2 and leaves the cursor at column 12. From column 1 a
  // longer item is not moved but runs on, so 45 characters end at row 2, column 6.
  const Case cases[] = {
      {"fits exactly", 31, "0123456789", 1, 1, 41},
      {"one too long", 31, "0123456789X", 2, 2, 12},
      {"column 1 never moves", 1, std::string(45, 'x'), 1, 2, 6},
  };
  for (const Case& c : cases) {
    Page page = blank_page();
    page.locate(1, c.column);
    page.print_item(c.item);
    // The first character is looked for at its column on row 1, or at the start of the row the
    // item moved to.
    EXPECT_EQ(row_text(page, c.item_row).substr(c.item_row == 1 ? c.column - 1 : 0, 1),
              c.item.substr(0, 1))
        << c.what;
    EXPECT_EQ(page.cursor_row(), c.row_after) << c.what;
    EXPECT_EQ(page.cursor_column(), c.column_after) << c.what;
  }
}

TEST(Text, NumbersPrintWithTheirTrailingSpaceAndFitAsOneItem) {
  Page page = blank_page();
  page.print_item("STARS:");
  page.print_item(0.0f);
  page.print_item("|exp:");
  page.print_item(12345678.0f);
  page.print_item("|");
  page.print_item(12345678.0f);
  page.print_item("$");
  page.print_line_end();
  page.print_item("next");
  // A number prints with a sign space before it and a space after, so 12345678 takes 14 cells.
  // From column 30 the second one would end at 43, so it starts row 2.
  EXPECT_EQ(row_text(page, 1), "STARS: 0 |exp: 1.234568E+07 |");
  EXPECT_EQ(row_text(page, 2), " 1.234568E+07 $");
  EXPECT_EQ(row_text(page, 3), "next");

  Page fits = blank_page();
  fits.locate(1, 36);
  fits.print_item(100.0f);  // " 100 " ends in column 40
  EXPECT_EQ(fits.cursor_row(), 1);
  fits.locate(1, 37);
  // From column 37 the same five cells would end at 41, so the number moves to row 2.
  fits.print_item(100.0f);
  EXPECT_EQ(fits.cursor_row(), 2);
}

TEST(Text, AFullRowThenALineEndTakesOneRow) {
  Page page = blank_page();
  page.print_item(std::string(40, 'x'));
  // The 40th character leaves the cursor past the end of the row without moving down, so the line
  // end moves it down only once.
  page.print_line_end();
  page.print_item("y");
  EXPECT_EQ(row_text(page, 1), std::string(40, 'x'));
  EXPECT_EQ(row_text(page, 2), "y");
}

TEST(Text, RowsOneTo24ScrollAndRow25Stays) {
  Page page = blank_page();
  page.locate(25, 1);
  page.print_item("BOTTOM");
  page.locate(1, 1);
  for (int line = 1; line <= 30; ++line) {
    if (line == 30) page.set_background(1);
    page.print_item(std::string("L").append(std::to_string(line)));
    page.print_line_end();
  }
  EXPECT_EQ(row_text(page, 1), "L8");
  EXPECT_EQ(row_text(page, 23), "L30");
  EXPECT_EQ(row_text(page, 24), "");
  EXPECT_EQ(page.at(0, 23 * 8), 1) << "the row scrolled in has the background colour";
  EXPECT_EQ(row_text(page, 25), "BOTTOM");
  EXPECT_EQ(page.cursor_row(), 24);

  page.locate(25, 20);
  page.print_item("Z");
  page.print_line_end();
  EXPECT_EQ(row_text(page, 25), "BOTTOM             Z");
  EXPECT_EQ(row_text(page, 22), "L30") << "a line end on row 25 scrolls rows 1 to 24";
  EXPECT_EQ(page.cursor_row(), 24);
}

TEST(InputLine, EchoesEditsAndEndsOnEnter) {
  platform::HeadlessHost host;
  platform::Runtime rt(host);
  rt.locate_cursor(12, 1);
  // Backspace removes the b, and the two-byte key that starts with a NUL byte adds nothing to the
  // line.
  host.typed_keys = {"a", "b", "\b", "c", std::string("\0H", 2), "d", "\r"};
  EXPECT_EQ(rt.input_line(), "acd");
  EXPECT_EQ(row_text(rt.page(), 12), "? acd");
  EXPECT_EQ(rt.page().cursor_row(), 13);
  EXPECT_EQ(rt.page().cursor_column(), 1);
  EXPECT_TRUE(host.auto_present);

  host.typed_keys = {"\b", "x", "\b", "\b", "y", "\r"};
  EXPECT_EQ(rt.input_line(), "y");
  EXPECT_EQ(row_text(rt.page(), 13), "? y") << "Backspace never eats the prompt";
}

TEST(InputLine, BackspaceReturnsOverAWrappedRow) {
  platform::HeadlessHost host;
  platform::Runtime rt(host);
  // The prompt takes columns 37 and 38, 1 and 2 fill columns 39 and 40, and 3 moves on to row 6.
  // Three backspaces walk back across that wrap, and z lands at column 39.
  rt.locate_cursor(5, 37);
  host.typed_keys = {"1", "2", "3", "\b", "\b", "\b", "z", "\r"};
  EXPECT_EQ(rt.input_line(), "z");
  EXPECT_EQ(row_text(rt.page(), 5), std::string(36, ' ') + "? z");
  EXPECT_EQ(row_text(rt.page(), 6), "");
}

}  // namespace
