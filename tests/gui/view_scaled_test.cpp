// The view at a display scale of 200 % (run with QT_SCALE_FACTOR=2): one
// screen pixel per picture pixel at actual size, the fitted picture made at
// the screen's resolution, and the tools on the pixel the screen shows.
#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include "app/view_frame.h"
#include "forms/drawing_palette_form.h"
#include "forms/form_registry.h"
#include "forms/output_settings_form.h"
#include "running_program.h"

using pxv::Forms;
using pxv::TBitmap;
using pxv::TPixelFormat;
using pxv::test::OnScreen;
using pxv::test::Plain;
using pxv::test::SetViewSize;
using pxv::test::TRunningProgram;

namespace {

void UseStretch(bool on) {
  pxv::TSettingsValues values;
  values.stretch = on;
  Forms().OutputSettings->SetValues(values);
  Forms().MainWindow->RedrawView();
}

// Every pixel its own colour (for pictures up to 4096 pixels a side).
TBitmap Numbered(int width, int height) {
  TBitmap picture(width, height, TPixelFormat::pf24bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, pxv::RGB(std::uint8_t(x), std::uint8_t(y), std::uint8_t((x >> 8) | (y >> 8) << 4)));
  return picture;
}

QRgb Rgb(pxv::TColor colour) { return qRgb(pxv::GetRValue(colour), pxv::GetGValue(colour), pxv::GetBValue(colour)); }

// The screen shows `expected` one pixel per screen pixel from the widget's
// corner on, over the part both cover.
bool ScreenShows(QWidget& widget, const TBitmap& expected) {
  const QImage screen = OnScreen(widget);
  if (screen.width() < 2 * widget.width() - 1) return false;  // not grabbed in device pixels
  const int width = std::min(screen.width(), expected.Width());
  const int height = std::min(screen.height(), expected.Height());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (screen.pixel(x, y) != Rgb(expected.GetPixel(x, y))) return false;
  return true;
}

// The mouse as the window system reports it at this scale: window units with
// halves for the odd device pixels.
void SendMouse(QWidget& box, QEvent::Type type, QPoint device, Qt::MouseButtons held) {
  const QPointF at = QPointF(device) / box.devicePixelRatioF();
  QMouseEvent event(type, at, box.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(&box, &event);
}

// A left drag from one device pixel to another, through the middle.
void Drag(QWidget& box, QPoint from, QPoint to) {
  SendMouse(box, QEvent::MouseButtonPress, from, Qt::LeftButton);
  SendMouse(box, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
  SendMouse(box, QEvent::MouseMove, to, Qt::LeftButton);
  SendMouse(box, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

}  // namespace

class ViewScaledTest : public QObject {
  Q_OBJECT
 private slots:
  void actualSizeShowsOnePicturePixelPerScreenPixel();
  void fittedPictureIsMadeAtTheScreensResolution();
  void penStrokeLandsWhereTheScreenShowsIt();
  void selectionOutlineIsOneScreenPixelWide();
};

void ViewScaledTest::actualSizeShowsOnePicturePixelPerScreenPixel() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  QCOMPARE(main.View().DeviceRatio(), 2.0);
  SetViewSize(main, 300, 200);
  UseStretch(false);
  const TBitmap picture = Numbered(1000, 700);
  main.Document().Picture() = picture;
  main.RedrawView();
  QCOMPARE(main.View().PaintBox()->size(), QSize(500, 350));
  QWidget& viewport = *main.View().viewport();
  QVERIFY(QTest::qWaitFor([&] { return ScreenShows(viewport, picture); }, 2000));
  // Scrolled by 40 window units, the screen shows the picture from 80 device
  // pixels on.
  main.View().horizontalScrollBar()->setValue(40);
  main.View().verticalScrollBar()->setValue(15);
  QVERIFY(QTest::qWaitFor(
      [&] {
        const QImage screen = OnScreen(viewport);
        for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(301, 99), QPoint(555, 355)})
          if (screen.pixel(p) != Rgb(picture.GetPixel(p.x() + 80, p.y() + 30))) return false;
        return true;
      },
      2000));
}

void ViewScaledTest::fittedPictureIsMadeAtTheScreensResolution() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  SetViewSize(main, 300, 200);
  UseStretch(true);
  const TBitmap picture = Numbered(1000, 500);
  main.Document().Picture() = picture;
  main.RedrawView();
  // 290 window units are 580 device pixels.
  QCOMPARE(main.View().PaintBox()->size(), QSize(290, 145));
  const TBitmap fitted = pxv::FitHalftone(picture, {580, 290});
  QVERIFY(QTest::qWaitFor([&] { return ScreenShows(*main.View().PaintBox(), fitted); }, 2000));
}

// A white stroke of one pixel across a black 400 x 300 picture fitted into
// 576 x 432 device pixels, at device columns and rows odd and even.
void ViewScaledTest::penStrokeLandsWhereTheScreenShowsIt() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  QWidget& box = *main.View().PaintBox();
  SetViewSize(main, 298, 226);
  UseStretch(true);
  const TBitmap black = Plain(400, 300, TPixelFormat::pf24bit, pxv::clBlack);
  main.Document().Picture() = black;
  main.RedrawView();
  QCOMPARE(box.size(), QSize(288, 216));
  QTest::mouseClick(Forms().DrawingPalette->SpeedButton(2), Qt::LeftButton);  // the pen
  Forms().DrawingPalette->SetDrawingColour(pxv::clWhite);
  const auto strokeLands = [&](QPoint from, QPoint to, QPoint at, QPoint beside) {
    main.Document().Picture() = black;
    main.RedrawView();
    Drag(box, from, to);
    return QTest::qWaitFor([&] { return pxv::test::ShowsStrokeAt(OnScreen(box), at, beside); }, 2000);
  };
  for (const int x : {0, 1, 144, 301, 500, 575})
    QVERIFY2(strokeLands({x, 100}, {x, 200}, {x, 150}, {1, 0}), qPrintable(QStringLiteral("column %1").arg(x)));
  for (const int y : {0, 143, 301, 431})
    QVERIFY2(strokeLands({200, y}, {300, y}, {250, y}, {0, 1}), qPrintable(QStringLiteral("row %1").arg(y)));
}

// A range selection on an odd-sized picture at actual size: the outline runs
// along the selection's first and last device pixels, one pixel wide, and
// nothing is shown beyond the picture's last column.
void ViewScaledTest::selectionOutlineIsOneScreenPixelWide() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  QWidget& box = *main.View().PaintBox();
  SetViewSize(main, 300, 200);
  UseStretch(false);
  main.Document().Picture() = Plain(151, 101, TPixelFormat::pf24bit, pxv::clBlack);
  main.RedrawView();
  QCOMPARE(box.size(), QSize(76, 51));
  QTest::mouseClick(Forms().DrawingPalette->SpeedButton(1), Qt::LeftButton);  // range selection
  Drag(box, {21, 31}, {81, 71});
  QCOMPARE(main.Document().SelectedArea(), std::optional<pxv::TRect>(pxv::Rect(21, 31, 81, 71)));
  const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
  QVERIFY(QTest::qWaitFor(
      [&] {
        const QImage screen = OnScreen(box);
        return screen.pixel(21, 50) == white && screen.pixel(80, 50) == white && screen.pixel(50, 31) == white &&
               screen.pixel(50, 70) == white && screen.pixel(22, 50) == black && screen.pixel(79, 50) == black &&
               screen.pixel(50, 32) == black && screen.pixel(20, 50) == black;
      },
      2000));
  // The paint box's last half window unit: the view's own background.
  QVERIFY(OnScreen(box).pixel(151, 50) != black);
}

PIXVANE_GUI_TEST_MAIN(ViewScaledTest)
#include "view_scaled_test.moc"
