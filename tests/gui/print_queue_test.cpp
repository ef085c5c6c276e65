// Printing through a real CUPS server of the test's own: a private cupsd on a
// socket in a temporary folder, one queue that prints to /dev/null. A job the
// queue refuses reaches the error box with the queue's reason; once the queue
// accepts again, the job is taken.
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "forms/picture_printer.h"
#include "running_program.h"

namespace pxv {
namespace {

constexpr const char* kQueue = "pixvane-test";
constexpr const char* kReason = "paper jam in tray 2";

// cupsd in the foreground on a socket of its own folder, for this process
// only (CUPS_SERVER), stopped with the object.
class TPrivateCups {
 public:
  TPrivateCups() {
    const QString root = folder_.path();
    for (const char* sub : {"spool", "tmp", "cache", "state", "ppd"}) QDir(root).mkdir(sub);
    socket_ = root + "/cups.sock";
    Write(root + "/cupsd.conf",
          "Listen " + socket_ + "\nLogLevel warn\nDefaultAuthType None\nWebInterface No\nBrowsing No\n"
          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
          "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n");
    Write(root + "/cups-files.conf", "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " + root +
                                         "/tmp\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nErrorLog " +
                                         root + "/error_log\nAccessLog " + root + "/access_log\nPageLog " + root +
                                         "/page_log\nFileDevice Yes\nSystemGroup root\n");
    daemon_.start(QStringLiteral("/usr/sbin/cupsd"),
                  {"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
    if (!daemon_.waitForStarted(5000)) return;
    for (int i = 0; i < 200 && !QFile::exists(socket_); ++i) QTest::qWait(10);
    qputenv("CUPS_SERVER", socket_.toLocal8Bit());
    running_ = Admin("lpadmin", {"-p", kQueue, "-E", "-v", "file:/dev/null"}) && Admin("lpadmin", {"-d", kQueue});
  }
  ~TPrivateCups() {
    daemon_.terminate();
    daemon_.waitForFinished(5000);
  }
  bool Running() const { return running_; }

  // Runs one of CUPS's administration tools against this server.
  static bool Admin(const char* tool, const QStringList& arguments) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(tool, {"/usr/sbin", "/usr/bin"}), arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
  }
  // The jobs the queue has taken, done or not.
  static QString Jobs() {
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {"-W", "all", "-o", kQueue});
    lpstat.waitForFinished(10000);
    return QString::fromUtf8(lpstat.readAllStandardOutput());
  }

 private:
  static void Write(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
  }

  QTemporaryDir folder_;
  QString socket_;
  QProcess daemon_;
  bool running_ = false;
};

}  // namespace

class PrintQueueTest : public QObject {
  Q_OBJECT

 private slots:
  void RefusedJobReachesTheErrorBoxAndAnAcceptedOneIsTaken() {
    if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin"}).isEmpty())
      QSKIP("no cupsd to run a print server of the test's own");
    TPrivateCups cups;
    QVERIFY2(cups.Running(), "the private print server did not start");
    QVERIFY(TPrivateCups::Admin("cupsreject", {"-r", kReason, kQueue}));
    test::TRunningProgram program;
    QString shown;
    test::TModalAnswer answer([&](QWidget* window) {
      if (auto* box = qobject_cast<QMessageBox*>(window)) shown = box->text();
      window->close();
    });
    test::ClickMenuPath(program.Main().menuBar(), {"システム(&S)", "印刷開始"});
    QVERIFY(answer.Wait());
    QVERIFY2(shown.contains(QStringLiteral("not accepting jobs")), qPrintable(shown));
    QVERIFY2(shown.contains(QString::fromLatin1(kReason)), qPrintable(shown));
    QCOMPARE(TPrivateCups::Jobs(), QString());

    QVERIFY(TPrivateCups::Admin("cupsaccept", {kQueue}));
    PrintOnDefaultPrinter(test::Plain(20, 10), QStringLiteral("taken.bmp"));
    QVERIFY2(TPrivateCups::Jobs().startsWith(QString::fromLatin1(kQueue) + "-"), qPrintable(TPrivateCups::Jobs()));
  }
};

}  // namespace pxv

QTEST_MAIN(pxv::PrintQueueTest)
#include "print_queue_test.moc"
