/*
 * Closes a descriptor during error cleanup without disturbing the errno being reported.
 */
#include "platform/file_descriptors.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

void close_keeping_errno(int fd) {
  const int error = errno;
  if (fd >= 0) ::close(fd);
  errno = error;
}

}  // namespace platform
