/*
 * Makes the running executable's folder the working folder, returning an empty string on success
 * and otherwise a reason. running_executable gathers the link text, the start name, and the
 * running file's device and inode, keeping errno wherever a part fails. enter_folder_of enters the
 * link text's folder. When that text was too long, it instead enters the start name's folder, once
 * that folder is shown to hold the running file.
 */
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

std::string enter_folder_of_path(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // For "/opt/game/run" the folder is "/opt/game"; for "/run" the slash is at 0, so the folder is
  // "/".
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  return ::chdir(folder.c_str()) == 0 ? "" : std::strerror(errno);
}

// The file found is checked to be the one running: the name may have been
// given another file since the start.
std::string enter_if_running(const FoundFile& file, const RunningExecutable& executable) {
  struct stat found {};
  if (::fstatat(file.folder, file.name.c_str(), &found, 0) != 0) return std::strerror(errno);
  if (executable.identity_error != 0) return std::strerror(executable.identity_error);
  // Device and inode together identify the file, so a different file that now bears the name is
  // refused.
  if (found.st_dev != executable.device || found.st_ino != executable.inode) {
    return "the executable is no longer where it was started from";
  }
  // Entering through the held descriptor enters the very folder that was checked, even if its path
  // changed meanwhile.
  return ::fchdir(file.folder) == 0 ? "" : std::strerror(errno);
}

std::string enter_by_walking(const RunningExecutable& executable) {
  const FoundFile file = find_file(AT_FDCWD, executable.started_by, Missing::fails);
  if (file.folder < 0) return std::strerror(errno);
  const std::string failure = enter_if_running(file, executable);
  ::close(file.folder);
  return failure;
}

}  // namespace

RunningExecutable running_executable() {
  RunningExecutable executable;
  if (const std::optional<std::string> path = link_text(AT_FDCWD, kExecutableLink)) {
    executable.path = *path;
  } else {
    executable.path_error = errno;
  }
  executable.started_by = started_as();
  struct stat running {};
  if (::stat(kExecutableLink, &running) == 0) {
    executable.device = running.st_dev;
    executable.inode = running.st_ino;
  } else {
    executable.identity_error = errno;
  }
  return executable;
}

std::string enter_folder_of(const RunningExecutable& executable) {
  if (executable.path_error == 0) return enter_folder_of_path(executable.path);
  // Only a link text that was too long is worth the walk; any other error is returned as it is.
  if (executable.path_error != ENAMETOOLONG) return std::strerror(executable.path_error);
  if (executable.started_by.empty()) return std::strerror(ENAMETOOLONG);
  return enter_by_walking(executable);
}

std::string enter_executable_folder() {
  return enter_folder_of(running_executable());
}

}  // namespace platform
