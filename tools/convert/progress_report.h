#pragma once
// What the user sees while files are converted: error lines ("name: message")
// on standard error, with --verbose a line per file written on standard output,
// both in command-line order whatever the order of completion; and, on a
// terminal, one progress line (files done of all, the file last started).
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pxv::convert {

struct TFileResult {
  bool Converted = false;
  std::string Message;  // the error, or with success the path written
};

class TProgressReport {
 public:
  TProgressReport(const std::vector<std::string>& files, bool showProgress, bool verbose);
  ~TProgressReport();
  TProgressReport(const TProgressReport&) = delete;
  TProgressReport& operator=(const TProgressReport&) = delete;

  void Started(int index);
  void Finished(int index, TFileResult result);
  // Prints what is still held back (files after one that never ran) and
  // clears the progress line.
  void Close();

 private:
  void FlushInOrder();
  void PrintResult(std::size_t index);
  void PrintLine(std::FILE* stream, const std::string& text);
  void DrawProgress();
  void ClearProgress();

  std::mutex mutex_;
  std::vector<std::string> names_;  // decoded for display
  std::vector<std::optional<TFileResult>> results_;
  std::size_t nextToPrint_ = 0;
  int done_ = 0;
  int current_ = -1;
  bool showProgress_;
  bool verbose_;
  bool progressShown_ = false;
  bool closed_ = false;
};

}  // namespace pxv::convert
