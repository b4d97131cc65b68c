#include "platform/window/tied_dialog.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <new>
#include <utility>

namespace platform {

// In memory that the forked copies share with the game, so that end() learns
// which process to kill and a copy learns that it must not stay.
struct TiedDialog::Shared {
  std::atomic<pid_t> process{0};  // the latest copy forked while showing
  std::atomic<bool> ended{false};
};

namespace {

// What a copy forked by a thread in show() is tied to. The forking thread
// is the one that the copy continues, so the copy sees its own values.
struct Tie {
  TiedDialog::Shared* shared = nullptr;
  pid_t game = 0;
};
thread_local Tie tie;

// Runs in every forked copy, first thing. The kernel kills the copy when the
// thread that forked it ends; that thread waits in show() for the dialog, so
// it ends only with the game's process. A game that died before the request
// took effect has left the copy with another parent. The copy's own forks
// are its own.
void tie_forked_copy() {
  const Tie forked_by = std::exchange(tie, Tie{});
  if (forked_by.shared == nullptr) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != forked_by.game) _exit(1);
  // Either end() sees this copy or the copy sees end(): both are sequentially
  // consistent, each writes before it reads.
  forked_by.shared->process.store(getpid());
  if (forked_by.shared->ended.load()) _exit(1);
}

TiedDialog::Shared* map_shared() {
  [[maybe_unused]] static const int registered = pthread_atfork(nullptr, nullptr, tie_forked_copy);
  void* memory = mmap(nullptr, sizeof(TiedDialog::Shared), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  return new (memory) TiedDialog::Shared;
}

}  // namespace

TiedDialog::TiedDialog() : shared_(map_shared()) {}

TiedDialog::~TiedDialog() {
  shared_->~Shared();
  munmap(shared_, sizeof(Shared));
}

void TiedDialog::show(const std::function<void()>& dialog) {
  if (shared_->ended.load()) return;
  struct Untie {
    Shared* shared;
    ~Untie() {
      tie = {};
      shared->process.store(0);
    }
  } untie{shared_};
  tie = {shared_, getpid()};
  dialog();
}

// A copy that has ended but whose number show() has not cleared yet gets the
// signal in vain: its number is not given to another process before the
// system has gone through all the others.
void TiedDialog::end() {
  if (shared_->ended.exchange(true)) return;
  const pid_t process = shared_->process.load();
  if (process != 0) kill(process, SIGKILL);
}

}  // namespace platform
