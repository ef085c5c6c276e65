#include "forms/tool_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pxv {
namespace {

constexpr int kSize = 20;

void DrawArrow(QPainter& p, bool right, const QColor& colour) {
  QPainterPath arrow;
  const double dir = right ? 1 : -1;
  const double cx = kSize / 2.0;
  arrow.moveTo(cx - dir * 7, 8);
  arrow.lineTo(cx, 8);
  arrow.lineTo(cx, 3);
  arrow.lineTo(cx + dir * 8, 10);
  arrow.lineTo(cx, 17);
  arrow.lineTo(cx, 12);
  arrow.lineTo(cx - dir * 7, 12);
  arrow.closeSubpath();
  p.setBrush(colour);
  p.drawPath(arrow);
}

// Each glyph in its colours, or in greys when `disabled`.
void DrawGlyph(QPainter& p, TToolGlyph glyph, bool disabled) {
  auto c = [disabled](int r, int g, int b) {
    return disabled ? QColor(160, 160, 160) : QColor(r, g, b);
  };
  p.setPen(QPen(disabled ? QColor(128, 128, 128) : QColor(40, 40, 40), 1));
  switch (glyph) {
    case TToolGlyph::Open:
      p.setBrush(c(236, 196, 84));
      p.drawRect(2, 6, 14, 10);
      p.drawRect(2, 4, 6, 2);
      p.setBrush(c(250, 224, 128));
      p.drawPolygon(QPolygonF({QPointF(5, 9), QPointF(18, 9), QPointF(15, 16), QPointF(2, 16)}));
      break;
    case TToolGlyph::Save:
      p.setBrush(c(60, 90, 170));
      p.drawRect(3, 3, 14, 14);
      p.setBrush(c(240, 240, 240));
      p.drawRect(6, 3, 8, 5);
      p.setBrush(c(200, 200, 210));
      p.drawRect(6, 11, 8, 6);
      break;
    case TToolGlyph::Exit:
      p.setBrush(c(150, 100, 60));
      p.drawRect(4, 2, 10, 16);
      p.setBrush(c(230, 60, 50));
      p.drawEllipse(QPointF(12, 10), 1.5, 1.5);
      break;
    case TToolGlyph::Previous:
      DrawArrow(p, false, c(60, 140, 70));
      break;
    case TToolGlyph::Next:
      DrawArrow(p, true, c(60, 140, 70));
      break;
    case TToolGlyph::ConvertAll:
      p.setBrush(c(250, 250, 250));
      p.drawRect(2, 2, 9, 11);
      p.drawRect(9, 7, 9, 11);
      p.setBrush(c(220, 70, 60));
      p.drawEllipse(QPointF(13.5, 12.5), 2.5, 2.5);
      break;
    case TToolGlyph::ListView:
      p.setBrush(c(90, 150, 220));
      for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) p.drawRect(3 + col * 8, 3 + row * 8, 6, 6);
      break;
    case TToolGlyph::RangeSelect:
      p.setPen(QPen(c(40, 40, 40), 1, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(3, 4, 14, 12);
      break;
    case TToolGlyph::Pen:
      p.setBrush(c(230, 180, 60));
      p.drawPolygon(QPolygonF({QPointF(14, 2), QPointF(18, 6), QPointF(7, 17), QPointF(2, 18), QPointF(3, 13)}));
      break;
    case TToolGlyph::BlurBrush:
      for (int ring = 3; ring >= 1; --ring) {
        p.setPen(Qt::NoPen);
        p.setBrush(c(80 + ring * 50, 120 + ring * 40, 220));
        p.drawEllipse(QPointF(10, 10), ring * 2.5, ring * 2.5);
      }
      break;
    case TToolGlyph::TextPlace: {
      QFont font = p.font();
      font.setPixelSize(16);
      font.setBold(true);
      p.setFont(font);
      p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("A"));
      break;
    }
    case TToolGlyph::Spare:
      p.setBrush(c(120, 180, 120));
      p.drawPolygon(QPolygonF({QPointF(4, 9), QPointF(11, 3), QPointF(17, 9), QPointF(10, 16)}));
      break;
    case TToolGlyph::ImageInfo:
      p.setBrush(c(60, 110, 200));
      p.drawEllipse(QPointF(10, 10), 8, 8);
      p.setPen(QPen(c(255, 255, 255), 2));
      p.drawLine(QPointF(10, 9), QPointF(10, 15));
      p.drawPoint(QPointF(10, 6));
      break;
    case TToolGlyph::Explorer:
      p.setBrush(c(236, 196, 84));
      p.drawRect(2, 6, 16, 11);
      p.drawRect(2, 4, 7, 2);
      break;
    case TToolGlyph::PaletteController:
      for (int cell = 0; cell < 9; ++cell) {
        p.setBrush(c(40 + (cell % 3) * 100, 40 + (cell / 3) * 100, 200 - cell * 20));
        p.drawRect(2 + (cell % 3) * 6, 2 + (cell / 3) * 6, 5, 5);
      }
      break;
  }
}

QPixmap GlyphPixmap(TToolGlyph glyph, bool disabled) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  DrawGlyph(p, glyph, disabled);
  return pixmap;
}

}  // namespace

QIcon ToolGlyph(TToolGlyph glyph) {
  QIcon icon;
  icon.addPixmap(GlyphPixmap(glyph, false), QIcon::Normal);
  icon.addPixmap(GlyphPixmap(glyph, true), QIcon::Disabled);
  return icon;
}

}  // namespace pxv
