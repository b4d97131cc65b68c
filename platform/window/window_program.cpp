#include "platform/window/window_program.h"

// GLEW must come before any other OpenGL header.
#include <GL/glew.h>
// Then freeglut and GLX; Xlib last, since its macros clash with names above.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
// GLX's error numbers, in a header that needs the protocol's types first.
#include <X11/Xmd.h>
// (a line between keeps the two in this order)
#include <GL/glxproto.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/window/end_watch.h"
#include "platform/window/executable_folder.h"
#include "platform/window/key_names.h"
#include "platform/window/measurement.h"
#include "platform/window/page_quad.h"
#include "platform/window/window_host.h"

namespace platform {

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 400;
constexpr char kWindowTitle[] = "Untitled";
using Clock = std::chrono::steady_clock;

// The window shows a new frame at most this often, unless the frame is to be
// shown at once (it answers a key, or comes from automatic presentation).
constexpr auto kRefreshPeriod = std::chrono::microseconds(1'000'000 / 60);

// The slowest flush that the end waits out: one can take seconds on a slow
// memory card or a busy network disk that is otherwise healthy.
constexpr auto kSlowestFlush = std::chrono::seconds(6);
// A save may wait for another game's save, then flushes its new file and its
// folder.
constexpr auto kLongestSave =
    BinaryFile::kLockPatience + BinaryFile::kFlushesPerSave * kSlowestFlush;

// How long the program's end may take, counted from the first request to
// end. A healthy game thread answers at its next step, within milliseconds,
// and the sound device closes within a few seconds even on a busy machine;
// what is still there after 5 s is held inside the operating system (a
// blocking open, a network folder or a display that stopped answering),
// maybe for ever, and the program ends without it. Long enough that a
// healthy end is not cut short; short enough that the player who asked the
// game to end does not find its window or its music lingering and reach for
// kill. A save in progress is given the time it needs, up to the longest
// healthy save, and then a second for the rest of the end: cutting it short
// would drop the record the player has just saved. The figures are the ones
// the player is told (README.md, docs/reliability.md).
constexpr EndPatience kEndPatience{
    .usual = std::chrono::seconds(5),
    .with_file_open = std::chrono::seconds(15),
    .after_file_closed = std::chrono::seconds(1),
};
static_assert(kEndPatience.with_file_open == kLongestSave + kEndPatience.after_file_closed,
              "the last bound is the longest save and the rest of the end after it");
static_assert(kEndPatience.usual < kEndPatience.with_file_open);

std::optional<Clock::time_point> earliest(std::optional<Clock::time_point> a,
                                          std::optional<Clock::time_point> b) {
  if (!a || !b) return a ? a : b;
  return std::min(*a, *b);
}

// Another program can destroy the game's window (a tool, the end of a
// session) or cut its connection to the display at any moment. Requests
// already on their way then fail, which Xlib's own handlers answer by ending
// the process at once: the game ends instead as it does when its window is
// closed. Xlib calls the handlers on whichever thread reads the failure, and
// freeglut may still do so at the process's exit, hence variables of their
// own.
std::atomic<Window> game_window{None};
std::atomic<bool> window_gone{false};
XErrorHandler next_error_handler = nullptr;
int glx_error_base = 0;  // 0: not known
pid_t game_process = 0;

// Errors that say a request named the game's window after it was gone.
bool names_a_missing_window(const XErrorEvent& error) {
  if (error.resourceid != game_window.load()) return false;
  if (error.error_code == BadWindow || error.error_code == BadDrawable) return true;
  if (glx_error_base == 0) return false;
  const int glx_error = error.error_code - glx_error_base;
  return glx_error == GLXBadDrawable || glx_error == GLXBadCurrentWindow ||
         glx_error == GLXBadWindow;
}

void end_for_window_lost();

int on_x_error(Display* display, XErrorEvent* error) {
  if (!names_a_missing_window(*error)) return next_error_handler(display, error);
  end_for_window_lost();
  return 0;
}

int on_connection_lost(Display*);

void survive_window_loss(Display* display) {
  game_process = getpid();
  game_window = glXGetCurrentDrawable();
  int error_base, event_base;
  if (glXQueryExtension(display, &error_base, &event_base)) glx_error_base = error_base;
  next_error_handler = XSetErrorHandler(on_x_error);
  XSetIOErrorHandler(on_connection_lost);
}

// The program's parts that freeglut's callbacks (plain functions) reach.
class WindowProgram {
 public:
  WindowProgram() : runtime_(host_), end_watch_(kEndPatience, runtime_.file_in_use()) {
    host_.connect(runtime_);
  }
  // Starts the game thread and the runtime's threads.
  void start(const GameMain& game);
  // Opens the window and runs it until the game ends; the exit code.
  int run();
  // Asks the game to end and waits until it has, then stops the program's
  // other threads and its sound. Once is enough. The end watch bounds it.
  void end_game(int exit_code);
  // From any thread: asks the game to end, and starts the end watch first.
  void request_exit(int exit_code = 0);

 private:
  bool open_window();
  void create_texture();
  void register_callbacks();
  void run_game_thread(const GameMain& game);
  static void run_timer_event_thread(std::stop_token stop);

  // The window system's event loop: freeglut's events and callbacks, the
  // game thread's requests and frames, the Pause and Break keys and the
  // window's end. It sleeps until one of them needs it. After a request to
  // end it goes on until the game has ended (or the end watch ends the
  // process).
  void run_event_loop();
  // freeglut destroys what is left of its window at the process's exit and
  // calls the close callback then, when this program is gone: the window is
  // closed while the callbacks can still reach it.
  void close_window();
  void wait_for_events(std::optional<Clock::time_point> until);
  // On the game thread: a frame or a request waits.
  void wake_event_loop();
  // Sees to requests from the game thread; false once the game has ended.
  bool attend_to_game();
  // Shows the newest frame when one is due; else, if one waits, when it is.
  std::optional<Clock::time_point> show_newest_frame_when_due();
  void display();
  // Takes the newest frame, if one waits, for the next show.
  void take_newest_frame();
  void show_front_frame();
  void keyboard(unsigned char character);
  void special(int code);

  // freeglut hands the Pause and Break keys to no callback, and does not act
  // when another program destroys its window: a second connection to the
  // display watches the same window for them.
  void start_watching_window();
  void watch_window();
  void stop_watching_window();

  WindowHost host_;
  Runtime runtime_;
  EndWatch end_watch_;
  std::jthread game_thread_;
  std::jthread timer_event_thread_;
  std::jthread refresh_thread_;
  bool game_over_ = false;  // end_game() has run
  GLuint texture_ = 0;
  bool texture_stale_ = false;
  Clock::time_point last_shown_{};  // when the last show began
  bool window_closed_ = false;
  bool freeglut_work_asked_ = false;
  Display* display_ = nullptr;  // freeglut's connection
  // Written by the game thread to wake the event loop.
  int wake_fd_ = -1;
  Display* watch_display_ = nullptr;
};

WindowProgram* the_program = nullptr;

// The window destroyed, or named by a request that failed: the end is known
// here, before the event loop or anything after it calls the window system
// again.
void end_for_window_lost() {
  window_gone = true;
  if (the_program != nullptr) the_program->request_exit();
}

// Xlib does not let a program go on with a broken connection (the window's
// connection killed, the display's server gone): this handler may not
// return. The window thread, which reads the connections, ends the game
// here, and then the process, as a closed window would. A forked copy of the
// process (the error dialog) has no game to end.
int on_connection_lost(Display*) {
  if (getpid() != game_process) _exit(1);
  if (the_program != nullptr) the_program->end_game(0);
  _exit(0);
}

// The game starts before the window is made: nothing it does needs the
// window (its frames wait in the frame exchange, its full-screen request for
// the event loop's first round), so opening and decoding its sounds overlaps
// with loading the OpenGL driver and making the window. The game thread is
// made last: when a thread cannot be made, those already running stop at
// their stop request.
void WindowProgram::start(const GameMain& game) {
  the_program = this;
  wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  host_.set_window_waker([this] { wake_event_loop(); });
  timer_event_thread_ = std::jthread(run_timer_event_thread);
  refresh_thread_ =
      std::jthread([this](std::stop_token stop) { host_.run_auto_presentation(stop); });
  game_thread_ = std::jthread([this, &game] { run_game_thread(game); });
}

int WindowProgram::run() {
  const bool opened = open_window();
  const int exit_code = opened ? 0 : 1;
  if (opened) {
    create_texture();
    start_watching_window();
    register_callbacks();
  } else {
    request_exit(exit_code);  // the end is known: counted before anything else
  }
  host_.mark_window_made();
  if (opened) {
    run_event_loop();  // returns once the game ended or the window was closed or lost
    close_window();
  }
  end_game(exit_code);
  stop_watching_window();
  the_program = nullptr;
  return exit_code;
}

void WindowProgram::end_game(int exit_code) {
  if (std::exchange(game_over_, true)) return;
  request_exit(exit_code);
  game_thread_.join();
  refresh_thread_.request_stop();
  timer_event_thread_.request_stop();
  refresh_thread_.join();
  timer_event_thread_.join();
  host_.stop_audio();
  close(wake_fd_);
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
  display_ = glXGetCurrentDisplay();
  // The window can be destroyed, or the connection cut, from the moment it
  // exists; OpenGL's set-up below already talks to the display.
  survive_window_loss(display_);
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
  glutDisplayFunc([] { the_program->display(); });
  glutReshapeFunc([](int width, int height) {
    glViewport(0, 0, width, height);
    glutPostRedisplay();
    the_program->freeglut_work_asked_ = true;
  });
  glutKeyboardFunc([](unsigned char character, int, int) { the_program->keyboard(character); });
  glutSpecialFunc([](int code, int, int) { the_program->special(code); });
  glutCloseFunc([] {
    the_program->window_closed_ = true;
    the_program->request_exit();
  });
}

void WindowProgram::run_game_thread(const GameMain& game) {
  try {
    game(runtime_);
  } catch (const ProgramEnded&) {
  }
  // The game's own end is known here; the rest of it (closing its file, the
  // window) may be held.
  end_watch_.start(0);
  runtime_.close_open_file();
  host_.mark_game_ended();
}

// The watch starts first: nothing after it may hold the end unbounded.
void WindowProgram::request_exit(int exit_code) {
  end_watch_.start(exit_code);
  host_.request_exit();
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

void WindowProgram::run_event_loop() {
  for (;;) {
    if (!attend_to_game()) return;
    glutMainLoopEvent();
    watch_window();
    if (window_closed_ || window_gone) return;
    const auto frame_due = show_newest_frame_when_due();
    // freeglut carries out a request such as full screen or a redisplay in a
    // round of events after the one that asked for it.
    if (std::exchange(freeglut_work_asked_, false)) continue;
    wait_for_events(frame_due);
  }
}

void WindowProgram::close_window() {
  const int window = glutGetWindow();
  if (window == 0) return;
  glutCloseFunc(nullptr);
  glutDestroyWindow(window);
}

// Events already read into Xlib's queue do not make its socket readable, so
// they are looked at first.
void WindowProgram::wait_for_events(std::optional<Clock::time_point> until) {
  if (XPending(display_) > 0) return;
  // Without a wake-up channel, frames are looked for at the refresh rate.
  const auto idle = wake_fd_ < 0 ? std::optional(Clock::now() + kRefreshPeriod) : std::nullopt;
  until = earliest(until, idle);
  int timeout_ms = -1;
  if (until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now());
    timeout_ms = static_cast<int>(std::max<long>(left.count(), 0));
  }
  pollfd watched[3] = {{ConnectionNumber(display_), POLLIN, 0}, {wake_fd_, POLLIN, 0}, {-1, 0, 0}};
  if (watch_display_ != nullptr) watched[2] = {ConnectionNumber(watch_display_), POLLIN, 0};
  if (poll(watched, 3, timeout_ms) > 0 && (watched[1].revents & POLLIN) != 0) {
    std::uint64_t wakes;
    [[maybe_unused]] const auto read_bytes = read(wake_fd_, &wakes, sizeof wakes);
  }
}

void WindowProgram::wake_event_loop() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = write(wake_fd_, &one, sizeof one);
}

bool WindowProgram::attend_to_game() {
  if (host_.game_ended()) return false;
  if (host_.take_fullscreen_request()) {
    glutFullScreen();
    freeglut_work_asked_ = true;
  }
  return true;
}

// An unchanged picture costs nothing, and the game's 200 frames a second cost
// no more to show than 60 would.
std::optional<Clock::time_point> WindowProgram::show_newest_frame_when_due() {
  auto& frames = host_.frames();
  if (!frames.has_newest()) return std::nullopt;
  const auto due = std::max(last_shown_ + kRefreshPeriod, host_.answer_expected_by());
  if (!frames.newest_marked() && Clock::now() < due) return due;
  take_newest_frame();
  show_front_frame();
  return std::nullopt;
}

// When the window was exposed or resized.
void WindowProgram::display() {
  take_newest_frame();
  show_front_frame();
}

void WindowProgram::take_newest_frame() {
  if (!host_.frames().take_newest()) return;
  measurement::note(measurement::Event::frame_taken);
  texture_stale_ = true;
}

void WindowProgram::show_front_frame() {
  last_shown_ = Clock::now();
  if (texture_stale_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Page::width, Page::height, GL_RGBA, GL_UNSIGNED_BYTE,
                    host_.frames().front().data());
    texture_stale_ = false;
  }
  glClear(GL_COLOR_BUFFER_BIT);
  draw_page_quad();
  glutSwapBuffers();
  measurement::note(measurement::Event::frame_shown);
}

// A Pause pressed just before this key is seen first, so the key ends it.
void WindowProgram::keyboard(unsigned char character) {
  watch_window();
  if (character == '\r' && (glutGetModifiers() & GLUT_ACTIVE_ALT) != 0) {
    glutFullScreenToggle();
    freeglut_work_asked_ = true;
    return;
  }
  host_.key_pressed(character_key(character));
}

void WindowProgram::special(int code) {
  watch_window();
  if (code == GLUT_KEY_F4 && (glutGetModifiers() & GLUT_ACTIVE_ALT) != 0) {
    request_exit();
    return;
  }
  const std::string key = special_key(code);
  if (!key.empty()) host_.key_pressed(key);
}

// --- Pause, Ctrl+Break and the window's end -------------------------------------------

void WindowProgram::start_watching_window() {
  watch_display_ = XOpenDisplay(nullptr);
  if (watch_display_ == nullptr) return;
  XSelectInput(watch_display_, game_window, KeyPressMask | StructureNotifyMask);
  XFlush(watch_display_);
}

void WindowProgram::watch_window() {
  if (watch_display_ == nullptr) return;
  while (XPending(watch_display_) > 0) {
    XEvent event;
    XNextEvent(watch_display_, &event);
    if (event.type == DestroyNotify) end_for_window_lost();
    if (event.type != KeyPress) continue;
    const KeySym key = XLookupKeysym(&event.xkey, 0);
    const bool control = (event.xkey.state & ControlMask) != 0;
    if (key == XK_Break || (key == XK_Pause && control)) {
      request_exit();
    } else if (key == XK_Pause) {
      host_.pause_key_pressed();
    }
  }
}

void WindowProgram::stop_watching_window() {
  if (watch_display_ != nullptr) XCloseDisplay(watch_display_);
  watch_display_ = nullptr;
}

}  // namespace

int run_window_program(const GameMain& game) {
  if (const std::string failure = enter_executable_folder(); !failure.empty()) {
    std::fprintf(stderr, "The game's folder cannot be entered: %s.\n", failure.c_str());
    return 1;
  }
  XInitThreads();
  std::unique_ptr<WindowProgram> program;
  try {
    program = std::make_unique<WindowProgram>();
    program->start(game);
  } catch (const std::exception& failure) {
    // Making a thread (or memory for one) failed. The end is known here: the
    // threads already made stop as the program is taken down, within the end
    // watch's bound when the watch was made.
    std::fprintf(stderr, "The game cannot start: %s.\n", failure.what());
    if (program) program->request_exit(1);
    the_program = nullptr;
    return 1;
  }
  return program->run();
}

}  // namespace platform
