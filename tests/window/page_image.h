// Writes a page as the picture the window shows (a 320 x 200 binary PPM
// through the palette): what the window tests compare their screenshots with.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/page.h"

namespace test {

// Writes to a temporary name first, so a reader never sees half a picture.
inline bool write_page_ppm(const platform::Page& page, const std::string& path) {
  std::vector<std::uint32_t> rgba(platform::Page::width * platform::Page::height);
  page.to_rgba(rgba.data());
  const std::string temporary = path + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", platform::Page::width, platform::Page::height);
  for (std::uint32_t pixel : rgba) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(pixel),
                                  static_cast<unsigned char>(pixel >> 8),
                                  static_cast<unsigned char>(pixel >> 16)};
    std::fwrite(rgb, 1, sizeof rgb, file);
  }
  const bool written = std::fclose(file) == 0;
  return written && std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace test
