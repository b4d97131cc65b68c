// A file opened for binary access, read and written as 4-byte values at
// 1-based byte positions.
//
// Only a regular file is opened: a folder, a FIFO or a device is refused
// without waiting on it. A symbolic link stands for its target. Values are
// read from the file as they are asked for, and only the bytes written are
// kept in memory, so neither time nor memory grows with the file.
//
// close() makes the writes durable all at once: the new contents go to one
// temporary file beside the file (beside a link's target), are flushed, and
// then take the file's name in one rename. A crash or kill at any moment
// leaves the old or the new contents, never a mix, and at most the one
// temporary file, which the next save takes over.
//
// A file longer than kKeptBytes is taken as its first kKeptBytes: bytes past
// them read as zero, and a save leaves them out.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace platform {

class BinaryFile {
 public:
  static constexpr std::int64_t kKeptBytes = 64 * 1024;

  BinaryFile() = default;
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  // Drops what was written since open(), as a process that ends does.
  ~BinaryFile();

  // Opens `path`, creating it empty when absent and never truncating it.
  // Returns false on failure (the system's reason in failure_reason()).
  bool open(const std::string& path);
  bool is_open() const { return descriptor_ >= 0; }
  // 4 bytes at a 1-based position as a little-endian single; bytes past the
  // end read as zero. Empty when the file could not be read.
  std::optional<float> get(int position) const;
  // Writes 4 bytes at a 1-based position, extending the contents as needed.
  void put(int position, float value);
  // Writes the contents durably if anything changed, then closes. Returns
  // false when the contents could not be written (the old file then stands).
  bool close();
  // Why the last open, read or close failed, in the system's words (such as
  // "Read-only file system").
  const std::string& failure_reason() const { return failure_reason_; }

 private:
  // Records why something failed; returns false.
  bool fail(const std::string& reason) const;
  bool fail_with_errno() const;
  bool open_regular_file(const std::string& path);
  // Closes without writing.
  void discard();
  // The contents from a 0-based offset: the file's own bytes, the writes
  // over them, zeros past the end.
  bool read_contents(std::int64_t offset, std::span<std::uint8_t> out) const;
  std::int64_t contents_size() const;
  bool write_durably();
  bool write_contents(int descriptor);

  int descriptor_ = -1;
  std::string target_;                            // the file's own path: a link's target, resolved
  unsigned mode_ = 0644;                          // the file's permissions, kept by the replacement
  std::int64_t kept_size_ = 0;                    // the file's size, cut at kKeptBytes
  std::map<std::int64_t, std::uint8_t> written_;  // bytes by 0-based offset
  mutable std::string failure_reason_;
};

}  // namespace platform
