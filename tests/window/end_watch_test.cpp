// The bound on the program's end: a forked copy of the test plays the
// program, held after its request to end, and the test sees how it ended.
#include "platform/window/end_watch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

#include "tests/window/process_end.h"

namespace {

using namespace std::chrono_literals;
using platform::EndPatience;
using platform::EndWatch;

constexpr int kRequestsCode = 7;

// The program's end, asked for with kRequestsCode, in a forked copy of the
// test. `hold` plays what keeps the process after the request; the copy ends
// with 99 if it ever gets past it. The status, or none when it never ended.
std::optional<int> end_in_child(EndPatience patience,
                                std::shared_ptr<std::atomic<bool>> file_in_use,
                                const std::function<void()>& hold) {
  std::fflush(nullptr);  // the copy's exit would write the buffers again
  const pid_t program = fork();
  if (program == 0) {
    EndWatch watch(patience, file_in_use);
    watch.start(kRequestsCode);
    hold();
    _exit(99);
  }
  return test::wait_for_end(program);
}

[[noreturn]] void held_for_ever() {
  for (;;) pause();
}

bool exited_with(std::optional<int> status, int code) {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

TEST(EndWatch, EndsAProcessStillThereAfterThePatienceWithTheRequestsCode) {
  const auto no_file = std::make_shared<std::atomic<bool>>(false);
  EXPECT_TRUE(
      exited_with(end_in_child({.usual = 50ms, .with_file_open = 50ms}, no_file, held_for_ever),
                  kRequestsCode));
}

// The save holds its file past the usual patience, then closes it: the
// process is still there to say so, and then ends.
TEST(EndWatch, GivesAFileInUseTheTimeItNeedsPastTheUsualPatience) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  auto file_in_use = std::make_shared<std::atomic<bool>>(true);
  const auto status = end_in_child({.usual = 50ms, .with_file_open = 10min}, file_in_use, [&] {
    std::this_thread::sleep_for(500ms);
    [[maybe_unused]] const auto said = write(ends[1], "saved", 5);
    *file_in_use = false;
    held_for_ever();
  });
  close(ends[1]);
  char said[6] = {};
  EXPECT_EQ(read(ends[0], said, 5), 5);
  close(ends[0]);
  EXPECT_STREQ(said, "saved");
  EXPECT_TRUE(exited_with(status, kRequestsCode));
}

TEST(EndWatch, EndsAProcessWhoseFileIsHeldForEverAtTheLastBound) {
  const auto file_held = std::make_shared<std::atomic<bool>>(true);
  EXPECT_TRUE(
      exited_with(end_in_child({.usual = 50ms, .with_file_open = 300ms}, file_held, held_for_ever),
                  kRequestsCode));
}

// The watch's thread does not hold a process that ends by itself.
TEST(EndWatch, LetsAProcessThatEndsInTimeEndWithItsOwnCode) {
  const auto no_file = std::make_shared<std::atomic<bool>>(false);
  EXPECT_TRUE(exited_with(
      end_in_child({.usual = 10min, .with_file_open = 10min}, no_file, [] { std::exit(5); }), 5));
}

// Only the first request starts the count, and its code is the one used.
TEST(EndWatch, CountsFromTheFirstRequestWithItsCode) {
  const auto no_file = std::make_shared<std::atomic<bool>>(false);
  const pid_t program = fork();
  if (program == 0) {
    EndWatch watch({.usual = 50ms, .with_file_open = 50ms}, no_file);
    watch.start(kRequestsCode);
    watch.start(1);
    held_for_ever();
  }
  EXPECT_TRUE(exited_with(test::wait_for_end(program), kRequestsCode));
}

}  // namespace
