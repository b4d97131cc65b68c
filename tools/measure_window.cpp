// Measures the game in its real window: the process's CPU use while the
// title waits for a key, then presents per second and CPU use in play (after
// the title's "1"). Run through tools/measure_window.sh.
//
//   measure_window [seconds per phase]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "game/game.h"
#include "platform/window/window_host.h"
#include "platform/window/window_program.h"

namespace {

using Clock = std::chrono::steady_clock;

// User and system CPU time of this process so far, in seconds.
double process_cpu_seconds() {
  std::ifstream stat("/proc/self/stat");
  std::string field;
  // utime and stime are fields 14 and 15; the name (field 2) has no spaces here.
  for (int i = 1; i <= 13; ++i) stat >> field;
  long user = 0;
  long system = 0;
  stat >> user >> system;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Sample {
  Clock::time_point time;
  double cpu;
  std::uint64_t presents;
};

Sample sample(const platform::WindowHost& host) {
  return {Clock::now(), process_cpu_seconds(), host.presents()};
}

void report(const char* phase, const Sample& from, const Sample& to) {
  const double seconds = std::chrono::duration<double>(to.time - from.time).count();
  std::printf("%-14s %5.1f s  %7.1f presents/s  %5.1f %% CPU\n", phase, seconds,
              static_cast<double>(to.presents - from.presents) / seconds,
              100.0 * (to.cpu - from.cpu) / seconds);
  std::fflush(stdout);
}

void measure(platform::Runtime& rt, double phase_seconds) {
  auto& host = dynamic_cast<platform::WindowHost&>(rt.host());
  const auto phase = std::chrono::duration<double>(phase_seconds);
  std::this_thread::sleep_for(std::chrono::seconds(2));  // start-up settles
  Sample start = sample(host);
  std::this_thread::sleep_for(phase);
  Sample end = sample(host);
  report("title waits", start, end);
  rt.keys().push("1");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  start = sample(host);
  std::this_thread::sleep_for(phase);
  end = sample(host);
  report("play", start, end);
  host.request_exit();
}

}  // namespace

int main(int argc, char** argv) {
  const double phase_seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  auto state = std::make_unique<game::GameState>();
  std::thread measurer;
  const int status = platform::run_window_program([&](platform::Runtime& rt) {
    measurer = std::thread(measure, std::ref(rt), phase_seconds);
    game::run_game(*state, rt);
  });
  measurer.join();
  return status;
}
