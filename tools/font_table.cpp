// Build-time generator: renders the 256 characters of code page 437 from an
// 8 x 8 pixel font in TrueType form (outlines made of pixel squares, 8 pixels
// per em, cell from 7 pixels above the baseline to 1 below) and writes them as
// a C++ table, 8 bytes a glyph, one byte a row, the leftmost pixel in the most
// significant bit.
//
//   font_table <font.ttf> <output.inc>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kCell = 8;
constexpr int kRowsAboveBaseline = 7;

using Glyph = std::array<std::uint8_t, kCell>;

// Unicode code points of bytes 0x00..0x1F (0x00 stays blank) and 0x7F..0xFF;
// 0x20..0x7E are ASCII.
constexpr std::array<char32_t, 32> kControlRange = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr std::array<char32_t, 129> kUpperRange = {
    0x2302,  // 0x7F
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

char32_t code_point(int byte) {
  if (byte < 0x20) return kControlRange[byte];
  if (byte < 0x7F) return char32_t(byte);
  return kUpperRange[byte - 0x7F];
}

bool fail(const std::string& message) {
  std::fprintf(stderr, "font_table: %s\n", message.c_str());
  return false;
}

// Renders one character in monochrome at 8 pixels per em and places the
// bitmap in the cell by its offsets from the pen and the baseline.
bool render(FT_Face face, char32_t code, Glyph& glyph) {
  glyph = {};
  const FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0) return fail("no glyph for U+" + std::to_string(unsigned(code)));
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING)) {
    return fail("cannot render U+" + std::to_string(unsigned(code)));
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int cell_row = kRowsAboveBaseline - slot->bitmap_top + int(row);
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int cell_column = slot->bitmap_left + int(column);
      const std::uint8_t bits = bitmap.buffer[row * bitmap.pitch + column / 8];
      if ((bits & (0x80 >> (column % 8))) == 0) continue;
      if (cell_row < 0 || cell_row >= kCell || cell_column < 0 || cell_column >= kCell) {
        return fail("U+" + std::to_string(unsigned(code)) + " runs outside its 8 x 8 cell");
      }
      glyph[cell_row] |= std::uint8_t(0x80 >> cell_column);
    }
  }
  return true;
}

bool write_table(const std::array<Glyph, 256>& glyphs, const std::string& path) {
  const std::string temporary = path + ".tmp";
  std::ofstream out(temporary);
  out << "// Generated at build time from the PC BIOS 8 x 8 font; do not edit.\n";
  for (const Glyph& glyph : glyphs) {
    out << "{{";
    for (int row = 0; row < kCell; ++row) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", glyph[row]);
      out << (row ? ", " : "") << byte;
    }
    out << "}},\n";
  }
  out.close();
  if (!out) return fail("cannot write " + temporary);
  return std::rename(temporary.c_str(), path.c_str()) == 0 || fail("cannot rename to " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: font_table <font.ttf> <output.inc>\n");
    return 2;
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face) ||
      FT_Set_Pixel_Sizes(face, kCell, kCell)) {
    fail(std::string("cannot load ") + argv[1]);
    return 1;
  }
  std::array<Glyph, 256> glyphs{};
  bool ok = true;
  for (int byte = 1; byte < 256 && ok; ++byte) ok = render(face, code_point(byte), glyphs[byte]);
  ok = ok && write_table(glyphs, argv[2]);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok ? 0 : 1;
}
