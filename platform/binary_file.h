// A file opened for binary access, read and written as 4-byte values at
// 1-based byte positions.
//
// The file is named within a folder given as a descriptor (openat's), so it
// follows that folder when the folder is renamed or moved. Only a regular
// file is opened: a folder, a FIFO or a device is refused without waiting on
// it. A symbolic link stands for its target. Values are read from the file as
// they are asked for, and only the bytes written are kept in memory, so
// neither time nor memory grows with the file.
//
// A file that can be read but not written (its permissions, its owner, a
// read-only mount) opens for reading alone: it reads as any other, and a
// close with writes then fails with the system's reason and replaces
// nothing.
//
// close() makes the writes durable all at once: the new contents go to a
// temporary file beside the file (beside a link's target), named after it
// with ".tmp", are flushed, and then take the file's name in one rename. The
// new file keeps the old one's permissions, and its owner and group where
// the system allows. A crash or kill at any moment leaves the old or the new
// contents, never a mix, and at most the one temporary file.
//
// The save writes only into a temporary file that it has just created
// itself: whatever stands at that name first (a killed save's leftover, a
// link, a FIFO) is removed, never written through; what cannot be removed (a
// folder) makes the close fail, naming the temporary file.
//
// Saves into one folder take turns: each holds a lock on the folder from
// the temporary file's removal to the rename, and a save waits up to
// kLockPatience for another game's save to end. A folder that may be
// entered but not listed takes no lock; saves there lock the save file
// itself, and a save file that is there but cannot be opened for that lock
// fails the save. A file system without locks lets saves go on without one, and
// leaves two games that save the same file at the same moment to the
// player.
//
// A file longer than kKeptBytes is taken as its first kKeptBytes: bytes past
// them read as zero, and a save leaves them out.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace platform {

class BinaryFile {
 public:
  static constexpr std::int64_t kKeptBytes = 64 * 1024;
  // A save takes milliseconds on a local disk and can take seconds on a slow
  // one; another game's save that holds the folder longer than this is taken
  // to be stuck.
  static constexpr std::chrono::milliseconds kLockPatience{2000};
  // The flushes a save makes, after its lock: the new file before the
  // rename and the folder after it (replace_with). Its open flushes nothing,
  // so these and the lock's patience are all the time a save can take on a
  // slow disk.
  static constexpr int kFlushesPerSave = 2;

  BinaryFile() = default;
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  // Drops what was written since open(), as a process that ends does.
  ~BinaryFile();

  // Opens `name` within `folder` (a folder's descriptor; AT_FDCWD: the
  // working folder; an absolute name ignores it), creating it empty when
  // absent and never truncating it. Returns false on failure (the system's
  // reason in failure_reason()).
  bool open(const std::string& name, int folder = AT_FDCWD);
  bool is_open() const { return descriptor_ >= 0; }
  // 4 bytes at a 1-based position as a little-endian single; bytes past the
  // end read as zero. Empty when the file could not be read.
  std::optional<float> get(int position) const;
  // Writes 4 bytes at a 1-based position, extending the contents as needed.
  void put(int position, float value);
  // Writes the contents durably if anything changed, then closes. Returns
  // false when the contents could not be written (the old file then stands).
  bool close();
  // Why the last open, read or close failed: in the system's words (such as
  // "Read-only file system"), or, for a save that waited the whole patience
  // for another game's, that another game is saving in this folder.
  const std::string& failure_reason() const { return failure_reason_; }
  // The file that the last failure was about: the name given to open(), or
  // the temporary file's name when something stood there that a save could
  // not remove.
  const std::string& failed_file() const { return failed_file_; }
  // How long a save waits for another game's save (kLockPatience unless a
  // test sets less).
  void set_lock_patience(std::chrono::milliseconds patience) { lock_patience_ = patience; }

 private:
  // Records why something failed, and about which file; returns false.
  bool fail(const std::string& reason) const;
  bool fail_with_errno() const;
  bool fail_at_temporary(const std::string& temporary) const;
  bool open_regular_file(const std::string& name, int folder);
  bool find_target(std::string name, int folder);
  bool open_target();
  // Closes without writing.
  void discard();
  void keep_if_empty();
  // The contents from a 0-based offset: the file's own bytes, the writes
  // over them, zeros past the end.
  bool read_contents(std::int64_t offset, std::span<std::uint8_t> out) const;
  std::int64_t contents_size() const;
  bool write_durably();
  int create_temporary(const std::string& temporary);
  bool replace_with(int fd, const std::string& temporary);
  bool write_contents(int descriptor);

  int descriptor_ = -1;
  int folder_ = -1;            // the folder that holds the file (a link's target)
  std::string target_name_;    // the file's own name in folder_
  std::string given_name_;     // as open() was given it
  int write_denied_ = 0;       // why the file opened for reading alone (an errno), or 0
  bool opened_empty_ = false;  // the file was empty (maybe just created) when opened
  unsigned mode_ = 0644;       // the file's permissions, kept by the replacement
  uid_t owner_ = 0;            // the file's owner and group, kept where allowed
  gid_t group_ = 0;
  std::int64_t kept_size_ = 0;                    // the file's size, cut at kKeptBytes
  std::map<std::int64_t, std::uint8_t> written_;  // bytes by 0-based offset
  std::chrono::milliseconds lock_patience_ = kLockPatience;
  mutable std::string failure_reason_;
  mutable std::string failed_file_;
};

}  // namespace platform
