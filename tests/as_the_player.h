// Tests that permissions must stop play as an ordinary user: run as root, as
// CI runs them, they drop to that user in a child process.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

// The user that a test plays as when it runs as root, whom permissions would
// not stop.
constexpr uid_t kPlayer = 54321;

// In a child process: becomes `player` when running as root, else stays the
// user it is. False when root could not.
inline bool become_the_player(uid_t player = kPlayer) {
  return geteuid() != 0 ||
         (setgroups(0, nullptr) == 0 && setgid(player) == 0 && setuid(player) == 0);
}

// Runs `play` in a child process as `player`; true when every check in it
// held.
template <typename Play>
bool held_when_played_as_the_player(Play play, uid_t player = kPlayer) {
  const pid_t child = fork();
  if (child == 0) {
    if (!become_the_player(player)) _exit(2);
    // An exception left to the test framework would let the child go on to
    // run the other tests.
    try {
      play();
    } catch (...) {
      _exit(3);
    }
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace test
