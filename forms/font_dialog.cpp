#include "forms/font_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "platform/fonts.h"
#include "platform/halftone_palette.h"

namespace pxv {
namespace {

// The names the Japanese Windows font dialog gives the 16 standard colours,
// in the order of StandardPalette16().
constexpr std::array<const char*, 16> kColourNames = {
    "黒", "マルーン", "緑", "オリーブ", "ネイビー", "紫", "ティール", "灰色",
    "シルバー", "赤", "ライム", "黄", "青", "フクシア", "水色", "白"};

QIcon Swatch(TColor colour) {
  QPixmap pixmap(24, 12);
  pixmap.fill(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
  return QIcon(pixmap);
}

// The dialog's lists hold real faces and their styles: the program's font
// name is only a substitution, and by weight alone the style list can land on
// another style of the face (an oblique for a bold).
QFont ListedFont(QFont font) {
  const QString family = QFontInfo(font).family();
  font.setFamily(family);
  for (const QString& style : QFontDatabase::styles(family)) {
    const QFont candidate = QFontDatabase::font(family, style, 12);
    if (candidate.bold() == font.bold() && (candidate.style() != QFont::StyleNormal) == font.italic()) {
      font.setStyleName(style);
      break;
    }
  }
  return font;
}

}  // namespace

QFont WidgetFontOf(const TFont& font) {
  RegisterFontSubstitutions();
  QFont qt(QString::fromStdString(font.Name));
  qt.setPointSize(std::max(1, font.Size()));
  qt.setBold(font.Bold);
  qt.setItalic(font.Italic);
  qt.setUnderline(font.Underline);
  qt.setStrikeOut(font.StrikeOut);
  return qt;
}

TFont CanvasFontOf(const QFont& font, TColor colour) {
  TFont result;
  result.Name = font.family().toStdString();
  result.SetSize(font.pointSize() > 0 ? font.pointSize() : kDefaultFontPixels * 72 / 96);
  result.Bold = font.bold();
  result.Italic = font.italic();
  result.Underline = font.underline();
  result.StrikeOut = font.strikeOut();
  result.Color = colour;
  return result;
}

TFontDialog::TFontDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("フォント"));
  Chooser = new QFontDialog(this);
  Chooser->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
  Chooser->setWindowFlags(Qt::Widget);

  ColourBox = new QComboBox(this);
  ColourBox->setObjectName(QStringLiteral("ColourBox"));
  const auto& colours = StandardPalette16();
  for (std::size_t i = 0; i < colours.size(); ++i)
    ColourBox->addItem(Swatch(ColorOf(colours[i])), QString::fromUtf8(kColourNames[i]));
  auto* colourRow = new QHBoxLayout;
  auto* colourLabel = new QLabel(QStringLiteral("色(&C):"), this);
  colourLabel->setBuddy(ColourBox);  // a label shows its mnemonic only with a buddy
  colourRow->addWidget(colourLabel);
  colourRow->addWidget(ColourBox);
  colourRow->addStretch(1);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Chooser);
  layout->addLayout(colourRow);
  layout->addWidget(buttons);
}

bool TFontDialog::Execute() {
  Chooser->setCurrentFont(ListedFont(WidgetFontOf(font_)));
  const auto& colours = StandardPalette16();
  const int nearest = NearestPaletteIndex(colours, GetRValue(font_.Color), GetGValue(font_.Color), GetBValue(font_.Color));
  ColourBox->setCurrentIndex(nearest);
  if (exec() != QDialog::Accepted) return false;
  font_ = CanvasFontOf(Chooser->currentFont(), ColorOf(colours[std::size_t(ColourBox->currentIndex())]));
  return true;
}

}  // namespace pxv
