#include "forms/screen_capture_form.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "capture/screen_source.h"

namespace pxv {
namespace {

// Long enough for hidden windows to leave the screen and the chosen one to be
// drawn.
constexpr int kSettleMs = 1000;

// Lets paints run for that long; no user input reaches any window meanwhile.
void Settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Shows a hidden window again when the capture ends, whichever way it ends.
class TShownAgain {
 public:
  explicit TShownAgain(QWidget* window) : window_(window) {
    if (window_ != nullptr) window_->hide();
  }
  ~TShownAgain() {
    if (window_ != nullptr) window_->show();
  }
  TShownAgain(const TShownAgain&) = delete;
  TShownAgain& operator=(const TShownAgain&) = delete;

 private:
  QWidget* window_;
};

}  // namespace

TForm10::TForm10(TPictureHost& host) : TPxForm(QStringLiteral("画面キャプチャー"), 320, 240, Qt::Tool), host_(host) {
  Label1 = new QLabel(QStringLiteral("ＣａｐｔｕｒｅＴｏｏｌ"));
  ListBox1 = new QListWidget;
  CheckBox1 = new QCheckBox(QStringLiteral("このウィンドウを隠す"));
  CheckBox1->setChecked(true);
  Button1 = new QPushButton(QStringLiteral("開始"));
  Button2 = new QPushButton(QStringLiteral("閉じる"));
  Button1->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CheckBox1);
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(ListBox1);
  layout->addLayout(buttons);

  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm10::FillLists(TScreenSource& source) {
  ListBox1->clear();
  handles_.clear();
  ListBox1->addItem(QStringLiteral("全画面を取得する"));
  handles_.push_back(0);
  for (const TTopLevelWindow& window : source.Windows()) {
    ListBox1->addItem(window.Title);
    handles_.push_back(window.Handle);
  }
  ListBox1->setCurrentRow(0);
}

void TForm10::Run(TScreenSource& source) {
  FillLists(source);
  // A tool window of the main window, not above every application.
  winId();
  windowHandle()->setTransientParent(host_.MainWindow()->windowHandle());
  // The dialog is closed when "開始" is pressed, so it is already off the
  // screen when the capture begins.
  if (ShowModal() != QDialog::Accepted) return;
  const int choice = ListBox1->currentRow();
  if (choice >= 0 && std::size_t(choice) < handles_.size()) Capture(source, handles_[std::size_t(choice)]);
}

void TForm10::Capture(TScreenSource& source, std::uint32_t handle) {
  QWidget* main = host_.MainWindow();
  std::optional<TBitmap> picture;
  {
    const TShownAgain hidden(CheckBox1->isChecked() ? main : nullptr);
    source.Show(handle);
    Settle(kSettleMs);
    picture = source.Grab(handle);
  }
  // Nothing to copy (no screen, a window that has closed, no portal): the
  // working picture stays as it was.
  if (!picture) {
    QMessageBox::warning(main, windowTitle(), QStringLiteral("画面を取得できませんでした。"));
    return;
  }
  host_.ReplacePicture(std::move(*picture), false);
}

}  // namespace pxv
