#include "convert_process.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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
  if (chdir(folder.c_str()) == 0) execv(program.c_str(), argv.data());
  _exit(127);
}

int Redirect(const fs::path& path, int target) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || dup2(fd, target) < 0) return -1;
  return close(fd);
}

int WaitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TRunResult RunConvert(const fs::path& folder, const std::vector<std::string>& arguments, bool terminal) {
  static int serial = 0;
  const fs::path capture = fs::temp_directory_path() /
                           ("pixvane_convert_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
  TRunResult result;
  if (!terminal) {
    const pid_t child = fork();
    if (child == 0) {
      if (Redirect(capture.string() + ".out", 1) < 0 || Redirect(capture.string() + ".err", 2) < 0) _exit(126);
      ExecConvert(folder, arguments);
    }
    result.Status = WaitFor(child);
    result.Err = ReadBytes(capture.string() + ".err");
  } else {
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0) {
      // The pseudo-terminal is the child's standard error; standard output stays a file.
      if (Redirect(capture.string() + ".out", 1) < 0) _exit(126);
      ExecConvert(folder, arguments);
    }
    char buffer[4096];
    ssize_t count;
    while ((count = read(master, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR))
      if (count > 0) result.Err.append(buffer, std::size_t(count));
    close(master);
    result.Status = WaitFor(child);
  }
  result.Out = ReadBytes(capture.string() + ".out");
  fs::remove(capture.string() + ".out");
  fs::remove(capture.string() + ".err");
  return result;
}

TTempFolder::TTempFolder() {
  static int serial = 0;
  path_ = fs::temp_directory_path() /
          ("pixvane_convert_test_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TTempFolder::~TTempFolder() {
  std::error_code error;
  fs::remove_all(path_, error);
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
