#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/exceptions.h"

namespace pxv {
namespace {

// Long enough to keep temporary names readable, short enough that the prefix
// plus suffix stays below the file-name limit of every common file system.
constexpr std::size_t kMaxTempStem = 200;
constexpr int kCreateAttempts = 100;

[[noreturn]] void RaiseCreateError(const std::string& path, int error) {
  throw EFCreateError("Cannot create file \"" + path + "\". " + std::strerror(error));
}

// The folder a path names its file in ("." for a bare file name).
std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : ".";
}

// Creates a new hidden file beside target; returns its descriptor and name.
int CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
  const std::filesystem::path p(target);
  const std::filesystem::path folder = FolderOf(p);
  const std::string stem = p.filename().string().substr(0, kMaxTempStem);
  std::random_device seed;
  std::mt19937 random(seed());
  int error = EEXIST;
  for (int attempt = 0; attempt < kCreateAttempts && error == EEXIST; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", unsigned(random()));
    tempPath = (folder / ("." + stem + suffix)).string();
    const int fd = ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    error = errno;
  }
  RaiseCreateError(target, error);
}

// A replaced file keeps its permission bits; a new one has what open gave it.
void CopyModeOfExisting(const std::string& target, int fd) {
  struct stat existing;
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
    (void)::fchmod(fd, existing.st_mode & 07777);
}

void SyncFolderOf(const std::string& target) {
  const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename has happened; this only hurries it to disk
  (void)::fsync(fd);
  ::close(fd);
}

// Creates the temporary file and registers it for the interrupt handler, with
// no interrupt in between.
int CreateRegisteredTemporary(const std::string& target, std::string& tempPath, TRegisteredTemporary& registered) {
  const TInterruptsHeld held;
  const int fd = CreateTemporaryBeside(target, tempPath);
  registered.Register(tempPath);
  return fd;
}

}  // namespace

TAtomicFile::TAtomicFile(const std::string& path)
    : path_(path), fd_(CreateRegisteredTemporary(path, tempPath_, registered_)), stream_(fd_) {
  CopyModeOfExisting(path, fd_);
}

TAtomicFile::~TAtomicFile() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(tempPath_.c_str());
}

void TAtomicFile::Commit() {
  try {
    if (::fsync(fd_) != 0) RaiseCreateError(path_, errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) RaiseCreateError(path_, errno);
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) RaiseCreateError(path_, errno);
  } catch (...) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(tempPath_.c_str());
    throw;
  }
  SyncFolderOf(path_);
}

void WriteFileAtomically(const std::string& path, const std::function<void(TStream&)>& writer) {
  TAtomicFile file(path);
  writer(file.Stream());
  file.Commit();
}

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  WriteFileAtomically(path, [bytes](TStream& out) { out.WriteBuffer(bytes.data(), bytes.size()); });
}

}  // namespace pxv
