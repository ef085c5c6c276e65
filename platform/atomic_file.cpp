#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

std::atomic<bool> namedOnly{false};

[[noreturn]] void RaiseCreateError(const std::string& path, int error) {
  throw EFCreateError("Cannot create file \"" + path + "\". " + std::strerror(error));
}

// The folder a path names its file in ("." for a bare file name).
std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : ".";
}

// Tries hidden names beside target until `make` (given one) does not find it
// taken; returns make's result and the name, or raises make's error.
template <class Make>
int WithFreeNameBeside(const std::string& target, std::string& tempPath, Make&& make) {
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
    const int result = make(tempPath);
    if (result >= 0) return result;
    error = errno;
  }
  tempPath.clear();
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

// An unnamed file in the target's folder, which nothing but this process can
// see and which vanishes with it, whatever ends it; -1 where the file system
// cannot make one.
int CreateUnnamedBeside(const std::string& target) {
  if (namedOnly.load(std::memory_order_relaxed)) return -1;
  return ::open(FolderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}

// Gives the unnamed file a hidden name beside target. The /proc form needs no
// privilege; AT_EMPTY_PATH serves where /proc is not mounted.
int LinkUnnamed(int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  if (errno != ENOENT) return -1;
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
}

}  // namespace

void SetNamedTemporariesForTesting(bool namedOnlyForTests) { namedOnly.store(namedOnlyForTests); }

// The temporary is created and registered with no interrupt in between; an
// unnamed one needs no registration until it is linked in.
int TAtomicFile::CreateTemporary() {
  const TInterruptsHeld held;
  const int unnamed = CreateUnnamedBeside(path_);
  if (unnamed >= 0) return unnamed;
  const int fd = WithFreeNameBeside(path_, tempPath_, [](const std::string& name) {
    return ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  });
  registered_.Register(tempPath_);
  return fd;
}

TAtomicFile::TAtomicFile(const std::string& path) : path_(path), fd_(CreateTemporary()), stream_(fd_) {
  CopyModeOfExisting(path, fd_);
}

TAtomicFile::~TAtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
}

void TAtomicFile::Commit() {
  try {
    if (::fsync(fd_) != 0) RaiseCreateError(path_, errno);
    if (tempPath_.empty()) {
      // Linked in only now, under a name the interrupt handler knows, for the
      // moment before the rename.
      const TInterruptsHeld held;
      WithFreeNameBeside(path_, tempPath_, [this](const std::string& name) { return LinkUnnamed(fd_, name); });
      registered_.Register(tempPath_);
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) RaiseCreateError(path_, errno);
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) RaiseCreateError(path_, errno);
  } catch (...) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
    throw;
  }
  tempPath_.clear();
  SyncFolderOf(path_);
}

std::string TAtomicFile::WriteFailure() const { return std::strerror(stream_.LastError()); }

void WriteFileAtomically(const std::string& path, const std::function<void(TStream&)>& writer) {
  TAtomicFile file(path);
  writer(file.Stream());
  file.Commit();
}

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  WriteFileAtomically(path, [bytes](TStream& out) { out.WriteBuffer(bytes.data(), bytes.size()); });
}

}  // namespace pxv
