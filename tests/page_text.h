// Reading text back from the page, for tests of what the game prints.
#pragma once

#include <cstdint>
#include <string>

#include "platform/page.h"

namespace test {

// The printable character whose glyph each cell of a text row shows in
// `foreground` ('?' when none does); trailing blanks of the row are dropped.
inline std::string row_text(const platform::Page& page, int row, int foreground = 15) {
  using platform::Page;
  std::string text;
  for (int column = 1; column <= Page::text_columns; ++column) {
    char shown = '?';
    for (int c = ' '; c <= '~' && shown == '?'; ++c) {
      bool same = true;
      for (int y = 0; y < 8 && same; ++y) {
        for (int x = 0; x < 8 && same; ++x) {
          const bool lit = platform::glyph(std::uint8_t(c))[y] & (0x80 >> x);
          same = lit == (page.at((column - 1) * 8 + x, (row - 1) * 8 + y) == foreground);
        }
      }
      if (same) shown = char(c);
    }
    text += shown;
  }
  return text.erase(text.find_last_not_of(' ') + 1);
}

}  // namespace test
