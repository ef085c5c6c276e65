#pragma once
// Streams over files on disk, for files too large to be read whole (movies)
// and for writers that patch what they wrote.
#include <string>

#include "platform/stream.h"

namespace pxv {

// Positioned reads and writes on an open file descriptor, which it does not
// own. Reads return what the file holds at the position; a write the file
// refuses raises EWriteError "Stream write error".
class TFileDescriptorStream : public TStream {
 public:
  explicit TFileDescriptorStream(int fd, std::uint64_t size = 0) : fd_(fd), size_(size) {}
  std::size_t Read(void* buffer, std::size_t count) override;
  void Write(const void* buffer, std::size_t count) override;
  std::uint64_t Position() const override { return position_; }
  void SetPosition(std::uint64_t position) override { position_ = position; }
  std::uint64_t Size() const override { return size_; }
  // The errno of the last write the file refused (ENOSPC for a full disk).
  int LastError() const { return lastError_; }

 protected:
  int fd_;

 private:
  std::uint64_t position_ = 0;
  std::uint64_t size_;
  int lastError_ = 0;
};

// A file opened for reading only.
class TFileReadStream : public TFileDescriptorStream {
 public:
  // EFOpenError "Cannot open file \"name\". <reason>" when it cannot be read.
  explicit TFileReadStream(const std::string& path);
  ~TFileReadStream() override;
  TFileReadStream(const TFileReadStream&) = delete;
  TFileReadStream& operator=(const TFileReadStream&) = delete;

 private:
  struct TOpened {
    int Fd;
    std::uint64_t Size;
  };
  static TOpened Open(const std::string& path);
  explicit TFileReadStream(TOpened file) : TFileDescriptorStream(file.Fd, file.Size) {}
};

}  // namespace pxv
