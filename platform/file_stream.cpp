#include "platform/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/exceptions.h"

namespace pxv {
// A regular file opened for reading, and its size.
TFileReadStream::TOpened TFileReadStream::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  int error = fd < 0 ? errno : 0;
  if (fd >= 0 && ::fstat(fd, &info) != 0) error = errno;
  else if (fd >= 0 && !S_ISREG(info.st_mode)) error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  if (error != 0) {
    if (fd >= 0) ::close(fd);
    throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(error));
  }
  return {fd, std::uint64_t(info.st_size)};
}

std::size_t TFileDescriptorStream::Read(void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, static_cast<char*>(buffer) + done, count - done, off_t(position_ + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += std::size_t(n);
  }
  position_ += done;
  return done;
}

void TFileDescriptorStream::Write(const void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd_, static_cast<const char*>(buffer) + done, count - done,
                               off_t(position_ + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      lastError_ = n < 0 ? errno : ENOSPC;  // a write of nothing: the disk took no more
      throw EWriteError("Stream write error");
    }
    done += std::size_t(n);
  }
  position_ += done;
  if (position_ > size_) size_ = position_;
}

TFileReadStream::TFileReadStream(const std::string& path) : TFileReadStream(Open(path)) {}

TFileReadStream::~TFileReadStream() { ::close(fd_); }

}  // namespace pxv
