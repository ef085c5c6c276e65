#pragma once
// TForm1: the main window. It owns the picture document and the view,
// carries the menus, tool bar and status bar, and is what every command of
// the program arrives at. The command handlers are split by menu,
// one source file per menu (main_window_<menu>.cpp).
#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/picture_view.h"
#include "filters/filter_runner.h"
#include "filters/picture_document.h"
#include "colour/pixel_format.h"
#include "formats/output_settings.h"
#include "platform/bitmap.h"

class QAction;
class QLabel;
class QMimeData;

namespace pxv {

class TBusyGuard;
class TFontDialog;
class TSpiPlugIn;
class TNeighbourPreloader;

// The local paths (bytes) of dropped URLs.
std::vector<std::string> DroppedPaths(const QMimeData& data);

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  // FormCreate: runs before any other window exists.
  TForm1();
  // FormDestroy.
  ~TForm1() override;

  // --- What other windows and commands use ---------------------------------
  // The working picture and its undo picture, the selection and the tools.
  TPictureDocument& Document() { return document_; }
  const TPictureDocument& Document() const { return document_; }
  // Redraws the view from the working picture; commands that change the
  // picture end with it.
  void RedrawView();
  TPictureView& View() { return *view_; }
  // The decoder plug-in host.
  TSpiPlugIn* SPI() { return spi_.get(); }
  // The font dialog of the font writer's "フォント".
  TFontDialog* FontDialog1 = nullptr;
  // The loading routine with this window's plug-ins and view: fills target
  // from the named file by its extension and redraws the view
  // (main_window_load.cpp).
  bool LoadByExtension(const std::string& fileName, TBitmap& target);
  // The saving routine with this window's settings and status bar: writes
  // picture in format 0 BMP, 1 JPEG, 2 PNG or 3 MAG under fileName with the
  // format's extension; the path written, or empty (main_window_save.cpp).
  std::string SaveByFormat(const std::string& fileName, const TBitmap& picture, int formatIndex);
  // The current directory when the main window was created: home of the
  // settings file and the plug-ins.
  const std::string& StartFolder() const { return startFolder_; }
  // The live output settings (the controls of the output settings dialog).
  const TOutputSettings& Settings() const;
  // The open dialog's filter, "description|masks|" pairs.
  const QString& OpenDialogFilter() const { return openDialogFilter_; }

  // Status bar panels 0 to 3: file name, extension, folder or progress, time.
  QString StatusText(int panel) const;
  // The panel's tooltip is the text, or toolTip when that says more.
  void SetStatusText(int panel, const QString& text, const QString& toolTip = {});
  QString StatusToolTip(int panel) const;

  // Settings file: the nine mirrors carry the settings to and from the file.
  TSettingsValues& Mirrors() { return mirrors_; }
  void ReadSettings(const std::string& path);
  void WriteSettings(const std::string& path);
  // start folder + "/pxvn.ini".
  std::string SettingsPath() const;

  // The menu item (or submenu item) of the given component name.
  QAction* MenuItem(const std::string& name) const;
  // Whether a command (a handler or a filter row) is attached to that item.
  bool HasMenuCommand(const std::string& name) const { return commandItems_.count(name) != 0; }

  // The two filter runners (filters/filter_runner.h) over this window's status
  // bar, undo picture, preview flag and selection (main_window_filter_host.cpp).
  void ApplyFilter(TFilterCode code, int parameter, TBitmap& picture, const TFilterDialog& dialog = {});
  void ApplySurfaceFilter(TFilterCode code, int blue, int green, int red, int alpha, TBitmap& picture);
  // A press on the view at (x, y) while a colour filter is pending: true when
  // the filter takes the press, which then does nothing else. The pending
  // filter was applied when its dialog closed; until a palette tool is chosen
  // again (which clears the pending code) presses on the view do nothing.
  bool RunPendingColourFilter(int x, int y);
  // The pending colour filter on a copy of the working picture, for the
  // colour dialog's preview: no undo snapshot.
  void PreviewPendingColourFilter(TBitmap& preview, const TColourSliders& sliders);
  // A tool chosen on the drawing palette: the pending colour filter ends, and
  // the selection's outline shows in range selection only.
  void ChooseTool(TTool tool);
  // The drawing colour, shown by the drawing palette's swatch.
  void SetDrawingColour(TColor colour);
  // The working picture replaced (undoable: after an undo snapshot) and the
  // view redrawn.
  void ReplacePicture(TBitmap picture, bool undoable);

  bool Closing() const { return closing_; }
  // The user confirmed the end of the program: loops that let messages run
  // stop at their next item.
  bool QuitRequested() const { return quitRequested_; }
  int GridWidth() const { return gridWidth_; }
  int GridHeight() const { return gridHeight_; }

  // The directory whose thumbnails were last built completely.
  std::string ThumbnailFolder;

  // --- "システム(&S)" (main_window_system.cpp; main_window_load.cpp,
  // main_window_save.cpp) -----------------------------------------------------
  void LoadPic1Click();
  void SavePic1Click();
  void Directory1Click();
  void ListView1Click();
  void TempWallpaper1Click();
  void Wallpaper1Click();
  void ScreenCapture1Click();
  void TwainSetup1Click();
  void TwainAcquire1Click();
  void Print1Click();
  void Settings1Click();
  void Exit1Click();

  // --- The file explorer's commands (main_window_explorer.cpp) ---------------
  // "戻る" and "次へ": the tool bar buttons without a menu item.
  void PreviousButtonClick();
  void NextButtonClick();
  // The explorer's file click: the status bar describes the selected entry,
  // then the double click runs. clickedByUser: the user clicked that very
  // entry with the mouse (only then may a file go to the desktop's default
  // action).
  void ExplorerFileClick(bool clickedByUser);
  // Opens the selected entry: a picture is loaded, a document of the shell
  // list goes to the desktop's default action when clickedByUser.
  void ExplorerFileDoubleClick(bool clickedByUser);

  // --- The list viewer (main_window_list_view.cpp) ---------------------------
  // "選択" and a double click in the list viewer: opens the selected cell's
  // file and closes the viewer.
  void OpenListViewerSelection();
  // Loads the file into the working picture; when a picture was decoded,
  // reduces it with "読み込み時に強制減色" on and redraws. Whether one was.
  bool OpenPictureFile(const std::string& path);
  // Starts decoding the explorer's entries before and after the selected one.
  void PreloadNeighbours();
  // The file named on the command line, opened once the window is shown
  // (main_window_load.cpp).
  void OpenStartFile(const std::string& fileName);

  // --- "編集(&E)" (main_window_edit.cpp) --------------------------------------
  void Undo1Click();
  void ClipboardSave1Click();
  void ClipboardLoad1Click();
  void GridClick(int Tag);
  void ImageInfo1Click();
  // The image information window for the working picture.
  void ShowImageInformation();

  // --- "コンバート(&C)" (main_window_convert.cpp) -----------------------------
  void ConvertAll1Click();
  void MakeAvi1Click();
  // The batch conversion's last words in panel 2, short enough for the
  // panel; its tooltip says them in full and names each file not converted.
  static QString BatchSummary(int converted, int skipped, int colliding);
  void ShowBatchSummary(int converted, int skipped, const QStringList& notConverted);
  // After a command wrote files (the batch, the drop, a save): the explorer
  // shows them.
  void RereadExplorer();

  // --- "表示(&A)" (main_window_display.cpp) -----------------------------------
  void FileExplorer1Click();
  // Shows the file explorer, or hides it when shown.
  void ToggleFileExplorer();
  void DrawingPalette1Click();

  // --- "パレット(&P)" (main_window_palette.cpp) -------------------------------
  // The picture (the working picture, from the menu) reduced to the target
  // storage format; the working picture is first copied into the undo
  // picture. The engine's progress shows in the status bar.
  void ReduceWorkingPicture(TBitmap& picture, TPxPixelFormat target);
  void N10Click();
  // "２５６色に減色", also after a load with "読み込み時に強制減色" on.
  void ReduceTo256Colours();
  void N11Click();
  void N47Click();
  void N14Click();
  void N15Click();
  void N38Click();
  // The palette controller opened on the working picture.
  void OpenPaletteController();

  // --- "画像編集(&G)" (main_window_image_edit.cpp) ----------------------------
  void Cut1Click();
  void Histogram1Click();
  void ScaleClick(int Tag);

  // --- The view's mouse (main_window_view_tools.cpp); points in view
  // coordinates -----------------------------------------------------------------
  void PaintBox1MouseDown(Qt::MouseButton Button, QPoint at);
  void PaintBox1MouseMove(QPoint at);
  void PaintBox1MouseUp(Qt::MouseButton Button, QPoint at);
  void PaintBox1Click();
  void PaintBox1DblClick();

  // --- "ヘルプ(&H)" (main_window_help.cpp) ------------------------------------
  void Help2Click();
  void About1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Files dropped from the desktop (main_window_drop.cpp).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void FormShow();
  bool FormCloseQuery();

  // Building the window from its layout (main_window_menu.cpp).
  void BuildMenu();
  void BuildToolBar();
  void BuildStatusBar();
  // Attaches a handler to the menu item of that name, through the general
  // error handler; tagged handlers receive the item's Tag.
  void Connect(const char* name, void (TForm1::*handler)());
  void Connect(const char* name, void (TForm1::*handler)(int));
  void ConnectSystemMenu();
  void ConnectEditMenu();
  void ConnectConvertMenu();
  void ConnectDisplayMenu();
  void ConnectPaletteMenu();
  void ConnectImageEditMenu();
  // Every row of the filter table to its menu item, run by one command with
  // the dialog the row names (main_window_filter.cpp).
  void ConnectFilterCommands();
  void ConnectFilterItem(const char* name, const std::function<void(int parameter)>& run);
  void RunFilter(const TTrueColourFilter& filter, int parameter);
  void RunFilter(const TSurfaceFilter& filter);
  // The colour dialog prepared for a row's arguments, its code pending.
  void PrepareColourDialog(TFilterCode code, const TFilterCommand& command);
  void ConnectHelpMenu();
  void ConnectViewTools();
  // A move or release of the pen or the blur brush.
  void ContinueStroke(TPoint to);
  // The pen from its position to `to` with the tool's width and the drawing
  // colour; the view repaints the stroke's part.
  void PenLineTo(TPoint to);
  void BlurDab(TPoint at);
  // The text tool's double click: TForm14 shown modally; its text is written
  // at its position only when it is closed by "書き込む".
  void WriteTextAtToolPosition();
  // Shows or hides a window and sets the check mark of its menu item.
  void ShowWindow(QWidget* window, const char* itemName, bool visible);
  TViewContent ViewContent() const;
  // Builds the list viewer's cells for folder, letting messages run; false
  // when the viewer was closed or the program is ending before it completed.
  bool BuildThumbnails(const std::string& folder);
  // The loop over the dropped files, started from the event loop.
  void RunDroppedFiles();

  TPictureDocument document_;
  // The working picture, the document's; every command works on it.
  TBitmap& picture_ = document_.Picture();
  TPictureView* view_ = nullptr;
  std::unique_ptr<TSpiPlugIn> spi_;
  // The explorer's neighbours of the picture shown, decoded ahead; made at
  // the first explorer step, gone before the plug-ins.
  std::unique_ptr<TNeighbourPreloader> neighbours_;
  std::map<std::string, QAction*> menuItems_;
  std::set<std::string> commandItems_;
  QLabel* statusPanels_[4] = {};
  QString openDialogFilter_;

  bool closing_ = false;
  // A double click of the text tool waits for its release before the dialog
  // opens, so that no press stays held under the modal window.
  bool textWriteAfterRelease_ = false;
  bool quitRequested_ = false;
  // Held from a drop until its loop ends.
  std::unique_ptr<TBusyGuard> dropGuard_;
  bool shown_ = false;
  int gridWidth_ = 0;
  int gridHeight_ = 0;
  std::string startFolder_;
  // The name the save dialog proposes: the picture file last opened from the
  // explorer, or the name last saved under.
  std::string saveDialogFileName_;
  TSettingsValues mirrors_;
};

}  // namespace pxv
