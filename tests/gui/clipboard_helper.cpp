// A second program for the clipboard tests. "offer W H" puts a W × H picture
// (red 6x, green 10y, blue 99) on the clipboard and serves it until killed;
// "read X Y" prints the clipboard picture's size and the colour at (X, Y).
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <QThread>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const QStringList args = application.arguments();
  if (args.size() != 4) return 2;
  const int a = args[2].toInt(), b = args[3].toInt();
  QTextStream out(stdout);
  if (args[1] == QLatin1String("offer")) {
    QImage image(a, b, QImage::Format_RGB32);
    for (int y = 0; y < b; ++y)
      for (int x = 0; x < a; ++x) image.setPixel(x, y, qRgb(6 * x, 10 * y, 99));
    QGuiApplication::clipboard()->setImage(image);
    out << "offered" << Qt::endl;
    return application.exec();
  }
  for (int attempt = 0; attempt < 50; ++attempt) {
    const QImage image = QGuiApplication::clipboard()->image();
    if (!image.isNull()) {
      const QRgb c = image.pixel(a, b);
      out << image.width() << 'x' << image.height() << ' ' << qRed(c) << ' ' << qGreen(c) << ' ' << qBlue(c)
          << Qt::endl;
      return 0;
    }
    QThread::msleep(100);
  }
  out << "no picture" << Qt::endl;
  return 1;
}
