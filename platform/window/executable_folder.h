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

}  // namespace platform
