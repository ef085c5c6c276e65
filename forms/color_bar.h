#pragma once
// TColorBar: a reusable colour picker control. Three horizontal sliders for
// red, green and blue, and optionally a fourth, "T", each with a gradient, a
// pointer and a three-digit value. The user drags a pointer with the left
// button or steps a value by clicking its digits (left up, right down).
//
// A widget: it lives in pixvane_ui, although it sits beside the colour code it
// belongs to; the core library never compiles it.
#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/colour_types.h"

namespace pxv {

class TColorBar : public QWidget {
  Q_OBJECT
 public:
  explicit TColorBar(QWidget* parent = nullptr);

  // Channel values 0..255; indices 0 R, 1 G, 2 B, 3 T.
  int GetByIndex(int index) const;
  // Clamps to 0..255, applies Bits, stores, repaints and fires OnChanging.
  void SetByIndex(int index, int value);
  int R() const { return GetByIndex(0); }
  int G() const { return GetByIndex(1); }
  int B() const { return GetByIndex(2); }
  int T() const { return GetByIndex(3); }
  void SetR(int value) { SetByIndex(0, value); }
  void SetG(int value) { SetByIndex(1, value); }
  void SetB(int value) { SetByIndex(2, value); }
  void SetT(int value) { SetByIndex(3, value); }

  // R + G × 256 + B × 65536 + T × 16777216. Setting splits the four bytes
  // (low byte R) without applying Bits.
  std::uint32_t RGBT() const;
  void SetRGBT(std::uint32_t value);

  // Resolution 1..8: a stored value keeps its top Bits bits, and a value that
  // is not 0 has its low bits filled, so 255 stays reachable.
  int Bits() const { return bits_; }
  void SetBits(int bits);
  // The fourth slider "T".
  bool Alpha() const { return alpha_; }
  void SetAlpha(bool alpha);
  // Gradients show the current colour with only their channel varied (true)
  // or the plain channel ramp (false).
  bool Extension() const { return extension_; }
  void SetExtension(bool extension);
  // The background.
  TColor Color() const { return color_; }
  void SetColor(TColor colour);

  // Fired after every change of a value, after painting, after resizing.
  std::function<void()> OnChanging;
  std::function<void()> OnPaint;
  std::function<void()> OnResize;

  QSize sizeHint() const override { return {160, 80}; }

  // The value as the control writes it: three digits with leading zeros.
  static QString ValueText(int value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct TSlider {
    int Top, Bottom, Left, Right;
    int X0, Len;  // the track: columns X0 .. X0 + Len
  };
  int SliderCount() const { return alpha_ ? 4 : 3; }
  TSlider Slider(int index) const;
  int SliderAt(int y) const;
  // The value that a press at x on the track of the slider chooses.
  int TrackValue(const TSlider& slider, int x) const;
  int ApplyBits(int value) const;
  int ValueLeft(const TSlider& slider, const QFontMetrics& metrics) const;
  // Stores an already clamped value; a change repaints and fires OnChanging.
  void Store(int index, int value);
  void Changed(int index);

  void RedrawAll();
  void DrawGradient(QImage& image, int index) const;
  // The pointer strip and the value area of one slider, cleared and redrawn.
  void DrawValueParts(int index);

  int values_[4] = {};
  int bits_ = 8;
  bool alpha_ = true;
  bool extension_ = false;
  TColor color_;
  QImage surface_;  // what the control shows, drawn off screen
  int dragSlider_ = -1;  // the slider a left press on its track took, while dragging
};

}  // namespace pxv
