#pragma once
// The one busy guard of the program. Loops that let pending messages run
// between their items (the drop, thumbnails, batch conversion, AVI frames, the
// custom filter, scanning) hold a TBusyGuard for as long as they run. While one
// is held, the main window's commands are refused (RunCommand checks Active()),
// so nothing can change the picture or the list the loop works on; only the
// loop's own progress window or dialog takes input, and it connects its
// controls directly rather than through RunCommand.
#include <QString>

namespace pxv {

class TBusyGuard {
 public:
  // Marks the program busy with a loop of that name (for messages and tests).
  // Taking a second guard while one is held is a programming error.
  explicit TBusyGuard(const QString& what);
  ~TBusyGuard();
  TBusyGuard(const TBusyGuard&) = delete;
  TBusyGuard& operator=(const TBusyGuard&) = delete;

  static bool Active();
  // The name of the loop that holds the guard, empty when none does.
  static QString Holder();
};

// Lets every pending message run (user input included: the loop's own window
// must stay usable; everything else is refused by the guard).
void LetMessagesRun();
// Lets only paints and other non-input events run, where a loop must not take
// any user input at all.
void LetPaintsRun();

}  // namespace pxv
