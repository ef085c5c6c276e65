#include "forms/list_viewer_form.h"

#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "input/thumbnails.h"
#include "platform/file_names.h"

namespace pxv {
namespace {

constexpr int kCellSize = 132;

}  // namespace

TForm5::TForm5(std::function<void()> openSelection)
    : TPxForm(QStringLiteral("リストビューワー"), 529, 466,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint),
      ListBox1(new QListWidget(this)),
      ProgressBar1(new QProgressBar(this)),
      openSelection_(std::move(openSelection)) {
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("ToolBar1"));
  bar->addAction(QStringLiteral("閉じる"), this, &QDialog::close)->setObjectName(QStringLiteral("CloseButton"));
  bar->addAction(QStringLiteral("選択"), this, [this] { Button2Click(); })
      ->setObjectName(QStringLiteral("SelectButton"));
  bar->addSeparator();
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setFixedWidth(353);
  ProgressBar1->setTextVisible(false);
  bar->addWidget(ProgressBar1);

  // A multi-column list without strings: cells of 132 × 132 filled down the
  // columns, each showing its 128 × 128 image centred.
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setViewMode(QListView::IconMode);
  ListBox1->setFlow(QListView::TopToBottom);
  ListBox1->setWrapping(true);
  ListBox1->setMovement(QListView::Static);
  ListBox1->setResizeMode(QListView::Adjust);
  ListBox1->setUniformItemSizes(true);
  ListBox1->setGridSize(QSize(kCellSize, kCellSize));
  ListBox1->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
  ListBox1->setSpacing(0);
  UseDesktopColours(ListBox1->viewport());
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Button2Click(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(ListBox1, 1);
}

void TForm5::StartBuild(const std::string& folder, std::vector<std::string> names) {
  setWindowTitle(QStringLiteral("リストビューワー [") + DisplayFileName(folder) + QLatin1Char(']'));
  names_ = std::move(names);
  ListBox1->clear();
  ProgressBar1->setValue(0);
  show();
}

void TForm5::AppendCell(const QImage& image, const QString& toolTip) {
  auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString());
  item->setSizeHint(QSize(kCellSize, kCellSize));
  item->setToolTip(toolTip);
  ListBox1->addItem(item);
}

void TForm5::SetProgress(int percent) { ProgressBar1->setValue(percent); }

int TForm5::CellCount() const { return ListBox1->count(); }

int TForm5::SelectedIndex() const {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

// "選択" and a double click: the chosen picture opens and the viewer closes.
void TForm5::Button2Click() { openSelection_(); }

}  // namespace pxv
