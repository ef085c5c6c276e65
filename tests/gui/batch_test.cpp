// "現在ディレクトリ全変換" through the real main window: the explorer's list in
// order, own sources replaced, other inputs never written over, files without
// a picture skipped, the first error stopping the run, "中断", commands refused
// while it runs, and the colour-reduction dialog per file.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "forms/batch_progress_form.h"
#include "forms/bmp_reduction_form.h"
#include "forms/file_explorer_form.h"
#include "forms/file_list.h"
#include "forms/form_registry.h"
#include "forms/output_settings_form.h"
#include "platform/busy_guard.h"
#include "support/pictures.h"
#include "running_program.h"

using pxv::Forms;
using pxv::TBitmap;
using pxv::TPixelFormat;
using pxv::test::Gradient;
using pxv::test::TRunningProgram;

namespace {

class TBatch {
 public:
  TBatch() : main_(program_.Main()) { QDir().mkpath(Folder()); }

  QString Folder() const { return program_.Folder() + QStringLiteral("/pics"); }
  QString Path(const QString& name) const { return Folder() + QLatin1Char('/') + name; }
  pxv::TForm1& Main() { return main_; }

  // Writes a picture of that width as format (0 BMP … 2 PNG) and renames it.
  void Make(const QString& name, int width, int format) {
    const std::string written = main_.SaveByFormat(Path(QStringLiteral("made")).toStdString(), Gradient(width, 6), format);
    QFile::rename(QString::fromStdString(written), Path(name));
  }
  void Write(const QString& name, const QByteArray& bytes) {
    QFile file(Path(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
  }
  void Settings(int format, bool bmpChk = false) {
    pxv::TSettingsValues values;
    values.boType = format;
    values.bmpChk = bmpChk;
    Forms().OutputSettings->SetValues(values);
  }
  void Run() {
    Forms().FileExplorer->SetFolder(Folder().toStdString());
    pxv::test::ClickMenuPath(main_.menuBar(), {"コンバート(&C)", "現在ディレクトリ全変換"});
  }
  int WidthOf(const QString& name) {
    TBitmap picture;
    return main_.LoadByExtension(Path(name).toStdString(), picture) ? picture.Width() : -1;
  }
  QStringList Files() const { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }

 private:
  TRunningProgram program_;
  pxv::TForm1& main_;
};

// Runs act once, as soon as a run holds the busy guard (between its files).
class TDuringRun {
 public:
  explicit TDuringRun(std::function<void()> act) : act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (!pxv::TBusyGuard::Active() || done_) return;
      done_ = true;
      act_();
    });
    timer_.start(0);
  }
  bool Done() const { return done_; }

 private:
  std::function<void()> act_;
  QTimer timer_;
  bool done_ = false;
};

// Answers every modal window but the run's own progress window, for as long
// as it lives.
class TAnswerEach {
 public:
  explicit TAnswerEach(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible() || qobject_cast<pxv::TBatchProgress*>(modal)) return;
      answer_(modal);
    });
    timer_.start(20);
  }

 private:
  std::function<void(QWidget*)> answer_;
  QTimer timer_;
};

}  // namespace

class BatchTest : public QObject {
  Q_OBJECT
 private slots:
  void emptyListDoesNothing();
  void ownSourceIsReplacedAndOtherInputsAreNotWrittenOver();
  void filesWithoutAPictureAreSkippedAndTheListOrderHolds();
  void oneTargetIsWrittenOnceByTheFirstFile();
  void summaryFitsItsPanel();
  void theExplorerShowsTheWrittenFiles();
  void aDamagedFileStopsTheRunWithItsError();
  void cancelAndCommandsDuringTheRun();
  void colourReductionDialogPerFileAndItsCancelSkipsOnlyThatFile();
};

void BatchTest::emptyListDoesNothing() {
  TBatch batch;
  const QString before = batch.Main().StatusText(3);
  batch.Run();
  QCOMPARE(batch.Main().StatusText(3), before);
  QVERIFY(batch.Files().isEmpty());
}

void BatchTest::ownSourceIsReplacedAndOtherInputsAreNotWrittenOver() {
  TBatch batch;
  batch.Settings(0);
  batch.Make(QStringLiteral("CAT.BMP"), 11, 0);
  batch.Make(QStringLiteral("cat.bmp"), 12, 0);
  batch.Make(QStringLiteral("a.BMP"), 13, 0);
  batch.Make(QStringLiteral("a.png"), 14, 2);
  const QByteArray aBefore = [&] {
    QFile f(batch.Path("a.BMP"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  batch.Run();
  // cat.bmp becomes cat.BMP beside it; CAT.BMP is its own target.
  QCOMPARE(batch.Files(), (QStringList{"CAT.BMP", "a.BMP", "a.png", "cat.BMP", "cat.bmp"}));
  QCOMPARE(batch.WidthOf("CAT.BMP"), 11);
  QCOMPARE(batch.WidthOf("cat.BMP"), 12);
  QCOMPARE(batch.WidthOf("a.BMP"), 13);  // a.png's picture did not replace it
  QFile a(batch.Path("a.BMP"));
  a.open(QIODevice::ReadOnly);
  QCOMPARE(a.readAll().size(), aBefore.size());
  QCOMPARE(batch.Main().StatusText(2), pxv::TForm1::BatchSummary(3, 0, 1));
  QCOMPARE(batch.Main().StatusText(3), QStringLiteral("File-cat.bmp"));
}

void BatchTest::filesWithoutAPictureAreSkippedAndTheListOrderHolds() {
  TBatch batch;
  batch.Settings(2);
  batch.Make(QStringLiteral("b.bmp"), 21, 0);
  batch.Make(QStringLiteral("c.bmp"), 23, 0);
  batch.Make(QStringLiteral("d.bmp"), 22, 0);
  // c.bmp vanishes after the run has taken its list.
  TDuringRun vanish([&] { QFile::remove(batch.Path("c.bmp")); });
  batch.Run();
  QVERIFY(vanish.Done());
  QCOMPARE(batch.WidthOf("b.PNG"), 21);
  QCOMPARE(batch.WidthOf("d.PNG"), 22);
  QVERIFY(!QFile::exists(batch.Path("c.PNG")));
  QCOMPARE(batch.Main().StatusText(2), pxv::TForm1::BatchSummary(2, 1, 0));
  QCOMPARE(batch.Main().Document().Picture().Width(), 22);  // the last picture loaded
}

// p.bmp and p.jpg both become p.PNG: the first of the list writes it, the
// other is counted among those that overlap another file of the run.
void BatchTest::oneTargetIsWrittenOnceByTheFirstFile() {
  TBatch batch;
  batch.Settings(2);
  batch.Make(QStringLiteral("p.bmp"), 31, 0);
  batch.Make(QStringLiteral("p.jpg"), 32, 1);
  batch.Run();
  QCOMPARE(batch.Files(), (QStringList{"p.PNG", "p.bmp", "p.jpg"}));
  QCOMPARE(batch.WidthOf("p.PNG"), 31);
  QCOMPARE(batch.Main().StatusText(2), pxv::TForm1::BatchSummary(1, 0, 1));
  // The tooltip names the file not converted, in the drop's words.
  QCOMPARE(batch.Main().StatusToolTip(2),
           QStringLiteral("全変換: 1 件変換、0 件スキップ、1 件は他の変換元と重なるため未変換\n") + batch.Path("p.jpg") +
               ": 変換先 " + batch.Path("p.PNG") + " は他の変換元と重なるため未変換");
}

// The summary is read whole in its panel at the window's first width, whatever
// the counts.
void BatchTest::summaryFitsItsPanel() {
  TBatch batch;
  auto* panel = batch.Main().findChild<QLabel*>(QStringLiteral("Panel2"));
  QVERIFY(panel != nullptr);
  const QString longest = pxv::TForm1::BatchSummary(99999, 99999, 99999);
  QVERIFY2(panel->fontMetrics().horizontalAdvance(longest) <= panel->contentsRect().width(),
           qPrintable(QString::number(panel->fontMetrics().horizontalAdvance(longest))));
  QVERIFY(panel->mapTo(&batch.Main(), panel->rect().topRight()).x() < batch.Main().width());
}

// A run writes into the explorer's folder: the explorer lists the new files at
// once, with the same file selected and the list where it was.
void BatchTest::theExplorerShowsTheWrittenFiles() {
  TBatch batch;
  batch.Settings(2);
  for (int i = 0; i < 30; ++i) batch.Make(QStringLiteral("f%1.bmp").arg(i, 2, 10, QLatin1Char('0')), 2, 0);
  pxv::TForm15& explorer = *Forms().FileExplorer;
  explorer.SetFolder(batch.Folder().toStdString());
  explorer.show();
  auto* list = explorer.findChild<QListWidget*>(QStringLiteral("FileListBox1"));
  explorer.SetSelectedIndex(20);
  list->scrollToItem(list->item(25));
  const int scrolled = list->verticalScrollBar()->value();
  QVERIFY(scrolled > 0);
  pxv::test::ClickMenuPath(batch.Main().menuBar(), {"コンバート(&C)", "現在ディレクトリ全変換"});
  QCOMPARE(explorer.Count(), 60);
  QCOMPARE(explorer.SelectedPath(), batch.Path("f20.bmp").toStdString());
  QCOMPARE(list->verticalScrollBar()->value(), scrolled);
  QCOMPARE(list->item(1)->text(), QStringLiteral("f00.PNG"));
}

void BatchTest::aDamagedFileStopsTheRunWithItsError() {
  TBatch batch;
  batch.Settings(2);
  batch.Make(QStringLiteral("a.bmp"), 5, 0);
  batch.Write(QStringLiteral("b.jpg"), QByteArray("\xFF\xD8\xFF\xE0 broken", 12));
  batch.Make(QStringLiteral("c.bmp"), 7, 0);
  QString error;
  TAnswerEach answer([&](QWidget* window) {
    if (auto* box = qobject_cast<QMessageBox*>(window)) error = box->text();
    window->close();
  });
  batch.Run();
  QVERIFY(!error.isEmpty());
  QVERIFY(QFile::exists(batch.Path("a.PNG")));
  QVERIFY(!QFile::exists(batch.Path("b.PNG")));
  QVERIFY(!QFile::exists(batch.Path("c.PNG")));
}

void BatchTest::cancelAndCommandsDuringTheRun() {
  TBatch batch;
  batch.Settings(2);
  for (int i = 0; i < 4; ++i) batch.Make(QStringLiteral("p%1.bmp").arg(i), 10 + i, 0);
  // While the first file is done: a folder change and a second run are refused.
  bool refused = false;
  TDuringRun commands([&] {
    batch.Main().MenuItem("ConvertAll1")->trigger();  // a second run
    pxv::RunCommand([] { Forms().FileExplorer->SetFolder("/"); });
    refused = pxv::ExplorerList().Folder() == batch.Folder().toStdString();
  });
  batch.Run();
  QVERIFY(refused);
  QCOMPARE(batch.Main().StatusText(2), pxv::TForm1::BatchSummary(4, 0, 0));
  for (int i = 0; i < 4; ++i) QFile::remove(batch.Path(QStringLiteral("p%1.PNG").arg(i)));

  TDuringRun cancel([] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* progress = qobject_cast<pxv::TBatchProgress*>(widget); progress && progress->isVisible())
        progress->CancelButton->click();
  });
  batch.Run();
  QCOMPARE(batch.Main().StatusText(2), pxv::TForm1::BatchSummary(1, 0, 0));
  QVERIFY(QFile::exists(batch.Path("p0.PNG")));
  QVERIFY(!QFile::exists(batch.Path("p1.PNG")));
}

void BatchTest::colourReductionDialogPerFileAndItsCancelSkipsOnlyThatFile() {
  TBatch batch;
  batch.Settings(0, true);
  batch.Make(QStringLiteral("x.png"), 31, 2);
  batch.Make(QStringLiteral("y.png"), 32, 2);
  int opened = 0;
  TAnswerEach answer([&](QWidget* window) {
    auto* dialog = qobject_cast<pxv::TForm2*>(window);
    if (dialog == nullptr) {
      window->close();
      return;
    }
    ++opened;
    (opened == 1 ? dialog->Button2 : dialog->Button1)->click();
  });
  batch.Run();
  QCOMPARE(opened, 2);
  QVERIFY(!QFile::exists(batch.Path("x.BMP")));
  QCOMPARE(batch.WidthOf("y.BMP"), 32);
  QCOMPARE(batch.Main().StatusText(2), pxv::TForm1::BatchSummary(1, 1, 0));
}

QTEST_MAIN(BatchTest)
#include "batch_test.moc"
