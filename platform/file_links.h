// Symbolic links followed by hand, one at a time, where a file is to be
// found through its links as the system itself finds it.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Links followed from a name to its file before giving up, as the system
// itself does.
inline constexpr int kMaxLinks = 40;

// What the symbolic link `name` in `folder` (a descriptor) points to; empty,
// with errno set (EINVAL for anything but a link), when `name` is no link or
// cannot be read.
std::optional<std::string> link_text(int folder, const std::string& name);

// Closes a descriptor (a negative one is none) and leaves errno as it was,
// for the failure that is being reported.
void close_keeping_errno(int fd);

}  // namespace platform
