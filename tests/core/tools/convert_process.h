#pragma once
// Runs the built pixvane-convert as a process in a folder of its own.
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace pxv::test {

struct TRunResult {
  int Status = -1;  // the exit status, -1 when a signal ended the process
  int Signal = 0;   // the signal that ended it, 0 when it exited
  long PeakKilobytes = 0;  // the process's peak resident memory (getrusage)
  std::string Out;
  std::string Err;
};

// Runs the command with folder as its current directory. With terminal,
// standard error is a pseudo-terminal (its output still comes back in Err).
TRunResult RunConvert(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                      bool terminal = false);

// The command with these bytes as its standard input.
TRunResult RunConvertFed(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                         const std::string& standardInput);

// The command started in the background, for tests that act on it while it runs.
class TConvertProcess {
 public:
  TConvertProcess(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                  const std::string* standardInput = nullptr);
  ~TConvertProcess();
  TConvertProcess(const TConvertProcess&) = delete;
  TConvertProcess& operator=(const TConvertProcess&) = delete;
  int Pid() const { return pid_; }
  TRunResult Wait();

 private:
  int pid_ = -1;
  std::string capture_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace pxv::test
