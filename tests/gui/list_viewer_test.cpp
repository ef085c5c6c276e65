// The list viewer through the real windows: which files get cells, in which
// order, what a cell shows, opening a cell, the cache per folder, and closing
// the viewer or the program while the cells are being built.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "forms/list_viewer_form.h"
#include "platform/busy_guard.h"
#include "platform/parallel.h"
#include "running_program.h"

namespace pxv {

using test::TRunningProgram;

namespace {

QListWidget* Cells() { return Forms().ListViewer->findChild<QListWidget*>(QStringLiteral("ListBox1")); }

QImage CellImage(int row) {
  return Cells()->item(row)->icon().pixmap(QSize(128, 128)).toImage().convertToFormat(QImage::Format_ARGB32);
}

void WritePicture(const QString& path, int width, int height, Qt::GlobalColor colour, const char* format) {
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(colour);
  QVERIFY(image.save(path, format));
}

// Runs "リストビュー" from its tool button; while the modal viewer is shown, act
// works on it, and it is closed if act leaves it open.
bool RunListView(TForm1& main, const std::function<void(TForm5&)>& act) {
  return test::RunDialog<TForm5>(
      [&] { main.findChild<QToolButton*>(QStringLiteral("ListViewButton"))->click(); }, act);
}

}  // namespace

class ListViewerTest : public QObject {
  Q_OBJECT

 private slots:
  void CellsOfTheFolderInNameOrder() {
    TRunningProgram program;
    QTemporaryDir folder;
    WritePicture(folder.filePath("c.bmp"), 1000, 250, Qt::black, "BMP");
    WritePicture(folder.filePath("a.jpeg"), 8, 8, Qt::red, "JPEG");
    WritePicture(folder.filePath("b.JPG"), 8, 8, Qt::red, "JPEG");
    WritePicture(folder.filePath("D.png"), 100, 200, Qt::green, "PNG");
    WritePicture(folder.filePath(".hidden.png"), 8, 8, Qt::red, "PNG");
    QFile damaged(folder.filePath("e.png"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("damaged");
    damaged.close();
    Forms().FileExplorer->SetFolder(folder.path().toStdString());
    TForm1& main = program.Main();
    const bool shown = RunListView(main, [&](TForm5& viewer) {
      QCOMPARE(viewer.windowTitle(), QStringLiteral("リストビューワー [") + folder.path() + "]");
      QCOMPARE(viewer.Names(), (std::vector<std::string>{"b.JPG", "c.bmp", "D.png", "e.png"}));
      QCOMPARE(viewer.CellCount(), 4);
      QCOMPARE(viewer.findChild<QProgressBar*>()->value(), 0);
      // 1000 × 250 lies at 128 × 32, top 48: black stays black, the rest of
      // the cell is clear.
      const QImage wide = CellImage(1);
      QCOMPARE(wide.pixel(64, 60), qRgba(0, 0, 0, 255));
      QCOMPARE(qAlpha(wide.pixel(64, 100)), 0);
      QCOMPARE(qAlpha(wide.pixel(64, 47)), 0);
      QCOMPARE(qAlpha(wide.pixel(64, 48)), 255);
      // 100 × 200 lies at 64 × 128, left 32.
      const QImage tall = CellImage(2);
      QCOMPARE(tall.pixel(32, 100), qRgba(0, 255, 0, 255));
      QCOMPARE(qAlpha(tall.pixel(31, 100)), 0);
      QCOMPARE(qAlpha(tall.pixel(96, 100)), 0);
      QCOMPARE(qAlpha(tall.pixel(95, 100)), 255);
      // The damaged file has a cell with its name only, and its message.
      QCOMPARE(Cells()->item(3)->toolTip(), QStringLiteral("Not PNG Image"));
      QCOMPARE(qAlpha(CellImage(3).pixel(64, 100)), 0);
      QVERIFY(qAlpha(CellImage(3).pixel(2, 2)) == 255);  // the name's box
      // "選択" opens the chosen cell's picture and closes the viewer.
      Cells()->setCurrentRow(1);
      viewer.findChild<QAction*>(QStringLiteral("SelectButton"))->trigger();
      QVERIFY(!viewer.isVisible());
    });
    QVERIFY(shown);
    QCOMPARE(main.Document().Picture().Width(), 1000);
    QCOMPARE(main.ThumbnailFolder, folder.path().toStdString());
    // Opened again for the same folder: the cells are not built again.
    WritePicture(folder.filePath("f.bmp"), 8, 8, Qt::red, "BMP");
    QVERIFY(RunListView(main, [](TForm5& viewer) { QCOMPARE(viewer.CellCount(), 4); }));
  }

  void EmptyFolderOpensAnEmptyViewer() {
    TRunningProgram program;
    QTemporaryDir folder;
    Forms().FileExplorer->SetFolder(folder.path().toStdString());
    QVERIFY(RunListView(program.Main(), [](TForm5& viewer) { QCOMPARE(viewer.CellCount(), 0); }));
  }

  // Closing the viewer while its cells are built cancels the build; the next
  // "リストビュー" builds them again.
  void ClosingTheViewerCancelsTheBuild() {
    TRunningProgram program;
    QTemporaryDir folder;
    for (int i = 0; i < 40; ++i)
      // PNG: a JPEG cell decodes at 1/8 of its size, too fast to stop the build half-way.
      WritePicture(folder.filePath(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0'))), 1200, 1200, Qt::blue,
                   "PNG");
    Forms().FileExplorer->SetFolder(folder.path().toStdString());
    SetPoolThreads(1);
    TForm1& main = program.Main();
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (Forms().ListViewer->CellCount() >= 1) Forms().ListViewer->findChild<QAction*>(QStringLiteral("CloseButton"))->trigger();
    });
    closer.start();
    main.findChild<QToolButton*>(QStringLiteral("ListViewButton"))->click();
    closer.stop();
    SetPoolThreads(QThread::idealThreadCount());
    QVERIFY(!TBusyGuard::Active());
    QVERIFY(!Forms().ListViewer->isVisible());
    QVERIFY(Forms().ListViewer->CellCount() < 40);
    QVERIFY(main.ThumbnailFolder.empty());
  }

  void QuittingCancelsTheBuild() {
    TRunningProgram program;
    QTemporaryDir folder;
    for (int i = 0; i < 40; ++i)
      WritePicture(folder.filePath(QStringLiteral("p%1.png").arg(i)), 1200, 1200, Qt::blue, "PNG");
    Forms().FileExplorer->SetFolder(folder.path().toStdString());
    SetPoolThreads(1);
    TForm1& main = program.Main();
    test::TMessageBoxAnswer yes(QMessageBox::Yes);
    QTimer::singleShot(20, &main, [&] { main.close(); });
    main.findChild<QToolButton*>(QStringLiteral("ListViewButton"))->click();
    SetPoolThreads(QThread::idealThreadCount());
    QVERIFY(yes.Seen());
    QVERIFY(main.QuitRequested());
    QVERIFY(!TBusyGuard::Active());
    // The workers may have finished every cell while the question was open (a
    // loaded machine); either way the quitting program does not open the
    // viewer modally (this test would hang) nor take the folder as built.
    QVERIFY(main.ThumbnailFolder.empty());
  }
};

}  // namespace pxv

PIXVANE_GUI_TEST_MAIN(pxv::ListViewerTest)
#include "list_viewer_test.moc"
