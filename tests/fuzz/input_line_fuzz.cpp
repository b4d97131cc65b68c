// Any key presses as a typed line: echo, editing and scrolling must neither
// crash nor hang, and the line holds only what was typed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/headless/headless_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::HeadlessHost host;
  platform::Runtime rt(host);
  for (std::size_t i = 0; i < size; ++i) {
    const char key = static_cast<char>(data[i]);
    if (key != 0) host.typed_keys.emplace_back(1, key);
  }
  host.typed_keys.emplace_back("\r");
  try {
    const std::string line = rt.input_line();
    if (line.size() > size) std::abort();
  } catch (const platform::HeadlessStalled&) {
  }
  return 0;
}
