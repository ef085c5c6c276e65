#include "app/startup.h"

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/main_window.h"
#include "app/window_hosts.h"
#include "filters/histogram.h"
#include "forms/about_form.h"
#include "forms/avi_form.h"
#include "forms/bmp_reduction_form.h"
#include "forms/colour_settings_form.h"
#include "forms/custom_filter_form.h"
#include "forms/dialog_placement.h"
#include "forms/drawing_palette_form.h"
#include "forms/file_explorer_form.h"
#include "forms/font_writer_form.h"
#include "forms/form_registry.h"
#include "forms/histogram_form.h"
#include "forms/image_info_form.h"
#include "forms/list_viewer_form.h"
#include "forms/mosaic_form.h"
#include "forms/output_settings_form.h"
#include "forms/palette_controller_form.h"
#include "forms/power_changer_form.h"
#include "forms/screen_capture_form.h"
#include "platform/fonts.h"
#include "platform/picture_memory.h"

namespace pxv {

namespace {

// Qt's own Japanese texts, so the standard dialogs (file, folder, font, colour,
// print, message box buttons) speak the program's language.
void InstallQtTranslation() {
  static QTranslator translator;
  if (!translator.isEmpty()) return;
  if (translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&translator);
}

}  // namespace

void InitialiseApplication() {
  GivePictureMemoryBack();
  InstallQtTranslation();
  // The name titles the message boxes. No display name is set: Qt would append
  // it to every window's caption.
  QApplication::setApplicationName(QStringLiteral("Pixvane"));
  QApplication::setFont(DefaultFont());
}

namespace {

template <typename Form, typename... Arguments>
void Create(std::vector<std::unique_ptr<QWidget>>& windows, Form*& slot, Arguments&&... arguments) {
  auto form = std::make_unique<Form>(std::forward<Arguments>(arguments)...);
  slot = form.get();
  windows.push_back(std::move(form));
}

}  // namespace

TProgramWindows::TProgramWindows() {
  TFormRegistry& forms = Forms();
  Create(windows_, forms.MainWindow);
  TForm1& main = *forms.MainWindow;
  PlaceDialogsOver(main);
  pictureHost_ = std::make_unique<TMainPictureHost>(main);
  drawingPaletteHost_ = std::make_unique<TMainDrawingPaletteHost>(main);
  Create(windows_, forms.BMPReduction);
  Create(windows_, forms.MosaicSize);
  Create(windows_, forms.ColourSettings, *pictureHost_, [&main](TBitmap& preview, const TColourSliders& sliders) {
    main.PreviewPendingColourFilter(preview, sliders);
  });
  Create(windows_, forms.ListViewer, [&main] { main.OpenListViewerSelection(); });
  Create(windows_, forms.AviCreation,
         TAviHost{main.StartFolder(), TLoadContext{main.SPI(), {}}, [&main] { return main.QuitRequested(); }});
  Create(windows_, forms.PaletteController, *pictureHost_, [&main](TColor colour) { main.SetDrawingColour(colour); });
  Create(windows_, forms.About);
  Create(windows_, forms.ImageInfo);
  Create(windows_, forms.ScreenCapture, *pictureHost_);
  Create(windows_, forms.OutputSettings, TSettingsKeeper{[&main](const TSettingsValues& values) {
                                                   main.Mirrors() = values;
                                                   main.WriteSettings(main.SettingsPath());
                                                 },
                                                 [&main] { main.RedrawView(); }});
  Create(windows_, forms.FilterStrength);
  Create(windows_, forms.CustomFilter);
  Create(windows_, forms.FontWriter, *main.FontDialog1);
  Create(windows_, forms.FileExplorer,
         TExplorerCommands{[&main](bool clickedByUser) { main.ExplorerFileClick(clickedByUser); },
                           [&main](bool clickedByUser) { main.ExplorerFileDoubleClick(clickedByUser); },
                           [&main] {
                             if (QAction* item = main.MenuItem("FileExplorer1")) item->setChecked(false);
                           }});
  Create(windows_, forms.DrawingPalette, *drawingPaletteHost_);
  forms.DrawingPalette->show();
  Create(windows_, forms.Histogram,
         [&main](int mode, TBitmap& chart) { return RunHistogram(mode, main.Document().Picture(), chart); });
}

TProgramWindows::~TProgramWindows() {
  while (!windows_.empty()) windows_.pop_back();
  Forms() = TFormRegistry{};
}

void TProgramWindows::ShowMainWindow() {
  Forms().MainWindow->show();
  // Shown first, the palette would start below the main window where no
  // window manager keeps it above.
  if (Forms().DrawingPalette->isVisible()) Forms().DrawingPalette->raise();
}

std::vector<QWidget*> TProgramWindows::Windows() const {
  std::vector<QWidget*> windows;
  for (const auto& window : windows_) windows.push_back(window.get());
  return windows;
}

}  // namespace pxv
