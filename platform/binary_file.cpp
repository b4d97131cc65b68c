#include "platform/binary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/file_links.h"

namespace platform {

namespace {

constexpr int kValueSize = 4;
// A save's temporary file is named after the file with this ending.
constexpr const char* kTemporaryEnding = ".tmp";
// A save writes the contents this many bytes at a time.
constexpr std::size_t kWriteChunk = 4096;
// Attempts to create the temporary file while something keeps putting a
// file at its name.
constexpr int kTemporaryAttempts = 8;
// How often a save that waits for another's lock tries it again.
constexpr auto kLockRetryPause = std::chrono::milliseconds(5);
// Why a save failed when another game's save held the lock for the whole
// patience. The system's own reason, "Resource temporarily unavailable",
// tells a player nothing.
constexpr const char* kAnotherGameSaving = "Another game is saving in this folder";

std::string not_a_regular_file(mode_t mode) {
  return S_ISDIR(mode) ? std::strerror(EISDIR) : "Not a regular file";
}

// Whether an open for writing failed only because writing is not allowed:
// the permissions or the owner (EACCES), a read-only mount (EROFS), an
// immutable file (EPERM).
bool writing_denied(int error) {
  return error == EACCES || error == EROFS || error == EPERM;
}

using Deadline = std::chrono::steady_clock::time_point;

enum class Lock { held, busy, unavailable };

// Waits until `deadline` for the exclusive lock on `fd`: busy when another
// holder keeps it that long, unavailable where there are no locks (a file
// system without them, a folder opened as a bare handle).
Lock lock_by(int fd, Deadline deadline) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return Lock::unavailable;
    if (std::chrono::steady_clock::now() >= deadline) return Lock::busy;
    std::this_thread::sleep_for(kLockRetryPause);
  }
  return Lock::held;
}

// Opens the regular file named `name` in `folder`, for its lock alone: -1
// with errno set when it cannot, ENOENT when there is no regular file at
// that name (none, or something else: a link, a FIFO, a folder).
int open_to_lock(int folder, const std::string& name) {
  struct stat status {};
  if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return -1;
  if (!S_ISREG(status.st_mode)) {
    errno = ENOENT;
    return -1;
  }
  const int fd =
      ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  // O_NOFOLLOW refuses a link put at the name since it was looked at.
  if (fd < 0 && errno == ELOOP) errno = ENOENT;
  return fd;
}

// Whether `fd` is still the file named `name` in `folder`.
bool still_named(int fd, int folder, const std::string& name) {
  struct stat named {};
  struct stat opened {};
  return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &opened) == 0 && named.st_dev == opened.st_dev &&
         named.st_ino == opened.st_ino;
}

// A save's turn among the saves into one folder, held while it lasts: the
// folder's lock where the folder takes one, else the save file's own.
class SaveTurn {
 public:
  // Waits up to `patience` for the turn.
  SaveTurn(int folder, const std::string& file_name, std::chrono::milliseconds patience);
  SaveTurn(const SaveTurn&) = delete;
  SaveTurn& operator=(const SaveTurn&) = delete;
  ~SaveTurn();
  // Why the save may not go on (another game's save kept the lock for the
  // whole patience, or the save file could not be opened for its lock);
  // empty when it may.
  const std::string& refusal() const { return refusal_; }

 private:
  void lock_file(const std::string& file_name, Deadline deadline);

  int folder_;
  int holder_ = -1;  // what the lock is on: the folder, the save file or none
  std::string refusal_;
};

SaveTurn::SaveTurn(int folder, const std::string& file_name, std::chrono::milliseconds patience)
    : folder_(folder) {
  const Deadline deadline = std::chrono::steady_clock::now() + patience;
  const Lock lock = lock_by(folder, deadline);
  if (lock == Lock::held) holder_ = folder;
  if (lock == Lock::busy) refusal_ = kAnotherGameSaving;
  if (lock == Lock::unavailable) lock_file(file_name, deadline);
}

SaveTurn::~SaveTurn() {
  if (holder_ < 0) return;
  ::flock(holder_, LOCK_UN);
  if (holder_ != folder_) ::close(holder_);
}

// Where the folder takes no lock (one that may be entered but not listed
// opens only as a bare handle), the save file takes it. Each save renames a
// new file over the one that it locked, so the lock counts only on the file
// that still bears the name: a save that waited on a file since replaced
// waits again on the new one. With no regular file at the name, or no locks
// on the file system, the save goes on without the lock; a file that is
// there but cannot be opened (its permissions, too many open files, a
// failing disk) stops the save, which would otherwise go on unguarded.
void SaveTurn::lock_file(const std::string& file_name, Deadline deadline) {
  for (;;) {
    const int fd = open_to_lock(folder_, file_name);
    if (fd < 0) {
      if (errno != ENOENT) refusal_ = std::strerror(errno);
      return;
    }
    const Lock lock = lock_by(fd, deadline);
    if (lock == Lock::held && still_named(fd, folder_, file_name)) {
      holder_ = fd;
      return;
    }
    ::close(fd);
    if (lock == Lock::busy) refusal_ = kAnotherGameSaving;
    if (lock != Lock::held) return;
  }
}

// A save made as another user (root, say) must not lock the owner out of
// the file. Who may not give a file away may still give it a group of his
// own; failing both, the new file is the saver's. False when neither could
// be kept.
bool keep_ownership(int fd, uid_t owner, gid_t group) {
  return ::fchown(fd, owner, group) == 0 || ::fchown(fd, uid_t(-1), group) == 0;
}

// Reads from a 0-based offset until `out` is full or the file ends.
bool read_at(int fd, std::int64_t offset, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::pread(fd, out.data() + done, out.size() - done, off_t(offset + done));
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += std::size_t(got);
  }
  return true;
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += std::size_t(wrote);
  }
  return true;
}

}  // namespace

BinaryFile::~BinaryFile() {
  discard();
}

bool BinaryFile::open(const std::string& name, int folder) {
  discard();
  failure_reason_.clear();
  failed_file_.clear();
  given_name_ = name;
  if (open_regular_file(name, folder)) return true;
  discard();
  return false;
}

// Anything but a regular file is refused before it is opened (a FIFO would
// block, a device could read for ever) and again once it is open, as the
// name may have changed in between; opening without blocking keeps that
// moment harmless.
bool BinaryFile::open_regular_file(const std::string& name, int folder) {
  struct stat status {};
  if (::fstatat(folder, name.c_str(), &status, 0) == 0) {
    if (!S_ISREG(status.st_mode)) return fail(not_a_regular_file(status.st_mode));
  } else if (errno != ENOENT) {
    return fail_with_errno();
  }
  if (!find_target(name, folder) || !open_target() || ::fstat(descriptor_, &status) != 0) {
    return fail_with_errno();
  }
  if (!S_ISREG(status.st_mode)) return fail(not_a_regular_file(status.st_mode));
  mode_ = status.st_mode & 07777;
  owner_ = status.st_uid;
  group_ = status.st_gid;
  kept_size_ = std::min<std::int64_t>(status.st_size, kKeptBytes);
  opened_empty_ = status.st_size == 0;
  return true;
}

// Follows `name` through its symbolic links to the file that it stands for,
// present or not: folder_ is then the folder that holds that file, and
// target_name_ its name there. A save replaces the file there, so a link
// stays a link.
bool BinaryFile::find_target(std::string name, int folder) {
  FoundFile target = find_file(folder, name, Missing::allowed);
  folder_ = target.folder;
  target_name_ = std::move(target.name);
  return folder_ >= 0;
}

// Opens the file for reading and writing, creating it when absent. A file
// that may be read but not written opens for reading alone, and keeps why;
// a missing one in a folder that may not be written fails as it was.
bool BinaryFile::open_target() {
  constexpr int kHow = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
  descriptor_ = ::openat(folder_, target_name_.c_str(), O_RDWR | O_CREAT | kHow, 0666);
  if (descriptor_ >= 0 || !writing_denied(errno)) return descriptor_ >= 0;
  const int denied = errno;
  descriptor_ = ::openat(folder_, target_name_.c_str(), O_RDONLY | kHow);
  errno = denied;
  if (descriptor_ < 0) return false;
  write_denied_ = denied;
  return true;
}

std::optional<float> BinaryFile::get(int position) const {
  std::array<std::uint8_t, kValueSize> bytes{};
  if (!read_contents(std::int64_t(position) - 1, bytes)) return std::nullopt;
  const std::uint32_t bits = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                             std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
  return std::bit_cast<float>(bits);
}

void BinaryFile::put(int position, float value) {
  if (!is_open() || position < 1) return;
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (int i = 0; i < kValueSize; ++i) {
    written_[std::int64_t(position) - 1 + i] = std::uint8_t(bits >> (8 * i));
  }
}

bool BinaryFile::close() {
  if (!is_open()) return true;
  const bool written = written_.empty() ? (keep_if_empty(), true) : write_durably();
  discard();
  return written;
}

// An empty file may have just been created, as a load with no save leaves
// it: its name is to outlast a crash that follows. This is done at the close
// rather than the open, since a file that is written replaces it anyway, and
// a save is then held by no flush but its own.
void BinaryFile::keep_if_empty() {
  if (!opened_empty_) return;
  ::fsync(descriptor_);
  ::fsync(folder_);
}

void BinaryFile::discard() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (folder_ >= 0) ::close(folder_);
  descriptor_ = -1;
  folder_ = -1;
  write_denied_ = 0;
  opened_empty_ = false;
  kept_size_ = 0;
  written_.clear();
}

bool BinaryFile::fail(const std::string& reason) const {
  failure_reason_ = reason;
  failed_file_ = given_name_;
  return false;
}

bool BinaryFile::fail_with_errno() const {
  return fail(std::strerror(errno));
}

bool BinaryFile::fail_at_temporary(const std::string& temporary) const {
  fail_with_errno();
  failed_file_ = temporary;
  return false;
}

bool BinaryFile::read_contents(std::int64_t offset, std::span<std::uint8_t> out) const {
  std::fill(out.begin(), out.end(), 0);
  const std::int64_t end = offset + std::int64_t(out.size());
  const std::int64_t file_begin = std::max<std::int64_t>(offset, 0);
  const std::int64_t file_end = std::min(end, kept_size_);
  if (file_begin < file_end &&
      !read_at(descriptor_, file_begin,
               out.subspan(std::size_t(file_begin - offset), std::size_t(file_end - file_begin)))) {
    return fail_with_errno();
  }
  for (auto byte = written_.lower_bound(offset); byte != written_.end() && byte->first < end;
       ++byte) {
    out[std::size_t(byte->first - offset)] = byte->second;
  }
  return true;
}

std::int64_t BinaryFile::contents_size() const {
  return written_.empty() ? kept_size_ : std::max(kept_size_, written_.rbegin()->first + 1);
}

// The new contents go to a temporary file beside the file, are flushed, and
// then take the file's name in one rename: whenever the process dies, the
// name holds either the old contents or the new ones.
//
// Saves into one folder take turns, each holding a lock from the removal of
// whatever stands at the temporary name to the rename. Another game's save
// can therefore neither remove the temporary file that this one writes nor
// rename it half written, so two saves never mix a record; and as there is
// one temporary name, a save killed before its rename leaves at most that
// one file, which the next save removes. A killed save's lock ends with its
// process. The lock is the folder's (or the save file's, see SaveTurn)
// rather than the temporary file's own: every save makes the temporary
// afresh, and a lock on a file that another save may remove at any moment
// guards nothing.
bool BinaryFile::write_durably() {
  if (write_denied_ != 0) {
    errno = write_denied_;
    return fail_with_errno();
  }
  const SaveTurn turn(folder_, target_name_, lock_patience_);
  if (!turn.refusal().empty()) return fail(turn.refusal());
  const std::string temporary = target_name_ + kTemporaryEnding;
  const int fd = create_temporary(temporary);
  return fd >= 0 && replace_with(fd, temporary);
}

// Creates the temporary file afresh and exclusively, so that the save writes
// only into a file it has just made. Whatever stood at the name is removed
// first: a killed save's leftover, a FIFO, a link (the link itself, never
// its target), a hard link to another file (which keeps its contents). Under
// the folder's lock only something other than a save can put a file there
// in between; the creation is then tried again a few times. -1 on failure,
// recorded.
int BinaryFile::create_temporary(const std::string& temporary) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    if (::unlinkat(folder_, temporary.c_str(), 0) != 0 && errno != ENOENT) {
      fail_at_temporary(temporary);
      return -1;
    }
    const int fd = ::openat(folder_, temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      fail_with_errno();
      return -1;
    }
  }
  fail_at_temporary(temporary);
  return -1;
}

// Fills the temporary file as the file's replacement, flushes it and renames
// it over the file; a temporary file that did not take the name is removed.
bool BinaryFile::replace_with(int fd, const std::string& temporary) {
  keep_ownership(fd, owner_, group_);  // before the mode: a new owner clears set-id bits
  // The save's kFlushesPerSave flushes: this one and the folder's below.
  const bool replaced = ::fchmod(fd, mode_) == 0 && write_contents(fd) && ::fsync(fd) == 0 &&
                        ::renameat(folder_, temporary.c_str(), folder_, target_name_.c_str()) == 0;
  if (!replaced) {
    fail_with_errno();
    ::unlinkat(folder_, temporary.c_str(), 0);
  }
  ::close(fd);
  // The new contents are in place; flushing the folder only hastens the
  // rename to the disk, and some file systems cannot flush a folder at all.
  if (replaced) ::fsync(folder_);
  return replaced;
}

bool BinaryFile::write_contents(int fd) {
  std::array<std::uint8_t, kWriteChunk> chunk;
  const std::int64_t size = contents_size();
  for (std::int64_t offset = 0; offset < size; offset += std::int64_t(kWriteChunk)) {
    const auto part = std::span(chunk).first(
        std::size_t(std::min<std::int64_t>(std::int64_t(kWriteChunk), size - offset)));
    if (!read_contents(offset, part) || !write_all(fd, part)) return false;
  }
  return true;
}

}  // namespace platform
