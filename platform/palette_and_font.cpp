/*
 * Keeps the palette and the font as compile-time tables and hands out read-only references to
 * them.
 */
#include <array>
#include <cstdint>

#include "platform/page.h"

namespace platform {

namespace {

constexpr std::array<std::uint32_t, 256> kVgaPalette = {
#include "platform/vga_palette.inc"
};

constexpr std::array<std::array<std::uint8_t, 8>, 256> kFont = {{
#include "platform/font_table.inc"
}};

}  // namespace

const std::array<std::uint32_t, 256>& vga_palette_rgba() {
  return kVgaPalette;
}

const std::array<std::uint8_t, 8>& glyph(unsigned char c) {
  // Any unsigned char is below 256, so the index always falls inside the table.
  return kFont[c];
}

}  // namespace platform
