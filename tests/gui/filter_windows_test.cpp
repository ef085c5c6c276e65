// The colour filters, the colour dialog, the strength dialog and the
// histogram window driven through the real menus, sliders and buttons.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "forms/colour_settings_form.h"
#include "forms/form_registry.h"
#include "forms/histogram_form.h"
#include "forms/power_changer_form.h"
#include "support/pictures.h"
#include "running_program.h"

using pxv::TBitmap;
using pxv::TForm12;
using pxv::TForm17;
using pxv::TForm4;
using pxv::TPixelFormat;
using pxv::test::ClickMenuPath;
using pxv::test::RunDialog;
using pxv::test::SamePixels;
using pxv::test::TRunningProgram;

namespace {

const QString kFinished = QStringLiteral("フィルタ処理は終了しました。");

// One row of pixels given as 0xRRGGBB colours.
TBitmap Row(std::initializer_list<std::uint32_t> colours, TPixelFormat format = TPixelFormat::pf24bit) {
  TBitmap picture(int(colours.size()), 1, TPixelFormat::pf24bit);
  int x = 0;
  for (std::uint32_t c : colours) picture.SetPixel(x++, 0, pxv::RGB(c >> 16, (c >> 8) & 0xFF, c & 0xFF));
  picture.SetPixelFormat(format);
  return picture;
}

std::uint32_t At(const TBitmap& picture, int x) {
  const pxv::TColor c = picture.GetPixel(x, 0);
  return std::uint32_t(pxv::GetRValue(c)) << 16 | pxv::GetGValue(c) << 8 | pxv::GetBValue(c);
}

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Keys on a slider, as a user moves it with the keyboard.
void Press(QSlider* slider, Qt::Key key, int times = 1) {
  slider->setFocus();
  for (int i = 0; i < times; ++i) QTest::keyClick(slider, key);
}

}  // namespace

class FiltersTest : public QObject {
  Q_OBJECT
 private slots:
  void colourDeletionItemsKeepTheirColour_data();
  void colourDeletionItemsKeepTheirColour();
  void negativeThenUndoGivesThePictureBack();
  void colourCorrectionThroughTheDialog();
  void andDialogPreviewStartsFromTheWorkingPictureAndCloseBoxApplies();
  void cellophaneUsesTheAlphaSlider();
  void contrastStrengthThroughThePowerChanger();
  void histogramWindowModesAndLabel();
};

void FiltersTest::colourDeletionItemsKeepTheirColour_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<uint>("expected");
  QTest::newRow("赤") << QStringLiteral("赤") << 0x300000u;
  QTest::newRow("黄緑") << QStringLiteral("黄緑") << 0x002000u;
  QTest::newRow("青") << QStringLiteral("青") << 0x000010u;
  QTest::newRow("黄") << QStringLiteral("黄") << 0x302000u;
  QTest::newRow("水") << QStringLiteral("水") << 0x002010u;
  QTest::newRow("紫") << QStringLiteral("紫") << 0x300010u;
}

void FiltersTest::colourDeletionItemsKeepTheirColour() {
  QFETCH(QString, caption);
  QFETCH(uint, expected);
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Row({0x302010});
  ClickMenuPath(main.menuBar(), {"フィルタ(&E)", "色の削除", caption});
  QCOMPARE(At(main.Document().Picture(), 0), expected);
  QCOMPARE(main.StatusText(2), kFinished);
  QVERIFY(main.StatusText(3).endsWith(QStringLiteral("ms")));
}

void FiltersTest::negativeThenUndoGivesThePictureBack() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  const TBitmap original = Row({0x000000, 0x123456, 0xFFFFFF}, TPixelFormat::pf8bit);
  main.Document().Picture() = original;
  ClickMenuPath(main.menuBar(), {"フィルタ(&E)", "特殊", "ネガ・反転"});
  QCOMPARE(main.Document().Picture().PixelFormat(), TPixelFormat::pf24bit);
  QCOMPARE(At(main.Document().Picture(), 0), 0xFFFFFFu);
  QCOMPARE(main.StatusText(2), kFinished);
  ClickMenuPath(main.menuBar(), {"編集(&E)", "戻す"});
  QVERIFY(SamePixels(main.Document().Picture(), original));
  QCOMPARE(main.Document().Picture().PixelFormat(), TPixelFormat::pf8bit);
}

void FiltersTest::colourCorrectionThroughTheDialog() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  const TBitmap original = Row({0xC83C32, 0x000000});  // R 200, G 60, B 50
  main.Document().Picture() = original;
  const bool shown = RunDialog<TForm4>(
      [&] { ClickMenuPath(main.menuBar(), {"フィルタ(&E)", "色変化", "色補正"}); },
      [&](TForm4& dialog) {
        for (QSlider* slider : {dialog.TrackBar1, dialog.TrackBar2, dialog.TrackBar3, dialog.TrackBar4}) {
          QCOMPARE(slider->minimum(), -100);
          QCOMPARE(slider->maximum(), 100);
          QCOMPARE(slider->value(), 0);
        }
        Press(dialog.TrackBar1, Qt::Key_End);   // red 100
        Press(dialog.TrackBar3, Qt::Key_Home);  // blue −100
        Click(dialog.Button1);                  // "更新"
        QCOMPARE(At(dialog.PreviewPicture(), 0), 0xFF3C00u);
        QVERIFY(SamePixels(main.Document().Picture(), original));
        QVERIFY(SamePixels(main.Document().UndoPicture(), original));
        QVERIFY(!main.Document().PreviewActive());
        Click(dialog.Button2);  // "閉じる"
      });
  QVERIFY(shown);
  QCOMPARE(At(main.Document().Picture(), 0), 0xFF3C00u);
  QCOMPARE(At(main.Document().Picture(), 1), 0x640000u);
  QVERIFY(SamePixels(main.Document().UndoPicture(), original));
  QVERIFY(main.Document().PendingColourCode() == pxv::TFilterCode::ColourCorrect);
  QCOMPARE(main.Document().Tool(), pxv::TTool::None);
  QCOMPARE(main.StatusText(2), kFinished);
}

void FiltersTest::andDialogPreviewStartsFromTheWorkingPictureAndCloseBoxApplies() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Row({0xFFFFFF, 0x808080});
  main.Document().TakeUndoSnapshotOf(Row({0x010203}));
  const TBitmap undoBefore = main.Document().UndoPicture();
  const bool first = RunDialog<TForm4>(
      [&] { ClickMenuPath(main.menuBar(), {"フィルタ(&E)", "特殊", "ＡＮＤ演算処理"}); },
      [&](TForm4& dialog) {
        QCOMPARE(dialog.TrackBar1->value(), 128);
        QCOMPARE(dialog.TrackBar1->maximum(), 255);
        QVERIFY(SamePixels(dialog.PreviewPicture(), main.Document().Picture()));
        Press(dialog.TrackBar2, Qt::Key_End);  // green 255
        Click(dialog.Button1);
        QCOMPARE(At(dialog.PreviewPicture(), 0), 0x80FF80u);
        // The preview took no snapshot.
        QVERIFY(SamePixels(main.Document().UndoPicture(), undoBefore));
        dialog.close();  // the close box applies the sliders too
      });
  QVERIFY(first);
  QCOMPARE(At(main.Document().Picture(), 0), 0x80FF80u);
  QCOMPARE(At(main.Document().Picture(), 1), 0x808080u);
  QVERIFY(main.Document().PendingColourCode() == pxv::TFilterCode::AndColour);
  QVERIFY(main.RunPendingColourFilter(0, 0));

  // Opened again, the preview shows the working picture as it is now.
  const bool second = RunDialog<TForm4>(
      [&] { ClickMenuPath(main.menuBar(), {"フィルタ(&E)", "特殊", "ＯＲ演算処理"}); },
      [&](TForm4& dialog) {
        QVERIFY(SamePixels(dialog.PreviewPicture(), main.Document().Picture()));
        Click(dialog.Button2);
      });
  QVERIFY(second);
  QCOMPARE(At(main.Document().Picture(), 1), 0x808080u);  // OR with 128 everywhere
}

void FiltersTest::cellophaneUsesTheAlphaSlider() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Row({0x123456});
  const bool shown = RunDialog<TForm4>(
      [&] { ClickMenuPath(main.menuBar(), {"フィルタ(&E)", "特殊", "セロファン"}); },
      [&](TForm4& dialog) {
        QCOMPARE(dialog.TrackBar4->value(), 128);
        Press(dialog.TrackBar4, Qt::Key_Home);  // alpha 0: the slider colour
        Press(dialog.TrackBar1, Qt::Key_End);   // red 255
        Click(dialog.Button2);
      });
  QVERIFY(shown);
  QCOMPARE(At(main.Document().Picture(), 0), 0xFF8080u);
  QVERIFY(main.Document().PendingColourCode() == pxv::TFilterCode::Cellophane);
}

void FiltersTest::contrastStrengthThroughThePowerChanger() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Row({0xC8C8C8});
  const bool shown = RunDialog<TForm12>(
      [&] { ClickMenuPath(main.menuBar(), {"画像編集(&G)", "コントラスト"}); },
      [&](TForm12& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("パワーチェンジャー"));
        QCOMPARE(dialog.Label2->text(), QStringLiteral("Now- 50   ／MAX- 100"));
        Press(dialog.TrackBar1, Qt::Key_Right);
        QCOMPARE(dialog.Label2->text(), QStringLiteral("Now- 51   ／MAX- 100"));
        Click(dialog.Button1);
      });
  QVERIFY(shown);
  // 200 + 0.51 × 72.5 = 236.975
  QCOMPARE(At(main.Document().Picture(), 0), 0xEDEDEDu);
  QCOMPARE(main.StatusText(2), kFinished);
}

void FiltersTest::histogramWindowModesAndLabel() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Row({0x3C2814, 0x3C2814}, TPixelFormat::pf32bit);
  const int redValue = 0x3C, greenValue = 0x28;
  const bool shown = RunDialog<TForm17>(
      [&] { ClickMenuPath(main.menuBar(), {"画像編集(&G)", "ヒストグラム"}); },
      [&](TForm17& dialog) {
        QCOMPARE(dialog.ComboBox1->currentIndex(), 0);
        QCOMPARE(dialog.ComboBox1->count(), 7);
        QCOMPARE(dialog.Label1->text(), QStringLiteral("この画像の最大値は[ %1 ]です").arg(redValue));
        QCOMPARE(dialog.Chart().Width(), 255);
        QCOMPARE(dialog.Chart().Height(), 300);
        QCOMPARE(dialog.Chart().GetPixel(redValue, 0), pxv::RGB(255, 0, 0));
        pxv::test::PickListEntry(dialog.ComboBox1, 1);
        QCOMPARE(dialog.Label1->text(), QStringLiteral("この画像の最大値は[ %1 ]です").arg(greenValue));
        QCOMPARE(dialog.Chart().GetPixel(greenValue, 0), pxv::RGB(255, 0, 0));
        QCOMPARE(dialog.Chart().GetPixel(redValue, 0), pxv::RGB(255, 255, 255));
        Click(dialog.SpeedButton1);
      });
  QVERIFY(shown);
  QCOMPARE(main.Document().Picture().PixelFormat(), TPixelFormat::pf24bit);
}

PIXVANE_GUI_TEST_MAIN(FiltersTest)
#include "filter_windows_test.moc"
