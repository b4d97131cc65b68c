// Finding the folder that holds a file by walking its path one name at a
// time: paths of any length, and the file's own links followed to the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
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

}  // namespace
