// The bound on the program's end: a forked copy of the test plays the
// program, held after its request to end, and the test sees how it ended and
// what it said on its error stream.
#include "platform/window/end_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>

#include "tests/window/process_end.h"

namespace {

using namespace std::chrono_literals;
using platform::EndPatience;
using platform::EndWatch;

constexpr int kRequestsCode = 7;
constexpr char kNote[] =
    "The program did not end in time after the request to end; ending it now.\n";

using FileFlag = std::shared_ptr<std::atomic<bool>>;

FileFlag file_flag(bool in_use) {
  return std::make_shared<std::atomic<bool>>(in_use);
}

struct End {
  std::optional<int> status;  // none: it never ended
  std::string said;           // on its error stream
};

// How the copy's error stream is given: a pipe read once the copy ended, or
// one that was full from the start and is never read (nothing can be written
// to it).
enum class ErrorStream { read, full };

void fill(int pipe_end) {
  const int flags = fcntl(pipe_end, F_GETFL);
  fcntl(pipe_end, F_SETFL, flags | O_NONBLOCK);
  static const char block[4096] = {};
  while (write(pipe_end, block, sizeof block) > 0 || errno == EINTR) {
  }
  fcntl(pipe_end, F_SETFL, flags);
}

std::string read_all(int pipe_end) {
  std::string text;
  char buffer[256];
  ssize_t got;
  while ((got = read(pipe_end, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(got));
  return text;
}

// The program's end, asked for with kRequestsCode, in a forked copy of the
// test. `hold` plays what keeps the process after the request; the copy ends
// with 99 if it ever gets past it.
End end_in_child(EndPatience patience, FileFlag file_in_use,
                 const std::function<void(EndWatch&)>& hold,
                 ErrorStream errors = ErrorStream::read) {
  int stream[2];
  if (pipe(stream) != 0) return {};
  std::fflush(nullptr);  // the copy's exit would write the buffers again
  const pid_t program = fork();
  if (program == 0) {
    dup2(stream[1], STDERR_FILENO);
    close(stream[0]);
    close(stream[1]);
    if (errors == ErrorStream::full) fill(STDERR_FILENO);
    EndWatch watch(patience, file_in_use);
    watch.start(kRequestsCode);
    hold(watch);
    _exit(99);
  }
  close(stream[1]);
  End end{.status = test::wait_for_end(program), .said = {}};
  if (errors == ErrorStream::read) end.said = read_all(stream[0]);
  close(stream[0]);
  return end;
}

[[noreturn]] void held_for_ever() {
  for (;;) pause();
}

bool exited_with(std::optional<int> status, int code) {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

TEST(EndWatch, EndsAProcessStillThereAfterThePatienceWithTheRequestsCode) {
  const End end = end_in_child({.usual = 50ms, .with_file_open = 50ms, .after_file_closed = 50ms},
                               file_flag(false), [](EndWatch&) { held_for_ever(); });
  EXPECT_TRUE(exited_with(end.status, kRequestsCode));
  EXPECT_EQ(end.said, kNote);
}

// A write to the error stream can wait for ever; the process ends all the
// same.
TEST(EndWatch, EndsAProcessWhoseErrorStreamCannotBeWritten) {
  const End end = end_in_child(
      {.usual = 50ms, .with_file_open = 50ms, .after_file_closed = 50ms}, file_flag(false),
      [](EndWatch&) { held_for_ever(); }, ErrorStream::full);
  EXPECT_TRUE(exited_with(end.status, kRequestsCode));
}

// The save holds its file past the usual patience, then closes it: the
// process is still there to say so, and then ends.
TEST(EndWatch, GivesAFileInUseTheTimeItNeedsPastTheUsualPatience) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const auto file_in_use = file_flag(true);
  const End end = end_in_child({.usual = 50ms, .with_file_open = 10min, .after_file_closed = 50ms},
                               file_in_use, [&](EndWatch&) {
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
  EXPECT_TRUE(exited_with(end.status, kRequestsCode));
}

// A file closed past the usual patience leaves the rest of the end its time,
// within the last bound: a process that ends in that time keeps its own code
// and says nothing.
struct AfterALateClose {
  const char* name;
  EndPatience patience;
  std::function<void()> then;
  int code;
  const char* said;
};

std::ostream& operator<<(std::ostream& os, const AfterALateClose& c) {
  return os << c.name;
}

class FileClosedLate : public testing::TestWithParam<AfterALateClose> {};

TEST_P(FileClosedLate, EndsAsTheRestOfTheEndAllows) {
  const auto file_in_use = file_flag(true);
  const End end = end_in_child(GetParam().patience, file_in_use, [&](EndWatch&) {
    std::this_thread::sleep_for(1s);
    *file_in_use = false;
    GetParam().then();
  });
  EXPECT_TRUE(exited_with(end.status, GetParam().code));
  EXPECT_EQ(end.said, GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileClosedLate,
    testing::Values(
        AfterALateClose{"ends_by_itself_within_the_rest",
                        {.usual = 50ms, .with_file_open = 10min, .after_file_closed = 10min},
                        [] {
                          std::this_thread::sleep_for(500ms);
                          std::exit(5);
                        },
                        5,
                        ""},
        AfterALateClose{"held_past_the_last_bound",
                        {.usual = 50ms, .with_file_open = 2s, .after_file_closed = 10min},
                        held_for_ever,
                        kRequestsCode,
                        kNote}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(EndWatch, EndsAProcessWhoseFileIsHeldForEverAtTheLastBound) {
  const End end = end_in_child({.usual = 50ms, .with_file_open = 300ms, .after_file_closed = 50ms},
                               file_flag(true), [](EndWatch&) { held_for_ever(); });
  EXPECT_TRUE(exited_with(end.status, kRequestsCode));
}

// The watch is gone and the process ends through its exit handlers: its
// threads neither stop that end nor hold it.
TEST(EndWatch, LetsAProcessThatEndsInTimeEndWithItsOwnCode) {
  std::fflush(nullptr);
  const pid_t program = fork();
  if (program == 0) {
    {
      EndWatch watch({.usual = 10min, .with_file_open = 10min, .after_file_closed = 10min},
                     file_flag(false));
      watch.start(kRequestsCode);
    }
    std::exit(5);
  }
  EXPECT_TRUE(exited_with(test::wait_for_end(program), 5));
}

// Only the first request counts: later ones, from any thread and with
// another code, change neither the code nor the moment the count began.
TEST(EndWatch, CountsFromTheFirstRequestWithItsCode) {
  const End end = end_in_child({.usual = 1s, .with_file_open = 1s, .after_file_closed = 1s},
                               file_flag(false), [](EndWatch& watch) {
                                 watch.start(1);
                                 const auto request_again = [&] {
                                   for (;;) {
                                     watch.start(1);
                                     std::this_thread::sleep_for(1ms);
                                   }
                                 };
                                 std::thread(request_again).detach();
                                 std::thread(request_again).detach();
                                 held_for_ever();
                               });
  EXPECT_TRUE(exited_with(end.status, kRequestsCode));
}

// Its threads are made with it, so that a request needs none: played as an
// ordinary user held to one process, which cannot make another thread.
TEST(EndWatch, CannotBeMadeWithoutItsThreads) {
  constexpr int kNotMade = 3;
  std::fflush(nullptr);
  const pid_t program = fork();
  if (program == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(98);
    const rlimit one_process{1, 1};
    if (setrlimit(RLIMIT_NPROC, &one_process) != 0) _exit(98);
    try {
      EndWatch watch({.usual = 10min, .with_file_open = 10min, .after_file_closed = 10min},
                     file_flag(false));
    } catch (const std::system_error&) {
      _exit(kNotMade);
    }
    _exit(0);
  }
  EXPECT_TRUE(exited_with(test::wait_for_end(program), kNotMade));
}

}  // namespace
