// A dialog shown from a forked copy of the process, as SDL shows its message
// box on X11, tied to the game: the copy dies with the game's process however
// that ends, even killed outright, and the game can take it down when it ends
// by itself.
#pragma once

#include <functional>

namespace platform {

class TiedDialog {
 public:
  TiedDialog();
  ~TiedDialog();
  TiedDialog(const TiedDialog&) = delete;
  TiedDialog& operator=(const TiedDialog&) = delete;

  // Runs `dialog` on the calling thread; every process this thread forks
  // meanwhile is tied. After end() it returns at once without running it.
  void show(const std::function<void()>& dialog);
  // From any thread: kills the dialog's process if one is up, and every one
  // that show() forks from now on, so that show() returns soon.
  void end();

  // What the dialog's process and end() share.
  struct Shared;

 private:
  Shared* shared_;
};

}  // namespace platform
