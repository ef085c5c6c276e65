// The custom filter dialog, the cut and the scaling driven through the real
// menus, grid, slider, check box and message boxes.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTest>
#include <optional>

#include "forms/custom_filter_form.h"
#include "forms/power_changer_form.h"
#include "platform/parallel.h"
#include "platform/picture_budget.h"
#include "support/pictures.h"
#include "running_program.h"

using pxv::TBitmap;
using pxv::TForm13;
using pxv::TPixelFormat;
using pxv::test::ClickMenuPath;
using pxv::test::Grey;
using pxv::test::RunDialog;
using pxv::test::TMessageBoxAnswer;
using pxv::test::TRunningProgram;

namespace {

// Selects the cell with a click, opens its editor with F2 and types over its
// text, as a user does.
void TypeIntoCell(QTableWidget* grid, int row, int column, const QString& text) {
  const QPoint centre = grid->visualItemRect(grid->item(row, column)).center();
  grid->window()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(grid->window()));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
  QTest::keyClick(grid, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(editor != nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Tab);  // keeps the text and moves on
  QCOMPARE(grid->item(row, column)->text(), text);
}

void OpenCustomFilter(pxv::TForm1& main) { ClickMenuPath(main.menuBar(), {"フィルタ(&E)", "特殊", "エンボス・カスタムフィルタ"}); }

}  // namespace

class NeighbourhoodWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void customFilterEditedAndApplied();
  void customFilterRefusesACellAndLeavesThePicture();
  void customFilterLetsPaintsRunAtMostEvery30Milliseconds();
  void cutNeedsASelectionWithPictureInIt();
  void cutToASelectionDraggedBackwards();
  void scalingItemsScaleWithoutUndo();
  void scalingOverTheBudgetKeepsThePicture();
  void watercolourStrengthFromThePowerChanger();
};

void NeighbourhoodWindowsTest::customFilterEditedAndApplied() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Grey(6, 5, 50);
  bool opened = RunDialog<TForm13>([&] { OpenCustomFilter(main); }, [](TForm13& dialog) {
    QCOMPARE(dialog.StringGrid1->item(1, 1)->text(), QStringLiteral("4"));
    QCOMPARE(dialog.StringGrid1->item(0, 1)->text(), QStringLiteral("-1"));
    QCOMPARE(dialog.Label3->text(), QStringLiteral("50"));
    // Centre weight 5: S = P, q = 1. Strength 100, added to the centre.
    TypeIntoCell(dialog.StringGrid1, 1, 1, QStringLiteral("5"));
    dialog.TrackBar1->setFocus();
    QTest::keyClick(dialog.TrackBar1, Qt::Key_End);
    QCOMPARE(dialog.Label3->text(), QStringLiteral("100"));
    QTest::mouseClick(dialog.CheckBox1, Qt::LeftButton, {}, QPoint(5, dialog.CheckBox1->height() / 2));
    QVERIFY(!dialog.CheckBox1->isChecked());
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
  });
  QVERIFY(opened);
  const TBitmap& picture = main.Document().Picture();
  QCOMPARE(picture.GetPixel(0, 0), pxv::RGB(255, 255, 255));
  QCOMPARE(picture.GetPixel(2, 2), pxv::RGB(150, 150, 150));
  QCOMPARE(main.StatusText(2), QStringLiteral("フィルタ処理は終了しました。"));
  // The next showing starts from the emboss kernel again.
  opened = RunDialog<TForm13>([&] { OpenCustomFilter(main); }, [](TForm13& dialog) {
    QCOMPARE(dialog.StringGrid1->item(1, 1)->text(), QStringLiteral("4"));
    QCOMPARE(dialog.TrackBar1->value(), 100);
  });
  QVERIFY(opened);
}

// A cell that is no number, or none a double holds: the error box, the
// picture as it was, and the failure's text in panel 2.
void NeighbourhoodWindowsTest::customFilterRefusesACellAndLeavesThePicture() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Grey(6, 5, 50);
  for (const QString cell : {QStringLiteral("1e999"), QStringLiteral("abc")}) {
    // The error box comes once the dialog has closed, from the general handler.
    std::optional<TMessageBoxAnswer> box;
    const bool opened = RunDialog<TForm13>([&] { OpenCustomFilter(main); }, [&](TForm13& dialog) {
      TypeIntoCell(dialog.StringGrid1, 2, 0, cell);
      box.emplace(QMessageBox::Ok);
      QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    QVERIFY(opened);
    QVERIFY(box && box->Wait());
    const QString message = "'" + cell + "' is not a valid floating point value";
    QCOMPARE(box->Text(), message);
    QCOMPARE(main.Document().Picture().GetPixel(2, 2), pxv::RGB(50, 50, 50));
    QCOMPARE(main.Document().Picture().GetPixel(0, 0), pxv::RGB(50, 50, 50));
    QCOMPARE(main.StatusText(2), message);
  }
}

// A timer that fires whenever it may stands for the paints: during the run it
// fires at least once, and at most once per 30 ms.
void NeighbourhoodWindowsTest::customFilterLetsPaintsRunAtMostEvery30Milliseconds() {
  pxv::SetPoolThreads(1);
  // Big enough to last several 30 ms periods in lanes on a fast machine.
  TBitmap picture = Grey(6000, 12000, 77);
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(0);
  QElapsedTimer clock;
  clock.start();
  pxv::CustomFilter(picture, {});
  const qint64 elapsed = clock.elapsed();
  timer.stop();
  pxv::SetPoolThreads(0);
  QVERIFY2(elapsed >= 60, "the run was too short to let anything run");
  QVERIFY(ticks >= 1);
  QVERIFY2(ticks <= elapsed / 30 + 1, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(elapsed)));
  QCOMPARE(picture.GetPixel(5, 5), pxv::RGB(128, 128, 128));
}

void NeighbourhoodWindowsTest::cutNeedsASelectionWithPictureInIt() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Grey(40, 30, 9);
  const std::vector<std::pair<int, pxv::TSelection>> cases = {
      {1, {5, 5, 20, 20, false, false}},     // not completed
      {2, {5, 5, 20, 20, false, true}},      // another tool
      {1, {7, 7, 7, 7, false, true}},        // a click
      {1, {50, 40, 90, 80, false, true}},    // wholly outside
  };
  for (const auto& [tool, selection] : cases) {
    main.Document().SetTool(pxv::TTool(tool));
    main.Document().Selection() = selection;
    TMessageBoxAnswer box(QMessageBox::Ok);
    ClickMenuPath(main.menuBar(), {"画像編集(&G)", "切り取り"});
    QVERIFY(box.Wait());
    QCOMPARE(box.Text(), QStringLiteral("範囲を選択してください！"));
    QCOMPARE(main.Document().Picture().Width(), 40);
    QCOMPARE(main.Document().Picture().Height(), 30);
  }
}

void NeighbourhoodWindowsTest::cutToASelectionDraggedBackwards() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  TBitmap picture = Grey(40, 30, 9);
  picture.SetPixel(12, 8, pxv::RGB(1, 2, 3));
  main.Document().Picture() = picture;
  main.Document().SetTool(pxv::TTool::RangeSelection);
  main.Document().Selection() = {30, 25, 12, 8, false, true};  // bottom-right to top-left
  ClickMenuPath(main.menuBar(), {"画像編集(&G)", "切り取り"});
  QCOMPARE(main.Document().Picture().Width(), 18);
  QCOMPARE(main.Document().Picture().Height(), 17);
  QCOMPARE(main.Document().Picture().GetPixel(0, 0), pxv::RGB(1, 2, 3));
  // Partly outside: clipped to the picture.
  main.Document().Selection() = {10, 10, 100, -5, false, true};
  ClickMenuPath(main.menuBar(), {"画像編集(&G)", "切り取り"});
  QCOMPARE(main.Document().Picture().Width(), 8);
  QCOMPARE(main.Document().Picture().Height(), 10);
}

void NeighbourhoodWindowsTest::scalingItemsScaleWithoutUndo() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Grey(25, 25, 9);
  ClickMenuPath(main.menuBar(), {"フィルタ(&E)", "特殊", "ネガ・反転"});
  ClickMenuPath(main.menuBar(), {"画像編集(&G)", "拡大縮小", "400%"});
  QCOMPARE(main.Document().Picture().Width(), 100);
  ClickMenuPath(main.menuBar(), {"画像編集(&G)", "拡大縮小", "10%"});
  QCOMPARE(main.Document().Picture().Width(), 10);
  QCOMPARE(main.Document().Picture().GetPixel(3, 3), pxv::RGB(246, 246, 246));
  // "戻す" goes back to before the negative, not before the scaling.
  ClickMenuPath(main.menuBar(), {"編集(&E)", "戻す"});
  QCOMPARE(main.Document().Picture().Width(), 25);
  QCOMPARE(main.Document().Picture().GetPixel(3, 3), pxv::RGB(9, 9, 9));
}

// 400 × 400 at 32 bits (640 000 bytes) fits a budget of 1.5 MB, but no filter
// could work on it (its undo copy and surface beside it): refused. The 200 per
// cent result leaves the filters their room, and they run on it.
void NeighbourhoodWindowsTest::scalingOverTheBudgetKeepsThePicture() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Grey(100, 100, 9);
  pxv::SetPictureBudgetBytesForTesting(1'500'000);
  const auto restore = qScopeGuard([] { pxv::SetPictureBudgetBytesForTesting(0); });
  TMessageBoxAnswer box(QMessageBox::Ok);
  ClickMenuPath(main.menuBar(), {"画像編集(&G)", "拡大縮小", "400%"});
  QVERIFY(box.Wait());
  QCOMPARE(box.Text(), QStringLiteral("Image too big: 400 x 400 pixels"));
  QCOMPARE(main.Document().Picture().Width(), 100);
  QCOMPARE(main.Document().Picture().GetPixel(50, 50), pxv::RGB(9, 9, 9));
  ClickMenuPath(main.menuBar(), {"画像編集(&G)", "拡大縮小", "200%"});
  QCOMPARE(main.Document().Picture().Width(), 200);
  ClickMenuPath(main.menuBar(), {"フィルタ(&E)", "特殊", "ネガ・反転"});
  QCOMPARE(main.Document().Picture().GetPixel(50, 50), pxv::RGB(246, 246, 246));
}

// Strength 0 of the power changer leaves the picture; 9 picks the neighbour
// of the largest red.
void NeighbourhoodWindowsTest::watercolourStrengthFromThePowerChanger() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  TBitmap picture = Grey(3, 3, 100);
  picture.SetPixel(0, 0, pxv::RGB(101, 0, 0));
  for (const auto& [keys, expected] : {std::pair{0, pxv::RGB(100, 100, 100)}, {4, pxv::RGB(101, 0, 0)}}) {
    main.Document().Picture() = picture;
    const bool shown = RunDialog<pxv::TForm12>(
        [&] { ClickMenuPath(main.menuBar(), {"フィルタ(&E)", "特殊", "水彩・色抽出"}); },
        [&](pxv::TForm12& dialog) {
          QCOMPARE(dialog.TrackBar1->maximum(), 9);
          QCOMPARE(dialog.TrackBar1->value(), 5);
          dialog.TrackBar1->setFocus();
          QTest::keyClick(dialog.TrackBar1, keys == 0 ? Qt::Key_Home : Qt::Key_End);
          QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        });
    QVERIFY(shown);
    QCOMPARE(main.Document().Picture().GetPixel(1, 1), expected);
  }
}

PIXVANE_GUI_TEST_MAIN(NeighbourhoodWindowsTest)
#include "neighbourhood_windows_test.moc"
