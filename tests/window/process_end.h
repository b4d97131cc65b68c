// How a forked process ended, for tests that play a program in a child.
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <thread>

namespace test {

// A process's exit status, or "still running" once a deadline generous
// enough for a busy machine has passed (the process is killed then, so that
// no test leaves one behind).
inline std::optional<int> wait_for_end(pid_t process) {
  using namespace std::chrono_literals;
  const auto give_up = std::chrono::steady_clock::now() + 60s;
  int status = 0;
  while (std::chrono::steady_clock::now() < give_up) {
    if (waitpid(process, &status, WNOHANG) == process) return status;
    std::this_thread::sleep_for(10ms);
  }
  kill(process, SIGKILL);
  waitpid(process, &status, 0);
  return std::nullopt;
}

}  // namespace test
