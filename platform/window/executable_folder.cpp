#include "platform/window/executable_folder.h"

#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/file_links.h"

namespace platform {

namespace {

constexpr char kExecutableLink[] = "/proc/self/exe";

// The name that the program was started by: the one given to the system to
// run, as the kernel keeps it for the process.
std::string started_as() {
  const auto name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  return name != nullptr ? name : "";
}

// The file found is checked to be the one running: the name may have been
// given another file since the start.
std::string enter_by_walking(const std::string& started_by) {
  const FoundFile file = find_file(AT_FDCWD, started_by, Missing::fails);
  if (file.folder < 0) return std::strerror(errno);
  struct stat found {};
  struct stat running {};
  std::string failure;
  if (::fstatat(file.folder, file.name.c_str(), &found, 0) != 0 ||
      ::stat(kExecutableLink, &running) != 0) {
    failure = std::strerror(errno);
  } else if (found.st_dev != running.st_dev || found.st_ino != running.st_ino) {
    failure = "the executable is no longer where it was started from";
  } else if (::fchdir(file.folder) != 0) {
    failure = std::strerror(errno);
  }
  ::close(file.folder);
  return failure;
}

}  // namespace

std::string enter_executable_folder() {
  const std::optional<std::string> path = link_text(AT_FDCWD, kExecutableLink);
  if (path) {
    const std::size_t slash = path->find_last_of('/');
    const std::string folder = slash == 0 ? "/" : path->substr(0, slash);
    return ::chdir(folder.c_str()) == 0 ? "" : std::strerror(errno);
  }
  if (errno != ENAMETOOLONG) return std::strerror(errno);
  const std::string started_by = started_as();
  if (started_by.empty()) return std::strerror(ENAMETOOLONG);
  return enter_by_walking(started_by);
}

}  // namespace platform
