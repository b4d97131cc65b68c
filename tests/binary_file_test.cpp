#include "platform/binary_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/runtime.h"
#include "tests/as_the_player.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes little_endian(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return {std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16),
          std::uint8_t(bits >> 24)};
}

// The lock on a folder, or on a save file, as a game holds it through its
// save; -1 on failure.
int hold_lock(const std::string& folder_or_file) {
  const int fd = open(folder_or_file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0 && flock(fd, LOCK_EX) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Whether the thread `thread` of this process is asleep, waiting on
// something.
bool asleep(pid_t thread) {
  std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t name_end = line.rfind(')');  // the state follows the name
  return name_end != std::string::npos && line.compare(name_end, 3, ") S") == 0;
}

class BinaryFileTest : public ::testing::Test {
 protected:
  platform::HeadlessHost host;  // for its scratch folder
  std::string path = host.folder() + "/save.dat";
};

TEST_F(BinaryFileTest, AnAbsentFileIsCreatedEmptyAndStays) {
  platform::BinaryFile file;
  ASSERT_TRUE(file.open(path));
  EXPECT_TRUE(fs::exists(path)) << "created at open, before any close";
  EXPECT_EQ(file.get(4), 0.0f);
  EXPECT_TRUE(file.close());
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(BinaryFileTest, ReadsPastTheEndGiveZeroBytes) {
  write_file(path, {0x11, 0x22, 0x33, 0x44, 0x00, 0x00, 0x80, 0x3F});
  platform::BinaryFile file;
  ASSERT_TRUE(file.open(path));
  EXPECT_EQ(file.get(5), 1.0f);
  const float straddling = file.get(7).value();  // 80 3F 00 00
  EXPECT_EQ(little_endian(straddling), (Bytes{0x80, 0x3F, 0, 0}));
  EXPECT_EQ(file.get(9), 0.0f);
  EXPECT_EQ(file.get(100000), 0.0f);
  EXPECT_TRUE(file.close());
  EXPECT_EQ(fs::file_size(path), 8u) << "reading never changes the file";
}

TEST_F(BinaryFileTest, WritesPastTheEndExtendTheFileWithZeros) {
  platform::BinaryFile file;
  ASSERT_TRUE(file.open(path));
  file.put(4, 1.0f);
  file.put(204, -2.5f);
  EXPECT_EQ(file.get(204), -2.5f) << "a write is read back before the close";
  ASSERT_TRUE(file.close());

  Bytes expected(207, 0);
  const Bytes one = little_endian(1.0f), last = little_endian(-2.5f);
  std::copy(one.begin(), one.end(), expected.begin() + 3);
  std::copy(last.begin(), last.end(), expected.begin() + 203);
  EXPECT_EQ(read_file(path), expected);
}

TEST_F(BinaryFileTest, ALongerFileKeepsItsOtherBytes) {
  Bytes original(300);
  for (std::size_t i = 0; i < original.size(); ++i) original[i] = std::uint8_t(i * 7 + 1);
  write_file(path, original);

  platform::BinaryFile file;
  ASSERT_TRUE(file.open(path));
  EXPECT_TRUE(file.close());
  EXPECT_EQ(read_file(path), original) << "opening never truncates";

  ASSERT_TRUE(file.open(path));
  file.put(10, 3.0f);
  ASSERT_TRUE(file.close());
  Bytes expected = original;
  const Bytes three = little_endian(3.0f);
  std::copy(three.begin(), three.end(), expected.begin() + 9);
  EXPECT_EQ(read_file(path), expected);
}

enum class FlagInTheClose { set, clear, not_seen };

std::ostream& operator<<(std::ostream& os, FlagInTheClose flag) {
  constexpr const char* kNames[] = {"set", "clear", "not seen in the close"};
  return os << kNames[static_cast<int>(flag)];
}

// Closes the runtime's open file on another thread while another game's
// save holds the folder, and reads the in-use flag once the closing thread
// is seen asleep: it then waits for the lock, inside the close. Not seen
// when the close gave up on the lock (its patience passed on a very busy
// machine) before the look.
FlagInTheClose flag_in_a_close_held_by_another_game(platform::Runtime& rt,
                                                    const std::string& folder) {
  const int other_games_save = hold_lock(folder);
  if (other_games_save < 0) return FlagInTheClose::not_seen;
  std::atomic<pid_t> closer{0};
  std::atomic<bool> closed{false};
  std::atomic<bool> written{false};
  std::thread closing([&] {
    closer = gettid();
    written = rt.file_close();
    closed = true;
  });
  const auto give_up = std::chrono::steady_clock::now() + 30s;
  while (!closed && !(closer != 0 && asleep(closer)) &&
         std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(100us);
  }
  const bool in_use = *rt.file_in_use();
  close(other_games_save);
  closing.join();
  if (!written) return FlagInTheClose::not_seen;
  return in_use ? FlagInTheClose::set : FlagInTheClose::clear;
}

// What the program's end waits for: a file that is open, from its open to
// the end of its close (the wait for another game's save, the writes and the
// flushes included), and not one that failed to open.
TEST_F(BinaryFileTest, AFileIsInUseFromItsOpenToItsClose) {
  platform::Runtime rt(host);
  const auto in_use = rt.file_in_use();
  EXPECT_FALSE(*in_use);
  FlagInTheClose in_the_close = FlagInTheClose::not_seen;
  for (int attempt = 0; attempt < 5 && in_the_close == FlagInTheClose::not_seen; ++attempt) {
    rt.file_open("save.dat");
    EXPECT_TRUE(*in_use);
    rt.file_put(4, 1.0f);
    in_the_close = flag_in_a_close_held_by_another_game(rt, host.folder());
    EXPECT_FALSE(*in_use);
  }
  EXPECT_EQ(in_the_close, FlagInTheClose::set);
  rt.file_open("no such folder/save.dat");
  EXPECT_FALSE(*in_use);
}

TEST_F(BinaryFileTest, FailuresReachTheRunTimeErrorDialogWithTheFileAndTheReason) {
  platform::Runtime rt(host);
  rt.file_open("no such folder/save.dat");
  EXPECT_EQ(rt.file_get(4), 0.0f);
  EXPECT_FALSE(rt.file_close());

  rt.file_open("save.dat");
  rt.file_put(4, 1.0f);
  fs::remove_all(host.folder());  // nowhere left to write the new contents
  EXPECT_FALSE(rt.file_close());

  EXPECT_EQ(host.errors, (std::vector<std::string>{
                             "Error 1: The file could not be opened.\n"
                             "no such folder/save.dat: No such file or directory",
                             "Error 2: The file could not be written.\n"
                             "save.dat: No such file or directory",
                         }));
}

// Up to 64 KiB a file keeps every byte that is not written; a longer one is
// taken as its first 64 KiB, so that no save copies more than that.
struct FileSizeCase {
  std::uintmax_t size;
  std::uintmax_t kept;
};

class FileSize : public BinaryFileTest, public ::testing::WithParamInterface<FileSizeCase> {};

TEST_P(FileSize, BoundsWhatASaveKeeps) {
  const FileSizeCase c = GetParam();
  constexpr std::size_t kPastTheBound = 64 * 1024 + 8;
  Bytes original(std::min<std::uintmax_t>(c.size, kPastTheBound));
  for (std::size_t i = 0; i < original.size(); ++i) original[i] = std::uint8_t(i % 251 + 1);
  write_file(path, original);
  fs::resize_file(path, c.size);  // zeros (a hole) after the pattern

  platform::BinaryFile file;
  ASSERT_TRUE(file.open(path));
  EXPECT_EQ(file.get(65537), 0.0f) << "nothing is read past the first 64 KiB";
  file.put(10, 3.0f);
  ASSERT_TRUE(file.close());

  original.resize(c.kept);
  const Bytes three = little_endian(3.0f);
  std::copy(three.begin(), three.end(), original.begin() + 9);
  EXPECT_EQ(fs::file_size(path), c.kept);
  EXPECT_EQ(read_file(path), original);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileSize,
                         ::testing::Values(FileSizeCase{65536, 65536}, FileSizeCase{65537, 65536},
                                           FileSizeCase{std::uintmax_t(1) << 30, 65536}));

std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST_F(BinaryFileTest, ASaveThroughALinkReplacesItsTargetAndTheLinkStays) {
  fs::create_directory(host.folder() + "/elsewhere");
  const std::string target = host.folder() + "/elsewhere/real.dat";
  write_file(target, Bytes(10, 0xAB));
  fs::create_symlink("elsewhere/real.dat", path);

  platform::BinaryFile file;
  ASSERT_TRUE(file.open(path));
  EXPECT_EQ(little_endian(file.get(1).value()), (Bytes{0xAB, 0xAB, 0xAB, 0xAB}));
  file.put(4, 1.0f);
  ASSERT_TRUE(file.close());

  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(fs::read_symlink(path), "elsewhere/real.dat");
  EXPECT_EQ(read_file(target), (Bytes{0xAB, 0xAB, 0xAB, 0, 0, 0x80, 0x3F, 0xAB, 0xAB, 0xAB}));
  EXPECT_EQ(names_in(host.folder() + "/elsewhere"), std::set<std::string>{"real.dat"});
}

TEST_F(BinaryFileTest, ADanglingLinkHasItsTargetCreatedUnlessItsFolderIsMissing) {
  fs::create_directory(host.folder() + "/elsewhere");
  const std::string target = host.folder() + "/elsewhere/absent.dat";
  fs::create_symlink("elsewhere/absent.dat", path);

  platform::BinaryFile file;
  ASSERT_TRUE(file.open(path));
  EXPECT_TRUE(fs::exists(target)) << "created at open, like an absent file";
  file.put(1, 1.0f);
  ASSERT_TRUE(file.close());
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(read_file(target), (Bytes{0, 0, 0x80, 0x3F}));

  const std::string nowhere = host.folder() + "/nowhere.dat";
  fs::create_symlink("missing folder/absent.dat", nowhere);
  EXPECT_FALSE(file.open(nowhere));
  EXPECT_EQ(file.failure_reason(), "No such file or directory");
}

// A save killed before its rename leaves its temporary file behind.
TEST_F(BinaryFileTest, TheNextSaveRemovesTheLeftoverOfAKilledOne) {
  write_file(path, {1, 2, 3, 4});
  write_file(path + ".tmp", Bytes(5000, 0xEE));

  platform::BinaryFile file;
  ASSERT_TRUE(file.open(path));
  file.put(5, 1.0f);
  ASSERT_TRUE(file.close());

  EXPECT_EQ(read_file(path), (Bytes{1, 2, 3, 4, 0, 0, 0x80, 0x3F}));
  EXPECT_EQ(names_in(host.folder()), std::set<std::string>{"save.dat"});
}

// What may stand at the temporary file's name when a save begins. A save
// writes only into a file that it has just created: it removes what it can
// (a link, never the file behind it) and fails on what it cannot, naming the
// temporary file.
struct AtTemporaryCase {
  const char* what;
  void (*make)(const std::string& temporary, const std::string& other_file);
  const char* error;  // "" when the save succeeds
};

std::ostream& operator<<(std::ostream& os, const AtTemporaryCase& c) {
  return os << c.what;
}

const AtTemporaryCase kAtTemporary[] = {
    {"hard_link_to_another_file",
     [](const std::string& temporary, const std::string& other) {
       fs::create_hard_link(other, temporary);
     },
     ""},
    {"link_to_another_file",
     [](const std::string& temporary, const std::string& other) {
       fs::create_symlink(other, temporary);
     },
     ""},
    {"link_to_nowhere",
     [](const std::string& temporary, const std::string& other) {
       fs::create_symlink(other + ".absent", temporary);
     },
     ""},
    {"fifo",
     [](const std::string& temporary, const std::string&) {
       ASSERT_EQ(mkfifo(temporary.c_str(), 0644), 0);
     },
     ""},
    {"folder",
     [](const std::string& temporary, const std::string&) { fs::create_directory(temporary); },
     "Error 2: The file could not be written.\nsave.dat.tmp: Is a directory"},
};

class AtTheTemporaryName : public BinaryFileTest,
                           public ::testing::WithParamInterface<AtTemporaryCase> {};

TEST_P(AtTheTemporaryName, ASaveWritesOnlyIntoAFileItCreated) {
  const AtTemporaryCase& c = GetParam();
  const std::string notes = host.folder() + "/notes.txt";
  const Bytes notes_text(8893, 'n');
  write_file(notes, notes_text);
  write_file(path, {1, 2, 3, 4});
  c.make(path + ".tmp", notes);

  platform::Runtime rt(host);
  rt.file_open("save.dat");
  rt.file_put(5, 1.0f);
  const bool saved = rt.file_close();

  EXPECT_EQ(read_file(notes), notes_text) << "a file that a link leads to keeps its contents";
  if (std::string(c.error).empty()) {
    EXPECT_TRUE(saved);
    EXPECT_EQ(host.errors, std::vector<std::string>{});
    EXPECT_EQ(read_file(path), (Bytes{1, 2, 3, 4, 0, 0, 0x80, 0x3F}));
    EXPECT_EQ(names_in(host.folder()), (std::set<std::string>{"notes.txt", "save.dat"}));
  } else {
    EXPECT_FALSE(saved);
    EXPECT_EQ(host.errors, std::vector<std::string>{c.error});
    EXPECT_EQ(read_file(path), (Bytes{1, 2, 3, 4})) << "the old record stands";
    EXPECT_TRUE(fs::is_directory(path + ".tmp"));
  }
}

INSTANTIATE_TEST_SUITE_P(Leftovers, AtTheTemporaryName, ::testing::ValuesIn(kAtTemporary),
                         [](const auto& named) { return std::string(named.param.what); });

// A save made as root into a player's file leaves the file the player's.
TEST_F(BinaryFileTest, ASaveKeepsTheFilesOwnerGroupAndPermissions) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  write_file(path, {1, 2, 3, 4});
  ASSERT_EQ(chown(path.c_str(), 12345, 23456), 0);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);

  platform::BinaryFile file;
  ASSERT_TRUE(file.open(path));
  file.put(1, 1.0f);
  ASSERT_TRUE(file.close());

  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 12345u);
  EXPECT_EQ(status.st_gid, 23456u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(read_file(path), (Bytes{0, 0, 0x80, 0x3F}));
}

// The save file's 49 values, all set to one generation number.
bool is_saved_position(int position) {
  return position != 172 && position != 180;
}

Bytes contents_of_generation(float generation) {
  Bytes bytes(207, 0);
  const Bytes value = little_endian(generation);
  for (int position = 4; position <= 204; position += 4) {
    if (is_saved_position(position))
      std::copy(value.begin(), value.end(), bytes.begin() + position - 1);
  }
  return bytes;
}

bool save_generation(
    const std::string& path, float generation,
    std::chrono::milliseconds lock_patience = platform::BinaryFile::kLockPatience) {
  platform::BinaryFile file;
  file.set_lock_patience(lock_patience);
  if (!file.open(path)) return false;
  for (int position = 4; position <= 204; position += 4) {
    if (is_saved_position(position)) file.put(position, generation);
  }
  return file.close();
}

// The generation the file holds, or -1 when it is not wholly one generation.
float generation_held(const Bytes& bytes) {
  if (bytes.size() != 207) return -1;
  float generation = 0;
  std::memcpy(&generation, &bytes[3], 4);
  return bytes == contents_of_generation(generation) ? generation : -1;
}

// Waits up to 30 s for the file to hold a whole generation newer than `seen`.
bool a_newer_generation_appears(const std::string& path, float seen) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (generation_held(read_file(path)) > seen) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

TEST_F(BinaryFileTest, AKilledSaveLeavesTheOldOrTheNewContents) {
  ASSERT_TRUE(save_generation(path, 1));
  float last_seen = 1;
  std::mt19937 random(20240611);
  // A save takes from well under a millisecond (no real flush) to some 15 ms
  // (a flush to a virtual disk); the moments cover several saves either way.
  std::uniform_int_distribution<int> moment_us(0, 25000);
  for (int round = 0; round < 120; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (float generation = last_seen + 1;; ++generation) {
        if (!save_generation(path, generation)) _exit(2);
      }
    }
    // On a loaded machine one save can outlast every moment below, so the
    // moment is counted from the child's first whole save of the round.
    const bool saving = a_newer_generation_appears(path, last_seen);
    if (saving) std::this_thread::sleep_for(std::chrono::microseconds(moment_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child failed by itself";
    ASSERT_TRUE(saving) << "round " << round << ": no save finished within 30 s";

    const float held = generation_held(read_file(path));
    ASSERT_GE(held, last_seen) << "round " << round << ": a mixed or an older file";
    last_seen = held;
    ASSERT_LE(names_in(host.folder()).size(), 2u)
        << "round " << round << ": more than one leftover";

    // Every other round the next child starts with the leftover in place.
    if (round % 2 == 1) {
      ASSERT_TRUE(save_generation(path, ++last_seen));
      ASSERT_EQ(names_in(host.folder()), std::set<std::string>{"save.dat"}) << "round " << round;
    }
  }
  EXPECT_GT(last_seen, 10) << "the children should have finished many saves";
}

// --- two games saving at once --------------------------------------------------

// Patience enough for any machine, however busy: what these tests show is
// that a save waits, not for how long.
constexpr auto kAmplePatience = std::chrono::milliseconds(2min);

TEST_F(BinaryFileTest, ASaveWaitsForAnotherGamesSaveToEnd) {
  ASSERT_TRUE(save_generation(path, 1));
  int locked[2];
  ASSERT_EQ(pipe(locked), 0);
  const pid_t other_game = fork();
  ASSERT_GE(other_game, 0);
  if (other_game == 0) {
    if (hold_lock(host.folder()) < 0 || write(locked[1], "L", 1) != 1) _exit(2);
    std::this_thread::sleep_for(200ms);
    _exit(0);  // and the lock ends with the process
  }
  char byte = 0;
  ASSERT_EQ(read(locked[0], &byte, 1), 1) << "the other game could not take the lock";

  EXPECT_TRUE(save_generation(path, 2, kAmplePatience));

  int status = 0;
  waitpid(other_game, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(generation_held(read_file(path)), 2);
  close(locked[0]);
  close(locked[1]);
}

// A folder that two games share, holding a save of one generation. One that
// may be listed takes the lock itself; one that may only be entered and
// written (0311) cannot be opened for reading, its handle takes no lock, and
// the save file takes it instead. The games play as an ordinary user, whom
// the folder's mode stops as it stops a player.
struct SharedFolderCase {
  const char* what;
  mode_t mode;
  bool file_takes_the_lock;
};

std::ostream& operator<<(std::ostream& os, const SharedFolderCase& c) {
  return os << c.what;
}

class SharedFolder : public BinaryFileTest, public ::testing::WithParamInterface<SharedFolderCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(save_generation(path, 1));
    if (geteuid() == 0) {
      ASSERT_EQ(chown(host.folder().c_str(), test::kPlayer, test::kPlayer), 0);
      ASSERT_EQ(chown(path.c_str(), test::kPlayer, test::kPlayer), 0);
    }
    ASSERT_EQ(chmod(host.folder().c_str(), GetParam().mode), 0);
  }
  void TearDown() override { chmod(host.folder().c_str(), 0755); }

  // Another game's save holding its turn in the folder.
  int hold_the_turn() { return hold_lock(GetParam().file_takes_the_lock ? path : host.folder()); }
  // What the folder holds once the games are done.
  std::set<std::string> names_left() {
    chmod(host.folder().c_str(), 0755);
    return names_in(host.folder());
  }
};

TEST_P(SharedFolder, ALockHeldPastThePatienceFailsTheSaveAndReplacesNothing) {
  const int held = hold_the_turn();
  ASSERT_GE(held, 0);

  const auto save = [&] {
    platform::Runtime rt(host);
    rt.file_open("save.dat");
    rt.file_put(4, 2.0f);
    EXPECT_FALSE(rt.file_close());  // after the whole patience
    EXPECT_EQ(host.errors,
              std::vector<std::string>{"Error 2: The file could not be written.\n"
                                       "save.dat: Another game is saving in this folder"});
  };
  EXPECT_TRUE(test::held_when_played_as_the_player(save))
      << "a check failed (above), or root could not play as user " << test::kPlayer;
  close(held);

  EXPECT_EQ(generation_held(read_file(path)), 1);
  EXPECT_EQ(names_left(), std::set<std::string>{"save.dat"});
}

// The player's save file opens for the save, but no longer for its lock
// (its owner made it write-only meanwhile). The folder that takes the lock
// does not need it; where the save file takes the lock, the save fails with
// the reason and replaces nothing, rather than go on unguarded.
TEST_P(SharedFolder, ASaveFileThatCannotBeOpenedForItsLock) {
  const bool file_takes_the_lock = GetParam().file_takes_the_lock;
  const auto save = [&] {
    platform::Runtime rt(host);
    rt.file_open("save.dat");
    rt.file_put(4, 2.0f);
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    EXPECT_EQ(rt.file_close(), !file_takes_the_lock);
    const std::vector<std::string> no_errors;
    EXPECT_EQ(host.errors,
              file_takes_the_lock
                  ? std::vector<std::string>{"Error 2: The file could not be written.\n"
                                             "save.dat: Permission denied"}
                  : no_errors);
  };
  EXPECT_TRUE(test::held_when_played_as_the_player(save))
      << "a check failed (above), or root could not play as user " << test::kPlayer;

  const Bytes saved = read_file(path);
  ASSERT_EQ(saved.size(), 207u);
  EXPECT_EQ(Bytes(saved.begin() + 3, saved.begin() + 7),
            little_endian(file_takes_the_lock ? 1.0f : 2.0f))
      << "the value at byte 4: the old record's 1 or the save's 2";
  EXPECT_EQ(names_left(), std::set<std::string>{"save.dat"});
}

TEST_P(SharedFolder, TwoGamesSavingAtOnceBothSucceedAndNeverMixARecord) {
  constexpr int kSavesEach = 40;
  std::vector<pid_t> games;
  for (int game = 0; game < 2; ++game) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!test::become_the_player()) _exit(2);
      // One game saves the even generations, the other the odd ones.
      for (int k = 1; k <= kSavesEach; ++k) {
        if (!save_generation(path, float(2 * k + game), kAmplePatience)) _exit(1);
      }
      _exit(0);
    }
    games.push_back(child);
  }
  bool mixed = false;
  std::vector<int> statuses;
  while (statuses.size() < games.size()) {
    mixed = mixed || generation_held(read_file(path)) < 1;
    for (const pid_t game : games) {
      int status = 0;
      if (waitpid(game, &status, WNOHANG) == game) statuses.push_back(status);
    }
    std::this_thread::sleep_for(200us);
  }
  EXPECT_FALSE(mixed) << "the file held no whole record at some moment";
  for (const int status : statuses) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "exit status " << WEXITSTATUS(status) << ": 1, a save failed; 2, root could not play as "
        << test::kPlayer;
  }
  EXPECT_GE(generation_held(read_file(path)), 2 * kSavesEach);
  EXPECT_EQ(names_left(), std::set<std::string>{"save.dat"});
}

INSTANTIATE_TEST_SUITE_P(Folders, SharedFolder,
                         ::testing::Values(SharedFolderCase{"listable", 0755, false},
                                           SharedFolderCase{"enter_only", 0311, true}),
                         [](const auto& named) { return std::string(named.param.what); });

}  // namespace
