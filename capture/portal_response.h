#pragma once
// Receives the answer of one desktop portal request (the Response signal of
// org.freedesktop.portal.Request) and ends the wait for it.
#include <QEventLoop>
#include <QObject>
#include <QVariantMap>

namespace pxv {

class TPortalResponse : public QObject {
  Q_OBJECT
 public:
  explicit TPortalResponse(QEventLoop& loop) : loop_(loop) {}

  bool Answered() const { return answered_; }
  // 0 when the portal did what was asked; 1 cancelled by the user; 2 failed.
  uint Code() const { return code_; }
  const QVariantMap& Results() const { return results_; }

 public slots:
  void Response(uint code, const QVariantMap& results) {
    answered_ = true;
    code_ = code;
    results_ = results;
    loop_.quit();
  }

 private:
  QEventLoop& loop_;
  bool answered_ = false;
  uint code_ = 2;
  QVariantMap results_;
};

}  // namespace pxv
