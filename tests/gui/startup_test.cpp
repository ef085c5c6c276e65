// The program's state right after start-up, and what the settings file at
// start changes in it.
#include <QAction>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <set>

#include "forms/about_form.h"
#include "forms/avi_form.h"
#include "forms/bmp_reduction_form.h"
#include "forms/colour_settings_form.h"
#include "forms/custom_filter_form.h"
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
#include "input/plugin_host.h"
#include "platform/fonts.h"
#include "running_program.h"

using pxv::Forms;
using pxv::test::TRunningProgram;

class StartupTest : public QObject {
  Q_OBJECT
 private slots:
  void windowsAreCreatedInOrderWithTheirCaptions();
  void everyWindowIsReachedThroughTheRegistryAndShows();
  void onlyTheMainWindowAndTheDrawingPaletteAreVisible();
  void everyWindowWritesJapaneseInTheProgramFont();
  void theFirstWorkingPictureIsTheAboutArtwork();
  void menuCheckMarksAtStart();
  void statusBarPanels();
  void toolBarButtons();
  void openDialogFilterHasTheStandardFormatsAndThePlugInHost();
  void plugInsAreLoadedFromTheStartFolder();
  void settingsAtStart_data();
  void settingsAtStart();
  void writeSettingsWritesTheNineMirrors();
};

void StartupTest::windowsAreCreatedInOrderWithTheirCaptions() {
  TRunningProgram program;
  QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Pixvane"));
  const QStringList captions{
      "ピクスベイン",           "ＢＭＰの減色設定", "モザイクサイズ設定",  "色の設定",
      "リストビューワー",       "ＡＶＩの作成",     "パレットコントローラー", "ソフトウェア情報",
      "画像情報",               "画面キャプチャー", "出力形式の設定",      "パワーチェンジャー",
      "カスタムフィルタ",       "アンチエイリアスフォントライター", "ファイルエクスプローラー",
      "パレット",               "ヒストグラム"};
  const auto windows = program.Windows().Windows();
  QCOMPARE(int(windows.size()), 17);
  for (int i = 0; i < 17; ++i) {
    QCOMPARE(QString::fromLatin1(windows[i]->metaObject()->className()),
             QStringLiteral("pxv::TForm%1").arg(i + 1));
    QCOMPARE(windows[i]->windowTitle(), captions[i]);
  }
  QCOMPARE(windows[0], static_cast<QWidget*>(Forms().MainWindow));
  QCOMPARE(program.Main().StartFolder(), program.Folder().toStdString());
  QCOMPARE(program.Main().GridWidth(), 0);
  QCOMPARE(program.Main().GridHeight(), 0);
  QCOMPARE(program.Main().Document().PreviewActive(), false);
  QCOMPARE(program.Main().Document().PenWidth(), 1);
  QCOMPARE(program.Main().Document().Tool(), pxv::TTool::None);
}

// The registry is how the main window finds the others: each entry must be
// the window created at that place, and each window must come up when shown.
void StartupTest::everyWindowIsReachedThroughTheRegistryAndShows() {
  TRunningProgram program;
  const pxv::TFormRegistry& forms = Forms();
  const std::vector<QWidget*> registered{
      forms.MainWindow,    forms.BMPReduction,   forms.MosaicSize,     forms.ColourSettings, forms.ListViewer,
      forms.AviCreation,   forms.PaletteController, forms.About,       forms.ImageInfo,      forms.ScreenCapture,
      forms.OutputSettings, forms.FilterStrength, forms.CustomFilter,  forms.FontWriter,     forms.FileExplorer,
      forms.DrawingPalette, forms.Histogram};
  QCOMPARE(registered, program.Windows().Windows());
  QCOMPARE(int(std::set<QWidget*>(registered.begin(), registered.end()).size()), 17);
  for (QWidget* window : registered) {
    const bool wasVisible = window->isVisible();
    window->show();
    QVERIFY2(QTest::qWaitForWindowExposed(window), qPrintable(window->windowTitle()));
    if (!wasVisible) window->hide();
  }
}

void StartupTest::onlyTheMainWindowAndTheDrawingPaletteAreVisible() {
  TRunningProgram program;
  for (QWidget* window : program.Windows().Windows()) {
    const bool expected = window == Forms().MainWindow || window == Forms().DrawingPalette;
    QVERIFY2(window->isVisible() == expected, qPrintable(window->windowTitle()));
  }
  // A tool window over the main window only, not above every application.
  QCOMPARE(Forms().DrawingPalette->windowType(), Qt::Tool);
  QVERIFY(!(Forms().DrawingPalette->windowFlags() & Qt::WindowStaysOnTopHint));
  QCOMPARE(Forms().DrawingPalette->windowHandle()->transientParent(), Forms().MainWindow->windowHandle());
}

void StartupTest::everyWindowWritesJapaneseInTheProgramFont() {
  TRunningProgram program;
  const QStringList japanese = pxv::JapaneseFontFamilies();
  QVERIFY2(!japanese.isEmpty(), "no Japanese font installed");
  for (QWidget* window : program.Windows().Windows()) {
    QCOMPARE(window->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(window->font().pixelSize(), 12);
    QVERIFY2(japanese.contains(QFontInfo(window->font()).family()), qPrintable(QFontInfo(window->font()).family()));
  }
}

void StartupTest::theFirstWorkingPictureIsTheAboutArtwork() {
  TRunningProgram program;
  const pxv::TBitmap& picture = program.Main().Document().Picture();
  QCOMPARE(picture.Width(), 400);
  QCOMPARE(picture.Height(), 200);
  QCOMPARE(picture.PixelFormat(), pxv::TPixelFormat::pf8bit);
  QVERIFY(std::equal(picture.Bits(), picture.Bits() + picture.DataSize(), Forms().About->Artwork().Bits()));
  // A picture, not a blank: many colours, spread over the whole area.
  std::set<std::uint32_t> indices;
  for (int y = 0; y < picture.Height(); y += 3)
    for (int x = 0; x < picture.Width(); x += 3) indices.insert(picture.GetIndex(x, y));
  QVERIFY2(indices.size() > 64, qPrintable(QString::number(indices.size())));
  QCOMPARE(program.Main().Document().UndoPicture().Width(), 0);
}

void StartupTest::menuCheckMarksAtStart() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  QVERIFY(main.MenuItem("DrawingPalette1")->isChecked());
  QVERIFY(!main.MenuItem("FileExplorer1")->isChecked());
  QVERIFY(main.MenuItem("GridNone1")->isChecked());
  QVERIFY(!main.MenuItem("FineReduce1")->isVisible());
  QStringList menus;
  for (QAction* action : main.menuBar()->actions()) menus << action->text();
  QCOMPARE(menus, (QStringList{"システム(&S)", "編集(&E)", "コンバート(&C)", "表示(&A)", "パレット(&P)",
                               "画像編集(&G)", "フィルタ(&E)", "ヘルプ(&H)"}));
}

void StartupTest::statusBarPanels() {
  TRunningProgram program;
  const QStringList texts{"ファイル名", "形式", "位置", ""};
  const int widths[] = {150, 50, 300, 50};
  for (int panel = 0; panel < 4; ++panel) {
    QCOMPARE(program.Main().StatusText(panel), texts[panel]);
    auto* label = program.Main().statusBar()->findChild<QLabel*>(QStringLiteral("Panel%1").arg(panel));
    QVERIFY(label != nullptr);
    QCOMPARE(label->width(), widths[panel]);
  }
}

void StartupTest::toolBarButtons() {
  TRunningProgram program;
  auto* bar = program.Main().findChild<QToolBar*>(QStringLiteral("ToolBar1"));
  QVERIFY(bar != nullptr);
  QCOMPARE(bar->height(), 33);
  QStringList hints;
  for (QAction* action : bar->actions()) {
    if (action->isSeparator()) {
      hints << "|";
      continue;
    }
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    QVERIFY(button != nullptr);
    QVERIFY(button->autoRaise());
    QVERIFY(!button->icon().pixmap(20, QIcon::Normal).toImage().isNull());
    QVERIFY(button->icon().pixmap(20, QIcon::Normal).toImage() !=
            button->icon().pixmap(20, QIcon::Disabled).toImage());
    hints << button->toolTip();
  }
  QCOMPARE(hints, (QStringList{"開く", "保存", "終了", "|", "戻る", "次へ", "|",
                               "現在指定されたディレクトリの全ての画像を変換", "|", "リストビュー"}));
}

void StartupTest::openDialogFilterHasTheStandardFormatsAndThePlugInHost() {
  TRunningProgram program;
  QCOMPARE(program.Main().OpenDialogFilter(),
           QStringLiteral("標準画像形式|*.BMP;*.JPG;*.PNG;*.MAG|AllType   [*.*]|*.*|"));
}

void StartupTest::plugInsAreLoadedFromTheStartFolder() {
  TRunningProgram program(std::nullopt, {QStringLiteral(PIXVANE_BINARY_DIR "/tests/plugins/spi/DualA.SPI")});
  QCOMPARE(program.Main().SPI()->Count(), 1);
  QCOMPARE(program.Main().OpenDialogFilter(),
           QStringLiteral("標準画像形式|*.BMP;*.JPG;*.PNG;*.MAG|AllType   [*.*]|*.*|GIF file   [*.GIF]|*.GIF|"));
}

void StartupTest::settingsAtStart_data() {
  QTest::addColumn<std::optional<QByteArray>>("file");
  QTest::addColumn<bool>("explorerShown");
  QTest::addColumn<bool>("stretch");
  QTest::addColumn<int>("quality");
  QTest::addColumn<int>("outputType");
  QTest::addColumn<bool>("pallet");
  using F = std::optional<QByteArray>;
  QTest::newRow("no settings file") << F{} << false << false << 75 << 0 << false;
  QTest::newRow("File=1 shows the explorer") << F{"[PXVN]\nFile=1\nBO_ComB=75\n"} << true << false << 75 << 0
                                            << false;
  QTest::newRow("Pallet=0 keeps the palette") << F{"[PXVN]\nPallet=0\n"} << false << false << 0 << 0 << false;
  QTest::newRow("Pallet=1") << F{"[PXVN]\nPallet=1\n"} << false << false << 0 << 0 << true;
  QTest::newRow("only the section header") << F{"[PXVN]\n"} << false << false << 0 << 0 << false;
  QTest::newRow("garbage values keep the cleared mirrors")
      << F{"[PXVN]\nStretch=yes\nBO_TYPE=two\nBO_ComB=7x\nFile=0x\n"} << false << false << 0 << 0 << false;
  QTest::newRow("hexadecimal values") << F{"[pxvn]\nstretch=0x1\nBO_TYPE=0X2\nBO_ComB=0x50\nFILE=0x01\n"} << true
                                      << true << 80 << 2 << false;
  QTest::newRow("another section only") << F{"[OTHER]\nFile=1\nBO_ComB=90\n"} << false << false << 0 << 0
                                        << false;
}

void StartupTest::settingsAtStart() {
  QFETCH(std::optional<QByteArray>, file);
  QFETCH(bool, explorerShown);
  QFETCH(bool, stretch);
  QFETCH(int, quality);
  QFETCH(int, outputType);
  QFETCH(bool, pallet);
  TRunningProgram program(file);
  pxv::TForm1& main = program.Main();
  QCOMPARE(Forms().FileExplorer->isVisible(), explorerShown);
  QCOMPARE(main.MenuItem("FileExplorer1")->isChecked(), explorerShown);
  // The drawing palette shows itself at start whatever the file says.
  QVERIFY(Forms().DrawingPalette->isVisible());
  QVERIFY(main.MenuItem("DrawingPalette1")->isChecked());
  const pxv::TOutputSettings& settings = main.Settings();
  QCOMPARE(settings.Stretch(), stretch);
  QCOMPARE(settings.Drag(), false);
  QCOMPARE(settings.BMPChk(), false);
  QCOMPARE(settings.Color(), false);
  QCOMPARE(settings.BO_TYPE(), outputType);
  QCOMPARE(settings.BO_ComA(), 0);
  QCOMPARE(settings.BO_ComB(), quality);
  QCOMPARE(settings.File(), explorerShown);
  QCOMPARE(settings.Pallet(), pallet);
}

void StartupTest::writeSettingsWritesTheNineMirrors() {
  TRunningProgram program(QByteArray("; kept\n[PXVN]\nBO_ComB=12\n[OTHER]\nKey=value\n"));
  pxv::TSettingsValues& mirrors = program.Main().Mirrors();
  QCOMPARE(mirrors.boComB, 12);
  mirrors.stretch = true;
  mirrors.boType = 3;
  mirrors.boComA = 2;
  mirrors.boComB = 90;
  mirrors.pallet = true;
  program.Main().WriteSettings(program.Main().SettingsPath());
  QFile file(program.Folder() + "/pxvn.ini");
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  QStringList lines = text.split('\n', Qt::SkipEmptyParts);
  for (QString& line : lines) line = line.trimmed();
  QCOMPARE(lines, (QStringList{"; kept", "[PXVN]", "BO_ComB=90", "Stretch=1", "Drag=0", "BMPChk=0", "Color=0",
                               "BO_TYPE=3", "BO_ComA=2", "File=0", "Pallet=1", "[OTHER]", "Key=value"}));
}

PIXVANE_GUI_TEST_MAIN(StartupTest)
#include "startup_test.moc"
