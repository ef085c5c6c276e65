#include "forms/bmp_reduction_form.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "colour/colour_reduction_commands.h"
#include "forms/bitmap_image.h"
#include "forms/error_handler.h"
#include "platform/atomic_file.h"

namespace pxv {
namespace {

struct TChoice {
  const char* Text;
  TPxPixelFormat Format;
};

constexpr TChoice kChoices[] = {
    {"24Bitフルカラー", TPxPixelFormat::pxPf24Bit},     {"8Bit２５６カラー", TPxPixelFormat::pxPf8Bit},
    {"8Bit２５６カラー圧縮", TPxPixelFormat::pxPf8BitRLE}, {"4Bit１６カラー", TPxPixelFormat::pxPf4Bit},
    {"4Bit１６カラー圧縮", TPxPixelFormat::pxPf4BitRLE},   {"1Bit２カラー", TPxPixelFormat::pxPf1Bit},
};

// A panel with lowered bevels holding an image at its top-left corner.
QFrame* ImagePanel(QWidget* parent, const QRect& geometry, TBitmapImage*& image) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(2);
  panel->setGeometry(geometry);
  image = new TBitmapImage(panel);
  image->setGeometry(panel->contentsRect());
  return panel;
}

// The dialog's buttons work while a loop holds the busy guard (a batch or a
// drop conversion opens this dialog), so they report their own failures to
// the general error box instead of going through RunCommand.
void Reporting(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

}  // namespace

TForm2::TForm2()
    : TPxForm(QStringLiteral("ＢＭＰの減色設定"), 298, 164,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setFixedSize(298, 164);
  Panel1 = ImagePanel(this, QRect(2, 2, 145, 105), Image1);
  Panel2 = ImagePanel(this, QRect(151, 2, 145, 105), Image2);
  ComboBox1 = new QComboBox(this);
  for (const TChoice& choice : kChoices) ComboBox1->addItem(QString::fromUtf8(choice.Text));
  ComboBox1->setGeometry(8, 110, 281, 22);
  ComboBox1->setCurrentIndex(0);  // FormCreate: the choice then persists from one use to the next
  PreviewFailure = new QLabel(Panel2);
  PreviewFailure->setGeometry(Panel2->contentsRect().adjusted(4, 4, -4, -4));
  PreviewFailure->setAlignment(Qt::AlignCenter);
  PreviewFailure->setWordWrap(true);
  PreviewFailure->hide();
  Label1 = new QLabel(QStringLiteral("Engine by TPXDIB"), this);
  Label1->setGeometry(8, 140, 120, 16);
  Button1 = new QPushButton(QStringLiteral("保存"), this);
  Button1->setGeometry(138, 136, 75, 24);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("キャンセル"), this);
  Button2->setGeometry(216, 136, 75, 24);

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
    previewPending_ = false;  // a choice made before the first preview ran replaces it
    Reporting([this] { ComboBox1Change(); });
  });
  connect(Button1, &QPushButton::clicked, this, [this] { Reporting([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

TPxPixelFormat TForm2::ChoiceFormat(int index) {
  return index >= 0 && index < int(std::size(kChoices)) ? kChoices[index].Format : TPxPixelFormat::pxPf24Bit;
}

bool TForm2::Execute(const TBitmap& picture, const std::string& target) {
  Image1->SetPicture(picture);
  Image2->SetPicture(TBitmap());
  PreviewFailure->hide();
  target_ = target;
  written_ = false;
  // The preview is of this picture, not of the one the dialog last showed.
  previewPending_ = true;
  ShowModal();
  return written_;
}

void TForm2::showEvent(QShowEvent* event) {
  TPxForm::showEvent(event);
  if (previewPending_) QTimer::singleShot(0, this, &TForm2::PreviewRememberedChoice);
}

void TForm2::PreviewRememberedChoice() {
  if (!previewPending_) return;
  previewPending_ = false;
  try {
    ComboBox1Change();
  } catch (const std::exception& error) {
    PreviewFailure->setText(QStringLiteral("この画像は「%1」にできません").arg(ComboBox1->currentText()));
    PreviewFailure->setToolTip(QString::fromStdString(error.what()));
    PreviewFailure->show();
  }
}

void TForm2::ComboBox1Change() {
  // A failed conversion leaves no preview of another choice behind.
  PreviewFailure->hide();
  Image2->SetPicture(TBitmap());
  Image2->SetPicture(ReducedForBMP(Image1->Picture(), ChoiceFormat(ComboBox1->currentIndex())));
}

void TForm2::Button1Click() {
  const TPxPixelFormat format = ChoiceFormat(ComboBox1->currentIndex());
  WriteFileAtomically(target_, [&](TStream& out) { SaveReducedBMP(Image1->Picture(), format, out); });
  written_ = true;
  accept();
}

void TForm2::Button2Click() { reject(); }

}  // namespace pxv
