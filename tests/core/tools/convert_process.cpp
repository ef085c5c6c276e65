#include "convert_process.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pxv::test {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ExecConvert(const fs::path& folder, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::string program = PIXVANE_CONVERT;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // As a shell starts it, whatever this test runner was started with (a
  // background job of a script ignores SIGINT).
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
  if (chdir(folder.c_str()) == 0) execv(program.c_str(), argv.data());
  _exit(127);
}

int Redirect(const fs::path& path, int target) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || dup2(fd, target) < 0) return -1;
  return close(fd);
}

void WaitFor(pid_t child, TRunResult& result) {
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {}
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.PeakKilobytes = usage.ru_maxrss;
}

std::string NewCaptureName() {
  static int serial = 0;
  return (fs::temp_directory_path() /
          ("pixvane_convert_" + std::to_string(getpid()) + "_" + std::to_string(++serial)))
      .string();
}

}  // namespace

TConvertProcess::TConvertProcess(const fs::path& folder, const std::vector<std::string>& arguments,
                                 const std::string* standardInput)
    : capture_(NewCaptureName()) {
  if (standardInput != nullptr) WriteBytes(capture_ + ".in", *standardInput);
  pid_ = fork();
  if (pid_ == 0) {
    if (Redirect(capture_ + ".out", 1) < 0 || Redirect(capture_ + ".err", 2) < 0) _exit(126);
    if (standardInput != nullptr) {
      const int fd = open((capture_ + ".in").c_str(), O_RDONLY);
      if (fd < 0 || dup2(fd, 0) < 0) _exit(126);
    }
    ExecConvert(folder, arguments);
  }
}

TConvertProcess::~TConvertProcess() {
  if (pid_ > 0) Wait();
}

TRunResult TConvertProcess::Wait() {
  TRunResult result;
  WaitFor(pid_, result);
  pid_ = -1;
  result.Out = ReadBytes(capture_ + ".out");
  result.Err = ReadBytes(capture_ + ".err");
  fs::remove(capture_ + ".out");
  fs::remove(capture_ + ".err");
  fs::remove(capture_ + ".in");
  return result;
}

TRunResult RunConvert(const fs::path& folder, const std::vector<std::string>& arguments, bool terminal) {
  if (!terminal) return TConvertProcess(folder, arguments).Wait();
  // The pseudo-terminal is the child's standard error; standard output stays a file.
  const std::string capture = NewCaptureName();
  TRunResult result;
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  if (child == 0) {
    if (Redirect(capture + ".out", 1) < 0) _exit(126);
    ExecConvert(folder, arguments);
  }
  char buffer[4096];
  ssize_t count;
  while ((count = read(master, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR))
    if (count > 0) result.Err.append(buffer, std::size_t(count));
  close(master);
  WaitFor(child, result);
  result.Out = ReadBytes(capture + ".out");
  fs::remove(capture + ".out");
  return result;
}

TRunResult RunConvertFed(const fs::path& folder, const std::vector<std::string>& arguments,
                         const std::string& standardInput) {
  return TConvertProcess(folder, arguments, &standardInput).Wait();
}

std::string ReadBytes(const fs::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace pxv::test
