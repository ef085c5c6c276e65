#include "forms/file_explorer_form.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "forms/error_handler.h"
#include "platform/busy_guard.h"
#include "platform/file_names.h"
#include "platform/folder_listing.h"
#include "platform/volumes.h"

namespace pxv {
namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kIndentPerLevel = 2;  // spaces per folder level in the folder list

std::string Bytes(const QVariant& data) { return data.toByteArray().toStdString(); }

QByteArray ToVariantBytes(const std::string& bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

QListWidgetItem* FolderItem(const std::string& path, const std::string& name, int depth) {
  auto* item = new QListWidgetItem(QString(depth * kIndentPerLevel, QLatin1Char(' ')) + DisplayFileName(name));
  item->setData(kPathRole, ToVariantBytes(path));
  return item;
}

std::string StartingFolder() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::string("/") : current.string();
}

}  // namespace

TForm15::TForm15(TExplorerCommands commands)
    : TPxForm(QStringLiteral("ファイルエクスプローラー"), 203, 453,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint),
      DriveComboBox1(new QComboBox(this)),
      FilterComboBox1(new QComboBox(this)),
      DirectoryListBox1(new QListWidget(this)),
      FileListBox1(new QListWidget(this)),
      commands_(std::move(commands)) {
  setFixedSize(203, 453);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  FilterComboBox1->setObjectName(QStringLiteral("FilterComboBox1"));
  DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
  FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
  UseDesktopColours(DriveComboBox1);
  UseDesktopColours(FilterComboBox1);
  for (QListWidget* list : {DirectoryListBox1, FileListBox1}) list->setUniformItemSizes(true);

  auto* strip = new QWidget(this);
  strip->setFixedHeight(4);
  UseDesktopColours(strip);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(DriveComboBox1);
  layout->addWidget(FilterComboBox1);
  layout->addWidget(strip);
  layout->addWidget(DirectoryListBox1, 2);
  layout->addWidget(FileListBox1, 3);

  volumes_ = MountedVolumes();
  for (const std::string& volume : volumes_)
    DriveComboBox1->addItem(DisplayFileName(volume), ToVariantBytes(volume));
  FilterComboBox1->addItem(QStringLiteral("AllType   [*.*]"), QByteArray("*.*"));

  connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
  connect(FilterComboBox1, &QComboBox::activated, this, [this] { FilterComboBox1Change(); });
  connect(DirectoryListBox1, &QListWidget::itemActivated, this, &TForm15::DirectoryListBox1Activate);
  connect(FileListBox1, &QListWidget::itemClicked, this, &TForm15::FileListBox1Click);
  connect(FileListBox1, &QListWidget::currentRowChanged, this, [this] { FileListBox1RowChange(); });
  connect(FileListBox1, &QListWidget::itemDoubleClicked, this, &TForm15::FileListBox1DblClick);

  SetFolder(StartingFolder());
}

int TForm15::SelectedIndex() const {
  const int row = FileListBox1->currentRow();
  return row >= 0 && row < Count() && FileListBox1->item(row)->isSelected() ? row : -1;
}

void TForm15::SetSelectedIndex(int index) {
  settingSelection_ = true;
  if (index >= 0 && index < Count())
    FileListBox1->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  else
    FileListBox1->setCurrentRow(-1, QItemSelectionModel::Clear);
  settingSelection_ = false;
}

void TForm15::Select(int index) {
  SetSelectedIndex(index);
  commands_.FileClick(false);
}

std::string TForm15::SelectedPath() const {
  const int index = SelectedIndex();
  return index < 0 ? std::string() : entries_[std::size_t(index)];
}

void TForm15::SetFolder(const std::string& folder) {
  folder_ = folder;
  volumeFolders_[VolumeOf(folder_, volumes_)] = folder_;
  ReadEntries();
  droppedList_ = false;
  ShowState();
}

void TForm15::SetFilter(const QString& filter) {
  FilterComboBox1->clear();
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // Plug-ins write their mask lists as "*.a; *.b": the spaces are no part of a mask.
    QStringList masks = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& mask : masks) mask = mask.trimmed();
    FilterComboBox1->addItem(parts[i], masks.join(QLatin1Char(';')).toUtf8());
  }
  FilterComboBox1->setCurrentIndex(0);
  FilterComboBox1Change();
}

void TForm15::SetDroppedFiles(std::vector<std::string> paths) {
  SortFileNames(paths);
  entries_ = std::move(paths);
  droppedList_ = true;
  FillFileList(true);
}

void TForm15::ReadEntries() {
  entries_.clear();
  for (std::string& name : ListFiles(folder_, mask_)) entries_.push_back(JoinPath(folder_, name));
}

void TForm15::Reread() {
  if (droppedList_) return;
  const std::string selected = SelectedPath();
  const int scrolled = FileListBox1->verticalScrollBar()->value();
  ReadEntries();
  FillFileList(false);
  const auto kept = std::find(entries_.begin(), entries_.end(), selected);
  if (!selected.empty() && kept != entries_.end()) SetSelectedIndex(int(kept - entries_.begin()));
  FileListBox1->doItemsLayout();  // the scroll range of the new list, before the position is put back
  FileListBox1->verticalScrollBar()->setValue(scrolled);
}

void TForm15::ShowState() {
  const int drive = DriveComboBox1->findData(ToVariantBytes(VolumeOf(folder_, volumes_)));
  DriveComboBox1->setCurrentIndex(drive);
  FillDirectoryList();
  FillFileList(droppedList_);
}

void TForm15::FillDirectoryList() {
  DirectoryListBox1->clear();
  // The path from the root down to the folder, then its subfolders.
  std::vector<std::string> chain;
  for (std::filesystem::path p(folder_); !p.empty(); p = p.parent_path()) {
    chain.insert(chain.begin(), p.string());
    if (p == p.parent_path()) break;
  }
  int depth = 0;
  for (const std::string& path : chain) {
    const std::string name = path == "/" ? path : NameOf(path);
    DirectoryListBox1->addItem(FolderItem(path, name, depth++));
  }
  if (!chain.empty()) DirectoryListBox1->setCurrentRow(int(chain.size()) - 1);
  for (const std::string& name : ListSubfolders(folder_))
    DirectoryListBox1->addItem(FolderItem(JoinPath(folder_, name), name, depth));
}

void TForm15::FillFileList(bool fullPaths) {
  QStringList names;
  names.reserve(qsizetype(entries_.size()));
  for (const std::string& path : entries_) names << DisplayFileName(fullPaths ? path : NameOf(path));
  settingSelection_ = true;
  FileListBox1->clear();
  FileListBox1->addItems(names);
  FileListBox1->setCurrentRow(-1, QItemSelectionModel::Clear);
  settingSelection_ = false;
}

void TForm15::DriveComboBox1Change() {
  RunCommand([this] {
    const std::string volume = Bytes(DriveComboBox1->currentData());
    const auto last = volumeFolders_.find(volume);
    SetFolder(last != volumeFolders_.end() ? last->second : volume);
  });
  ShowState();
}

void TForm15::FilterComboBox1Change() {
  RunCommand([this] {
    mask_ = Bytes(FilterComboBox1->currentData());
    SetFolder(folder_);
  });
}

void TForm15::DirectoryListBox1Activate(QListWidgetItem* item) {
  RunCommand([this, item] { SetFolder(Bytes(item->data(kPathRole))); });
  if (TBusyGuard::Active()) ShowState();
}

// A click by the mouse: the one case in which a file may go to the desktop's
// default action.
void TForm15::FileListBox1Click(QListWidgetItem*) {
  RunCommand([this] { commands_.FileClick(true); });
}

// A selection moved by the keyboard: the file click, without the desktop's
// default action (the mouse's own click follows on its release).
void TForm15::FileListBox1RowChange() {
  if (settingSelection_ || QApplication::mouseButtons() != Qt::NoButton) return;
  RunCommand([this] { commands_.FileClick(false); });
}

void TForm15::FileListBox1DblClick(QListWidgetItem*) {
  RunCommand([this] { commands_.FileDoubleClick(true); });
}

void TForm15::hideEvent(QHideEvent* event) {
  TPxForm::hideEvent(event);
  // Closed by its own close button: the menu's check mark follows.
  commands_.Closed();
}

}  // namespace pxv
