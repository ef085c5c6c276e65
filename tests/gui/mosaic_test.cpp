// "モザイクパターン" through the real menu and dialog: passes on committed spin
// values, the automatic preview switched off and the manual one, Cancel and
// the close box, OK and undo, a picture smaller than a cell, one cell column.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "forms/form_registry.h"
#include "forms/mosaic_form.h"
#include "support/pictures.h"
#include "running_program.h"

using pxv::Forms;
using pxv::TBitmap;
using pxv::TForm3;
using pxv::TPixelFormat;
using pxv::test::Gradient;
using pxv::test::TRunningProgram;

namespace {

bool RunMosaic(TRunningProgram& program, const std::function<void(TForm3&)>& act) {
  return pxv::test::RunDialog<TForm3>(
      [&] { pxv::test::ClickMenuPath(program.Main().menuBar(), {"フィルタ(&E)", "モザイクパターン"}); }, act);
}

// Types a cell size and commits it with Enter, as a user does.
void TypeCellWidth(TForm3& dialog, int value) {
  QLineEdit* edit = dialog.SpinEdit1->findChild<QLineEdit*>();
  edit->selectAll();
  QTest::keyClicks(edit, QString::number(value));
  QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace

class MosaicTest : public QObject {
  Q_OBJECT
 private slots:
  void committedCellSizeRunsAPassAndOkWritesItWithUndo();
  void withAutomaticPreviewOffOnlyTheManualOneDraws();
  void cancelAndTheCloseBoxLeaveThePicture();
  void pictureSmallerThanACellAndOneCellColumn();
  void everyCaptionAndShapeIsShownWhole();
};

void MosaicTest::everyCaptionAndShapeIsShownWhole() {
  TRunningProgram program;
  program.Main().Document().Picture() = Gradient(40, 40);
  QVERIFY(RunMosaic(program, [](TForm3& dialog) {
    QCOMPARE(dialog.size(), QSize(289, 274));
    QCOMPARE(pxv::test::CutTexts(dialog), QStringList());
  }));
}

void MosaicTest::committedCellSizeRunsAPassAndOkWritesItWithUndo() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Gradient(40, 40);
  const TBitmap original = main.Document().Picture();
  int passes = 0;
  QVERIFY(RunMosaic(program, [&](TForm3& dialog) {
    const TBitmap before = dialog.Preview();
    TypeCellWidth(dialog, 16);  // unchanged: no pass, and Enter closes nothing
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.Preview().GetPixel(20, 20), before.GetPixel(20, 20));
    TypeCellWidth(dialog, 20);
    passes = dialog.Preview().GetPixel(39, 39) == original.GetPixel(39, 39) ? 0 : 1;
    QCOMPARE(dialog.Preview().GetPixel(5, 5), original.GetPixel(0, 0));
    QCOMPARE(dialog.Preview().GetPixel(25, 5), original.GetPixel(20, 0));
    QCOMPARE(dialog.Label1->text(), QStringLiteral("Pixvane モザイク"));
    dialog.Button1->click();
  }));
  QCOMPARE(passes, 0);  // rows 32..39 are outside the 16-high cells
  QCOMPARE(main.Document().Picture().GetPixel(25, 5), original.GetPixel(20, 0));
  pxv::test::ClickMenuPath(main.menuBar(), {"編集(&E)", "戻す"});
  QCOMPARE(main.Document().Picture().GetPixel(25, 5), original.GetPixel(25, 5));
}

void MosaicTest::withAutomaticPreviewOffOnlyTheManualOneDraws() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Gradient(64, 32);
  const TBitmap original = main.Document().Picture();
  QVERIFY(RunMosaic(program, [&](TForm3& dialog) {
    dialog.CheckBox1->click();
    TypeCellWidth(dialog, 8);
    QCOMPARE(dialog.Preview().GetPixel(7, 3), original.GetPixel(7, 3));
    dialog.Button3->click();
    QCOMPARE(dialog.Preview().GetPixel(7, 3), original.GetPixel(0, 0));
    dialog.CheckBox1->click();
    dialog.Button2->click();
  }));
}

void MosaicTest::cancelAndTheCloseBoxLeaveThePicture() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Gradient(48, 48);
  const TBitmap original = main.Document().Picture();
  for (bool closeBox : {false, true}) {
    // The cell size stays from the last opening: another value makes a pass.
    const int cell = closeBox ? 6 : 12;
    QVERIFY(RunMosaic(program, [&](TForm3& dialog) {
      TypeCellWidth(dialog, cell);
      QVERIFY(dialog.Preview().GetPixel(cell - 1, 0) != original.GetPixel(cell - 1, 0));
      if (closeBox)
        dialog.close();
      else
        dialog.Button2->click();
    }));
    QCOMPARE(main.Document().Picture().GetPixel(cell - 1, 0), original.GetPixel(cell - 1, 0));
  }
}

void MosaicTest::pictureSmallerThanACellAndOneCellColumn() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Gradient(10, 10);
  QVERIFY(RunMosaic(program, [&](TForm3& dialog) {
    TypeCellWidth(dialog, 30);
    QCOMPARE(dialog.Preview().GetPixel(5, 5), main.Document().Picture().GetPixel(5, 5));
    dialog.Button1->click();
  }));
  main.Document().Picture() = Gradient(20, 40);
  QVERIFY(RunMosaic(program, [&](TForm3& dialog) {
    TypeCellWidth(dialog, 20);  // one cell column of 20 x 16
    QCOMPARE(dialog.Preview().GetPixel(19, 15), main.Document().Picture().GetPixel(0, 0));
    dialog.Button1->click();
  }));
}

QTEST_MAIN(MosaicTest)
#include "mosaic_test.moc"
