#include "platform/window/executable_folder.h"

#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/file_links.h"

namespace platform {

namespace {

constexpr char kExecutableLink[] = "/proc/self/exe";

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

// Walks from `folder` to the folder that holds the last name of `path`, and
// gives that name; false, with errno, when a folder on the way is missing.
bool walk_to_last_name(int& folder, const std::string& path, std::string& last_name) {
  const std::vector<std::string> names = names_in(path);
  if (names.empty()) {
    errno = ENOENT;
    return false;
  }
  // A path, like a link's text, starts at the root or in the folder it lies in.
  if (path.starts_with('/') && !step_into(folder, "/")) return false;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    if (!step_into(folder, names[i])) return false;
  }
  last_name = names.back();
  return true;
}

// The name that the program was started by: the one given to the system to
// run, as the kernel keeps it for the process.
std::string started_as() {
  const auto name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  return name != nullptr ? name : "";
}

// The file found is checked to be the one running: the name may have been
// given another file since the start.
std::string enter_by_walking(const std::string& started_by) {
  const FoundFile file = find_file(started_by);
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

FoundFile find_file(const std::string& path) {
  FoundFile file;
  int folder = AT_FDCWD;
  std::string name = path;
  for (int links = 0;; ++links) {
    if (!walk_to_last_name(folder, name, file.name)) break;
    std::optional<std::string> text = link_text(folder, file.name);
    if (!text) {
      if (errno != EINVAL || (folder == AT_FDCWD && !step_into(folder, "."))) break;
      file.folder = folder;
      return file;
    }
    if (links == kMaxLinks) {
      errno = ELOOP;
      break;
    }
    name = std::move(*text);
  }
  close_keeping_errno(folder);
  return {};
}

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
