#include "tools/convert/progress_report.h"

#include "platform/file_names.h"

namespace pxv::convert {

TProgressReport::TProgressReport(const std::vector<std::string>& files, bool showProgress, bool verbose)
    : results_(files.size()), showProgress_(showProgress), verbose_(verbose) {
  // The files are read and written byte for byte; their lines show them decoded.
  names_.reserve(files.size());
  for (const std::string& file : files) names_.push_back(DisplayFileName(file).toStdString());
}

TProgressReport::~TProgressReport() { Close(); }

void TProgressReport::Started(int index) {
  std::lock_guard lock(mutex_);
  current_ = index;
  DrawProgress();
}

void TProgressReport::Finished(int index, TFileResult result) {
  std::lock_guard lock(mutex_);
  results_[std::size_t(index)] = std::move(result);
  ++done_;
  FlushInOrder();
  DrawProgress();
}

void TProgressReport::Close() {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  closed_ = true;
  // Files held back behind one that never ran (the run stopped at an error).
  for (; nextToPrint_ < results_.size(); ++nextToPrint_)
    if (results_[nextToPrint_]) PrintResult(nextToPrint_);
  ClearProgress();
}

void TProgressReport::FlushInOrder() {
  for (; nextToPrint_ < results_.size() && results_[nextToPrint_]; ++nextToPrint_)
    PrintResult(nextToPrint_);
}

void TProgressReport::PrintResult(std::size_t index) {
  const TFileResult& result = *results_[index];
  if (!result.Converted) PrintLine(stderr, names_[index] + ": " + result.Message);
  else if (verbose_) PrintLine(stdout, names_[index] + " -> " + DisplayFileName(result.Message).toStdString());
}

void TProgressReport::PrintLine(std::FILE* stream, const std::string& text) {
  ClearProgress();
  std::fputs((text + "\n").c_str(), stream);
  std::fflush(stream);
}

void TProgressReport::DrawProgress() {
  if (!showProgress_ || closed_) return;
  const std::string current = current_ >= 0 ? names_[std::size_t(current_)] : std::string();
  // Carriage return and erase-to-end keep it one line that redraws in place.
  std::fprintf(stderr, "\r\033[K%d/%zu %s", done_, names_.size(), current.c_str());
  std::fflush(stderr);
  progressShown_ = true;
}

void TProgressReport::ClearProgress() {
  if (!progressShown_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  progressShown_ = false;
}

}  // namespace pxv::convert
