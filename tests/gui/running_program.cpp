#include "running_program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTest>

#include "forms/drawing_palette_form.h"
#include "forms/form_registry.h"
#include "support/pictures.h"

namespace pxv::test {

TRunningProgram::TRunningProgram(std::optional<QByteArray> settings, const QStringList& files)
    : previousFolder_(QDir::currentPath()) {
  for (const QString& file : files) QFile::copy(file, folder_.filePath(QFileInfo(file).fileName()));
  if (settings) {
    QFile file(folder_.filePath(QStringLiteral("pxvn.ini")));
    if (file.open(QIODevice::WriteOnly)) file.write(*settings);
  }
  QDir::setCurrent(folder_.path());
  InitialiseApplication();  // as the program's main does
  windows_ = std::make_unique<TProgramWindows>();
  windows_->ShowMainWindow();
  if (!QTest::qWaitForWindowExposed(&Main())) qWarning("main window not exposed");
}

TRunningProgram::~TRunningProgram() {
  windows_.reset();
  QDir::setCurrent(previousFolder_);
}

TForm1& TRunningProgram::Main() { return *Forms().MainWindow; }

TBitmap Plain(int width, int height, TPixelFormat format, TColor colour) {
  return Filled(width, height, format, colour);
}

QStringList CutTexts(const QWidget& window) {
  QStringList cut;
  const auto check = [&cut](const QWidget& widget, QString text, int extra, int room) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));  // a mnemonic's mark is not shown
    const int needed = widget.fontMetrics().horizontalAdvance(text) + extra;
    if (needed > room) cut << QStringLiteral("%1 (%2 > %3)").arg(text).arg(needed).arg(room);
  };
  const QStyle& style = *window.style();
  for (const QPushButton* button : window.findChildren<QPushButton*>())
    check(*button, button->text(), 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + 4,
          button->width());
  for (const QCheckBox* box : window.findChildren<QCheckBox*>())
    check(*box, box->text(),
          style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
              style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box),
          box->width());
  for (const QLabel* label : window.findChildren<QLabel*>())
    if (!label->wordWrap() && !label->text().isEmpty() && label->parentWidget() == &window)
      check(*label, label->text(), 0, label->contentsRect().width());
  for (const QComboBox* combo : window.findChildren<QComboBox*>()) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const int room = style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    for (int i = 0; i < combo->count(); ++i) check(*combo, combo->itemText(i), 0, room);
  }
  for (const QSpinBox* spin : window.findChildren<QSpinBox*>())
    if (const auto* edit = spin->findChild<QLineEdit*>())
      check(*spin, spin->prefix() + QString::number(spin->maximum()) + spin->suffix(), 4, edit->width());
  return cut;
}

void SetViewSize(TForm1& main, int width, int height) {
  const QSize extra = main.size() - main.View().size();
  main.resize(QSize(width, height) + extra);
  QTRY_COMPARE(main.View().size(), QSize(width, height));
}

QImage OnScreen(QWidget& widget) {
  const QPoint corner = widget.mapToGlobal(QPoint(0, 0));
  // The drawing palette stays above the main window: where it covers the
  // widget the screen shows the palette, so it is put away (the callers wait
  // for the screen to show what they expect).
  QWidget* palette = Forms().DrawingPalette;
  if (palette != nullptr && palette != widget.window() && palette->isVisible() &&
      palette->frameGeometry().intersects(QRect(corner, widget.size())))
    palette->hide();
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, corner.x(), corner.y(), widget.width(), widget.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

bool ShowsStrokeAt(const QImage& screen, QPoint at, QPoint beside) {
  const auto ink = [&](QPoint p) { return screen.rect().contains(p) ? qRed(screen.pixel(p)) : 0; };
  const int here = ink(at);
  return here >= 127 || (here > 0 && here >= ink(at - beside) && here >= ink(at + beside));
}

void ClickMenuPath(QMenuBar* bar, const QStringList& path) {
  QMenu* menu = nullptr;
  for (QAction* action : bar->actions())
    if (action->text() == path[0]) {
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
      menu = action->menu();
    }
  QVERIFY(menu != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  for (int i = 1; i < path.size(); ++i) {
    QAction* item = nullptr;
    for (QAction* action : menu->actions())
      if (action->text().section('\t', 0, 0) == path[i]) item = action;
    QVERIFY2(item != nullptr, qPrintable(path[i]));
    const QPoint centre = menu->actionGeometry(item).center();
    if (item->menu() == nullptr) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, centre);
      return;
    }
    // A submenu opens when its item becomes the active one.
    QTest::mouseMove(menu, centre);
    menu->setActiveAction(item);
    menu = item->menu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
  }
}

void PickListEntry(QComboBox* combo, int index) {
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
}

bool ClickFileEntry(QFileDialog& dialog, const QString& path) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
  if (model == nullptr || list == nullptr) return false;
  const QModelIndex entry = model->index(path);
  if (!entry.isValid()) return false;
  list->scrollTo(entry);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
  return true;
}

void TypeFileName(QFileDialog& dialog, const QString& name) {
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(edit != nullptr);
  edit->setText(name);
  QTest::keyClick(edit, Qt::Key_Return);
}

void PressControlKey(QWidget& window, Qt::Key key) {
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, key, Qt::ControlModifier);
}

TModalAnswer::TModalAnswer(std::function<void(QWidget*)> answer) {
  timer_.setInterval(20);
  QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    timer_.stop();
    seen_ = true;
    window_ = modal;
    answer(modal);
  });
  timer_.start();
}

bool TModalAnswer::Wait(int milliseconds) {
  return QTest::qWaitFor([this] { return seen_; }, milliseconds);
}

TMessageBoxAnswer::TMessageBoxAnswer(QMessageBox::StandardButton button)
    : modal_([this, button](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box == nullptr) {
          window->close();
          return;
        }
        text_ = box->text();
        icon_ = box->icon();
        if (QAbstractButton* b = box->button(button)) b->click();
        else box->close();
      }) {}

}  // namespace pxv::test
