// Finding the folder that holds a file by walking its path one name at a
// time: paths of any length, and the file's own links followed to the file.
#include "platform/window/executable_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using platform::open_folder_holding;

// A scratch folder: a/ holding the file "program", b/ with links to it, and
// c/, entered by a path longer than PATH_MAX, holding "deep".
class FolderHolding : public ::testing::Test {
 protected:
  FolderHolding() {
    std::string pattern = (std::filesystem::temp_directory_path() / "folder-test-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    mkdir((root_ + "/a").c_str(), 0755);
    mkdir((root_ + "/b").c_str(), 0755);
    close(creat((root_ + "/a/program").c_str(), 0755));
  }
  ~FolderHolding() override { std::filesystem::remove_all(root_); }

  // Inode of the folder the descriptor stands for (closing it), or 0.
  static ino_t inode_of(int folder) {
    struct stat status {};
    if (folder < 0 || fstat(folder, &status) != 0) return 0;
    close(folder);
    return status.st_ino;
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

TEST_F(FolderHolding, AFileIsInTheFolderItsPathNames) {
  EXPECT_EQ(inode_of(open_folder_holding(root_ + "/a/program")), inode_of("a"));
  EXPECT_EQ(inode_of(open_folder_holding(root_ + "/b/../a//program")), inode_of("a"));
}

// The executable's folder is the real file's, where its sounds lie, not the
// folder of a link that started it.
TEST_F(FolderHolding, TheFilesOwnLinksAreFollowedToTheFile) {
  link("../a/program", "b/relative");
  link(root_ + "/a/program", "b/absolute");
  link("relative", "b/to_a_link");
  link("../a", "b/folder");
  for (const char* path : {"b/relative", "b/absolute", "b/to_a_link", "b/folder/program"}) {
    EXPECT_EQ(inode_of(open_folder_holding(root_ + "/" + path)), inode_of("a")) << path;
  }
}

TEST_F(FolderHolding, APathLongerThanThePathLimitIsWalked) {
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

  EXPECT_EQ(inode_of(open_folder_holding(path + "/deep")), deepest.st_ino);
}

TEST_F(FolderHolding, AMissingFileOrALoopOfLinksHasNoFolder) {
  link("loop", "b/loop");
  for (const auto& [path, error] :
       {std::pair{"a/missing", ENOENT}, {"missing/program", ENOENT}, {"b/loop", ELOOP}}) {
    errno = 0;
    EXPECT_EQ(open_folder_holding(root_ + "/" + path), -1) << path;
    EXPECT_EQ(errno, error) << path;
  }
}

}  // namespace
