#include "platform/interrupt_cleanup.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace pxv {
namespace {

// A fixed table, so that the handler only reads memory that is never freed and
// calls only unlink. A slot is claimed (kWriting), filled, then published
// (kOpen); the handler touches only published slots. More files at once than
// slots are still written, only without this cleanup.
constexpr int kTemporarySlots = 256;
enum : int { kFree, kWriting, kOpen };
struct TTemporarySlot {
  std::atomic<int> State{kFree};
  char Path[PATH_MAX];
};
TTemporarySlot temporaries[kTemporarySlots];
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' states");

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporariesAndDie(int signal) {
  const int savedErrno = errno;
  for (auto& slot : temporaries)
    if (slot.State.load(std::memory_order_acquire) == kOpen) ::unlink(slot.Path);
  errno = savedErrno;
  // Installed with SA_RESETHAND and SA_NODEFER: this ends the process as the
  // signal's default action does, with its status.
  ::raise(signal);
}

}  // namespace

void RemoveTemporaryFilesOnInterrupt() {
  struct sigaction action{};
  action.sa_handler = RemoveTemporariesAndDie;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (const int signal : kInterrupts) {
    struct sigaction previous{};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

TInterruptsHeld::TInterruptsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : kInterrupts) sigaddset(&held, signal);
  pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

TInterruptsHeld::~TInterruptsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void TRegisteredTemporary::Register(const std::string& path) {
  if (slot_ >= 0 || path.size() >= PATH_MAX) return;
  for (int i = 0; i < kTemporarySlots; ++i) {
    int expected = kFree;
    if (!temporaries[i].State.compare_exchange_strong(expected, kWriting)) continue;
    std::memcpy(temporaries[i].Path, path.c_str(), path.size() + 1);
    temporaries[i].State.store(kOpen, std::memory_order_release);
    slot_ = i;
    return;
  }
}

TRegisteredTemporary::~TRegisteredTemporary() {
  if (slot_ >= 0) temporaries[slot_].State.store(kFree, std::memory_order_release);
}

}  // namespace pxv
