// "作成する": the movie made from the dialog's list through TAviWriter, with
// the compressor choice, the save options and the progress window of the
// second pass. The busy guard holds the main window's commands while the
// frames let messages run; the dialog's own controls are disabled.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cmath>

#include "forms/avi_compressor_form.h"
#include "forms/avi_form.h"
#include "forms/avi_progress_form.h"
#include "forms/error_handler.h"
#include "input/loader.h"
#include "platform/busy_guard.h"

namespace pxv {
namespace {

// i × 100 / (n - 1), halves to even; 100 for a single picture.
int GaugePercent(std::size_t index, std::size_t count) {
  if (count <= 1) return 100;
  return int(std::nearbyint(double(index) * 100.0 / double(count - 1)));
}

}  // namespace

void TForm6::ConnectWriterDialogs() {
  TAviWriterDialogs& dialogs = writer_.Dialogs;
  dialogs.ChooseCompressor = [this](TCompressorChoice& choice) {
    TAviCompressorForm chooser(QStringLiteral("ＡＶＩ圧縮方式選択"), this);
    return chooser.Ask(choice);
  };
  dialogs.SaveOptions = [this](TCompressorChoice& choice) {
    TAviCompressorForm options(QStringLiteral("圧縮オプション"), this);
    TCompressorChoice asked = choice;
    if (options.Ask(asked)) choice = asked;
  };
  dialogs.ProgressShow = [this] {
    progress_->ProgressBar1->setValue(0);
    progress_->show();
  };
  dialogs.ProgressSet = [this](int percent) { progress_->SetPercent(percent); };
  dialogs.ProgressClose = [this] { progress_->hide(); };
  dialogs.Message = [this](const std::string& text, bool warning) {
    const QString caption = QApplication::applicationDisplayName();
    if (warning) QMessageBox::warning(this, caption, QString::fromStdString(text));
    else QMessageBox::information(this, caption, QString::fromStdString(text));
  };
  // "中断" asks the writer directly: the busy guard refuses RunCommand meanwhile.
  connect(progress_->Abort1, &QPushButton::clicked, this, [this] { writer_.RequestAbort(); });
}

void TForm6::SetControlsEnabled(bool enabled) {
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (control != progress_ && control != Gauge1) control->setEnabled(enabled);
}

void TForm6::MakeMovie() {
  // An empty list makes nothing, and one movie at a time.
  if (pictures_.empty() || TBusyGuard::Active()) return;
  TBusyGuard guard(QStringLiteral("ＡＶＩの作成"));
  StopPreview();
  SetControlsEnabled(false);
  writer_.FileName = MovieFileName();
  writer_.Width = WidthEdit->value();
  writer_.Height = HeightEdit->value();
  writer_.Compress = CheckBox1->isChecked();
  writer_.PreCompress = CheckBox2->isChecked();
  writer_.SetFrameRate(SpinEdit1->value());
  writer_.SetBitDepth(Bits24->isChecked() ? 24 : 16);
  writer_.SoundFile = CheckBox3->isChecked() ? soundPath_ : std::string();
  const auto stopped = [this] {
    QMessageBox::information(this, QApplication::applicationDisplayName(), QStringLiteral("ＡＶＩ生成をを中断します"));
  };
  try {
    if (!writer_.StartAvi()) {
      stopped();
    } else if (const TFramesMade made = MakeFrames(writer_); made != TFramesMade::Complete) {
      // Nothing replaces the old movie: the program is closing, or not one
      // picture of the list could be read.
      writer_.AbandonAvi();
      if (made == TFramesMade::NoPicture) stopped();
    } else {
      writer_.FinishAvi();
    }
  } catch (const std::exception& error) {
    // A picture or a write that fails ends the run; the old movie stays.
    writer_.AbandonAvi();
    SetControlsEnabled(true);
    ShowException(error);
    return;
  }
  SetControlsEnabled(true);
}

TForm6::TFramesMade TForm6::MakeFrames(TAviWriter& writer) {
  const TLoadContext& context = host_.Loading;
  // One scratch picture for the list: a file that does not load repeats the
  // previous frame.
  TBitmap picture;
  bool anyPicture = false;
  const std::vector<std::string> list = pictures_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Gauge1->setValue(GaugePercent(i, list.size()));
    anyPicture = LoadByExtension(list[i], picture, context) || anyPicture;
    writer.AddFrame(picture);
    LetMessagesRun();
    if (host_.QuitRequested()) return TFramesMade::Interrupted;
  }
  return anyPicture ? TFramesMade::Complete : TFramesMade::NoPicture;
}

}  // namespace pxv
