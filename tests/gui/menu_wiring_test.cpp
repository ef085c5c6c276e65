// The menu's wiring: every item of the layout without a submenu runs a
// command (a handler or a row of the filter table) unless the layout says it
// runs nothing, and every row of the filter table has its item, under the
// caption the row gives.
#include <QAction>
#include <QTest>
#include <map>
#include <string>

#include "filters/filter_table.h"
#include "forms/main_form_layout.h"
#include "running_program.h"

using pxv::test::TRunningProgram;

class MenuWiringTest : public QObject {
  Q_OBJECT
 private slots:
  void everyItemRunsACommandOrIsMarkedAsRunningNothing();
  void everyFilterRowHasItsItem();
};

void MenuWiringTest::everyItemRunsACommandOrIsMarkedAsRunningNothing() {
  TRunningProgram program;
  const auto layout = pxv::MainMenuLayout();
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const pxv::TMenuItemLayout& item = layout[i];
    const bool opensSubmenu = i + 1 < layout.size() && layout[i + 1].Depth > item.Depth;
    if (opensSubmenu) continue;
    const QByteArray message = QByteArray(item.Name) + (item.HasCommand ? " runs no command" : " is marked as running nothing but runs one");
    QVERIFY2(program.Main().HasMenuCommand(item.Name) == item.HasCommand, message.constData());
  }
}

void MenuWiringTest::everyFilterRowHasItsItem() {
  std::map<std::string, std::string> captions;
  for (const pxv::TMenuItemLayout& item : pxv::MainMenuLayout()) captions[item.Name] = item.Caption;
  const auto check = [&](const pxv::TFilterCommand& command, int code) {
    const QByteArray row = QByteArray("the row of code ") + QByteArray::number(code);
    QVERIFY2(command.MenuItem != nullptr && command.Caption != nullptr, row + " names no menu item");
    const auto item = captions.find(command.MenuItem);
    QVERIFY2(item != captions.end(), row + ": its item " + command.MenuItem + " is not in the menu");
    QCOMPARE(QString::fromStdString(item->second), QString::fromUtf8(command.Caption));
  };
  for (const pxv::TFilterFamily& family : pxv::FilterFamilies()) {
    for (const pxv::TTrueColourFilter& filter : family.TrueColour) check(filter.Command, int(filter.Code));
    for (const pxv::TSurfaceFilter& filter : family.Surface) check(filter.Command, int(filter.Code));
  }
}

PIXVANE_GUI_TEST_MAIN(MenuWiringTest)
#include "menu_wiring_test.moc"
