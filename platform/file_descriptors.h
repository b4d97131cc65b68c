// Small helpers for the system's file descriptors.
#pragma once

namespace platform {

// Closes a descriptor (a negative one is none) and leaves errno as it was,
// for the failure that is being reported.
void close_keeping_errno(int fd);

}  // namespace platform
