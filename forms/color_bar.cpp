#include "forms/color_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/fonts.h"

namespace pxv {
namespace {

constexpr const char* kLabels[] = {"R", "G", "B", "T"};
constexpr int kMinimumWidth = 36;
// The digits start this far left of the slider's right end, or further left
// (up to the track) when the font's digits would not fit in the control.
constexpr int kValueWidth = 17;

QColor ToQColor(TColor colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

}  // namespace

TColorBar::TColorBar(QWidget* parent) : QWidget(parent) {
  const QColor window = palette().color(QPalette::Window);
  color_ = RGB(window.red(), window.green(), window.blue());
  setFont(DefaultFont());
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(sizeHint());
  RedrawAll();
}

QString TColorBar::ValueText(int value) { return QString::asprintf("%3.3d", value); }

int TColorBar::GetByIndex(int index) const { return index >= 0 && index < 4 ? values_[index] : 0; }

void TColorBar::SetByIndex(int index, int value) {
  if (index < 0 || index >= 4) return;
  values_[index] = ApplyBits(std::clamp(value, 0, 255));
  Changed(index);
}

std::uint32_t TColorBar::RGBT() const {
  return std::uint32_t(values_[0]) | std::uint32_t(values_[1]) << 8 | std::uint32_t(values_[2]) << 16 |
         std::uint32_t(values_[3]) << 24;
}

void TColorBar::SetRGBT(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) values_[i] = int((value >> (8 * i)) & 0xFF);
  RedrawAll();
  update();
  if (OnChanging) OnChanging();
}

void TColorBar::SetBits(int bits) { bits_ = std::clamp(bits, 1, 8); }

void TColorBar::SetAlpha(bool alpha) {
  alpha_ = alpha;
  RedrawAll();
  update();
}

void TColorBar::SetExtension(bool extension) {
  extension_ = extension;
  RedrawAll();
  update();
}

void TColorBar::SetColor(TColor colour) {
  color_ = ColorToRGB(colour);
  RedrawAll();
  update();
}

int TColorBar::ApplyBits(int value) const {
  const int pattern = (0xFFFF << (8 - bits_)) & 0xFFFF;
  const int fill = ~pattern & 0xFFFF;
  const int kept = value & pattern;
  return kept != 0 ? kept + fill : 0;
}

TColorBar::TSlider TColorBar::Slider(int index) const {
  const int n = SliderCount();
  const int w = std::max(width(), kMinimumWidth);
  const int h = std::max(height(), n * 10 + 4);
  TSlider s;
  s.Top = index * (h - 4) / n + 2;
  s.Bottom = (index + 1) * (h - 4) / n + 1;
  s.Left = 2;
  s.Right = w - 2;
  s.X0 = s.Left + 9;
  s.Len = s.Right - s.Left - 30;
  return s;
}

int TColorBar::SliderAt(int y) const {
  const int n = SliderCount();
  return std::clamp(y * n / std::max(height(), 1), 0, n - 1);
}

int TColorBar::TrackValue(const TSlider& slider, int x) const {
  const int offset = std::clamp(x, slider.X0, slider.X0 + slider.Len) - slider.X0;
  return ApplyBits(offset * 255 / slider.Len);
}

void TColorBar::Store(int index, int value) {
  if (values_[index] == value) return;
  values_[index] = value;
  Changed(index);
}

void TColorBar::Changed(int index) {
  // With Extension every gradient shows the current colour, so all change.
  if (extension_)
    RedrawAll();
  else
    DrawValueParts(index);
  update();
  if (OnChanging) OnChanging();
}

void TColorBar::RedrawAll() {
  surface_ = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
  surface_.fill(ToQColor(color_));
  for (int i = 0; i < SliderCount(); ++i) {
    DrawGradient(surface_, i);
    DrawValueParts(i);
  }
}

void TColorBar::DrawGradient(QImage& image, int index) const {
  const TSlider s = Slider(index);
  if (s.Len <= 0) return;
  for (int k = 0; k <= s.Len; ++k) {
    const int v = k * 255 / s.Len;
    int channel[3] = {0, 0, 0};
    if (index == 3) {
      channel[0] = channel[1] = channel[2] = v;
    } else {
      if (extension_) std::copy(values_, values_ + 3, channel);
      channel[index] = v;
    }
    const QRgb colour = qRgb(channel[0], channel[1], channel[2]);
    const int x = s.X0 + k;
    if (x < 0 || x >= image.width()) continue;
    // A line from top + 1 to top + 6, its end point excluded as LineTo draws it.
    for (int y = s.Top + 1; y < s.Top + 6; ++y)
      if (y >= 0 && y < image.height()) image.setPixel(x, y, colour);
  }
}

int TColorBar::ValueLeft(const TSlider& slider, const QFontMetrics& metrics) const {
  const int fitting = std::min(slider.Right - kValueWidth, width() - metrics.horizontalAdvance(QStringLiteral("000")));
  return std::max(fitting, slider.X0 + slider.Len + 2);
}

void TColorBar::DrawValueParts(int index) {
  const TSlider s = Slider(index);
  if (s.Len <= 0) return;
  QPainter painter(&surface_);
  painter.setFont(font());
  const QFontMetrics metrics = painter.fontMetrics();
  const QColor background = ToQColor(color_);
  const int valueLeft = ValueLeft(s, metrics);
  const int valueBottom = std::min(s.Top - 1 + metrics.height(), s.Bottom);
  // The pointer strip (the rows of the triangle below the track) and the digits.
  painter.fillRect(QRect(s.X0 - 3, s.Top + 6, s.Len + 7, 4), background);
  painter.fillRect(QRect(QPoint(valueLeft, s.Top - 1), QPoint(width(), valueBottom - 1)), background);

  const int tip = s.X0 + values_[index] * s.Len / 255;
  for (int row = 0; row <= 3; ++row) painter.fillRect(QRect(tip - row, s.Top + 6 + row, 2 * row + 1, 1), Qt::black);

  // The label again, as the strip may reach into a wide letter.
  painter.setPen(Qt::black);
  painter.drawText(s.Left, s.Top - 1 + metrics.ascent(), QString::fromLatin1(kLabels[index]));
  painter.setClipRect(QRect(QPoint(0, s.Top - 1), QPoint(width(), valueBottom - 1)));
  painter.drawText(valueLeft, s.Top - 1 + metrics.ascent(), ValueText(values_[index]));
}

void TColorBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, surface_);
  painter.end();
  if (OnPaint) OnPaint();
}

void TColorBar::resizeEvent(QResizeEvent*) {
  RedrawAll();
  update();
  if (OnResize) OnResize();
}

void TColorBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    RedrawAll();
    update();
  }
  QWidget::changeEvent(event);
}

void TColorBar::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const int index = SliderAt(at.y());
  const TSlider s = Slider(index);
  if (at.x() <= s.X0 + s.Len) {
    if (event->button() != Qt::LeftButton) return;
    dragSlider_ = index;
    Store(index, TrackValue(s, at.x()));
    return;
  }
  const int step = 1 << (8 - bits_);
  if (event->button() == Qt::LeftButton) Store(index, ApplyBits(std::min(values_[index] + step, 255)));
  if (event->button() == Qt::RightButton) Store(index, ApplyBits(std::max(values_[index] - step, 0)));
}

void TColorBar::mouseMoveEvent(QMouseEvent* event) {
  // The slider stays the one taken at the press, wherever the pointer goes.
  if (dragSlider_ < 0 || !(event->buttons() & Qt::LeftButton)) return;
  Store(dragSlider_, TrackValue(Slider(dragSlider_), event->position().toPoint().x()));
}

void TColorBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragSlider_ = -1;
}

}  // namespace pxv
