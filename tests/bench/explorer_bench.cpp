// The file explorer in the running program: listing a folder of 5,000 files
// until the file list is painted, and the cost of "次へ" itself over a list of
// 50,000 entries (files that decode to nothing, so no decoder time is in it).
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <benchmark/benchmark.h>
#include <fstream>

#include "../gui/running_program.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"

namespace {

// A folder of count empty files named like a camera's.
QString FolderOfFiles(QTemporaryDir& folder, int count, const char* extension) {
  for (int i = 0; i < count; ++i)
    std::ofstream((folder.path() + QStringLiteral("/IMG_%1%2").arg(i, 5, 10, QLatin1Char('0')).arg(extension))
                      .toStdString());
  return folder.path();
}

void BM_ListFolderUntilPainted(benchmark::State& state) {
  pxv::test::TRunningProgram program;
  QTemporaryDir folder;
  const std::string path = FolderOfFiles(folder, int(state.range(0)), ".JPG").toStdString();
  pxv::TForm15& explorer = *pxv::Forms().FileExplorer;
  explorer.show();
  auto* list = explorer.findChild<QListWidget*>(QStringLiteral("FileListBox1"));
  for (auto _ : state) {
    explorer.SetFolder(path);
    list->viewport()->repaint();
  }
  state.counters["files"] = double(explorer.Count());
}

void BM_NextOverLongList(benchmark::State& state) {
  pxv::test::TRunningProgram program;
  QTemporaryDir folder;
  pxv::TForm15& explorer = *pxv::Forms().FileExplorer;
  explorer.SetFilter(QStringLiteral("AllType   [*.*]|*.*|"));
  explorer.SetFolder(FolderOfFiles(folder, int(state.range(0)), ".gif").toStdString());
  pxv::TForm1& main = program.Main();
  for (auto _ : state) main.NextButtonClick();
  state.counters["entries"] = double(explorer.Count());
}

BENCHMARK(BM_ListFolderUntilPainted)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextOverLongList)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  pxv::TPixvaneApplication application(argc, argv);
  pxv::InitialiseApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
