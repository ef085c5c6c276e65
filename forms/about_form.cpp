#include "forms/about_form.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/about_artwork.h"

namespace pxv {

TForm8::TForm8()
    : TPxForm(QStringLiteral("ソフトウェア情報"), kArtworkWidth + 16, kArtworkHeight + 76,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      artwork_(DrawAboutArtwork()) {
  auto* picture = new QLabel(this);
  picture->setPixmap(QPixmap::fromImage(artwork_.ToQImage()));
  picture->setFixedSize(kArtworkWidth, kArtworkHeight);

  auto* version = new QLabel(
      QStringLiteral("ピクスベイン (Pixvane) バージョン %1").arg(QStringLiteral(PIXVANE_VERSION)), this);
  version->setAlignment(Qt::AlignCenter);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(picture, 0, Qt::AlignHCenter);
  layout->addWidget(version);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  setFixedSize(sizeHint().expandedTo(size()));
}

}  // namespace pxv
