#pragma once
// Interrupts never leave a half-written file behind: the temporary files that
// WriteFileAtomically has open are registered here, and SIGINT, SIGTERM and
// SIGHUP remove them before the process ends.
#include <string>

#include <signal.h>

namespace pxv {

// Installs the handler: it removes every registered temporary file (in any
// thread) and then ends the process with the signal's usual status. A signal
// the process was started with ignored (nohup) stays ignored. Called once at
// the start of the program and of the converter.
void RemoveTemporaryFilesOnInterrupt();

// Holds the interrupts back in this thread while alive, so that none comes
// between creating a temporary file and registering it.
class TInterruptsHeld {
 public:
  TInterruptsHeld();
  ~TInterruptsHeld();
  TInterruptsHeld(const TInterruptsHeld&) = delete;
  TInterruptsHeld& operator=(const TInterruptsHeld&) = delete;

 private:
  sigset_t previous_;
};

// A temporary file registered from its creation (Register, with the
// interrupts held) until it is renamed or removed. A signal between the rename
// and the end of this object unlinks a name that no longer exists.
class TRegisteredTemporary {
 public:
  TRegisteredTemporary() = default;
  ~TRegisteredTemporary();
  void Register(const std::string& path);
  TRegisteredTemporary(const TRegisteredTemporary&) = delete;
  TRegisteredTemporary& operator=(const TRegisteredTemporary&) = delete;

 private:
  int slot_ = -1;
};

}  // namespace pxv
