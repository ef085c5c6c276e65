#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QShowEvent>

#include "formats/output_formats.h"
#include "forms/about_form.h"
#include "forms/file_explorer_form.h"
#include "forms/font_dialog.h"
#include "forms/form_registry.h"
#include "forms/output_settings_form.h"
#include "input/neighbour_preloader.h"
#include "input/plugin_folders.h"
#include "input/plugin_host.h"
#include "platform/busy_guard.h"
#include "platform/fonts.h"

namespace pxv {

TForm1::TForm1() : QMainWindow(nullptr) {
  setWindowTitle(QStringLiteral("ピクスベイン"));
  setFont(DefaultFont());
  setAcceptDrops(true);
  view_ = new TPictureView([this] { return ViewContent(); }, this);
  setCentralWidget(view_);
  BuildMenu();
  BuildToolBar();
  BuildStatusBar();
  ConnectViewTools();
  FontDialog1 = new TFontDialog(this);
  resize(586, 434 + menuBar()->sizeHint().height());

  startFolder_ = QDir::currentPath().toStdString();
  spi_ = std::make_unique<TSpiPlugIn>();
  spi_->AutoSpi = false;
  LoadPlugInFolders(*spi_, startFolder_);
  // The mirrors start cleared; the controls hold the values of a run without
  // a settings file.
  mirrors_.boComB = 0;
}

TForm1::~TForm1() {
  // A paint request arriving while the windows are torn down draws nothing.
  closing_ = true;
  spi_.reset();
}

const TOutputSettings& TForm1::Settings() const { return *Forms().OutputSettings; }

void TForm1::RedrawView() { view_->RedrawView(); }

void TForm1::ReplacePicture(TBitmap picture, bool undoable) {
  if (undoable) document_.TakeUndoSnapshot();
  picture_ = std::move(picture);
  RedrawView();
}

TViewContent TForm1::ViewContent() const {
  TViewContent content;
  content.Picture = &picture_;
  content.Closing = closing_ || Forms().OutputSettings == nullptr;
  content.Stretch = !content.Closing && Settings().StretchToWindow();
  content.GridWidth = gridWidth_;
  content.GridHeight = gridHeight_;
  content.Selection = document_.SelectionOutline();
  return content;
}

QString TForm1::StatusText(int panel) const { return statusPanels_[panel]->text(); }

// A text cut at its panel's edge can still be read whole in the tooltip.
void TForm1::SetStatusText(int panel, const QString& text, const QString& toolTip) {
  statusPanels_[panel]->setText(text);
  statusPanels_[panel]->setToolTip(toolTip.isEmpty() ? text : toolTip);
}

QString TForm1::StatusToolTip(int panel) const { return statusPanels_[panel]->toolTip(); }

QAction* TForm1::MenuItem(const std::string& name) const {
  const auto found = menuItems_.find(name);
  return found == menuItems_.end() ? nullptr : found->second;
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_ && !event->spontaneous()) {
    shown_ = true;
    FormShow();
  }
}

void TForm1::FormShow() {
  picture_ = Forms().About->Artwork();
  Forms().OutputSettings->SelectFirstListEntries();
    // The program's own formats first, then the plug-in host's.
  openDialogFilter_ = QString::fromStdString(StandardFormatsFilter() + spi_->Filter());
  Forms().FileExplorer->SetFilter(openDialogFilter_);
  ReadSettings(SettingsPath());
  RedrawView();
}

bool TForm1::FormCloseQuery() {
  return QMessageBox::question(this, QApplication::applicationDisplayName(),
                               QStringLiteral("ピクスベインを終了しますか？"),
                               QMessageBox::Yes | QMessageBox::No) != QMessageBox::No;
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  event->accept();
  quitRequested_ = true;
  // Closing the main window ends the program, whatever other windows show.
  QApplication::quit();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RedrawView();
}

}  // namespace pxv
