// Entering the executable's folder when the system cannot give its path,
// by walking the name it was started by one name at a time: paths of any
// length, and the file's own links followed to the file.
#include "platform/window/executable_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>

#include "platform/file_links.h"

namespace {

using platform::FoundFile;

// The file that `path` names, as the executable's folder is looked for: the
// file must be there.
FoundFile find_file(const std::string& path) {
  return platform::find_file(AT_FDCWD, path, platform::Missing::fails);
}

// A scratch folder: a/ holding the file "program", b/ with links to it, and
// c/, entered by a path longer than PATH_MAX, holding "deep".
class FindFile : public ::testing::Test {
 protected:
  FindFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "folder-test-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    mkdir((root_ + "/a").c_str(), 0755);
    mkdir((root_ + "/b").c_str(), 0755);
    close(creat((root_ + "/a/program").c_str(), 0755));
  }
  ~FindFile() override { std::filesystem::remove_all(root_); }

  // The file found as its folder's inode and its name there (closing the
  // folder); inode 0 when none was found.
  static std::pair<ino_t, std::string> found(FoundFile file) {
    struct stat status {};
    if (file.folder < 0 || fstat(file.folder, &status) != 0) return {0, file.name};
    close(file.folder);
    return {status.st_ino, file.name};
  }
  ino_t inode_of(const std::string& path) const {
    struct stat status {};
    return stat((root_ + "/" + path).c_str(), &status) == 0 ? status.st_ino : 0;
  }
  void link(const std::string& text, const std::string& name) const {
    ASSERT_EQ(symlink(text.c_str(), (root_ + "/" + name).c_str()), 0);
  }

  std::string root_;
};

TEST_F(FindFile, AFileIsInTheFolderItsPathNames) {
  const std::pair program{inode_of("a"), std::string("program")};
  EXPECT_EQ(found(find_file(root_ + "/a/program")), program);
  EXPECT_EQ(found(find_file(root_ + "/b/../a//program")), program);
}

// The executable's folder is the real file's, where its sounds lie, not the
// folder of a link that started it.
TEST_F(FindFile, TheFilesOwnLinksAreFollowedToTheFile) {
  link("../a/program", "b/relative");
  link(root_ + "/a/program", "b/absolute");
  link("relative", "b/to_a_link");
  link("../a", "b/folder");
  const std::pair program{inode_of("a"), std::string("program")};
  for (const char* path : {"b/relative", "b/absolute", "b/to_a_link", "b/folder/program"}) {
    EXPECT_EQ(found(find_file(root_ + "/" + path)), program) << path;
  }
}

TEST_F(FindFile, APathLongerThanThePathLimitIsWalked) {
  const std::string name(250, 'x');
  std::string path = root_;
  int folder = open(root_.c_str(), O_PATH | O_DIRECTORY);
  while (path.size() <= 2 * PATH_MAX) {
    ASSERT_EQ(mkdirat(folder, name.c_str(), 0755), 0);
    const int inner = openat(folder, name.c_str(), O_PATH | O_DIRECTORY);
    close(folder);
    folder = inner;
    path += "/" + name;
  }
  close(openat(folder, "deep", O_WRONLY | O_CREAT, 0755));
  struct stat deepest {};
  ASSERT_EQ(fstat(folder, &deepest), 0);
  close(folder);

  EXPECT_EQ(found(find_file(path + "/deep")), std::pair(deepest.st_ino, std::string("deep")));
}

// Nothing is found where the walk cannot go: a missing name, a loop of
// links, or a file named as a folder (a name that ends in a slash, as the
// system reads it).
TEST_F(FindFile, AMissingFileOrALoopOfLinksHasNoFolder) {
  link("loop", "b/loop");
  for (const auto& [path, error] : {std::pair{"a/missing", ENOENT},
                                    {"missing/program", ENOENT},
                                    {"b/loop", ELOOP},
                                    {"a/program/", ENOTDIR}}) {
    errno = 0;
    EXPECT_EQ(find_file(root_ + "/" + path).folder, -1) << path;
    EXPECT_EQ(errno, error) << path;
  }
}

// The system cannot give the executable's path, so its folder is entered by
// the name it was started by, from the working folder `started_in`. Paths
// are under the scratch folder, absolute ones too.
struct StartedByCase {
  const char* label;
  const char* started_in;
  const char* started_by;
  const char* running;  // the file that runs
  const char* entered;  // the working folder after
  const char* failure;  // why the folder could not be entered, or ""
};

std::ostream& operator<<(std::ostream& os, const StartedByCase& c) {
  return os << c.started_by << " from " << c.started_in;
}

constexpr const char* kMoved = "the executable is no longer where it was started from";

const StartedByCase kStartedBy[] = {
    {"absolute_name", ".", "/a/program", "a/program", "a", ""},
    {"relative_name", "b", "../a/program", "a/program", "a", ""},
    {"relative_link", ".", "b/relative", "a/program", "a", ""},
    {"absolute_link", ".", "/b/absolute", "a/program", "a", ""},
    {"link_among_the_folders", ".", "b/folder/program", "a/program", "a", ""},
    {"name_without_a_slash", "a", "program", "a/program", "a", ""},
    {"name_without_a_slash_that_is_a_link", "b", "relative", "a/program", "a", ""},
    {"another_file_at_the_name", ".", "a/program", "a/other", ".", kMoved},
    {"missing_name", ".", "a/missing", "a/program", ".", "No such file or directory"},
};

class StartedBy : public FindFile, public ::testing::WithParamInterface<StartedByCase> {
 protected:
  StartedBy() {
    close(creat((root_ + "/a/other").c_str(), 0755));
    link("../a/program", "b/relative");
    link(root_ + "/a/program", "b/absolute");
    link("../a", "b/folder");
  }
  ~StartedBy() override {
    EXPECT_EQ(fchdir(tests_own_folder_), 0);
    close(tests_own_folder_);
  }

  std::string under_root(const std::string& path) const {
    return path.starts_with('/') ? root_ + path : path;
  }
  // What the system would say of the running file `running`, whose whole
  // path it cannot give.
  platform::RunningExecutable executable(const StartedByCase& c) const {
    platform::RunningExecutable executable;
    executable.path_error = ENAMETOOLONG;
    executable.started_by = under_root(c.started_by);
    struct stat running {};
    EXPECT_EQ(stat((root_ + "/" + c.running).c_str(), &running), 0);
    executable.device = running.st_dev;
    executable.inode = running.st_ino;
    return executable;
  }
  static ino_t working_folder() {
    struct stat status {};
    return stat(".", &status) == 0 ? status.st_ino : 0;
  }

 private:
  const int tests_own_folder_ = open(".", O_PATH | O_DIRECTORY);
};

TEST_P(StartedBy, EntersTheRunningFilesFolderOrSaysWhyNot) {
  const StartedByCase& c = GetParam();
  ASSERT_EQ(chdir((root_ + "/" + c.started_in).c_str()), 0);
  EXPECT_EQ(platform::enter_folder_of(executable(c)), c.failure);
  EXPECT_EQ(working_folder(), inode_of(c.entered));
}

INSTANTIATE_TEST_SUITE_P(Executable, StartedBy, ::testing::ValuesIn(kStartedBy),
                         [](const auto& named) { return std::string(named.param.label); });

}  // namespace
