// Text on a TCanvas: the font of TFont through Qt, drawn without anti-aliasing.
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cstdlib>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/canvas_paint.h"
#include "platform/fonts.h"

namespace pxv {
namespace {

QFont QtFontOf(const TFont& font) {
  RequireGuiApplication("Text drawing");
  RegisterFontSubstitutions();
  QFont qt(QString::fromStdString(font.Name));
  qt.setPixelSize(std::max(1, std::abs(font.Height)));
  qt.setBold(font.Bold);
  qt.setItalic(font.Italic);
  qt.setUnderline(font.Underline);
  qt.setStrikeOut(font.StrikeOut);
  qt.setStyleStrategy(QFont::NoAntialias);
  if (!font.Hinted) qt.setHintingPreference(QFont::PreferNoHinting);
  return qt;
}

}  // namespace

int TCanvas::TextWidth(const std::string& text) const {
  return QFontMetrics(QtFontOf(Font)).horizontalAdvance(QString::fromStdString(text));
}

int TCanvas::TextHeight(const std::string& text) const {
  (void)text;  // every text of a font has the font's cell height
  return QFontMetrics(QtFontOf(Font)).height();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  const QFont font = QtFontOf(Font);
  const QFontMetrics metrics(font);
  const QString qtext = QString::fromStdString(text);
  const int width = metrics.horizontalAdvance(qtext);
  const int height = metrics.height();
  if (Brush.Style == TBrushStyle::bsSolid) FillPixels(bitmap_, Bounds(x, y, width, height), Brush.Color);
  // Glyphs may reach outside their advance (italics, overhangs): paint a margin.
  const int margin = height;
  const TRect bounds{x - margin, y - margin, x + width + margin, y + height + margin};
  PaintAliased(bitmap_, bounds, Font.Color, [&](QPainter& p, const QColor& colour) {
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPoint(x, y + metrics.ascent()), qtext);
  });
  MoveTo(x + width, y);
}

}  // namespace pxv
