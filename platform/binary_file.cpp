#include "platform/binary_file.h"

namespace platform {

bool BinaryFile::open(const std::string& path) {
  path_ = path;
  open_ = true;
  return true;
}
float BinaryFile::get(int) const { return 0; }
void BinaryFile::put(int, float) {}
bool BinaryFile::close() {
  open_ = false;
  return true;
}

}  // namespace platform
