// The batch conversion in the running program over a folder of photographs
// (BATCH_PHOTOS, 16 JPEG files by default from Debian's wallpapers), beside
// pixvane-convert -q -j 1 on the same files, for PNG and BMP, with the view at
// actual size and fitted. Run under an X server.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "../gui/running_program.h"
#include "platform/bitmap.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "forms/output_settings_form.h"

namespace {

QStringList Photographs() {
  QStringList photos;
  const QByteArray given = qgetenv("BATCH_PHOTOS");
  const QDir folder(given.isEmpty() ? QStringLiteral("/usr/share/wallpapers") : QString::fromLocal8Bit(given));
  // The largest photograph of each wallpaper, the 16 largest of those.
  QFileInfoList found;
  for (const QString& sub : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QFileInfoList images =
        QDir(folder.filePath(sub + QStringLiteral("/contents/images"))).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Size);
    if (!images.isEmpty()) found << images.first();
  }
  found << folder.entryInfoList({QStringLiteral("*.jpg")}, QDir::Files);
  std::sort(found.begin(), found.end(), [](const QFileInfo& a, const QFileInfo& b) { return a.size() > b.size(); });
  for (const QFileInfo& file : found.mid(0, 16)) photos << file.filePath();
  return photos;
}

double Seconds(const std::function<void()>& run) {
  QElapsedTimer timer;
  timer.start();
  run();
  return timer.nsecsElapsed() / 1e9;
}

}  // namespace

using pxv::TBitmap;

int main(int argc, char** argv) {
  pxv::TPixvaneApplication application(argc, argv);
  pxv::InitialiseApplication();
  const QStringList photos = Photographs();
  QTemporaryDir work;
  for (int i = 0; i < photos.size(); ++i) QFile::copy(photos[i], work.filePath(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'))));
  std::printf("%lld photographs\n", static_cast<long long>(photos.size()));
  const QString convert = QStringLiteral(PIXVANE_BINARY_DIR "/tools/convert/pixvane-convert");
  QTemporaryDir out;  // the converter's outputs, so that the folder lists the photographs alone
  pxv::test::TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.resize(1024, 768);
  for (const auto& [format, word] : {std::pair{2, "png"}, {0, "bmp"}}) {
    const QStringList inputs = QDir(work.path()).entryList({QStringLiteral("*.jpg")}, QDir::Files);
    const auto runTool = [&] {
      return Seconds([&] {
        QProcess run;
        run.setWorkingDirectory(work.path());
        run.start(convert, QStringList{"-q", "-j", "1", "--to", word, "--out", out.path()} + inputs);
        run.waitForFinished(-1);
      });
    };
    runTool();  // the files read once, so both runs find them in the cache
    const double tool = std::min(runTool(), runTool());
    for (bool stretch : {false, true}) {
      pxv::TSettingsValues values;
      values.boType = format;
      values.stretch = stretch;
      pxv::Forms().OutputSettings->SetValues(values);
      // Each run starts from the photographs alone: the last run's outputs
      // would be listed, and converted, too.
      const auto batchRun = [&] {
        for (const QString& name : QDir(work.path()).entryList({"*.PNG", "*.BMP"}, QDir::Files)) QFile::remove(work.filePath(name));
        pxv::Forms().FileExplorer->SetFolder(work.path().toStdString());
        return Seconds([&] { main.ConvertAll1Click(); });
      };
      const double batch = std::min(batchRun(), batchRun());
      std::printf("%s %s: batch %.2f s, pixvane-convert -j 1 %.2f s, ratio %.2f\n", word,
                  stretch ? "fitted" : "actual size", batch, tool, batch / tool);
    }
  }
  const TBitmap last = main.Document().Picture();
  for (int i = 0; i < 3; ++i)
    std::printf("one PNG save of %dx%d in the program: %.3f s\n", last.Width(), last.Height(),
                Seconds([&] { main.SaveByFormat(work.filePath("x").toStdString(), last, 2); }));
  return 0;
}
