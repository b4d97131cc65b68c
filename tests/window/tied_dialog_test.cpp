// The error dialog's process, tied to its game: it goes when the game's
// process dies, or when the game ends it from another thread. A forked
// stand-in plays the dialog, and a forked copy of the test the game.
#include "platform/window/tied_dialog.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/window/process_end.h"

namespace {

using namespace std::chrono_literals;
using platform::TiedDialog;
using test::wait_for_end;

bool killed(std::optional<int> status) {
  return status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL;
}

class TiedDialogTest : public ::testing::Test {
 protected:
  // Processes orphaned below the test come to it, so that it learns how
  // they ended.
  static void SetUpTestSuite() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

  TiedDialogTest() {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    said_ = ends[0];
    say_ = ends[1];
  }
  ~TiedDialogTest() override {
    close(said_);
    close(say_);
  }

  // The dialog's stand-in: a forked process that says its number once it
  // runs and then waits for ever.
  pid_t fork_box() const {
    const pid_t box = fork();
    if (box == 0) {
      const pid_t self = getpid();
      [[maybe_unused]] const auto written = write(say_, &self, sizeof self);
      for (;;) pause();
    }
    return box;
  }
  // The number that a box said.
  pid_t running_box() const {
    pid_t box = 0;
    EXPECT_EQ(read(said_, &box, sizeof box), static_cast<ssize_t>(sizeof box));
    return box;
  }

  int said_ = -1;
  int say_ = -1;
};

TEST_F(TiedDialogTest, TheDialogDiesWithItsKilledGame) {
  const pid_t game = fork();
  if (game == 0) {
    TiedDialog dialog;
    dialog.show([this] { wait_for_end(fork_box()); });
    _exit(0);
  }
  const pid_t box = running_box();
  kill(game, SIGKILL);
  EXPECT_TRUE(killed(wait_for_end(game)));
  EXPECT_TRUE(killed(wait_for_end(box)));
}

// The game's window thread ends the dialog that the game thread waits in.
TEST_F(TiedDialogTest, EndKillsTheDialogThatIsUp) {
  TiedDialog dialog;
  std::jthread window([&] {
    running_box();
    dialog.end();
  });
  std::optional<int> status;
  dialog.show([&] { status = wait_for_end(fork_box()); });
  EXPECT_TRUE(killed(status));
}

// end() may come while show() is on its way to the fork.
TEST_F(TiedDialogTest, ADialogForkedAfterTheEndEndsAtOnce) {
  TiedDialog dialog;
  std::optional<int> status;
  dialog.show([&] {
    dialog.end();
    status = wait_for_end(fork_box());
  });
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
}

TEST_F(TiedDialogTest, NoDialogIsShownAfterTheEnd) {
  TiedDialog dialog;
  dialog.end();
  bool shown = false;
  dialog.show([&] { shown = true; });
  EXPECT_FALSE(shown);
}

}  // namespace
