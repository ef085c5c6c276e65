#include "platform/busy_guard.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "platform/exceptions.h"

namespace pxv {
namespace {

bool busy = false;
QString holder;

}  // namespace

TBusyGuard::TBusyGuard(const QString& what) {
  PXV_ASSERT(!busy, "TBusyGuard: already busy with " + holder.toStdString());
  busy = true;
  holder = what;
}

TBusyGuard::~TBusyGuard() {
  busy = false;
  holder.clear();
}

bool TBusyGuard::Active() { return busy; }

QString TBusyGuard::Holder() { return holder; }

void LetMessagesRun() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void LetPaintsRun() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace pxv
