// The list viewer over a folder of photographs in the running program: the
// time until the whole list is built, until the first cell is painted, and
// the longest stall of the event loop meanwhile (a 10 ms timer that notes the
// gaps between its ticks), and the resident memory after each build (with
// OPEN_PICTURE as the working picture, as a user has one open). Compare with
// list_viewer_vs_vipsthumbnail.sh.
//
//   bench_list_viewer PHOTO_DIR [RUNS [OPEN_PICTURE]]
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../gui/running_program.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "forms/list_viewer_form.h"

namespace {

struct TRun {
  double Total = 0, FirstCell = -1, LongestStall = 0;
  int Cells = 0;
};

// Notes the first paint of the cell list that shows a cell.
class TFirstPaint : public QObject {
 public:
  TFirstPaint(const QElapsedTimer& clock, TRun& run) : clock_(clock), run_(run) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && run_.FirstCell < 0 && pxv::Forms().ListViewer->CellCount() > 0)
      run_.FirstCell = double(clock_.nsecsElapsed()) / 1e6;
    return QObject::eventFilter(watched, event);
  }

 private:
  const QElapsedTimer& clock_;
  TRun& run_;
};

TRun BuildOnce(pxv::TForm1& main) {
  TRun run;
  QElapsedTimer clock;
  TFirstPaint firstPaint(clock, run);
  pxv::Forms().ListViewer->findChild<QListWidget*>(QStringLiteral("ListBox1"))->viewport()->installEventFilter(&firstPaint);
  qint64 lastTick = 0;
  QTimer probe;
  probe.setInterval(10);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    run.LongestStall = std::max(run.LongestStall, double(now - lastTick) / 1e6);
    lastTick = now;
    // The build is complete when the viewer is shown modally.
    if (QApplication::activeModalWidget() == pxv::Forms().ListViewer && run.Total == 0) {
      run.Total = double(now) / 1e6;
      run.Cells = pxv::Forms().ListViewer->CellCount();
      pxv::Forms().ListViewer->reject();
    }
  });
  main.ThumbnailFolder.clear();
  clock.start();
  probe.start();
  main.ListView1Click();
  return run;
}

// A line of /proc/self/status in MiB: "VmRSS" now, "VmHWM" the peak.
double StatusMiB(const char* key) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  double kib = -1;
  const std::size_t length = std::strlen(key);
  while (std::fgets(line, sizeof line, status) != nullptr)
    if (std::strncmp(line, key, length) == 0 && line[length] == ':') kib = std::atof(line + length + 1);
  std::fclose(status);
  return kib / 1024;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  pxv::TPixvaneApplication application(argc, argv);
  pxv::InitialiseApplication();
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PHOTO_DIR [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  pxv::test::TRunningProgram program;
  pxv::Forms().FileExplorer->SetFolder(argv[1]);
  if (argc > 3) program.Main().OpenPictureFile(argv[3]);
  std::printf("resident before the first build: %.0f MiB\n", StatusMiB("VmRSS"));
  std::vector<double> totals, firsts, stalls;
  for (int i = 0; i < runs; ++i) {
    const TRun run = BuildOnce(program.Main());
    std::printf("run %d: %d cells, total %.0f ms, first cell painted %.0f ms, longest stall %.0f ms, resident %.0f MiB, "
                "peak %.0f MiB\n",
                i + 1, run.Cells, run.Total, run.FirstCell, run.LongestStall, StatusMiB("VmRSS"), StatusMiB("VmHWM"));
    totals.push_back(run.Total);
    firsts.push_back(run.FirstCell);
    stalls.push_back(run.LongestStall);
  }
  std::printf("median: total %.0f ms, first cell painted %.0f ms, longest stall %.0f ms\n", Median(totals),
              Median(firsts), Median(stalls));
  return 0;
}
