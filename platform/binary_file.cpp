#include "platform/binary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

constexpr int kValueSize = 4;
// A save's temporary file is named after the file with this ending.
constexpr const char* kTemporaryEnding = ".tmp";
// A save writes the contents this many bytes at a time.
constexpr std::size_t kWriteChunk = 4096;
// Attempts to open the temporary file while other saves keep renaming it.
constexpr int kTemporaryAttempts = 8;

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A rename or a new name in a folder lasts a crash only once the folder
// itself is flushed.
void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string not_a_regular_file(mode_t mode) {
  return S_ISDIR(mode) ? std::strerror(EISDIR) : "Not a regular file";
}

// The path with every link and every "." and ".." resolved; empty (errno
// set) when that fails.
std::string real_path(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                             &std::free);
  return resolved ? std::string(resolved.get()) : std::string();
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

void close_keeping_errno(int fd) {
  const int error = errno;
  ::close(fd);
  errno = error;
}

// Whether `fd` still has the name `path`: another game's save may have
// renamed it away between the open and the lock.
bool still_named(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Opens a save's temporary file, empty and locked; -1 (errno set) on
// failure. There is only one such name, so a save killed before its rename
// leaves at most this file behind, and the next save takes it over. The
// lock keeps a second game that saves the same file at the same moment out
// of it; a file system without locks leaves that case to the player.
int open_temporary(const std::string& temporary) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const int fd =
        ::open(temporary.c_str(),
               O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      close_keeping_errno(fd);
      return -1;
    }
    if (!still_named(fd, temporary)) {
      ::close(fd);
      continue;
    }
    if (::ftruncate(fd, 0) == 0) return fd;
    close_keeping_errno(fd);
    return -1;
  }
  errno = EAGAIN;
  return -1;
}

}  // namespace

BinaryFile::~BinaryFile() {
  discard();
}

bool BinaryFile::open(const std::string& path) {
  discard();
  failure_reason_.clear();
  if (open_regular_file(path)) return true;
  discard();
  return false;
}

// Anything but a regular file is refused before it is opened (a FIFO would
// block, a device could read for ever) and again once it is open, as the
// name may have changed in between; opening without blocking keeps that
// moment harmless.
bool BinaryFile::open_regular_file(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) return fail(not_a_regular_file(status.st_mode));
  } else if (errno != ENOENT) {
    return fail_with_errno();
  }
  descriptor_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0) return fail_with_errno();
  if (!S_ISREG(status.st_mode)) return fail(not_a_regular_file(status.st_mode));
  target_ = real_path(path);
  if (target_.empty()) return fail_with_errno();
  mode_ = status.st_mode & 07777;
  kept_size_ = std::min<std::int64_t>(status.st_size, kKeptBytes);
  // An empty file may have just been created: its name is to outlast a
  // crash that follows, as a loaded game leaves it behind.
  if (status.st_size == 0) {
    ::fsync(descriptor_);
    sync_folder(folder_of(target_));
  }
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
  const bool written = written_.empty() || write_durably();
  discard();
  return written;
}

void BinaryFile::discard() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  kept_size_ = 0;
  written_.clear();
}

bool BinaryFile::fail(const std::string& reason) const {
  failure_reason_ = reason;
  return false;
}

bool BinaryFile::fail_with_errno() const {
  return fail(std::strerror(errno));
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

// The new contents go to the temporary file beside the file, are flushed,
// and then take the file's name in one rename: whenever the process dies,
// the name holds either the old contents or the new ones. The lock on the
// temporary file holds until after the rename.
bool BinaryFile::write_durably() {
  const std::string temporary = target_ + kTemporaryEnding;
  const int fd = open_temporary(temporary);
  if (fd < 0) return fail_with_errno();
  const bool replaced = ::fchmod(fd, mode_) == 0 && write_contents(fd) && ::fsync(fd) == 0 &&
                        ::rename(temporary.c_str(), target_.c_str()) == 0;
  if (!replaced) {
    fail_with_errno();
    ::unlink(temporary.c_str());
  }
  ::close(fd);
  // The new contents are in place; flushing the folder only hastens the
  // rename to the disk, and some file systems cannot flush a folder at all.
  if (replaced) sync_folder(folder_of(target_));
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
