// Any text as turtle moves, from any start point: drawing must neither crash
// nor hang, and nothing is drawn off the page.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 * sizeof(float)) return 0;
  float start[2];
  std::memcpy(start, data, sizeof start);
  platform::Page page;
  page.reset();
  page.pset(start[0], start[1], 15);
  page.draw_turtle(std::string_view(reinterpret_cast<const char*>(data) + sizeof start,
                                    size - sizeof start));
  return 0;
}
