// The picture view: actual size and fitted sizes, the grid, the outline of a
// completed selection.
#include <QScrollBar>
#include <cstring>
#include <QTest>

#include "app/view_frame.h"
#include "forms/form_registry.h"
#include "forms/output_settings_form.h"
#include "running_program.h"

using pxv::Forms;
using pxv::TBitmap;
using pxv::TPixelFormat;
using pxv::test::Plain;
using pxv::test::SetViewSize;
using pxv::test::TRunningProgram;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGreen = 0xFF008000;

void UseStretch(bool on) {
  pxv::TSettingsValues values;
  values.stretch = on;
  Forms().OutputSettings->SetValues(values);
}

// What the view shows now, in viewport coordinates.
QImage Shown(pxv::TForm1& main) {
  main.RedrawView();
  return main.View().viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class ViewTest : public QObject {
  Q_OBJECT
 private slots:
  void fittedSize_data();
  void fittedSize();
  void resizingTheWindowFitsThePictureAgain();
  void paintAfterAChangeWithoutRedrawSizesThePaintBox();
  void actualSizeShowsTheVisiblePart();
  void everyPixelFormatIsShown_data();
  void everyPixelFormatIsShown();
  void gridIsAnchoredAtTheVisibleCorner();
  void gridIsScaledWithTheFittedPicture();
  void gridCopyHasThePixelsOfTheCanvasGrid_data();
  void gridCopyHasThePixelsOfTheCanvasGrid();
  void completedSelectionIsOutlinedInRangeSelectionMode();
  void emptyPictureShowsNothing();
};

void ViewTest::fittedSize_data() {
  QTest::addColumn<QSize>("picture");
  QTest::addColumn<QSize>("shown");
  QTest::newRow("wide 1000 x 500") << QSize(1000, 500) << QSize(590, 295);
  QTest::newRow("tall 300 x 600") << QSize(300, 600) << QSize(195, 390);
  QTest::newRow("square by the height") << QSize(500, 500) << QSize(390, 390);
  QTest::newRow("small pictures grow") << QSize(60, 20) << QSize(590, 196);
}

void ViewTest::fittedSize() {
  QFETCH(QSize, picture);
  QFETCH(QSize, shown);
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  SetViewSize(main, 600, 400);
  UseStretch(true);
  main.Document().Picture() = Plain(picture.width(), picture.height());
  main.RedrawView();
  QCOMPARE(main.View().PaintBox()->size(), shown);
  QCOMPARE(pxv::FittedSize(picture.width(), picture.height(), 600, 400),
           (pxv::TViewSize{shown.width(), shown.height()}));
  const QImage image = Shown(main);
  QCOMPARE(image.pixel(shown.width() / 2, shown.height() / 2), kGreen);
}

void ViewTest::resizingTheWindowFitsThePictureAgain() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  SetViewSize(main, 600, 400);
  UseStretch(true);
  main.Document().Picture() = Plain(1000, 500);
  main.RedrawView();
  SetViewSize(main, 410, 400);
  QCOMPARE(main.View().PaintBox()->size(), QSize(400, 200));
}

void ViewTest::paintAfterAChangeWithoutRedrawSizesThePaintBox() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Plain(123, 45);
  main.View().PaintBox()->repaint();
  QTRY_COMPARE(main.View().PaintBox()->size(), QSize(123, 45));
}

void ViewTest::actualSizeShowsTheVisiblePart() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  SetViewSize(main, 300, 200);
  TBitmap picture(2000, 1500, TPixelFormat::pf24bit);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, pxv::TColor((x & 255) | (y & 255) << 8));
  main.Document().Picture() = picture;
  main.RedrawView();
  QCOMPARE(main.View().PaintBox()->size(), QSize(2000, 1500));
  main.View().horizontalScrollBar()->setValue(700);
  main.View().verticalScrollBar()->setValue(333);
  const QImage image = Shown(main);
  for (const QPoint& p : {QPoint(0, 0), QPoint(100, 50), QPoint(250, 150)}) {
    const int x = p.x() + 700, y = p.y() + 333;
    QCOMPARE(image.pixel(p), qRgb(x & 255, y & 255, 0));
  }
}

void ViewTest::everyPixelFormatIsShown_data() {
  QTest::addColumn<TPixelFormat>("format");
  QTest::addColumn<bool>("stretch");
  const std::pair<const char*, TPixelFormat> formats[] = {
      {"1 bit", TPixelFormat::pf1bit},   {"4 bits", TPixelFormat::pf4bit},   {"8 bits", TPixelFormat::pf8bit},
      {"15 bits", TPixelFormat::pf15bit}, {"16 bits", TPixelFormat::pf16bit}, {"24 bits", TPixelFormat::pf24bit},
      {"32 bits", TPixelFormat::pf32bit}, {"display", TPixelFormat::pfDevice}};
  for (const auto& [name, format] : formats) {
    QTest::addRow("%s actual size", name) << format << false;
    QTest::addRow("%s fitted", name) << format << true;
  }
}

void ViewTest::everyPixelFormatIsShown() {
  QFETCH(TPixelFormat, format);
  QFETCH(bool, stretch);
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  SetViewSize(main, 300, 200);
  UseStretch(stretch);
  // Black and white blocks of 20 pixels: exact in every format.
  TBitmap picture(580, 380, TPixelFormat::pf24bit);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, (x / 20 + y / 20) % 2 ? pxv::clWhite : pxv::clBlack);
  picture.SetPixelFormat(format);
  main.Document().Picture() = picture;
  const QImage image = Shown(main);
  // Fitted, 580 x 380 is shown 290 x 190: blocks of 10 pixels.
  const int block = stretch ? 10 : 20;
  for (const QPoint& b : {QPoint(0, 0), QPoint(1, 0), QPoint(3, 2), QPoint(6, 5)}) {
    const QPoint centre(b.x() * block + block / 2, b.y() * block + block / 2);
    QCOMPARE(image.pixel(centre), (b.x() + b.y()) % 2 ? kWhite : 0xFF000000);
  }
}

void ViewTest::gridIsAnchoredAtTheVisibleCorner() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  SetViewSize(main, 300, 200);
  main.Document().Picture() = Plain(1000, 1000);
  main.GridClick(3);  // 24 wide, 32 high
  QVERIFY(main.MenuItem("Grid24x32")->isChecked());
  QImage image = Shown(main);
  QCOMPARE(image.pixel(24, 5), kWhite);
  QCOMPARE(image.pixel(25, 5), kGreen);
  QCOMPARE(image.pixel(23, 5), kGreen);
  QCOMPARE(image.pixel(5, 32), kWhite);
  QCOMPARE(image.pixel(5, 24), kGreen);
  // Scrolled by 5 pixels, the grid stays with the window, not the picture.
  main.View().horizontalScrollBar()->setValue(5);
  image = Shown(main);
  QCOMPARE(image.pixel(24, 7), kWhite);
  QCOMPARE(image.pixel(19, 7), kGreen);
  // The working picture never receives the grid.
  QCOMPARE(main.Document().Picture().GetPixel(24, 5), pxv::TColor(0x008000));
}

void ViewTest::gridIsScaledWithTheFittedPicture() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  SetViewSize(main, 300, 200);
  UseStretch(true);
  main.Document().Picture() = Plain(580, 100);  // fitted to 290 × 50: half size
  main.GridClick(7);                         // 128 × 128
  const QImage image = Shown(main);
  QCOMPARE(main.View().PaintBox()->size(), QSize(290, 50));
  // A 1-pixel line averaged with its neighbour at half size is a lighter green.
  const QRgb line = image.pixel(64, 20);
  QVERIFY2(qRed(line) > 80 && qGreen(line) > 150, qPrintable(QString::number(line, 16)));
  QCOMPARE(image.pixel(40, 20), kGreen);
}

void ViewTest::gridCopyHasThePixelsOfTheCanvasGrid_data() {
  QTest::addColumn<TPixelFormat>("format");
  QTest::addColumn<int>("gridHeight");
  for (TPixelFormat format : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit,
                              TPixelFormat::pf16bit, TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
    const QByteArray bits = QByteArray::number(pxv::BitsPerPixel(format));
    QTest::newRow(bits + " bits, 24 x 32") << format << 32;
    QTest::newRow(bits + " bits, no rows") << format << 0;
  }
}

void ViewTest::gridCopyHasThePixelsOfTheCanvasGrid() {
  QFETCH(TPixelFormat, format);
  QFETCH(int, gridHeight);
  TBitmap picture(203, 171, format);
  if (pxv::IsPaletteFormat(format)) picture.SetPalette(pxv::DefaultPalette(format));
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, pxv::RGB(x * 7, y * 3, 200));
  TBitmap expected = picture;
  pxv::DrawGrid(expected, 24, gridHeight);
  TBitmap copied(5, 5, TPixelFormat::pf24bit);  // the wrong size: made anew
  pxv::CopyWithGrid(picture, 24, gridHeight, copied);
  for (int pass = 0; pass < 2; ++pass) {  // then into its own memory
    QCOMPARE(copied.PixelFormat(), format);
    for (int y = 0; y < picture.Height(); ++y)
      QVERIFY2(std::memcmp(copied.ScanLine(y), expected.ScanLine(y), expected.RowBytes()) == 0,
               qPrintable(QString::number(y)));
    pxv::CopyWithGrid(picture, 24, gridHeight, copied);
  }
}

void ViewTest::completedSelectionIsOutlinedInRangeSelectionMode() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  SetViewSize(main, 300, 200);
  main.Document().Picture() = Plain(250, 150);
  main.Document().Selection() = {10, 20, 60, 80, false, true};
  QCOMPARE(Shown(main).pixel(10, 40), kGreen);  // tool mode 0: no outline
  main.Document().SetTool(pxv::TTool::RangeSelection);
  QImage image = Shown(main);
  QCOMPARE(image.pixel(10, 40), kWhite);
  QCOMPARE(image.pixel(59, 40), kWhite);
  QCOMPARE(image.pixel(30, 20), kWhite);
  QCOMPARE(image.pixel(30, 79), kWhite);
  QCOMPARE(image.pixel(30, 40), kGreen);
  QCOMPARE(image.pixel(60, 40), kGreen);
  main.Document().Selection().SelectionDone = false;
  QCOMPARE(Shown(main).pixel(10, 40), kGreen);
}

void ViewTest::emptyPictureShowsNothing() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = TBitmap();
  main.RedrawView();
  QCOMPARE(main.View().PaintBox()->size(), QSize(0, 0));
  UseStretch(true);
  main.RedrawView();
  QCOMPARE(main.View().PaintBox()->size(), QSize(0, 0));
}

PIXVANE_GUI_TEST_MAIN(ViewTest)
#include "view_test.moc"
