// Reading a game page back in tests: the text of a row of 8 x 8 cells, told
// apart by comparing each cell with the PC font's glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/page.h"

namespace test {

using Pixels = std::array<std::uint8_t, platform::Page::width * platform::Page::height>;

// Any colour but the foreground counts as background.
constexpr int kAnyBackground = -1;

inline bool cell_shows(const Pixels& pixels, int row, int column, unsigned char c, int foreground,
                       int background) {
  const auto& glyph = platform::glyph(c);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool lit = (glyph[y] & (0x80 >> x)) != 0;
      const int pixel = pixels[((row - 1) * 8 + y) * platform::Page::width + (column - 1) * 8 + x];
      const bool as_printed = lit                            ? pixel == foreground
                              : background == kAnyBackground ? pixel != foreground
                                                             : pixel == background;
      if (!as_printed) return false;
    }
  }
  return true;
}

// The text of text row `row` (1..25) as printed in `foreground` on
// `background`: each cell's printable character, '?' for a cell that shows
// none in those colours, trailing blanks dropped.
inline std::string row_text(const Pixels& pixels, int row, int foreground, int background) {
  std::string text;
  for (int column = 1; column <= platform::Page::text_columns; ++column) {
    char shown = '?';
    for (int c = ' '; c <= '~'; ++c) {
      if (cell_shows(pixels, row, column, static_cast<unsigned char>(c), foreground, background)) {
        shown = static_cast<char>(c);
        break;
      }
    }
    text += shown;
  }
  return text.erase(text.find_last_not_of(' ') + 1);
}

// The text of a row of the page as printed in `foreground` on any other colour.
inline std::string row_text(const platform::Page& page, int row, int foreground = 15) {
  return row_text(page.pixels(), row, foreground, kAnyBackground);
}

}  // namespace test
