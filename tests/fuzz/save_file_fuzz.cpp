// Any bytes as the save file: loading them and playing on must neither crash
// nor hang.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "game/game.h"
#include "game/save_file.h"
#include "platform/headless/headless_host.h"

namespace {
constexpr int kFramesAfterLoad = 3;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::HeadlessHost host;
  {
    std::ofstream out(host.folder() + "/mdsave.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  platform::Runtime rt(host);
  game::GameState s;
  host.typed_keys.push_back("2");
  host.close_after_presents = kFramesAfterLoad;
  try {
    game::run_game(s, rt);
  } catch (const platform::ProgramEnded&) {
  } catch (const platform::HeadlessStalled&) {
  }
  return 0;
}
