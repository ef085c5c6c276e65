#pragma once
// Writing a file so that a failure never leaves it half written: the bytes go to
// a temporary file in the target's folder, which replaces the target by a rename
// only once everything is written and flushed to disk.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/stream.h"

namespace pxv {

// The stream handed to the writer callback: sequential writes to the temporary
// file (seeking backwards is allowed, for writers that patch a header). Reads
// return what the file holds at the position.
class TAtomicFileStream : public TStream {
 public:
  explicit TAtomicFileStream(int fd) : fd_(fd) {}
  std::size_t Read(void* buffer, std::size_t count) override;
  // Raises EWriteError "Stream write error" when the disk refuses the bytes.
  void Write(const void* buffer, std::size_t count) override;
  std::uint64_t Position() const override { return position_; }
  void SetPosition(std::uint64_t position) override { position_ = position; }
  std::uint64_t Size() const override { return size_; }

 private:
  int fd_;
  std::uint64_t position_ = 0;
  std::uint64_t size_ = 0;
};

// Runs writer on a stream into a temporary file beside path, then renames it over
// path. Whatever fails (the callback's own exception, a full disk, a folder that
// cannot be written) the temporary file is removed, the exception goes on to the
// caller and an existing file at path stays as it was (after an interrupt too,
// see interrupt_cleanup.h). Failing to create, flush or rename the file raises
// EFCreateError "Cannot create file \"path\". reason".
// A new file gets the usual permissions (0666 less the umask); a replaced file
// keeps its own.
void WriteFileAtomically(const std::string& path, const std::function<void(TStream&)>& writer);
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace pxv
