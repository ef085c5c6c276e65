#include "forms/dialog_placement.h"

#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace pxv {
namespace {

// Set on a window that this placement moved, so that a window which chose its
// own position (WA_Moved without it) keeps that position.
constexpr char kPlacedProperty[] = "pixvanePlacedOverOwner";

QWidget* OwnerOf(const QWidget& dialog, QWidget& mainWindow) {
  QWidget* parent = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
  if (parent == nullptr || !parent->isVisible() || parent->windowType() == Qt::Tool) return &mainWindow;
  return parent;
}

class TDialogPlacement : public QObject {
 public:
  explicit TDialogPlacement(QWidget& mainWindow) : QObject(&mainWindow), main_(&mainWindow) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) Place(*static_cast<QWidget*>(watched));
    return false;
  }

 private:
  void Place(QWidget& window) {
    if (!window.isWindow() || window.windowModality() == Qt::NonModal || &window == main_) return;
    QWidget* owner = OwnerOf(window, *main_);
    if (window.windowHandle() != nullptr && owner->windowHandle() != nullptr)
      window.windowHandle()->setTransientParent(owner->windowHandle());
    // A window manager may leave the keyboard with the owner, which the modal
    // window blocks: every key would then go nowhere. The modal window asks for
    // the keyboard itself, again while the manager may still be taking it in.
    for (const int delay : {0, 100, 400})
      QTimer::singleShot(delay, &window, [shown = &window] {
        if (shown->isVisible() && !shown->isActiveWindow()) shown->activateWindow();
      });
    if (window.testAttribute(Qt::WA_Moved) && !window.property(kPlacedProperty).toBool()) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen()) {
      const QRect area = screen->availableGeometry();
      frame.moveRight(std::min(frame.right(), area.right()));
      frame.moveBottom(std::min(frame.bottom(), area.bottom()));
      frame.moveLeft(std::max(frame.left(), area.left()));
      frame.moveTop(std::max(frame.top(), area.top()));
    }
    window.move(frame.topLeft());
    window.setProperty(kPlacedProperty, true);
  }

  QPointer<QWidget> main_;
};

}  // namespace

void PlaceDialogsOver(QWidget& mainWindow) {
  qApp->installEventFilter(new TDialogPlacement(mainWindow));
}

}  // namespace pxv
