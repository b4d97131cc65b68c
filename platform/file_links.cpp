#include "platform/file_links.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "platform/file_descriptors.h"

namespace platform {

namespace {

// Links followed from a name to its file before giving up, as the system
// itself does.
constexpr int kMaxLinks = 40;

// The names in `path`, in order. A path that ends in a slash names a
// folder, as the system reads it: "." in that folder stands for it.
std::vector<std::string> names_in(const std::string& path) {
  std::vector<std::string> names;
  std::size_t begin = 0;
  while (begin <= path.size()) {
    const std::size_t end = std::min(path.find('/', begin), path.size());
    if (end > begin) names.push_back(path.substr(begin, end - begin));
    begin = end + 1;
  }
  if (!names.empty() && path.ends_with('/')) names.push_back(".");
  return names;
}

// Opens a folder to work in: for reading where allowed, as flushing and
// locking it need; else (a folder that may be passed through but not read)
// as a bare handle, which names files in it all the same.
int open_folder(int folder, const std::string& name) {
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES) return fd;
  return ::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Moves `folder` one name down (a link among the folders is followed by the
// system); -1, with errno, when that name is no folder it can enter.
void step_into(int& folder, const std::string& name) {
  const int next = open_folder(folder, name);
  close_keeping_errno(folder);
  folder = next;
}

// Walks `path` from the folder `from` to the folder that holds its last
// name: that folder's descriptor, or -1 with errno when a folder on the way
// cannot be entered; and the last name.
int walk_to_last_name(int from, const std::string& path, std::string& last_name) {
  const std::vector<std::string> names = names_in(path);
  if (names.empty()) {
    errno = ENOENT;
    return -1;
  }
  // A path, like a link's text, starts at the root or in the folder it lies in.
  int folder = open_folder(from, path.starts_with('/') ? "/" : ".");
  for (std::size_t i = 0; folder >= 0 && i + 1 < names.size(); ++i) step_into(folder, names[i]);
  last_name = names.back();
  return folder;
}

// Whether the name reached, which is no link that could be read (`error`
// says why), is the file itself: anything but a link is, and so is nothing
// at all where a missing file is allowed.
bool is_the_file(int error, Missing missing) {
  return error == EINVAL || (error == ENOENT && missing == Missing::allowed);
}

}  // namespace

std::optional<std::string> link_text(int folder, const std::string& name) {
  std::array<char, PATH_MAX> text;
  const ssize_t length = ::readlinkat(folder, name.c_str(), text.data(), text.size());
  if (length < 0) return std::nullopt;
  if (std::size_t(length) == text.size()) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  return std::string(text.data(), std::size_t(length));
}

FoundFile find_file(int start, const std::string& path, Missing missing) {
  FoundFile file;
  file.folder = walk_to_last_name(start, path, file.name);
  for (int links = 0; file.folder >= 0; ++links) {
    const std::optional<std::string> text = link_text(file.folder, file.name);
    if (!text) {
      if (is_the_file(errno, missing)) return file;
      break;
    }
    if (links == kMaxLinks) {
      errno = ELOOP;
      break;
    }
    const int link_folder = file.folder;
    file.folder = walk_to_last_name(link_folder, *text, file.name);
    close_keeping_errno(link_folder);
  }
  close_keeping_errno(file.folder);
  return {};
}

}  // namespace platform
