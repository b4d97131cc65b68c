// The floor of start-up: a bare freeglut program that makes the same window
// and OpenGL context as the game and shows one textured quad, with nothing
// else (no sound, no game, no threads). It prints the time from its launch
// to that quad's first swap, and to its first swap after going full screen,
// and ends; tools/measure_performance.sh window measures the game's start-up
// beside it.
//
//   startup_floor LAUNCHED_AT_NS
#include <GL/freeglut.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/window/page_quad.h"

namespace {

constexpr int kTextureWidth = 320;
constexpr int kTextureHeight = 200;

std::int64_t launched_at = 0;
bool full_screen = false;

std::int64_t monotonic_nanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Vertical bars of grey, so the upload has something to carry.
void create_texture() {
  static std::array<std::uint32_t, kTextureWidth * kTextureHeight> pixels;
  for (int i = 0; i < kTextureWidth * kTextureHeight; ++i) {
    pixels[i] = 0xff000000u | 0x00010101u * std::uint32_t(i % kTextureWidth);
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureWidth, kTextureHeight, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, pixels.data());
  glEnable(GL_TEXTURE_2D);
}

double milliseconds_since_launch() {
  return double(monotonic_nanoseconds() - launched_at) / 1e6;
}

// The first quad is shown in the 640 x 400 window; then the window goes
// full screen, as the game's does before its title, and the quad is shown
// again at the new size.
void display() {
  glClear(GL_COLOR_BUFFER_BIT);
  platform::draw_page_quad();
  glutSwapBuffers();
  if (!full_screen) {
    std::printf("start-up to quad shown             %7.1f ms\n", milliseconds_since_launch());
    glutFullScreen();
  } else if (glutGet(GLUT_WINDOW_WIDTH) == glutGet(GLUT_SCREEN_WIDTH)) {
    std::printf("start-up to quad shown full screen %7.1f ms\n", milliseconds_since_launch());
    glutLeaveMainLoop();
  }
  full_screen = true;
}

void reshape(int width, int height) {
  glViewport(0, 0, width, height);
  glutPostRedisplay();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s LAUNCHED_AT_NS\n", argv[0]);
    return 2;
  }
  launched_at = std::atoll(argv[1]);
  int glut_argc = 1;
  glutInit(&glut_argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(640, 400);
  glutInitWindowPosition(0, 0);
  glutCreateWindow("Untitled");
  create_texture();
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutMainLoop();
  return 0;
}
