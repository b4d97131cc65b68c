// Compares a screenshot with the page the program drew: the centre of each
// page pixel's square in the window must have that pixel's colour exactly.
//
//   screen_matches_page page.ppm screenshot.ppm window_x window_y width height
// Exit status 0 when every pixel matches, 1 when one does not, 2 on bad input.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

bool read_ppm(const char* path, Image& image) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int max = 0;
  file >> magic >> image.width >> image.height >> max;
  file.get();
  if (!file || magic != "P6" || max != 255) return false;
  image.rgb.resize(std::size_t(image.width) * image.height * 3);
  file.read(reinterpret_cast<char*>(image.rgb.data()), std::streamsize(image.rgb.size()));
  return bool(file);
}

}  // namespace

int main(int argc, char** argv) {
  Image page;
  Image screen;
  if (argc != 7 || !read_ppm(argv[1], page) || !read_ppm(argv[2], screen)) {
    std::fprintf(stderr, "usage: %s page.ppm screenshot.ppm x y width height\n", argv[0]);
    return 2;
  }
  const int left = std::atoi(argv[3]);
  const int top = std::atoi(argv[4]);
  const int width = std::atoi(argv[5]);
  const int height = std::atoi(argv[6]);
  int mismatches = 0;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      const int sx = left + static_cast<int>((x + 0.5) * width / page.width);
      const int sy = top + static_cast<int>((y + 0.5) * height / page.height);
      if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height) return 2;
      const unsigned char* want = page.at(x, y);
      const unsigned char* got = screen.at(sx, sy);
      if (want[0] == got[0] && want[1] == got[1] && want[2] == got[2]) continue;
      if (mismatches++ == 0) {
        std::printf("first mismatch at page (%d,%d): want %02x%02x%02x, screen has %02x%02x%02x\n",
                    x, y, want[0], want[1], want[2], got[0], got[1], got[2]);
      }
    }
  }
  if (mismatches > 0) std::printf("%d of %d pixels differ\n", mismatches, page.width * page.height);
  return mismatches == 0 ? 0 : 1;
}
