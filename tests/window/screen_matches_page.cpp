// Compares the screen with the page the program drew: the centre of each page
// pixel's square in the window must have that pixel's colour exactly. The
// picture is read from the X server in one request, as a screenshot tool
// would, without such a tool's start-up (seconds on a busy machine).
//
//   screen_matches_page page.ppm window_id
// Exit status 0 when every pixel matches, 1 when one does not, 2 when there
// is nothing to compare (bad input, no such window or display).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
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

// A window that is gone or changing is nothing to compare, not a reason to
// end the program the way Xlib's default handler would.
bool x_failed = false;
int note_x_error(Display*, XErrorEvent*) {
  x_failed = true;
  return 0;
}

struct CloseDisplay {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
struct DestroyImage {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using XImagePtr = std::unique_ptr<XImage, DestroyImage>;

// What the screen shows where the window is (read from the root window, as
// the player sees it), or nothing.
XImagePtr grab_window(Window window) {
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
  if (!display) return nullptr;
  XSetErrorHandler(note_x_error);
  XWindowAttributes attributes{};
  int x = 0;
  int y = 0;
  Window child = 0;
  if (XGetWindowAttributes(display.get(), window, &attributes) == 0 ||
      !XTranslateCoordinates(display.get(), window, attributes.root, 0, 0, &x, &y, &child)) {
    return nullptr;
  }
  XImagePtr image(XGetImage(display.get(), attributes.root, x, y,
                            static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
  XSync(display.get(), False);
  if (x_failed) return nullptr;
  return image;
}

// One pixel of the picture as 8-bit red, green and blue.
std::array<unsigned char, 3> rgb_at(XImage& image, int x, int y) {
  const unsigned long pixel = XGetPixel(&image, x, y);
  const auto channel = [pixel](unsigned long mask) {
    return static_cast<unsigned char>((pixel & mask) >> std::countr_zero(mask));
  };
  return {channel(image.red_mask), channel(image.green_mask), channel(image.blue_mask)};
}

}  // namespace

int main(int argc, char** argv) {
  Image page;
  if (argc != 3 || !read_ppm(argv[1], page)) {
    std::fprintf(stderr, "usage: %s page.ppm window_id\n", argv[0]);
    return 2;
  }
  const XImagePtr screen = grab_window(std::strtoul(argv[2], nullptr, 0));
  if (!screen) {
    std::printf("no picture of window %s\n", argv[2]);
    return 2;
  }
  int mismatches = 0;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      const int sx = static_cast<int>((x + 0.5) * screen->width / page.width);
      const int sy = static_cast<int>((y + 0.5) * screen->height / page.height);
      const unsigned char* want = page.at(x, y);
      const auto got = rgb_at(*screen, sx, sy);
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
