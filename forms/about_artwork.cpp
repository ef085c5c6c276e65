#include "forms/about_artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

#include "colour/colour_reduction_commands.h"
namespace pxv {
namespace {

constexpr int kHorizon = 138;

void PaintSky(QPainter& p) {
  QLinearGradient sky(0, 0, 0, kHorizon);
  sky.setColorAt(0.0, QColor(24, 28, 74));
  sky.setColorAt(0.45, QColor(92, 58, 120));
  sky.setColorAt(0.8, QColor(222, 110, 96));
  sky.setColorAt(1.0, QColor(250, 176, 110));
  p.fillRect(0, 0, kArtworkWidth, kHorizon, sky);

  QRadialGradient sun(312, 78, 46);
  sun.setColorAt(0.0, QColor(255, 92, 60));
  sun.setColorAt(0.85, QColor(222, 40, 40));
  sun.setColorAt(1.0, QColor(222, 40, 40, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(sun);
  p.drawEllipse(QPointF(312, 78), 46, 46);

  // Thin bands of cloud drifting across the sun.
  p.setBrush(QColor(250, 196, 150, 150));
  for (auto [x, y, w] : std::array<std::array<int, 3>, 3>{{{230, 84, 150}, {262, 98, 120}, {40, 40, 110}}})
    p.drawRoundedRect(x, y, w, 4, 2, 2);
}

void PaintMountain(QPainter& p) {
  QPainterPath mountain;
  mountain.moveTo(20, kHorizon);
  mountain.cubicTo(90, 110, 125, 70, 146, 46);
  mountain.lineTo(170, 46);
  mountain.cubicTo(192, 70, 228, 110, 300, kHorizon);
  mountain.closeSubpath();
  QLinearGradient rock(0, 46, 0, kHorizon);
  rock.setColorAt(0.0, QColor(70, 64, 128));
  rock.setColorAt(1.0, QColor(34, 36, 82));
  p.setPen(Qt::NoPen);
  p.setBrush(rock);
  p.drawPath(mountain);

  // The snow cap ends in a jagged line of runnels.
  QPainterPath snow;
  snow.moveTo(146, 46);
  snow.lineTo(170, 46);
  snow.cubicTo(178, 56, 186, 64, 194, 74);
  const std::array<QPointF, 9> edge{{{186, 70}, {181, 80}, {174, 70}, {166, 84}, {158, 70},
                                     {150, 80}, {143, 69}, {135, 77}, {127, 72}}};
  for (const QPointF& pt : edge) snow.lineTo(pt);
  snow.cubicTo(134, 62, 140, 54, 146, 46);
  p.setBrush(QColor(244, 244, 252));
  p.drawPath(snow);
}

void PaintWaves(QPainter& p) {
  p.fillRect(0, kHorizon, kArtworkWidth, kArtworkHeight - kHorizon, QColor(20, 44, 96));
  // Seigaiha: rows of concentric half circles, each row overlapping the one behind.
  constexpr int radius = 20;
  p.setBrush(Qt::NoBrush);
  for (int row = 0; row < 5; ++row) {
    const int cy = kHorizon + 8 + row * 12;
    const int shift = (row % 2) * radius;
    for (int cx = -radius + shift; cx < kArtworkWidth + radius; cx += 2 * radius) {
      p.setPen(Qt::NoPen);
      p.setBrush(row % 2 ? QColor(26, 70, 132) : QColor(18, 56, 116));
      p.drawPie(QRectF(cx - radius, cy - radius, 2 * radius, 2 * radius), 0, 180 * 16);
      p.setBrush(Qt::NoBrush);
      for (int ring = 1; ring <= 3; ++ring) {
        p.setPen(QPen(QColor(210, 230, 240), 1.2));
        const double r = radius - ring * 5 + 2;
        p.drawArc(QRectF(cx - r, cy - r, 2 * r, 2 * r), 0, 180 * 16);
      }
    }
  }
}

void PaintPetals(QPainter& p) {
  const std::array<QPointF, 9> petals{{{30, 20}, {66, 60}, {220, 30}, {254, 130}, {372, 20},
                                       {356, 140}, {110, 120}, {384, 100}, {196, 122}}};
  p.setPen(Qt::NoPen);
  for (std::size_t i = 0; i < petals.size(); ++i) {
    p.save();
    p.translate(petals[i]);
    p.rotate(static_cast<double>(i) * 40.0);
    p.setBrush(QColor(252, 190, 214));
    p.drawEllipse(QRectF(-4, -2, 8, 4));
    p.restore();
  }
}

void PaintTitle(QPainter& p) {
  QFont latin(QStringLiteral("serif"));
  latin.setPixelSize(34);
  latin.setBold(true);
  latin.setItalic(true);
  QPainterPath name;
  name.addText(20, 160, latin, QStringLiteral("Pixvane"));
  QFont kana(QStringLiteral("ＭＳ Ｐゴシック"));
  kana.setPixelSize(18);
  kana.setBold(true);
  name.addText(24, 186, kana, QStringLiteral("ピクスベイン"));
  p.setPen(QPen(QColor(16, 20, 48), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(name);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(252, 236, 200));
  p.drawPath(name);

  // The red seal beside the name.
  const QRectF seal(146, 166, 22, 22);
  p.setBrush(QColor(200, 30, 36));
  p.drawRoundedRect(seal, 3, 3);
  QFont sealFont(QStringLiteral("ＭＳ Ｐゴシック"));
  sealFont.setPixelSize(16);
  sealFont.setBold(true);
  p.setFont(sealFont);
  p.setPen(QColor(252, 236, 200));
  p.drawText(seal, Qt::AlignCenter, QStringLiteral("像"));
}

void PaintFrame(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(212, 172, 84), 2));
  p.drawRect(QRectF(3, 3, kArtworkWidth - 6, kArtworkHeight - 6));
  p.setPen(QPen(QColor(212, 172, 84), 1));
  p.drawRect(QRectF(7.5, 7.5, kArtworkWidth - 15, kArtworkHeight - 15));
}

}  // namespace

TBitmap DrawAboutArtwork() {
  QImage art(kArtworkWidth, kArtworkHeight, QImage::Format_RGB32);
  {
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintSky(p);
    PaintMountain(p);
    PaintWaves(p);
    PaintPetals(p);
    PaintTitle(p);
    PaintFrame(p);
  }
  // Down to 256 colours of its own as the palette menu reduces a picture.
  TBitmap artwork = TBitmap::FromQImage(art);
  ReducePicture(artwork, TPxPixelFormat::pxPf8Bit);
  return artwork;
}

}  // namespace pxv
