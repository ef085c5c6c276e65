// The colour bar control on its own: stored values and Bits, RGBT, the layout
// pixel for pixel, and the mouse on the track and on the digits.
#include <QPainter>
#include <QTest>

#include "forms/color_bar.h"
#include "running_program.h"

using pxv::TColorBar;

namespace {

struct TLayout {
  int Top, X0, Len, Right;
};

// Slider i of a bar of that size, as the control lays it out.
TLayout SliderOf(int width, int height, int count, int i) {
  return {i * (height - 4) / count + 2, 11, width - 34, width - 2};
}

QImage Shown(TColorBar& bar) {
  return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb Background(const TColorBar& bar) {
  return qRgb(pxv::GetRValue(bar.Color()), pxv::GetGValue(bar.Color()), pxv::GetBValue(bar.Color()));
}

// The digits written with the bar's font on its background at (x, y).
QImage Digits(const TColorBar& bar, const QString& text, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Background(bar));
  QPainter painter(&image);
  painter.setFont(bar.font());
  painter.setPen(Qt::black);
  painter.drawText(0, painter.fontMetrics().ascent(), text);
  return image;
}

// A bar shown on screen, the way a window holds it.
struct TShownBar {
  TShownBar(int width, int height) {
    bar.resize(width, height);
    bar.OnChanging = [this] { ++changes; };
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
  }
  TColorBar bar;
  int changes = 0;
};

}  // namespace

class ColorBarTest : public QObject {
  Q_OBJECT
 private slots:
  void storedValues_data();
  void storedValues();
  void rgbtIsUnsignedAndSetWithoutBits();
  void layoutIsDrawnPixelForPixel();
  void valueTextHasThreeDigits_data();
  void valueTextHasThreeDigits();
  void extensionShowsTheCurrentColourInEachGradient();
  void withoutAlphaThreeSlidersShareTheHeight();
  void aDragKeepsItsSliderAndClampsOutsideTheControl();
  void theRightButtonOnTheTrackDoesNothing();
  void clicksOnTheDigitsStepByTheResolution();
  void resizingRedrawsAndTellsItsWatcher();
};

void ColorBarTest::storedValues_data() {
  QTest::addColumn<int>("bits");
  QTest::addColumn<int>("value");
  QTest::addColumn<int>("stored");
  QTest::newRow("8 bits keep 7") << 8 << 7 << 7;
  QTest::newRow("8 bits keep 255") << 8 << 255 << 255;
  QTest::newRow("below 0 clamps") << 8 << -5 << 0;
  QTest::newRow("above 255 clamps") << 8 << 300 << 255;
  QTest::newRow("5 bits: 8 fills its low bits") << 5 << 8 << 15;
  QTest::newRow("5 bits: 7 drops to 0") << 5 << 7 << 0;
  QTest::newRow("5 bits keep 255") << 5 << 255 << 255;
  QTest::newRow("1 bit: 127 is dark") << 1 << 127 << 0;
  QTest::newRow("1 bit: 128 is full") << 1 << 128 << 255;
}

void ColorBarTest::storedValues() {
  QFETCH(int, bits);
  QFETCH(int, value);
  QFETCH(int, stored);
  TColorBar bar;
  int changes = 0;
  bar.OnChanging = [&] { ++changes; };
  bar.SetBits(bits);
  for (int index = 0; index < 4; ++index) {
    bar.SetByIndex(index, value);
    QCOMPARE(bar.GetByIndex(index), stored);
  }
  QCOMPARE(changes, 4);
}

void ColorBarTest::rgbtIsUnsignedAndSetWithoutBits() {
  TColorBar bar;
  int changes = 0;
  bar.OnChanging = [&] { ++changes; };
  bar.SetT(255);
  bar.SetB(128);
  bar.SetG(1);
  bar.SetR(2);
  QCOMPARE(bar.RGBT(), 0xFF800102u);
  bar.SetBits(5);
  bar.SetRGBT(0xF1030201u);
  QCOMPARE(bar.R(), 1);
  QCOMPARE(bar.G(), 2);
  QCOMPARE(bar.B(), 3);
  QCOMPARE(bar.T(), 0xF1);
  QCOMPARE(changes, 5);
}

void ColorBarTest::layoutIsDrawnPixelForPixel() {
  TShownBar shown(160, 80);
  TColorBar& bar = shown.bar;
  bar.SetR(100);  // pointers clear of the labels
  bar.SetG(128);
  bar.SetB(200);
  bar.SetT(30);
  const QImage image = Shown(bar);
  const QRgb background = Background(bar);
  for (int i = 0; i < 4; ++i) {
    const TLayout s = SliderOf(160, 80, 4, i);
    QCOMPARE(s.Len, 126);
    for (int k : {0, 63, 126}) {
      const int v = k * 255 / s.Len;
      const QRgb ramp[] = {qRgb(v, 0, 0), qRgb(0, v, 0), qRgb(0, 0, v), qRgb(v, v, v)};
      for (int y = s.Top + 1; y <= s.Top + 5; ++y) QCOMPARE(image.pixel(s.X0 + k, y), ramp[i]);
      QCOMPARE(image.pixel(s.X0 + k, s.Top), background);
    }
    QCOMPARE(image.pixel(s.X0 + s.Len + 1, s.Top + 3), background);

    // The pointer: a triangle with its tip under the value, 7 pixels at its base.
    const int tip = s.X0 + bar.GetByIndex(i) * s.Len / 255;
    for (int row = 0; row <= 3; ++row) {
      QCOMPARE(image.pixel(tip - row - 1, s.Top + 6 + row), background);
      for (int x = tip - row; x <= tip + row; ++x) QCOMPARE(image.pixel(x, s.Top + 6 + row), qRgb(0, 0, 0));
      QCOMPARE(image.pixel(tip + row + 1, s.Top + 6 + row), background);
    }
  }
}

void ColorBarTest::valueTextHasThreeDigits_data() {
  QTest::addColumn<int>("value");
  QTest::addColumn<QString>("text");
  QTest::newRow("7") << 7 << "007";
  QTest::newRow("255") << 255 << "255";
  QTest::newRow("0") << 0 << "000";
}

void ColorBarTest::valueTextHasThreeDigits() {
  QFETCH(int, value);
  QFETCH(QString, text);
  QCOMPARE(TColorBar::ValueText(value), text);
  TShownBar shown(160, 80);
  shown.bar.SetG(value);
  const TLayout s = SliderOf(160, 80, 4, 1);
  // 17 pixels left of the slider's end, or as far left as the digits need,
  // short of the track.
  const int advance = QFontMetrics(shown.bar.font()).horizontalAdvance("000");
  const int left = std::max(std::min(s.Right - 17, 160 - advance), s.X0 + s.Len + 2);
  const QSize area(160 - left, 16);
  // Columns left of the first digit's ink may hold the pointer's base at 255.
  const QRect ink(QPoint(2, 0), area - QSize(2, 0));
  const QImage drawn = Shown(shown.bar).copy(QRect(QPoint(left, s.Top - 1), area));
  QCOMPARE(drawn.copy(ink), Digits(shown.bar, text, area).copy(ink));
}

void ColorBarTest::extensionShowsTheCurrentColourInEachGradient() {
  TShownBar shown(160, 80);
  TColorBar& bar = shown.bar;
  bar.SetExtension(true);
  bar.SetR(10);
  bar.SetG(20);
  bar.SetB(30);
  const QImage image = Shown(bar);
  const QRgb ends[] = {qRgb(255, 20, 30), qRgb(10, 255, 30), qRgb(10, 20, 255), qRgb(255, 255, 255)};
  for (int i = 0; i < 4; ++i) {
    const TLayout s = SliderOf(160, 80, 4, i);
    QCOMPARE(image.pixel(s.X0 + s.Len, s.Top + 3), ends[i]);
  }
  // The red gradient starts at the colour with red 0: it followed the later changes.
  QCOMPARE(image.pixel(11, SliderOf(160, 80, 4, 0).Top + 3), qRgb(0, 20, 30));
}

void ColorBarTest::withoutAlphaThreeSlidersShareTheHeight() {
  TShownBar shown(249, 47);
  shown.bar.SetAlpha(false);
  shown.bar.SetB(255);
  const QImage image = Shown(shown.bar);
  const TLayout blue = SliderOf(249, 47, 3, 2);
  QCOMPARE(blue.Top, 30);
  QCOMPARE(image.pixel(blue.X0 + blue.Len, blue.Top + 3), qRgb(0, 0, 255));
  QCOMPARE(image.pixel(blue.X0 + blue.Len, blue.Top + 6), qRgb(0, 0, 0));
}

void ColorBarTest::aDragKeepsItsSliderAndClampsOutsideTheControl() {
  TShownBar shown(160, 80);
  TColorBar& bar = shown.bar;
  bar.SetR(50);
  bar.SetB(60);
  shown.changes = 0;
  const TLayout green = SliderOf(160, 80, 4, 1);
  QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(green.X0 + 63, green.Top + 3));
  QCOMPARE(bar.G(), 63 * 255 / 126);
  // Over the red slider and left of the control: still green, clamped to 0.
  QTest::mouseMove(&bar, QPoint(-40, 5));
  QCOMPARE(bar.G(), 0);
  QTest::mouseMove(&bar, QPoint(400, 70));
  QCOMPARE(bar.G(), 255);
  QTest::mouseMove(&bar, QPoint(420, 90));  // no change, nothing fired
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(420, 90));
  QTest::mouseMove(&bar, QPoint(green.X0, green.Top + 3));
  QCOMPARE(bar.G(), 255);
  QCOMPARE(bar.R(), 50);
  QCOMPARE(bar.B(), 60);
  QCOMPARE(shown.changes, 3);
}

void ColorBarTest::theRightButtonOnTheTrackDoesNothing() {
  TShownBar shown(160, 80);
  const TLayout red = SliderOf(160, 80, 4, 0);
  QTest::mouseClick(&shown.bar, Qt::RightButton, {}, QPoint(red.X0 + 100, red.Top + 3));
  QCOMPARE(shown.bar.R(), 0);
  QCOMPARE(shown.changes, 0);
}

void ColorBarTest::clicksOnTheDigitsStepByTheResolution() {
  TShownBar shown(160, 80);
  TColorBar& bar = shown.bar;
  const TLayout blue = SliderOf(160, 80, 4, 2);
  const QPoint digits(blue.Right - 8, blue.Top + 3);
  QTest::mouseClick(&bar, Qt::LeftButton, {}, digits);
  QCOMPARE(bar.B(), 1);
  bar.SetBits(5);
  QTest::mouseClick(&bar, Qt::LeftButton, {}, digits);
  QCOMPARE(bar.B(), 15);  // 1 + 8 = 9 keeps its top 5 bits, filled below
  QTest::mouseClick(&bar, Qt::LeftButton, {}, digits);
  QCOMPARE(bar.B(), 23);
  QTest::mouseClick(&bar, Qt::RightButton, {}, digits);
  QTest::mouseClick(&bar, Qt::RightButton, {}, digits);
  QCOMPARE(bar.B(), 0);
  shown.changes = 0;
  QTest::mouseClick(&bar, Qt::RightButton, {}, digits);
  QCOMPARE(shown.changes, 0);
  bar.SetB(255);
  QTest::mouseClick(&bar, Qt::LeftButton, {}, digits);
  QCOMPARE(bar.B(), 255);
  QCOMPARE(shown.changes, 1);
}

void ColorBarTest::resizingRedrawsAndTellsItsWatcher() {
  TShownBar shown(160, 80);
  int resizes = 0;
  shown.bar.OnResize = [&] { ++resizes; };
  shown.bar.resize(260, 80);
  QTRY_COMPARE(shown.bar.size(), QSize(260, 80));
  QCOMPARE(resizes, 1);
  const TLayout red = SliderOf(260, 80, 4, 0);
  QCOMPARE(Shown(shown.bar).pixel(red.X0 + red.Len, red.Top + 3), qRgb(255, 0, 0));
}

PIXVANE_GUI_TEST_MAIN(ColorBarTest)
#include "color_bar_test.moc"
