// The view's mouse tools, driven with the mouse on the real paint box, and
// the selection the commands read.
#include <QAbstractButton>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "app/view_frame.h"
#include "forms/colour_settings_form.h"
#include "forms/drawing_palette_form.h"
#include "forms/file_explorer_form.h"
#include "forms/font_writer_form.h"
#include "forms/image_info_form.h"
#include "forms/palette_controller_form.h"
#include "forms/form_registry.h"
#include "forms/output_settings_form.h"
#include "forms/spin_edit.h"
#include "running_program.h"
#include "support/pictures.h"

using pxv::Forms;
using pxv::Rect;
using pxv::TBitmap;
using pxv::TColor;
using pxv::TPixelFormat;
using pxv::TRect;
using pxv::test::Plain;
using pxv::test::SetViewSize;
using pxv::test::TRunningProgram;

namespace {

constexpr TColor kGreen = 0x008000;
constexpr TColor kRed = 0x0000FF;

// Fits the picture into the view (or shows it at actual size) and waits for
// the scroll bars to follow the new paint box size.
void UseStretch(bool on) {
  pxv::TSettingsValues values;
  values.stretch = on;
  Forms().OutputSettings->SetValues(values);
  pxv::TPictureView& view = Forms().MainWindow->View();
  view.RedrawView();
  const QSize box = view.PaintBox()->size();
  QTRY_VERIFY(view.horizontalScrollBar()->isVisible() == (box.width() > view.width() - 2));
  QTRY_VERIFY(view.verticalScrollBar()->isVisible() == (box.height() > view.height() - 2));
}

// A program showing a picture, with one of the palette's tools chosen by
// clicking its button.
struct TDrawing {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  QWidget* box = main.View().PaintBox();

  explicit TDrawing(int tool, TBitmap picture = Plain(200, 150)) {
    main.Document().Picture() = std::move(picture);
    main.RedrawView();
    ChooseTool(tool);
  }
  static void ChooseTool(int tag) { QTest::mouseClick(Forms().DrawingPalette->SpeedButton(tag), Qt::LeftButton); }
  // Through the main window's QWindow, as the window system delivers a press
  // (Qt Test takes a null point on a widget for its centre).
  void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(main.windowHandle(), button, {}, box->mapTo(&main, at));
  }
  // A double click as the window system delivers it: press, release, press,
  // double click, release.
  void DoubleClick(QPoint at) {
    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QTest::mousePress(box, Qt::LeftButton, {}, at);
    QTest::mouseDClick(box, Qt::LeftButton, {}, at);
    QTest::mouseRelease(box, Qt::LeftButton, {}, at);
  }
  void Move(QPoint at) { QTest::mouseMove(main.windowHandle(), box->mapTo(&main, at)); }
  void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(main.windowHandle(), button, {}, box->mapTo(&main, at));
  }
  void Drag(QPoint from, QPoint to) {
    Press(from);
    Move((from + to) / 2);
    Move(to);
    Release(to);
  }
  QImage Shown() { return box->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

QRgb Rgb(TColor colour) { return qRgb(pxv::GetRValue(colour), pxv::GetGValue(colour), pxv::GetBValue(colour)); }

}  // namespace

class ViewToolsTest : public QObject {
  Q_OBJECT
 private slots:
  void selectedAreaIsOrderedAndClippedInRangeSelectionModeOnly();
  void rangeSelectionFollowsTheEventTable();
  void clickWithoutMovementGivesTheEmptyRectangle();
  void clickInAnotherModeClearsTheSelection();
  void selectionDraggedOutsideThePictureIsClipped();
  void rightPressInPenModePicksAndDrawsNothing();
  void pressBesideThePicturePicksNothing();
  void penDrawsOnEveryPixelFormat_data();
  void penDrawsOnEveryPixelFormat();
  void penWidthOfThePaletteIsThePensWidth();
  void blurDabAtTheCornerOfWhite();
  void blurDraggedOutsideThePictureDoesNothingThere();
  void blurBrushTakesOneUndoPerStrokeAndShowsNoStatus();
  void cutOfASelectionDraggedInTheFittedView();
  void fittedViewCornerMapsToTheLastPixel();
  void fittedViewMapsTheToolsAndTheOutline();
  void strokeInTheFittedViewShowsWhatAWholeRedrawShows();
  void penStrokeInTheFittedViewLandsWhereTheScreenShowsIt_data();
  void penStrokeInTheFittedViewLandsWhereTheScreenShowsIt();
  void paletteButtonsByTag_data();
  void paletteButtonsByTag();
  void penWidthBoxClampsTypedValues_data();
  void penWidthBoxClampsTypedValues();
  void penWidthGivesTheKeyboardBackWhenCommitted_data();
  void penWidthGivesTheKeyboardBackWhenCommitted();
  void swatchOpensTheColourDialog();
  void pendingColourFilterCodeStopsTheToolsUntilAToolIsChosen();
  void textToolSetsThePositionAndWritesOnlyByTheWriteButton();
  void undoTakesBackTheLastStroke();
};

void ViewToolsTest::selectedAreaIsOrderedAndClippedInRangeSelectionModeOnly() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = TBitmap(100, 80, TPixelFormat::pf24bit);
  main.Document().Selection() = {120, 50, 30, -10, false, true};
  QVERIFY(!main.Document().SelectedArea());  // tool mode 0
  main.Document().SetTool(pxv::TTool::RangeSelection);
  QCOMPARE(main.Document().SelectedArea(), std::optional<TRect>(Rect(30, 0, 100, 50)));
  main.Document().Selection().SelectionDone = false;
  QVERIFY(!main.Document().SelectedArea());
}

void ViewToolsTest::rangeSelectionFollowsTheEventTable() {
  TDrawing d(1);
  QCOMPARE(d.main.Document().Tool(), pxv::TTool::RangeSelection);
  d.Press({10, 20});
  QVERIFY(d.main.Document().Selection().Dragging);
  QVERIFY(!d.main.Document().Selection().SelectionDone);
  d.Move({40, 50});
  // The rubber band runs from the press to the mouse.
  QImage shown = d.Shown();
  QCOMPARE(shown.pixel(10, 35), qRgb(255, 255, 255));
  QCOMPARE(shown.pixel(39, 35), qRgb(255, 255, 255));
  QCOMPARE(shown.pixel(25, 35), Rgb(kGreen));
  d.Move({60, 80});
  d.Release({60, 80});
  QVERIFY(!d.main.Document().Selection().Dragging);
  QVERIFY(d.main.Document().Selection().SelectionDone);
  QCOMPARE(d.main.Document().SelectedArea(), std::optional<TRect>(Rect(10, 20, 60, 80)));
  shown = d.Shown();
  QCOMPARE(shown.pixel(59, 50), qRgb(255, 255, 255));  // the completed outline
  QCOMPARE(shown.pixel(39, 35), Rgb(kGreen));          // the old band is gone
  // A new press starts again.
  d.Press({100, 100});
  QVERIFY(!d.main.Document().Selection().SelectionDone);
  QVERIFY(!d.main.Document().SelectedArea());
  d.Release({100, 100});
}

void ViewToolsTest::clickWithoutMovementGivesTheEmptyRectangle() {
  TDrawing d(1);
  d.Drag({10, 10}, {50, 50});
  QTest::mouseClick(d.box, Qt::LeftButton, {}, QPoint(30, 40));
  QVERIFY(d.main.Document().Selection().SelectionDone);
  QCOMPARE(d.main.Document().SelectedArea(), std::optional<TRect>(Rect(30, 40, 30, 40)));
}

void ViewToolsTest::clickInAnotherModeClearsTheSelection() {
  TDrawing d(1);
  d.Drag({10, 10}, {50, 50});
  TDrawing::ChooseTool(0);
  d.main.Document().SetTool(pxv::TTool::RangeSelection);  // the selection itself, as the next range selection would find it
  QVERIFY(d.main.Document().SelectedArea());
  TDrawing::ChooseTool(0);
  QTest::mouseClick(d.box, Qt::LeftButton, {}, QPoint(30, 40));
  TDrawing::ChooseTool(1);
  QVERIFY(!d.main.Document().SelectedArea());
}

void ViewToolsTest::selectionDraggedOutsideThePictureIsClipped() {
  TDrawing d(1, Plain(100, 80));
  SetViewSize(d.main, 400, 300);
  d.Press({90, 70});
  d.Move({300, 250});
  d.Move({-20, -30});  // the mouse is held beyond the top-left corner
  d.Release({-20, -30});
  QCOMPARE(d.main.Document().SelectedArea(), std::optional<TRect>(Rect(0, 0, 90, 70)));
  d.Drag({50, 40}, {300, 200});  // ended beyond the far corner
  QCOMPARE(d.main.Document().SelectedArea(), std::optional<TRect>(Rect(50, 40, 100, 80)));
}

void ViewToolsTest::rightPressInPenModePicksAndDrawsNothing() {
  TBitmap picture = Plain(200, 150);
  picture.SetPixel(30, 40, kRed);
  TDrawing d(2, picture);
  const TBitmap before = d.main.Document().Picture();
  d.Press({30, 40}, Qt::RightButton);
  d.Move({80, 90});
  d.Release({80, 90}, Qt::RightButton);
  QCOMPARE(Forms().DrawingPalette->DrawingColour(), kRed);
  QCOMPARE(Forms().DrawingPalette->Label1->palette().color(QPalette::Window), QColor(255, 0, 0));
  QVERIFY(!d.main.Document().Selection().Dragging);
  for (int y = 0; y < 150; ++y)
    QVERIFY(std::memcmp(before.ScanLine(y), d.main.Document().Picture().ScanLine(y), before.RowBytes()) == 0);
}

void ViewToolsTest::pressBesideThePicturePicksNothing() {
  TDrawing d(1, Plain(50, 50));
  SetViewSize(d.main, 300, 200);
  Forms().DrawingPalette->SetDrawingColour(kRed);
  // The paint box is the picture's size: a right press beyond it reaches it
  // only while a left drag holds the mouse.
  d.Press({10, 10});
  d.Move({80, 10});
  d.Press({80, 10}, Qt::RightButton);
  d.Release({80, 10}, Qt::RightButton);
  d.Release({80, 10});
  QCOMPARE(Forms().DrawingPalette->DrawingColour(), kRed);
  d.Press({40, 10}, Qt::RightButton);  // the same press on the picture picks
  d.Release({40, 10}, Qt::RightButton);
  QCOMPARE(Forms().DrawingPalette->DrawingColour(), kGreen);
}

void ViewToolsTest::penDrawsOnEveryPixelFormat_data() {
  QTest::addColumn<TPixelFormat>("format");
  QTest::newRow("1 bit") << TPixelFormat::pf1bit;
  QTest::newRow("4 bits") << TPixelFormat::pf4bit;
  QTest::newRow("8 bits") << TPixelFormat::pf8bit;
  QTest::newRow("24 bits") << TPixelFormat::pf24bit;
}

void ViewToolsTest::penDrawsOnEveryPixelFormat() {
  QFETCH(TPixelFormat, format);
  TDrawing d(2, Plain(100, 60, format, pxv::clBlack));
  // Red is in the 4- and 8-bit default palettes; 1 bit takes the nearest,
  // black or white: a nearly white pink becomes white.
  const TColor ink = format == TPixelFormat::pf1bit ? pxv::RGB(255, 230, 230) : kRed;
  const TColor expected = format == TPixelFormat::pf1bit ? pxv::clWhite : kRed;
  Forms().DrawingPalette->SetDrawingColour(ink);
  d.Drag({10, 30}, {60, 30});
  const TBitmap& picture = d.main.Document().Picture();
  QCOMPARE(picture.PixelFormat(), format);
  QCOMPARE(picture.GetPixel(10, 30), expected);
  QCOMPARE(picture.GetPixel(35, 30), expected);
  QCOMPARE(picture.GetPixel(59, 30), expected);
  QCOMPARE(picture.GetPixel(35, 32), pxv::clBlack);  // a 1-pixel pen
  QCOMPARE(picture.GetPixel(70, 30), pxv::clBlack);
  QCOMPARE(d.Shown().pixel(35, 30), Rgb(expected));
}

void ViewToolsTest::penWidthOfThePaletteIsThePensWidth() {
  TDrawing d(2, Plain(100, 60, TPixelFormat::pf24bit, pxv::clBlack));
  Forms().DrawingPalette->SpinEdit1->setValue(7);
  QCOMPARE(d.main.Document().PenWidth(), 7);
  Forms().DrawingPalette->SetDrawingColour(pxv::clWhite);
  d.Drag({10, 30}, {60, 30});
  QCOMPARE(d.main.Document().Picture().GetPixel(35, 33), pxv::clWhite);
  QCOMPARE(d.main.Document().Picture().GetPixel(35, 36), pxv::clBlack);
}

void ViewToolsTest::blurDabAtTheCornerOfWhite() {
  TDrawing d(3, Plain(40, 40, TPixelFormat::pf8bit, pxv::clWhite));
  d.Press({0, 0});
  QCOMPARE(d.main.Document().Picture().PixelFormat(), TPixelFormat::pf24bit);
  QCOMPARE(d.main.Document().Picture().GetPixel(0, 0), pxv::RGB(113, 113, 113));
  QCOMPARE(d.main.Document().Picture().GetPixel(20, 20), pxv::clWhite);
  d.Move({20, 20});  // in the middle of white a dab changes nothing
  QCOMPARE(d.main.Document().Picture().GetPixel(20, 20), pxv::clWhite);
  d.Release({20, 20});
  QVERIFY(!d.main.Document().Selection().Dragging);
}

void ViewToolsTest::blurDraggedOutsideThePictureDoesNothingThere() {
  TDrawing d(3, Plain(30, 30, TPixelFormat::pf24bit, pxv::clWhite));
  SetViewSize(d.main, 300, 200);
  d.Press({29, 29});
  d.Move({60, 60});
  d.Move({-40, 10});
  d.Move({10, 5000});
  d.Release({100000, -100000});
  QCOMPARE(d.main.Document().Picture().GetPixel(29, 29), pxv::RGB(113, 113, 113));
  QCOMPARE(d.main.Document().Picture().GetPixel(0, 10), pxv::clWhite);
  QCOMPARE(d.main.Document().Picture().Width(), 30);
}

void ViewToolsTest::blurBrushTakesOneUndoPerStrokeAndShowsNoStatus() {
  TDrawing d(3, Plain(40, 40, TPixelFormat::pf24bit, pxv::clWhite));
  d.main.Document().TakeUndoSnapshotOf(Plain(7, 7));
  const QString status2 = d.main.StatusText(2), status3 = d.main.StatusText(3);
  d.Drag({0, 0}, {10, 0});
  QCOMPARE(d.main.Document().Picture().GetPixel(0, 0), pxv::RGB(113, 113, 113));
  // The snapshot of the press: the picture before the stroke, not after its first dab.
  QCOMPARE(d.main.Document().UndoPicture().Width(), 40);
  QCOMPARE(d.main.Document().UndoPicture().GetPixel(0, 0), pxv::clWhite);
  QCOMPARE(d.main.StatusText(2), status2);
  QCOMPARE(d.main.StatusText(3), status3);
  QCOMPARE(d.main.Document().Tool(), pxv::TTool::BlurBrush);
}

void ViewToolsTest::cutOfASelectionDraggedInTheFittedView() {
  TBitmap picture = Plain(1000, 500);
  picture.SetPixel(100, 100, kRed);
  picture.SetPixel(199, 199, kRed);
  TDrawing d(1, picture);
  SetViewSize(d.main, 600, 400);
  UseStretch(true);
  d.main.RedrawView();
  d.Drag({59, 59}, {118, 118});
  pxv::test::ClickMenuPath(d.main.menuBar(), {"画像編集(&G)", "切り取り"});
  QCOMPARE(d.main.Document().Picture().Width(), 100);
  QCOMPARE(d.main.Document().Picture().Height(), 100);
  QCOMPARE(d.main.Document().Picture().GetPixel(0, 0), kRed);
  QCOMPARE(d.main.Document().Picture().GetPixel(99, 99), kRed);
  QCOMPARE(d.main.Document().Picture().GetPixel(50, 50), kGreen);
}

void ViewToolsTest::fittedViewCornerMapsToTheLastPixel() {
  TBitmap picture = Plain(1000, 500);
  picture.SetPixel(999, 499, kRed);
  TDrawing d(2, picture);
  SetViewSize(d.main, 600, 400);
  UseStretch(true);
  d.main.RedrawView();
  QCOMPARE(d.box->size(), QSize(590, 295));
  d.Press({589, 294}, Qt::RightButton);
  d.Release({589, 294}, Qt::RightButton);
  QCOMPARE(Forms().DrawingPalette->DrawingColour(), kRed);
  d.Press({588, 293}, Qt::RightButton);
  d.Release({588, 293}, Qt::RightButton);
  QCOMPARE(Forms().DrawingPalette->DrawingColour(), kGreen);
}

void ViewToolsTest::fittedViewMapsTheToolsAndTheOutline() {
  TDrawing d(1, Plain(1000, 500));
  SetViewSize(d.main, 600, 400);
  UseStretch(true);
  d.main.RedrawView();
  d.Drag({59, 59}, {118, 118});  // a tenth of the picture is 59 view pixels
  QCOMPARE(d.main.Document().SelectedArea(), std::optional<TRect>(Rect(100, 100, 200, 200)));
  const QImage shown = d.Shown();
  QCOMPARE(shown.pixel(59, 80), qRgb(255, 255, 255));  // the outline, mapped back
  QCOMPARE(shown.pixel(80, 80), Rgb(kGreen));
  TDrawing::ChooseTool(2);
  Forms().DrawingPalette->SetDrawingColour(kRed);
  d.Drag({295, 10}, {295, 20});
  QCOMPARE(d.main.Document().Picture().GetPixel(500, 25), kRed);
}

void ViewToolsTest::strokeInTheFittedViewShowsWhatAWholeRedrawShows() {
  TBitmap picture(900, 700, TPixelFormat::pf24bit);
  for (int y = 0; y < 700; ++y)
    for (int x = 0; x < 900; ++x) picture.SetPixel(x, y, pxv::RGB(std::uint8_t(x), std::uint8_t(y), 90));
  TDrawing d(2, picture);
  SetViewSize(d.main, 500, 400);
  UseStretch(true);
  d.main.GridClick(2);  // 16 × 16: the grid is scaled with the picture
  Forms().DrawingPalette->SpinEdit1->setValue(4);
  Forms().DrawingPalette->SetDrawingColour(pxv::clWhite);
  d.Shown();
  d.Press({100, 100});
  for (int step = 1; step <= 8; ++step) d.Move({100 + step * 20, 100 + step * 7});
  d.Release({260, 156});
  const QImage partial = d.Shown();
  d.main.RedrawView();
  QCOMPARE(partial, d.Shown());
}

void ViewToolsTest::penStrokeInTheFittedViewLandsWhereTheScreenShowsIt_data() {
  QTest::addColumn<QSize>("picture");
  QTest::addColumn<QList<int>>("columns");
  QTest::addColumn<QList<int>>("rows");
  // Both are shown 576 x 432.
  QTest::newRow("enlarged 400 x 300") << QSize(400, 300) << QList<int>{0, 1, 144, 301, 500, 574, 575}
                                      << QList<int>{0, 144, 301, 430, 431};
  QTest::newRow("shrunk 1000 x 750") << QSize(1000, 750) << QList<int>{0, 7, 144, 301, 500, 575}
                                     << QList<int>{0, 144, 301, 431};
}

// A white stroke of one pixel across a black picture, at each view column and
// row of the table: afterwards the screen shows the ink there.
void ViewToolsTest::penStrokeInTheFittedViewLandsWhereTheScreenShowsIt() {
  QFETCH(QSize, picture);
  QFETCH(QList<int>, columns);
  QFETCH(QList<int>, rows);
  const TBitmap black = Plain(picture.width(), picture.height(), TPixelFormat::pf24bit, pxv::clBlack);
  TDrawing d(2, black);
  SetViewSize(d.main, 586, 442);
  UseStretch(true);
  QCOMPARE(d.box->size(), QSize(576, 432));
  Forms().DrawingPalette->SetDrawingColour(pxv::clWhite);
  const auto strokeLands = [&](QPoint from, QPoint to, QPoint at, QPoint beside) {
    d.main.Document().Picture() = black;
    d.main.RedrawView();
    d.Drag(from, to);
    const auto shown = [&] { return pxv::test::ShowsStrokeAt(pxv::test::OnScreen(*d.box), at, beside); };
    return QTest::qWaitFor(shown, 2000);
  };
  for (const int x : columns)
    QVERIFY2(strokeLands({x, 100}, {x, 200}, {x, 150}, {1, 0}), qPrintable(QStringLiteral("column %1").arg(x)));
  for (const int y : rows)
    QVERIFY2(strokeLands({200, y}, {300, y}, {250, y}, {0, 1}), qPrintable(QStringLiteral("row %1").arg(y)));
}

void ViewToolsTest::paletteButtonsByTag_data() {
  QTest::addColumn<int>("tag");
  QTest::addColumn<int>("mode");  // the tool mode after the click, from pen
  for (int tag = 0; tag <= 16; ++tag)
    QTest::newRow(qPrintable(QString::number(tag))) << tag << (tag <= 4 ? tag : 2);
}

void ViewToolsTest::paletteButtonsByTag() {
  QFETCH(int, tag);
  QFETCH(int, mode);
  TDrawing d(2, Plain(200, 150, TPixelFormat::pf8bit));
  const bool explorerShown = Forms().FileExplorer->isVisible();
  QWidget* modal = nullptr;
  pxv::test::TModalAnswer answer([&](QWidget* window) {
    modal = window;
    window->close();
  });
  QAbstractButton* button = Forms().DrawingPalette->SpeedButton(tag);
  if (!button->isEnabled()) {
    QCOMPARE(tag, 6);
    button->click();  // even so, a spare button does nothing
  } else {
    QTest::mouseClick(button, Qt::LeftButton);
  }
  QCOMPARE(int(d.main.Document().Tool()), mode);
  // Exactly the active tool's button is down.
  for (int other = 0; other <= 16; ++other)
    QCOMPARE(Forms().DrawingPalette->SpeedButton(other)->isChecked(), other == mode);
  QCOMPARE(Forms().FileExplorer->isVisible(), tag == 15 ? !explorerShown : explorerShown);
  QCOMPARE(d.main.MenuItem("FileExplorer1")->isChecked(), Forms().FileExplorer->isVisible());
  QCOMPARE(modal == Forms().ImageInfo, tag == 14);  // the image information
  QCOMPARE(Forms().PaletteController->isVisible(), tag == 16);  // the palette controller
}

void ViewToolsTest::penWidthBoxClampsTypedValues_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("width");
  QTest::newRow("0") << "0" << 1;
  QTest::newRow("11") << "11" << 10;
  QTest::newRow("7") << "7" << 7;
}

void ViewToolsTest::penWidthBoxClampsTypedValues() {
  QFETCH(QString, typed);
  QFETCH(int, width);
  TDrawing d(2);
  pxv::TSpinEdit* box = Forms().DrawingPalette->SpinEdit1;
  auto* edit = box->findChild<QLineEdit*>();
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->selectAll();
  QTest::keyClicks(edit, typed);
  QTest::keyClick(edit, Qt::Key_Return);
  QCOMPARE(box->value(), width);
  QCOMPARE(d.main.Document().PenWidth(), width);
}

void ViewToolsTest::penWidthGivesTheKeyboardBackWhenCommitted_data() {
  QTest::addColumn<int>("commit");
  QTest::newRow("Enter") << 0;
  QTest::newRow("a tool button") << 1;
  QTest::newRow("the swatch's label") << 2;
}

// The width field takes the keyboard while a width is typed; its commit gives
// the keyboard back to the main window and the palette takes no focus again.
void ViewToolsTest::penWidthGivesTheKeyboardBackWhenCommitted() {
  QFETCH(int, commit);
  TDrawing d(2);
  pxv::TForm16& palette = *Forms().DrawingPalette;
  auto* edit = palette.SpinEdit1->findChild<QLineEdit*>();
  QTest::mouseClick(edit, Qt::LeftButton);
  QVERIFY(QTest::qWaitForWindowActive(&palette));
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("6"));
  if (commit == 0) QTest::keyClick(edit, Qt::Key_Return);
  else if (commit == 1) QTest::mouseClick(palette.SpeedButton(3), Qt::LeftButton);
  else QTest::mouseClick(palette.findChildren<QLabel*>().first(), Qt::LeftButton);
  QVERIFY(QTest::qWaitForWindowActive(&d.main));
  QCOMPARE(d.main.Document().PenWidth(), 6);
  QVERIFY(palette.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

void ViewToolsTest::swatchOpensTheColourDialog() {
  TDrawing d(2);
  QVERIFY(pxv::test::RunDialog<QColorDialog>(
      [] { QTest::mouseClick(Forms().DrawingPalette->Label1, Qt::LeftButton); },
      [](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(10, 20, 30));
        dialog.accept();
      }));
  QCOMPARE(Forms().DrawingPalette->DrawingColour(), pxv::RGB(10, 20, 30));
}

void ViewToolsTest::pendingColourFilterCodeStopsTheToolsUntilAToolIsChosen() {
  TDrawing d(2, Plain(100, 60, TPixelFormat::pf24bit, pxv::clBlack));
  Forms().DrawingPalette->SetDrawingColour(pxv::clWhite);
  QVERIFY(pxv::test::RunDialog<pxv::TForm4>(
      [&] { pxv::test::ClickMenuPath(d.main.menuBar(), {"フィルタ(&E)", "特殊", "ＡＮＤ演算処理"}); },
      [](pxv::TForm4& dialog) { dialog.close(); }));
  QVERIFY(d.main.Document().PendingColourCode() == pxv::TFilterCode::AndColour);
  QVERIFY(Forms().DrawingPalette->SpeedButton(0)->isChecked());
  QVERIFY(!Forms().DrawingPalette->SpeedButton(2)->isChecked());
  d.Drag({10, 30}, {60, 30});
  QCOMPARE(d.main.Document().Picture().GetPixel(35, 30), pxv::clBlack);
  TDrawing::ChooseTool(2);
  QVERIFY(!d.main.Document().PendingColourCode());
  d.Drag({10, 30}, {60, 30});
  QCOMPARE(d.main.Document().Picture().GetPixel(35, 30), pxv::clWhite);
}

void ViewToolsTest::textToolSetsThePositionAndWritesOnlyByTheWriteButton() {
  TDrawing d(4);
  QTest::mouseClick(d.box, Qt::LeftButton, {}, QPoint(40, 30));
  QCOMPARE(Forms().FontWriter->SpinEdit2->value(), 40);
  QCOMPARE(Forms().FontWriter->SpinEdit3->value(), 30);
  d.main.SetStatusText(3, QString());
  // Closed by its close box: nothing is written.
  QVERIFY(pxv::test::RunDialog<pxv::TForm14>([&] { d.DoubleClick({40, 30}); },
                                             [](pxv::TForm14& dialog) { dialog.close(); }));
  QCOMPARE(d.main.StatusText(3), QString());
  const auto changedPixels = [&] {
    int changed = 0;
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) changed += d.main.Document().Picture().GetPixel(x, y) != kGreen;
    return changed;
  };
  QCOMPARE(changedPixels(), 0);
  QVERIFY(pxv::test::RunDialog<pxv::TForm14>([&] { d.DoubleClick({40, 30}); },
                                             [](pxv::TForm14& dialog) {
                                               QCOMPARE(dialog.SpinEdit2->value(), 40);
                                               dialog.Edit1->setText(QStringLiteral("Pixvane"));
                                               QTest::mouseClick(dialog.Button2, Qt::LeftButton);
                                             }));
  QVERIFY(d.main.StatusText(3).endsWith(QStringLiteral("ms")));
  QVERIFY(changedPixels() > 20);
  // The text's cell starts at the position: nothing left of or above it.
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x)
      if (x < 39 || y < 29) QCOMPARE(d.main.Document().Picture().GetPixel(x, y), kGreen);
  // The writing took one snapshot: "戻す" takes the text back.
  d.main.MenuItem("Undo1")->trigger();
  QCOMPARE(changedPixels(), 0);
  // A double click in another mode opens nothing.
  TDrawing::ChooseTool(2);
  pxv::test::TModalAnswer none([](QWidget* window) { window->close(); });
  d.DoubleClick({40, 30});
  QVERIFY(!none.Wait(300));
}

// Draw, filter, draw: "戻す" takes back the last stroke only, to the picture
// the filter left; a right press (the colour pick) takes no snapshot.
void ViewToolsTest::undoTakesBackTheLastStroke() {
  TDrawing d(2, Plain(100, 60, TPixelFormat::pf24bit, pxv::clBlack));
  Forms().DrawingPalette->SetDrawingColour(pxv::clWhite);
  d.Drag({10, 10}, {60, 10});
  pxv::test::ClickMenuPath(d.main.menuBar(), {"フィルタ(&E)", "特殊", "ネガ・反転"});
  QCOMPARE(d.main.Document().Picture().GetPixel(35, 10), pxv::clBlack);
  QCOMPARE(d.main.Document().Picture().GetPixel(35, 40), pxv::clWhite);
  const TBitmap afterFilter = d.main.Document().Picture();
  Forms().DrawingPalette->SetDrawingColour(kRed);
  d.Drag({10, 40}, {60, 40});
  d.Press({35, 10}, Qt::RightButton);
  d.Release({35, 10}, Qt::RightButton);
  QCOMPARE(d.main.Document().Picture().GetPixel(35, 40), kRed);
  pxv::test::ClickMenuPath(d.main.menuBar(), {"編集(&E)", "戻す"});
  QCOMPARE(pxv::test::PixelBytes(d.main.Document().Picture()), pxv::test::PixelBytes(afterFilter));
  // The undo picture is kept: undoing again gives the same picture.
  d.main.MenuItem("Undo1")->trigger();
  QCOMPARE(d.main.Document().Picture().GetPixel(35, 40), pxv::clWhite);
  QCOMPARE(d.main.Document().Picture().GetPixel(35, 10), pxv::clBlack);
}

PIXVANE_GUI_TEST_MAIN(ViewToolsTest)
#include "view_tools_test.moc"
