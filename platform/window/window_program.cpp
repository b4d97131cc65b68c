#include "platform/window/window_program.h"

// GLEW must come before any other OpenGL header.
#include <GL/glew.h>
// Then freeglut and GLX; Xlib last, since its macros clash with names above.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/window/key_names.h"
#include "platform/window/measurement.h"
#include "platform/window/window_host.h"

namespace platform {

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 400;
constexpr char kWindowTitle[] = "Untitled";
// The window thread looks for a new frame this often.
constexpr auto kRedisplayPeriod = std::chrono::microseconds(1'000'000 / 60);

std::string executable_folder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

// The program's parts that freeglut's callbacks (plain functions) reach.
class WindowProgram {
 public:
  explicit WindowProgram(const std::string& folder) : host_(folder), runtime_(host_) {
    host_.connect(runtime_);
  }
  int run(const GameMain& game);

 private:
  bool open_window();
  void create_texture();
  void register_callbacks();
  void run_game_thread(const GameMain& game);
  static void run_timer_event_thread(std::stop_token stop);

  void schedule_tick();
  void tick();
  void display();
  void keyboard(unsigned char character);
  void special(int code);

  // freeglut hands the Pause and Break keys to no callback: a second
  // connection to the display listens for them on the same window.
  void start_watching_pause_keys();
  void watch_pause_keys();
  void stop_watching_pause_keys();

  WindowHost host_;
  Runtime runtime_;
  GLuint texture_ = 0;
  bool texture_stale_ = false;
  std::chrono::steady_clock::time_point next_tick_{};
  Display* pause_key_display_ = nullptr;
};

WindowProgram* the_program = nullptr;

int WindowProgram::run(const GameMain& game) {
  if (!open_window()) return 1;
  create_texture();
  start_watching_pause_keys();
  register_callbacks();

  std::jthread game_thread([this, &game] { run_game_thread(game); });
  std::jthread timer_event_thread(run_timer_event_thread);
  std::jthread refresh_thread([this](std::stop_token stop) { host_.run_auto_presentation(stop); });

  next_tick_ = std::chrono::steady_clock::now();
  schedule_tick();
  glutMainLoop();  // returns once the game ended or the window was closed

  host_.request_exit();
  game_thread.join();
  refresh_thread.request_stop();
  timer_event_thread.request_stop();
  refresh_thread.join();
  timer_event_thread.join();
  host_.stop_audio();
  stop_watching_pause_keys();
  return 0;
}

bool WindowProgram::open_window() {
  int argc = 1;
  char name[] = "morlavend";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(kWindowWidth, kWindowHeight);
  glutInitWindowPosition(0, 0);
  glutCreateWindow(kWindowTitle);
  const GLenum glew = glewInit();
  if (glew != GLEW_OK) {
    std::fprintf(stderr, "GLEW: %s\n", reinterpret_cast<const char*>(glewGetErrorString(glew)));
    return false;
  }
  return true;
}

void WindowProgram::create_texture() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Page::width, Page::height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glEnable(GL_TEXTURE_2D);
  glClearColor(0, 0, 0, 1);
  texture_stale_ = true;  // the front frame starts black
}

void WindowProgram::register_callbacks() {
  the_program = this;
  glutDisplayFunc([] { the_program->display(); });
  glutReshapeFunc([](int width, int height) {
    glViewport(0, 0, width, height);
    glutPostRedisplay();
  });
  glutKeyboardFunc([](unsigned char character, int, int) { the_program->keyboard(character); });
  glutSpecialFunc([](int code, int, int) { the_program->special(code); });
  glutCloseFunc([] { the_program->host_.request_exit(); });
}

void WindowProgram::run_game_thread(const GameMain& game) {
  try {
    game(runtime_);
  } catch (const ProgramEnded&) {
  }
  runtime_.close_open_file();
  host_.mark_game_ended();
}

// The runtime's timer events run on a thread of their own; the game asks for
// none, so the thread only waits for the program's end.
void WindowProgram::run_timer_event_thread(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any never_notified;
  std::unique_lock lock(mutex);
  never_notified.wait(lock, stop, [] { return false; });
}

// --- the window thread --------------------------------------------------------------

void WindowProgram::schedule_tick() {
  next_tick_ += kRedisplayPeriod;
  const auto delay =
      std::chrono::ceil<std::chrono::milliseconds>(next_tick_ - std::chrono::steady_clock::now());
  if (delay.count() < 0) next_tick_ = std::chrono::steady_clock::now();
  glutTimerFunc(
      static_cast<unsigned>(std::max<long>(delay.count(), 0)), [](int) { the_program->tick(); }, 0);
}

// Shows a frame only when a new one came: an unchanged picture costs nothing.
void WindowProgram::tick() {
  if (glutGetWindow() == 0) return;  // the window is already gone
  if (host_.game_ended()) {
    glutLeaveMainLoop();
    return;
  }
  watch_pause_keys();
  if (host_.take_fullscreen_request()) glutFullScreen();
  if (host_.frames().take_newest()) {
    measurement::note(measurement::Event::frame_taken);
    texture_stale_ = true;
    glutPostRedisplay();
  }
  schedule_tick();
}

void WindowProgram::display() {
  if (texture_stale_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Page::width, Page::height, GL_RGBA, GL_UNSIGNED_BYTE,
                    host_.frames().front().data());
    texture_stale_ = false;
  }
  glClear(GL_COLOR_BUFFER_BIT);
  // The page's row 0 is the top of the window.
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(-1, -1);
  glTexCoord2f(1, 1);
  glVertex2f(1, -1);
  glTexCoord2f(1, 0);
  glVertex2f(1, 1);
  glTexCoord2f(0, 0);
  glVertex2f(-1, 1);
  glEnd();
  glutSwapBuffers();
  measurement::note(measurement::Event::frame_shown);
}

// A Pause pressed just before this key is seen first, so the key ends it.
void WindowProgram::keyboard(unsigned char character) {
  watch_pause_keys();
  if (character == '\r' && (glutGetModifiers() & GLUT_ACTIVE_ALT) != 0) {
    glutFullScreenToggle();
    return;
  }
  host_.key_pressed(character_key(character));
}

void WindowProgram::special(int code) {
  watch_pause_keys();
  if (code == GLUT_KEY_F4 && (glutGetModifiers() & GLUT_ACTIVE_ALT) != 0) {
    host_.request_exit();
    return;
  }
  const std::string key = special_key(code);
  if (!key.empty()) host_.key_pressed(key);
}

// --- Pause and Ctrl+Break -------------------------------------------------------------

void WindowProgram::start_watching_pause_keys() {
  pause_key_display_ = XOpenDisplay(nullptr);
  if (pause_key_display_ == nullptr) return;
  XSelectInput(pause_key_display_, glXGetCurrentDrawable(), KeyPressMask);
  XFlush(pause_key_display_);
}

void WindowProgram::watch_pause_keys() {
  if (pause_key_display_ == nullptr) return;
  while (XPending(pause_key_display_) > 0) {
    XEvent event;
    XNextEvent(pause_key_display_, &event);
    if (event.type != KeyPress) continue;
    const KeySym key = XLookupKeysym(&event.xkey, 0);
    const bool control = (event.xkey.state & ControlMask) != 0;
    if (key == XK_Break || (key == XK_Pause && control)) {
      host_.request_exit();
    } else if (key == XK_Pause) {
      host_.pause_key_pressed();
    }
  }
}

void WindowProgram::stop_watching_pause_keys() {
  if (pause_key_display_ != nullptr) XCloseDisplay(pause_key_display_);
  pause_key_display_ = nullptr;
}

}  // namespace

int run_window_program(const GameMain& game) {
  const std::string folder = executable_folder();
  std::filesystem::current_path(folder);
  XInitThreads();
  auto program = std::make_unique<WindowProgram>(folder);
  return program->run(game);
}

}  // namespace platform
