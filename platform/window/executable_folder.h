// The folder of the running executable, where the game keeps its files.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// What the system says of the running executable.
struct RunningExecutable {
  std::string path;        // its whole path, when the system can give it
  int path_error = 0;      // else why not (an errno)
  std::string started_by;  // the name it was started by; empty when unknown
  dev_t device = 0;        // the running file's device and inode
  ino_t inode = 0;
  int identity_error = 0;  // why those are unknown (an errno), or 0
};

// Asks the system about the running executable.
RunningExecutable running_executable();

// Makes the folder that holds `executable` the working folder. The system
// names the executable by its whole path, which it cannot give when the
// path is longer than PATH_MAX; the folder is then found by walking the
// name the program was started by, one folder at a time, and the file
// found there must be the running one. Empty on success, else why it
// failed, in a few words.
std::string enter_folder_of(const RunningExecutable& executable);

// Makes the folder that holds the running executable the working folder.
std::string enter_executable_folder();

}  // namespace platform
