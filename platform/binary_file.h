// A file opened for binary access, read and written as 4-byte values at
// 1-based byte positions. The contents and every write are kept in memory;
// close() makes them durable all at once (a temporary file in the same
// folder, flushed, then renamed over the old one), so a crash or kill at any
// moment leaves either the old or the new contents on disk, never a mix.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class BinaryFile {
 public:
  // Opens `path`, creating it empty when absent and never truncating it.
  // Returns false (with errno-style detail in last_error()) on failure.
  bool open(const std::string& path);
  bool is_open() const { return open_; }
  // 4 bytes at a 1-based position as a little-endian single; bytes past the
  // end read as zero.
  float get(int position) const;
  // Writes 4 bytes at a 1-based position, extending the contents as needed.
  void put(int position, float value);
  // Writes the contents durably if anything changed, then closes. Returns
  // false when the contents could not be written (the old file then stands).
  bool close();
  const std::string& last_error() const { return last_error_; }
  const std::vector<std::uint8_t>& contents() const { return contents_; }

 private:
  bool write_durably();

  std::string path_;
  std::vector<std::uint8_t> contents_;
  unsigned mode_ = 0644;  // the file's permissions, kept by the replacement
  bool open_ = false;
  bool dirty_ = false;
  std::string last_error_;
};

}  // namespace platform
