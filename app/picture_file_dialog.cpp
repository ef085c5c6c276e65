#include "app/picture_file_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include "app/file_list.h"
#include "forms/form_registry.h"
#include "input/preview_loader.h"
#include "platform/exceptions.h"

namespace pxv {

namespace {

constexpr int kPreviewSize = 160;
constexpr char kSaveFilter[] =
    "ビットマップ (*.bmp)|*.bmp|ジェイペグ(*.JPG)|*.JPG|ピング(*.PNG)|*.PNG|マグロ(*.MAG)|*.MAG";

}  // namespace

QStringList NameFiltersOf(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList masks = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& mask : masks) {
      mask = mask.trimmed();
      if (mask == QLatin1String("*.*")) mask = QStringLiteral("*");
    }
    filters << parts[i] + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

TPictureFileDialog::TPictureFileDialog(QWidget* parent, const QString& filter, TSpiPlugIn* plugIns,
                                       AcceptMode mode)
    : QFileDialog(parent), plugIns_(plugIns), preview_(new QLabel(this)) {
  setOption(QFileDialog::DontUseNativeDialog);
  // The dialog starts in the folder the file explorer shows.
  if (Forms().Form15 != nullptr) setDirectory(QString::fromStdString(ExplorerList().Folder()));
  setAcceptMode(mode);
  // As on Windows, a typed name that does not exist is still handed back.
  setFileMode(QFileDialog::AnyFile);
  setFilter(this->filter() & ~QDir::CaseSensitive);
  setNameFilters(NameFiltersOf(filter));

  preview_->setObjectName(QStringLiteral("Preview"));
  preview_->setFixedSize(kPreviewSize, kPreviewSize);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setFrameShape(QFrame::StyledPanel);
  if (auto* grid = qobject_cast<QGridLayout*>(layout()))
    grid->addWidget(preview_, 0, grid->columnCount(), grid->rowCount(), 1);
  connect(this, &QFileDialog::currentChanged, this, &TPictureFileDialog::ShowPreview);
}

QString TPictureFileDialog::Execute() {
  if (!nameFilters().isEmpty()) selectNameFilter(nameFilters().first());
  if (exec() != QDialog::Accepted) return {};
  return selectedFiles().value(0);
}

void TPictureFileDialog::ShowPreview(const QString& path) {
  preview_->clear();
  TBitmap picture;
  try {
    if (!LoadPreview(path.toStdString(), picture, plugIns_) || picture.Empty()) return;
  } catch (const Exception&) {
    return;  // a file that does not decode has no preview; opening it reports the error
  }
  const QPixmap pixmap = QPixmap::fromImage(picture.ToQImage());
  preview_->setPixmap(pixmap.width() > kPreviewSize || pixmap.height() > kPreviewSize
                          ? pixmap.scaled(kPreviewSize, kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                          : pixmap);
}

TSavePictureDialog::TSavePictureDialog(QWidget* parent, TSpiPlugIn* plugIns)
    : TPictureFileDialog(parent, QString::fromUtf8(kSaveFilter), plugIns, AcceptSave) {
  setDefaultSuffix(QStringLiteral("BMP"));
  setOption(QFileDialog::DontConfirmOverwrite);
}

}  // namespace pxv
