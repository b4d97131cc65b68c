#include "platform/binary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

constexpr int kValueSize = 4;

std::string describe(const std::string& action, const std::string& path) {
  return action + " " + path + ": " + std::strerror(errno);
}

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

bool read_all(int fd, std::vector<std::uint8_t>& contents) {
  contents.clear();
  std::uint8_t buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.insert(contents.end(), buffer, buffer + got);
  }
}

bool write_all(int fd, const std::vector<std::uint8_t>& contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t wrote = ::write(fd, contents.data() + done, contents.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += std::size_t(wrote);
  }
  return true;
}

}  // namespace

bool BinaryFile::open(const std::string& path) {
  open_ = false;
  dirty_ = false;
  path_ = path;
  contents_.clear();
  last_error_.clear();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    last_error_ = describe("cannot open", path);
    return false;
  }
  struct stat status {};
  const bool ok = ::fstat(fd, &status) == 0 && read_all(fd, contents_);
  if (!ok) last_error_ = describe("cannot read", path);
  // An empty file may have just been created: its name is to outlast a crash
  // that follows, as a loaded game leaves it behind.
  const bool maybe_created = ok && status.st_size == 0;
  if (maybe_created) ::fsync(fd);
  ::close(fd);
  if (maybe_created) sync_folder(folder_of(path));
  mode_ = status.st_mode & 07777;
  open_ = ok;
  return ok;
}

float BinaryFile::get(int position) const {
  std::uint8_t bytes[kValueSize] = {};
  for (int i = 0; i < kValueSize; ++i) {
    const long long index = (long long)position - 1 + i;
    if (index >= 0 && index < (long long)contents_.size()) bytes[i] = contents_[index];
  }
  const std::uint32_t bits = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                             std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void BinaryFile::put(int position, float value) {
  if (position < 1) return;
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const std::size_t start = std::size_t(position) - 1;
  if (contents_.size() < start + kValueSize) contents_.resize(start + kValueSize, 0);
  for (int i = 0; i < kValueSize; ++i) contents_[start + i] = std::uint8_t(bits >> (8 * i));
  dirty_ = true;
}

bool BinaryFile::close() {
  if (!open_) return true;
  open_ = false;
  if (!dirty_) return true;
  dirty_ = false;
  return write_durably();
}

// The new contents go to a temporary file next to the old one, are flushed,
// and then take the old file's name in one rename: whenever the process dies,
// the name holds either the old contents or the new ones.
bool BinaryFile::write_durably() {
  std::string temporary = path_ + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    last_error_ = describe("cannot create a temporary file for", path_);
    return false;
  }
  const bool written = ::fchmod(fd, mode_) == 0 && write_all(fd, contents_) && ::fsync(fd) == 0;
  if (!written) last_error_ = describe("cannot write", temporary);
  const bool closed = ::close(fd) == 0;
  if (written && !closed) last_error_ = describe("cannot write", temporary);
  if (!written || !closed) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path_.c_str()) != 0) {
    last_error_ = describe("cannot replace", path_);
    ::unlink(temporary.c_str());
    return false;
  }
  // The new contents are in place; flushing the folder only hastens the
  // rename to the disk, and some file systems cannot flush a folder at all.
  sync_folder(folder_of(path_));
  return true;
}

}  // namespace platform
