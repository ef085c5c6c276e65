// The transfers of TTwainClient (states 5 to 7): pages read in chunks on the
// main thread, with pending messages run between chunks so that the windows
// stay painted and the dialog's "中断" can be pressed.
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <poll.h>

#include <algorithm>
#include <chrono>

#include "capture/scan_page.h"
#include "capture/twain_client.h"
#include "capture/twain_error.h"
#include "platform/busy_guard.h"

namespace pxv {
namespace {

// Reading stops this long to let messages run, so the event loop never
// stalls noticeably however fast the device delivers.
constexpr std::chrono::milliseconds kReadSlice{25};
// Waiting on the device's descriptor wakes up this often all the same.
constexpr int kWaitMilliseconds = 50;
constexpr std::size_t kReadBufferBytes = 256 * 1024;

}  // namespace

// One frame's bytes from sane_read into the page, in blocking mode. When the
// device offers a descriptor to wait on, sane_read is called only while the
// descriptor has data, and the reader waits for it with the event loop
// running; otherwise it reads for a slice of time, then lets messages run.
// (Non-blocking mode is not asked for: the test backend, for one, reports the
// end of the frame early after a read that found nothing.)
class TTwainClient::TFrameReader {
 public:
  TFrameReader(TTwainClient& client, TScanPage& page) : client_(client), page_(page), buffer_(kReadBufferBytes) {
    SANE_Int fd = -1;
    if (client.library_->Api().get_select_fd(client.handle_, &fd) == SANE_STATUS_GOOD && fd >= 0) {
      fd_ = fd;
      notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    }
  }

  // The status that ended the frame: SANE_STATUS_EOF when it is complete.
  SANE_Status Read(const std::function<void()>& progress) {
    const TSaneEntryPoints& api = client_.library_->Api();
    for (;;) {
      if (client_.cancelRequested_) return SANE_STATUS_CANCELLED;
      const auto sliceEnd = std::chrono::steady_clock::now() + kReadSlice;
      while (HasData() && std::chrono::steady_clock::now() < sliceEnd) {
        SANE_Int length = 0;
        const SANE_Status status = api.read(client_.handle_, buffer_.data(), SANE_Int(buffer_.size()), &length);
        if (status != SANE_STATUS_GOOD) return status;
        page_.Append(std::span(buffer_.data(), std::size_t(std::clamp<SANE_Int>(length, 0, SANE_Int(buffer_.size())))));
        idleWaits_ = 0;
      }
      progress();
      if (notifier_ != nullptr && !HasData())
        WaitForData();
      else
        LetMessagesRun();
    }
  }

 private:
  // Without a descriptor there is no telling: the read may block.
  bool HasData() const {
    if (fd_ < 0 || idleWaits_ >= kMaxIdleWaits) return true;
    pollfd entry{fd_, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0;
  }

  void WaitForData() {
    QEventLoop loop;
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    QTimer::singleShot(kWaitMilliseconds, &loop, &QEventLoop::quit);
    client_.wakeReader_ = [&loop] { loop.quit(); };
    loop.exec();
    client_.wakeReader_ = nullptr;
    QObject::disconnect(notifier_.get(), nullptr, &loop, nullptr);
    ++idleWaits_;
  }

  TTwainClient& client_;
  TScanPage& page_;
  std::vector<std::uint8_t> buffer_;
  int fd_ = -1;
  // A descriptor that stays quiet this many waits is read all the same, so a
  // backend that never marks it ready cannot stall the scan for ever.
  static constexpr int kMaxIdleWaits = 20;
  int idleWaits_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
};

void TTwainClient::StartOrFail() {
  const SANE_Status status = library_->Api().start(handle_);
  if (status != SANE_STATUS_GOOD) throw ETwainError(kSourceFailed, library_->Api().strstatus(status));
  state_ = 6;
}

bool TTwainClient::ScanPage(int pageNumber, const TScanProgress& progress) {
  const TSaneEntryPoints& api = library_->Api();
  TScanPage page;
  for (;;) {
    SANE_Parameters parameters;
    const SANE_Status got = api.get_parameters(handle_, &parameters);
    if (got != SANE_STATUS_GOOD) throw ETwainError(kSourceFailed, api.strstatus(got));
    page.BeginFrame(parameters);
    state_ = 7;
    TFrameReader reader(*this, page);
    const SANE_Status ended = reader.Read([&] { progress(pageNumber, page.RowsDone(), page.RowsExpected()); });
    if (ended == SANE_STATUS_CANCELLED) return false;
    if (ended != SANE_STATUS_EOF) throw ETwainError(kSourceFailed, api.strstatus(ended));
    if (page.EndFrame()) break;
    StartOrFail();
  }
  state_ = 6;
  pages_.push_back(page.PackedDIB());
  return true;
}

void TTwainClient::AcquirePages(const TScanProgress& progress) {
  PXV_ASSERT(state_ == 5, "TTwainClient.AcquirePages: source not enabled");
  TBusyGuard guard(QStringLiteral("スキャン"));
  cancelRequested_ = false;
  const bool feeder = options_->IsDocumentFeeder();
  try {
    StartOrFail();
    for (int pageNumber = 1; ScanPage(pageNumber, progress); ++pageNumber) {
      // A flatbed holds one page; a feeder more while sane_start finds one.
      if (!feeder || pages_.size() >= kMaxPages || cancelRequested_) break;
      const SANE_Status next = library_->Api().start(handle_);
      if (next == SANE_STATUS_NO_DOCS) break;
      if (next != SANE_STATUS_GOOD) throw ETwainError(kSourceFailed, library_->Api().strstatus(next));
    }
  } catch (...) {
    // Whatever failed, the device is stopped and the pages done so far stay.
    library_->Api().cancel(handle_);
    state_ = 5;
    throw;
  }
  library_->Api().cancel(handle_);
  state_ = 5;
}

void TTwainClient::CancelTransfer() {
  cancelRequested_ = true;
  if (wakeReader_) wakeReader_();
}

}  // namespace pxv
