// The view's mouse tools and the selection the commands read.
#include <QTest>

#include "running_program.h"

using pxv::Rect;
using pxv::TBitmap;
using pxv::TPixelFormat;
using pxv::TRect;
using pxv::test::TRunningProgram;

class ViewToolsTest : public QObject {
  Q_OBJECT
 private slots:
  void selectedAreaIsOrderedAndClippedInRangeSelectionModeOnly();
};

void ViewToolsTest::selectedAreaIsOrderedAndClippedInRangeSelectionModeOnly() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.WorkingPicture() = TBitmap(100, 80, TPixelFormat::pf24bit);
  main.Selection = {120, 50, 30, -10, false, true};
  QVERIFY(!main.SelectedArea());  // tool mode 0
  main.ToolMode = 1;
  QCOMPARE(main.SelectedArea(), std::optional<TRect>(Rect(30, 0, 100, 50)));
  main.Selection.SelectionDone = false;
  QVERIFY(!main.SelectedArea());
}

PIXVANE_GUI_TEST_MAIN(ViewToolsTest)
#include "view_tools_test.moc"
