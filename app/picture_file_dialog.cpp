#include "app/picture_file_dialog.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QTreeView>
#include <QLabel>
#include <QPixmap>

#include "formats/saver.h"
#include "forms/file_list.h"
#include "forms/form_registry.h"
#include "input/preview_loader.h"
#include "platform/exceptions.h"

namespace pxv {

namespace {

constexpr int kPreviewSize = 160;
// Large enough that the name, size and type columns can be read.
constexpr int kDialogWidth = 860;
constexpr int kDialogHeight = 520;
constexpr int kNameColumnWidth = 280;
constexpr int kSizeColumnWidth = 90;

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
  if (Forms().FileExplorer != nullptr) setDirectory(QString::fromStdString(ExplorerList().Folder()));
  setAcceptMode(mode);
  // A typed name that does not exist is still handed back: the caller decides.
  setFileMode(QFileDialog::AnyFile);
  setFilter(this->filter() & ~QDir::CaseSensitive);
  // The descriptions already name their masks ("ジェイペグ(*.JPG)"): Qt's copy of
  // them stays hidden.
  setOption(QFileDialog::HideNameFilterDetails);
  setNameFilters(NameFiltersOf(filter));
  resize(kDialogWidth, kDialogHeight);
  if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView"))) {
    details->header()->resizeSection(0, kNameColumnWidth);
    details->header()->resizeSection(1, kSizeColumnWidth);
  }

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
    if (!LoadPreview(path.toStdString(), picture, plugIns_, {kPreviewSize, kPreviewSize}) || picture.Empty()) return;
  } catch (const Exception&) {
    return;  // a file that does not decode has no preview; opening it reports the error
  }
  const QPixmap pixmap = QPixmap::fromImage(picture.ToQImage());
  preview_->setPixmap(pixmap.width() > kPreviewSize || pixmap.height() > kPreviewSize
                          ? pixmap.scaled(kPreviewSize, kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                          : pixmap);
}

int TSavePictureDialog::FilterIndex() const {
  // With the details hidden, Qt names the chosen filter by its description alone.
  const QString chosen = selectedNameFilter();
  const QStringList filters = nameFilters();
  for (qsizetype i = 0; i < filters.size(); ++i) {
    const QString description = filters[i].left(filters[i].lastIndexOf(QLatin1Char('('))).simplified();
    if (chosen == filters[i] || chosen == description) return int(i) + 1;
  }
  return 0;
}

TSavePictureDialog::TSavePictureDialog(QWidget* parent, TSpiPlugIn* plugIns)
    : TPictureFileDialog(parent, QString::fromStdString(SaveDialogFilter()), plugIns, AcceptSave) {
  setOption(QFileDialog::DontConfirmOverwrite);
  // A name typed without extension takes the chosen format's, at first the
  // first format's.
  const auto takeSuffix = [this] {
    if (const char* extension = OutputExtension(FilterIndex() - 1)) setDefaultSuffix(QString::fromLatin1(extension + 1));
  };
  takeSuffix();
  connect(this, &QFileDialog::filterSelected, this, takeSuffix);
}

}  // namespace pxv
