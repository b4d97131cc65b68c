#include "platform/window/executable_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {

namespace {

constexpr char kExecutableLink[] = "/proc/self/exe";
// Links followed from a name to its file before giving up, as the system
// itself does.
constexpr int kMaxLinks = 40;

std::vector<std::string> names_in(const std::string& path) {
  std::vector<std::string> names;
  std::size_t begin = 0;
  while (begin <= path.size()) {
    const std::size_t end = std::min(path.find('/', begin), path.size());
    if (end > begin) names.push_back(path.substr(begin, end - begin));
    begin = end + 1;
  }
  return names;
}

// Moves `folder` one name down (a link among the folders is followed by the
// system); false, with errno, when that name is no folder it can enter.
bool step_into(int& folder, const std::string& name) {
  const int next = ::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (next < 0) return false;
  if (folder != AT_FDCWD) ::close(folder);
  folder = next;
  return true;
}

// What the link `name` in `folder` points to; empty (errno EINVAL) when it is
// no link.
std::optional<std::string> link_text(int folder, const std::string& name) {
  std::array<char, PATH_MAX> text;
  const ssize_t length = ::readlinkat(folder, name.c_str(), text.data(), text.size());
  if (length < 0) return std::nullopt;
  return std::string(text.data(), std::size_t(length));
}

void close_keeping_errno(int fd) {
  const int error = errno;
  if (fd >= 0) ::close(fd);
  errno = error;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The name that the program was started by: the one given to the system to
// run, as the kernel keeps it for the process.
std::string started_as() {
  const auto name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  return name != nullptr ? name : "";
}

std::string enter_by_walking(const std::string& started_by) {
  const int folder = open_folder_holding(started_by);
  if (folder < 0) return std::strerror(errno);
  const std::string file = names_in(started_by).back();
  struct stat found {
  }, running{};
  std::string failure;
  if (::fstatat(folder, file.c_str(), &found, 0) != 0 || ::stat(kExecutableLink, &running) != 0) {
    failure = std::strerror(errno);
  } else if (!same_file(found, running)) {
    failure = "the executable is no longer where it was started from";
  } else if (::fchdir(folder) != 0) {
    failure = std::strerror(errno);
  }
  ::close(folder);
  return failure;
}

// The whole path of the running executable's folder; empty, with errno, when
// the system cannot give it.
std::string executable_folder_path() {
  std::array<char, PATH_MAX> path;
  const ssize_t length = ::readlink(kExecutableLink, path.data(), path.size());
  if (length < 0) return {};
  if (std::size_t(length) == path.size()) {
    errno = ENAMETOOLONG;
    return {};
  }
  const std::string whole(path.data(), std::size_t(length));
  const std::size_t slash = whole.find_last_of('/');
  return slash == 0 ? "/" : whole.substr(0, slash);
}

}  // namespace

int open_folder_holding(const std::string& path) {
  std::string name = path;
  int folder = AT_FDCWD;
  for (int links = 0;; ++links) {
    std::vector<std::string> names = names_in(name);
    if (names.empty()) {
      close_keeping_errno(folder);
      errno = ENOENT;
      return -1;
    }
    // A link's text, like a path, starts at the root or in the folder it lies in.
    if (name.starts_with('/') && !step_into(folder, "/")) break;
    bool walked = true;
    for (std::size_t i = 0; i + 1 < names.size() && walked; ++i)
      walked = step_into(folder, names[i]);
    if (!walked) break;
    std::optional<std::string> text = link_text(folder, names.back());
    if (!text) {
      if (errno != EINVAL) break;
      if (folder == AT_FDCWD && !step_into(folder, ".")) break;
      return folder;
    }
    if (links == kMaxLinks) {
      errno = ELOOP;
      break;
    }
    name = std::move(*text);
  }
  close_keeping_errno(folder);
  return -1;
}

std::string enter_executable_folder() {
  const std::string folder = executable_folder_path();
  if (!folder.empty()) return ::chdir(folder.c_str()) == 0 ? "" : std::strerror(errno);
  if (errno != ENAMETOOLONG) return std::strerror(errno);
  const std::string started_by = started_as();
  if (started_by.empty()) return std::strerror(ENAMETOOLONG);
  return enter_by_walking(started_by);
}

}  // namespace platform
