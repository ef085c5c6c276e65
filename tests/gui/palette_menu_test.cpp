// The menu "パレット(&P)" driven through its items: the reductions with their
// undo snapshot and status bar progress, the halftones and "フルカラー化".
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include "colour/pxdib.h"
#include "support/pictures.h"
#include "running_program.h"

using pxv::TBitmap;
using pxv::TColor;
using pxv::TPixelFormat;
using pxv::test::ClickMenuPath;
using pxv::test::ColoursOf;
using pxv::test::HundredColours;
using pxv::test::SamePixels;
using pxv::test::TRunningProgram;

namespace {

void ClickPalette(TRunningProgram& program, const QStringList& path) {
  QStringList full{"パレット(&P)"};
  full += path;
  ClickMenuPath(program.Main().menuBar(), full);
}

// Records every text status panel 2 is painted with.
class TPaintedTexts : public QObject {
 public:
  explicit TPaintedTexts(QLabel* label) : label_(label) { label->installEventFilter(this); }
  QStringList Texts;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && (Texts.isEmpty() || Texts.back() != label_->text()))
      Texts << label_->text();
    return false;
  }

 private:
  QLabel* label_;
};

}  // namespace

class PaletteMenuTest : public QObject {
  Q_OBJECT
 private slots:
  void aHundredColoursStayExactAndUndoBringsBackTheFullColours();
  void sixteenColoursOfAnEightBitPictureTakeTheEightToFourRoad();
  void theHalftones_data();
  void theHalftones();
  void fullColourKeepsTheLookAndTheUndoPicture();
  void anEmptyPictureIsLeftAlone();
};

void PaletteMenuTest::aHundredColoursStayExactAndUndoBringsBackTheFullColours() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  const TBitmap original = HundredColours();
  main.Document().Picture() = original;
  auto* panel = main.statusBar()->findChild<QLabel*>(QStringLiteral("Panel2"));
  QVERIFY(panel != nullptr);
  const QString before = panel->text();
  TPaintedTexts painted(panel);
  ClickPalette(program, {"減色処理", "２５６色に減色"});

  const TBitmap& reduced = main.Document().Picture();
  QCOMPARE(reduced.PixelFormat(), TPixelFormat::pf8bit);
  QCOMPARE(int(reduced.Palette().size()), 100);
  QCOMPARE(ColoursOf(reduced), ColoursOf(original));
  QVERIFY(SamePixels(reduced, original));
  QVERIFY(painted.Texts.contains("PixelFormat 24Bit -> 8Bit"));
  QVERIFY(painted.Texts.contains("PixelFormat 24Bit -> 8Bit 50%"));
  QCOMPARE(panel->text(), before);

  ClickMenuPath(main.menuBar(), {"編集(&E)", "戻す"});
  QCOMPARE(main.Document().Picture().PixelFormat(), TPixelFormat::pf24bit);
  QVERIFY(SamePixels(main.Document().Picture(), original));
}

void PaletteMenuTest::sixteenColoursOfAnEightBitPictureTakeTheEightToFourRoad() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  TBitmap eight = HundredColours();
  eight.SetPixelFormat(TPixelFormat::pf8bit);
  main.Document().Picture() = eight;
  TPaintedTexts painted(main.statusBar()->findChild<QLabel*>(QStringLiteral("Panel2")));
  ClickPalette(program, {"減色処理", "１６色に減色"});
  QCOMPARE(main.Document().Picture().PixelFormat(), TPixelFormat::pf4bit);
  QVERIFY(painted.Texts.contains("PixelFormat 8Bit -> 4Bit"));
  QVERIFY(ColoursOf(main.Document().Picture()).size() <= 16);
  QCOMPARE(main.Document().UndoPicture().PixelFormat(), TPixelFormat::pf8bit);
  QVERIFY(SamePixels(main.Document().UndoPicture(), eight));
}

void PaletteMenuTest::theHalftones_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<TPixelFormat>("format");
  QTest::addColumn<int>("entries");
  QTest::newRow("215 colours") << "２１５ハーフトーン" << TPixelFormat::pf8bit << 215;
  QTest::newRow("black and white") << "白黒ハーフトーン" << TPixelFormat::pf1bit << 2;
}

void PaletteMenuTest::theHalftones() {
  QFETCH(QString, item);
  QFETCH(TPixelFormat, format);
  QFETCH(int, entries);
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = HundredColours();
  ClickPalette(program, {"ハーフトーン減色", item});
  const TBitmap& picture = main.Document().Picture();
  QCOMPARE(picture.PixelFormat(), format);
  QCOMPARE(int(picture.Palette().size()), entries);
  if (entries == 2) {
    QCOMPARE(pxv::ColorOf(picture.Palette()[0]), pxv::clBlack);
    QCOMPARE(pxv::ColorOf(picture.Palette()[1]), pxv::clWhite);
  }
  QCOMPARE(main.Document().UndoPicture().PixelFormat(), TPixelFormat::pf24bit);
}

void PaletteMenuTest::fullColourKeepsTheLookAndTheUndoPicture() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  TBitmap eight = HundredColours();
  eight.SetPixelFormat(TPixelFormat::pf8bit);
  main.Document().Picture() = eight;
  const TBitmap undo(3, 2, TPixelFormat::pf1bit);
  main.Document().TakeUndoSnapshotOf(undo);
  ClickPalette(program, {"増色処理", "フルカラー化"});
  QCOMPARE(main.Document().Picture().PixelFormat(), TPixelFormat::pf24bit);
  QVERIFY(SamePixels(main.Document().Picture(), eight));
  QCOMPARE(main.Document().UndoPicture().PixelFormat(), TPixelFormat::pf1bit);
  QCOMPARE(main.Document().UndoPicture().Width(), 3);
}

void PaletteMenuTest::anEmptyPictureIsLeftAlone() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = TBitmap();
  const TBitmap undo = HundredColours();
  main.Document().TakeUndoSnapshotOf(undo);
  pxv::test::TModalAnswer box([](QWidget* window) { window->close(); });
  for (const char* item : {"２５６色に減色", "１６色に減色"}) ClickPalette(program, {"減色処理", item});
  ClickPalette(program, {"ハーフトーン減色", "白黒ハーフトーン"});
  QVERIFY(!box.Wait(300));
  QVERIFY(main.Document().Picture().Empty());
  QVERIFY(SamePixels(main.Document().UndoPicture(), undo));
}

PIXVANE_GUI_TEST_MAIN(PaletteMenuTest)
#include "palette_menu_test.moc"
