// "パレットコントローラー" driven through its menu item, swatches, colour bar
// and buttons on a 16-colour picture; 24-bit pictures; points outside the grid.
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "forms/color_bar.h"
#include "forms/drawing_palette_form.h"
#include "forms/form_registry.h"
#include "forms/palette_controller_form.h"
#include "running_program.h"

using pxv::Forms;
using pxv::TBitmap;
using pxv::TColor;
using pxv::TForm7;
using pxv::TPixelFormat;
using pxv::test::ClickMenuPath;
using pxv::test::TRunningProgram;

namespace {

TColor Entry(int i) { return pxv::RGB(std::uint8_t(i * 16), std::uint8_t(255 - i * 8), std::uint8_t(i * 3 + 1)); }

// A 4-bit picture using its 16 entries, each a different colour.
TBitmap SixteenColours() {
  TBitmap picture(16, 4, TPixelFormat::pf4bit);
  std::vector<pxv::TRGBQuad> palette;
  for (int i = 0; i < 16; ++i) palette.push_back(pxv::QuadOf(Entry(i)));
  picture.SetPalette(palette);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) picture.SetIndex(x, y, std::uint32_t(x));
  return picture;
}

TForm7& OpenController(TRunningProgram& program) {
  ClickMenuPath(program.Main().menuBar(), {"パレット(&P)", "パレットコントローラー"});
  TForm7& form = *Forms().PaletteController;
  if (form.isVisible()) [&] { QVERIFY(QTest::qWaitForWindowExposed(&form)); }();
  return form;
}

// The colour inside the swatch of entry i, clear of the marks.
QRgb SwatchCentre(TForm7& form, int i) {
  const QImage shown = form.PaintBox1->grab().toImage();
  return shown.pixel(TForm7::Swatch(i).center());
}

QRgb Rgb(TColor c) { return qRgb(pxv::GetRValue(c), pxv::GetGValue(c), pxv::GetBValue(c)); }

// Drags red on the bar to its right end.
void DragRedToTheEnd(pxv::TColorBar* bar) {
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(20, 5));
  QTest::mouseMove(bar, QPoint(600, 5));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(600, 5));
}

}  // namespace

class PaletteControllerTest : public QObject {
  Q_OBJECT
 private slots:
  void aTrueColourPictureOpensNothingAndApplyDoesNothing();
  void aSixteenColourPictureShowsBlackBeyondItsEntries();
  void aPointAddressesItsClampedCell_data();
  void aPointAddressesItsClampedCell();
  void aClickSelectsSetsTheDrawingColourAndTheBar();
  void theBarRecoloursTheSwatchButOnlyUpdateReachesThePicture();
  void pointsBeyondTheGridStayInside();
  void initialiseRereadsThePictureAndKeepsTheCells();
  void closeHides();
};

void PaletteControllerTest::aTrueColourPictureOpensNothingAndApplyDoesNothing() {
  TRunningProgram program;
  TBitmap picture(8, 8, TPixelFormat::pf24bit);
  program.Main().Document().Picture() = picture;
  program.Main().Document().TakeUndoSnapshotOf(TBitmap(2, 2, TPixelFormat::pf1bit));
  OpenController(program);
  QVERIFY(!Forms().PaletteController->isVisible());
  Forms().PaletteController->SpeedButton1->click();
  QCOMPARE(program.Main().Document().Picture().PixelFormat(), TPixelFormat::pf24bit);
  QCOMPARE(program.Main().Document().UndoPicture().Width(), 2);
}

void PaletteControllerTest::aSixteenColourPictureShowsBlackBeyondItsEntries() {
  TRunningProgram program;
  program.Main().Document().Picture() = SixteenColours();
  TForm7& form = OpenController(program);
  QVERIFY(form.isVisible());
  QCOMPARE(form.windowTitle(), QStringLiteral("パレットコントローラー"));
  QCOMPARE(form.SelectedCell, QPoint(1, 1));
  for (int i = 0; i < 256; ++i) {
    const TColor expected = i < 16 ? Entry(i) : pxv::clBlack;
    QCOMPARE(form.PaletteColors[i], expected);
    if (i != 0) QCOMPARE(SwatchCentre(form, i), Rgb(expected));
  }
  // Each swatch is outlined in black, and the selected one framed in red.
  const QImage shown = form.PaintBox1->grab().toImage();
  QCOMPARE(shown.pixel(20 * 3 + 10, 0), qRgb(0, 0, 0));
  QCOMPARE(shown.pixel(10, 0), qRgb(255, 0, 0));
}

void PaletteControllerTest::aPointAddressesItsClampedCell_data() {
  QTest::addColumn<QPoint>("point");
  QTest::addColumn<int>("entry");
  QTest::newRow("origin") << QPoint(0, 0) << 0;
  QTest::newRow("second row, third column") << QPoint(45, 20) << 18;
  QTest::newRow("last pixel") << QPoint(319, 255) << 255;
  QTest::newRow("right of the grid") << QPoint(320, 0) << 15;
  QTest::newRow("below the grid") << QPoint(10, 256) << 240;
  QTest::newRow("far outside") << QPoint(5000, 4000) << 255;
  QTest::newRow("left of the grid") << QPoint(-30, 20) << 16;
}

void PaletteControllerTest::aPointAddressesItsClampedCell() {
  QFETCH(QPoint, point);
  QFETCH(int, entry);
  QCOMPARE(TForm7::EntryAt(point), entry);
}

void PaletteControllerTest::aClickSelectsSetsTheDrawingColourAndTheBar() {
  TRunningProgram program;
  program.Main().Document().Picture() = SixteenColours();
  TForm7& form = OpenController(program);
  QTest::mouseClick(form.PaintBox1, Qt::LeftButton, {}, QPoint(45, 5));
  QCOMPARE(Forms().DrawingPalette->DrawingColour(), Entry(2));
  QCOMPARE(form.ColorBar1->R(), int(pxv::GetRValue(Entry(2))));
  QCOMPARE(form.ColorBar1->G(), int(pxv::GetGValue(Entry(2))));
  QCOMPARE(form.ColorBar1->B(), int(pxv::GetBValue(Entry(2))));
  QTest::mouseClick(form.PaintBox1, Qt::LeftButton, {}, QPoint(0, 40));
  QCOMPARE(form.SelectedCell, QPoint(1, 1));  // x = 0 selects entry 0
  QCOMPARE(Forms().DrawingPalette->DrawingColour(), Entry(0));
}

void PaletteControllerTest::theBarRecoloursTheSwatchButOnlyUpdateReachesThePicture() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  const TBitmap original = SixteenColours();
  main.Document().Picture() = original;
  TForm7& form = OpenController(program);
  QTest::mouseClick(form.PaintBox1, Qt::LeftButton, {}, QPoint(65, 5));  // entry 3
  DragRedToTheEnd(form.ColorBar1);
  const TColor edited = pxv::RGB(255, pxv::GetGValue(Entry(3)), pxv::GetBValue(Entry(3)));
  QCOMPARE(SwatchCentre(form, 3), Rgb(edited));
  QCOMPARE(form.PaletteColors[3], Entry(3));

  QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);  // "反映" without "更新"
  QCOMPARE(pxv::ColorOf(main.Document().Picture().Palette()[3]), Entry(3));

  QTest::mouseClick(form.Button1, Qt::LeftButton);  // "更新"
  QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
  const TBitmap& applied = main.Document().Picture();
  QCOMPARE(applied.PixelFormat(), TPixelFormat::pf4bit);
  QCOMPARE(int(applied.Palette().size()), 16);
  QCOMPARE(applied.GetPixel(3, 1), edited);
  QCOMPARE(applied.GetPixel(4, 1), Entry(4));

  ClickMenuPath(main.menuBar(), {"編集(&E)", "戻す"});
  QCOMPARE(main.Document().Picture().GetPixel(3, 1), Entry(3));
}

void PaletteControllerTest::pointsBeyondTheGridStayInside() {
  TRunningProgram program;
  program.Main().Document().Picture() = SixteenColours();
  TForm7& form = OpenController(program);
  QTest::mousePress(form.PaintBox1, Qt::LeftButton, {}, QPoint(315, 250));
  QTest::mouseMove(form.PaintBox1, QPoint(900, 700));
  QTest::mouseRelease(form.PaintBox1, Qt::LeftButton, {}, QPoint(900, 700));
  QCOMPARE(form.HoverCell, QPoint(900, 700));
  DragRedToTheEnd(form.ColorBar1);
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  QCOMPARE(form.PaletteColors[255], pxv::RGB(255, 0, 0));
  // The selected swatch, the last one, took the bar's colour.
  const QImage shown = form.PaintBox1->grab().toImage();
  QCOMPARE(shown.pixel(15 * 20 + 10, 15 * 16 + 8), qRgb(255, 0, 0));
}

void PaletteControllerTest::initialiseRereadsThePictureAndKeepsTheCells() {
  TRunningProgram program;
  program.Main().Document().Picture() = SixteenColours();
  TForm7& form = OpenController(program);
  QTest::mouseClick(form.PaintBox1, Qt::LeftButton, {}, QPoint(105, 5));  // entry 5
  TBitmap other(4, 4, TPixelFormat::pf8bit);
  other.SetPalette(std::vector<pxv::TRGBQuad>(256, pxv::QuadOf(pxv::RGB(9, 8, 7))));
  program.Main().Document().Picture() = other;
  form.hide();
  form.Button2->click();
  QVERIFY(!form.isVisible());
  QCOMPARE(form.SelectedCell, QPoint(105, 5));
  QCOMPARE(form.PaletteColors[200], pxv::RGB(9, 8, 7));
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(SwatchCentre(form, 200), qRgb(9, 8, 7));
}

void PaletteControllerTest::closeHides() {
  TRunningProgram program;
  program.Main().Document().Picture() = SixteenColours();
  TForm7& form = OpenController(program);
  QVERIFY(form.isVisible());
  QCOMPARE(form.SpeedButton2->text(), QStringLiteral("閉じる"));
  QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
  QVERIFY(!form.isVisible());
}

PIXVANE_GUI_TEST_MAIN(PaletteControllerTest)
#include "palette_controller_test.moc"
