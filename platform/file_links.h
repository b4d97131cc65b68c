// Files found through their symbolic links by hand, one name at a time, as
// the system itself finds them, so that a path of any length can be walked.
#pragma once

#include <optional>
#include <string>

namespace platform {

// What the symbolic link `name` in `folder` (a descriptor) points to; empty,
// with errno set (EINVAL for anything but a link), when `name` is no link or
// cannot be read.
std::optional<std::string> link_text(int folder, const std::string& name);

// Whether a file that is not there is found all the same, in the folder
// where it would be: a file about to be created need not exist yet.
enum class Missing { fails, allowed };

// A file found in its folder: the folder's descriptor (-1 when the file
// could not be found, errno set) and the file's own name in it. The folder
// is open for reading where allowed, as locking and flushing it need; else
// (a folder that may be entered but not listed) it is a bare O_PATH handle,
// which names files in it all the same.
struct FoundFile {
  int folder = -1;
  std::string name;
};

// Finds the file that `path` names from the folder `start` (a descriptor,
// or AT_FDCWD; an absolute path ignores it), following the file's own
// symbolic links to the file itself, as the system does when it opens or
// runs it: a save through a link replaces the link's target, and a program
// started through a link lies beside its real file. A missing folder, or a
// loop of links (ELOOP), fails whatever `missing` says.
FoundFile find_file(int start, const std::string& path, Missing missing);

}  // namespace platform
