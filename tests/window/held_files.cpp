// Loaded into a program under test with LD_PRELOAD, it plays a file system
// that stopped answering, or a slow but healthy disk, at the boundary where
// the program asks the system for files:
//
//   HELD_OPEN=<name>          an open of any file of that name never returns;
//   HELD_OPEN_SEEN=<path>     made (empty) when the first such open is held;
//   SLOW_FLUSH_SECONDS=<n>    every fsync takes n seconds before it is done.
//
// Everything else goes to the system's own calls.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Function>
Function* next_definition(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

using OpenFunction = int(const char*, int, ...);
using OpenAtFunction = int(int, const char*, int, ...);
using FsyncFunction = int(int);

bool names_the_held_file(const char* path) {
  const char* held = std::getenv("HELD_OPEN");
  if (held == nullptr || path == nullptr) return false;
  const char* slash = std::strrchr(path, '/');
  return std::strcmp(slash != nullptr ? slash + 1 : path, held) == 0;
}

[[noreturn]] void hold_for_ever() {
  if (const char* seen = std::getenv("HELD_OPEN_SEEN")) {
    static OpenFunction* const real_open = next_definition<OpenFunction>("open");
    const int fd = real_open(seen, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) close(fd);
  }
  for (;;) pause();
}

// Only a call that may create a file carries a mode. O_TMPFILE holds the
// bits of O_DIRECTORY, so an open of a folder is not one unless it holds
// them all.
mode_t mode_argument(int flags, va_list arguments) {
  const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  return creates ? mode_t(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  static OpenFunction* const real = next_definition<OpenFunction>("open");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  if (names_the_held_file(path)) hold_for_ever();
  return real(path, flags, mode);
}

extern "C" int openat(int folder, const char* path, int flags, ...) {
  static OpenAtFunction* const real = next_definition<OpenAtFunction>("openat");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  if (names_the_held_file(path)) hold_for_ever();
  return real(folder, path, flags, mode);
}

extern "C" int fsync(int fd) {
  static FsyncFunction* const real = next_definition<FsyncFunction>("fsync");
  if (const char* seconds = std::getenv("SLOW_FLUSH_SECONDS")) sleep(unsigned(std::atoi(seconds)));
  return real(fd);
}
