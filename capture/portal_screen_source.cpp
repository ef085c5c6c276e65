// The screen source of a Wayland session: the desktop portal's Screenshot
// call. The portal writes the picture to a file and names it in its answer;
// windows cannot be listed or chosen there.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include "capture/portal_response.h"
#include "capture/screen_source.h"
#include "input/loader.h"

namespace pxv {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The portal may first ask the user for permission; past this the capture
// gives up rather than leave the program waiting.
constexpr int kAnswerTimeoutMs = 30000;

// The path the portal gives the request of that token, known before the call
// so that the answer cannot arrive before anyone listens for it.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
  QString sender = bus.baseService().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

bool Listen(QDBusConnection& bus, const QString& path, TPortalResponse& response) {
  return bus.connect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), &response,
                     SLOT(Response(uint, QVariantMap)));
}

// The file of a file:// URI, its path as the bytes the URI encodes.
std::string LocalFileOf(const QString& uri) {
  const QUrl url(uri, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("file")) return {};
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

class TPortalScreenSource : public TScreenSource {
 public:
  std::vector<TTopLevelWindow> Windows() override { return {}; }
  void Show(std::uint32_t) override {}

  std::optional<TBitmap> Grab(std::uint32_t handle) override {
    if (handle != 0) return std::nullopt;
    const std::string file = ScreenshotFile();
    if (file.empty()) return std::nullopt;
    TBitmap picture;
    if (!LoadByExtension(file, picture, {}) || picture.Empty()) return std::nullopt;
    return picture;
  }

 private:
  // Asks for a screenshot without the portal's own dialog; the file it wrote,
  // or empty when there is no portal or it refused.
  static std::string ScreenshotFile() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return {};
    const QString token = QStringLiteral("pixvane%1").arg(QRandomGenerator::global()->generate());
    QEventLoop loop;
    TPortalResponse response(loop);
    QString path = RequestPath(bus, token);
    if (!Listen(bus, path, response)) return {};

    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("Screenshot"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token},
                                     {QStringLiteral("interactive"), false}};
    QDBusPendingReply<QDBusObjectPath> reply = bus.asyncCall(call, kAnswerTimeoutMs);
    reply.waitForFinished();
    if (reply.isError()) return {};
    // Older portals choose the path themselves.
    if (reply.value().path() != path) {
      bus.disconnect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), &response,
                     SLOT(Response(uint, QVariantMap)));
      path = reply.value().path();
      if (!Listen(bus, path, response)) return {};
    }
    if (!response.Answered()) {
      QTimer::singleShot(kAnswerTimeoutMs, &loop, &QEventLoop::quit);
      loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    bus.disconnect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), &response,
                   SLOT(Response(uint, QVariantMap)));
    if (!response.Answered() || response.Code() != 0) return {};
    return LocalFileOf(response.Results().value(QStringLiteral("uri")).toString());
  }
};

}  // namespace

std::unique_ptr<TScreenSource> MakePortalScreenSource() { return std::make_unique<TPortalScreenSource>(); }

}  // namespace pxv
