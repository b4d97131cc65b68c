#include "platform/file_links.h"

#include <limits.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace platform {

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

void close_keeping_errno(int fd) {
  const int error = errno;
  if (fd >= 0) ::close(fd);
  errno = error;
}

}  // namespace platform
