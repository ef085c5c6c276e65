#pragma once
// TTwainClient: the scanner client. It drives the acquisition through the
// states of the TWAIN model on top of SANE:
//   1 nothing loaded, 2 library loaded (dlopen), 3 manager open (sane_init),
//   4 source open (sane_open), 5 source enabled (its dialog shown),
//   6 transfer ready (sane_start), 7 transferring (sane_read),
// and back down (sane_cancel, sane_close, sane_exit, dlclose). Nothing stays
// loaded between commands: each one takes the client from 1 up and back.
#include <sane/sane.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capture/sane_library.h"
#include "capture/scan_options.h"

namespace pxv {

// A device as sane_get_devices lists it.
struct TScanDevice {
  std::string name, vendor, model;
  // "vendor model (name)", as the device list shows it.
  std::string Caption() const { return vendor + " " + model + " (" + name + ")"; }
};

// Progress of a transfer: the page (from 1), the rows of its current frame
// received and expected (-1 while the height is unknown).
using TScanProgress = std::function<void(int page, std::int64_t rowsDone, std::int64_t rowsExpected)>;

class TTwainClient {
 public:
  // At most this many pages are kept from one acquisition.
  static constexpr std::size_t kMaxPages = 999;

  TTwainClient() = default;
  // Winds down from whatever state was reached.
  ~TTwainClient();
  TTwainClient(const TTwainClient&) = delete;
  TTwainClient& operator=(const TTwainClient&) = delete;

  int State() const { return state_; }

  // 1 → 2. Raises ETwainError "Unable to load Source Manager (TWAIN_32.DLL)"
  // with the loader's reason. Does nothing from state 2 on.
  void LoadSourceManager();
  // 2 → 3: sane_init, which must speak SANE 1. Raises ETwainError
  // "Unable to open Source Manager (TWAIN_32.DLL)".
  void OpenSourceManager();
  // From state 3: the devices there are now.
  std::vector<TScanDevice> Devices();
  // 3 → 4: the named device when it is still there, else the first one.
  // Raises ETwainError "TWAIN_ReportLastError: an error occurred" with the
  // library's reason when there is none or it cannot be opened.
  void OpenSource(const std::string& name);
  const std::string& SourceName() const { return sourceName_; }
  // The open source's options (states 4 to 7).
  TScanOptions& Options() { return *options_; }
  // 4 → 5 and 5 → 4: the source dialog is shown and closed.
  void EnableSource();
  void DisableSource();

  // From state 5: scans pages until the page is done (a flatbed), the feeder
  // is empty, kMaxPages are kept, or the user cancels; then back to state 5.
  // The reading lets pending messages run between chunks under the busy
  // guard. A page that fails (jammed, cover open, I/O error, a frame that
  // cannot be read) cancels the scan: earlier complete pages stay in Pages()
  // and ETwainError carries the device's reason.
  void AcquirePages(const TScanProgress& progress);
  // Asks the running AcquirePages to stop (the dialog's "中断").
  void CancelTransfer();
  bool Transferring() const { return state_ >= 6; }

  // The pages of this acquisition as packed DIBs; the first is its result.
  const std::vector<std::vector<std::uint8_t>>& Pages() const { return pages_; }

  // Back to state 1 from anywhere.
  void WindDown();

 private:
  class TFrameReader;
  void StartOrFail();
  // One page into pages_; false when the user cancelled it.
  bool ScanPage(int pageNumber, const TScanProgress& progress);

  std::unique_ptr<TSaneLibrary> library_;
  SANE_Handle handle_ = nullptr;
  std::unique_ptr<TScanOptions> options_;
  std::string sourceName_;
  std::vector<std::vector<std::uint8_t>> pages_;
  bool cancelRequested_ = false;
  std::function<void()> wakeReader_;
  int state_ = 1;
};

}  // namespace pxv
