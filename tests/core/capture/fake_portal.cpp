// A stand-in for the desktop portal on a private session bus: it answers the
// Screenshot call as the real portal does (the request's path, then the
// Response signal naming the file it wrote). Its argument is the answer code:
// 0 success, 1 cancelled.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QDir>
#include <QImage>
#include <QUrl>
#include <cstdio>

namespace {

class TFakePortal : public QDBusVirtualObject {
 public:
  explicit TFakePortal(uint code) : code_(code) {}

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != QLatin1String("org.freedesktop.portal.Screenshot") ||
        message.member() != QLatin1String("Screenshot") || message.arguments().size() != 2)
      return false;
    const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().at(1));
    QString sender = message.service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                             .arg(sender, options.value(QStringLiteral("handle_token")).toString());
    connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(path))));

    // A name with a space and a quote, as a user's picture folder may have.
    const QString file = QDir::temp().filePath(QStringLiteral("pixvane portal's shot %1.png").arg(QCoreApplication::applicationPid()));
    if (code_ == 0) {
      QImage shot(64, 48, QImage::Format_RGB32);
      shot.fill(QColor(10, 200, 30));
      shot.save(file);
    }
    QDBusMessage response = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                       QStringLiteral("Response"));
    response << code_
             << QVariantMap{{QStringLiteral("uri"), QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)}};
    connection.send(response);
    return true;
  }

 private:
  uint code_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  TFakePortal portal(argc > 1 ? QByteArray(argv[1]).toUInt() : 0);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
    return 1;
  std::puts("ready");
  std::fflush(stdout);
  return application.exec();
}
