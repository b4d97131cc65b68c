// The folder of the running executable, where the game keeps its files.
#pragma once

#include <string>

namespace platform {

// Makes the folder that holds the running executable the working folder.
// The system names the executable by its whole path, which it cannot give
// when the path is longer than PATH_MAX; the folder is then found by walking
// the name the program was started by, one folder at a time. Empty on
// success, else why it failed, in a few words.
std::string enter_executable_folder();

// A file found in its folder: the folder's descriptor (O_PATH; -1 when the
// file could not be found, errno set) and the file's name in it.
struct FoundFile {
  int folder = -1;
  std::string name;
};

// Finds the file that `path` names (from the working folder), following the
// file's own symbolic links to the file itself, as the system does when it
// runs the file. The path is walked one name at a time, so it may be of any
// length.
FoundFile find_file(const std::string& path);

}  // namespace platform
