#pragma once
// Writing a file so that a failure never leaves it half written: the bytes go to
// a temporary file in the target's folder, which replaces the target by a rename
// only once everything is written and flushed to disk. Where the file system
// can, the temporary has no name until then (O_TMPFILE), so even a process
// killed outright leaves nothing behind; elsewhere it is a hidden file that
// an interrupt removes.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/file_stream.h"
#include "platform/interrupt_cleanup.h"

namespace pxv {

// The stream handed to the writer callback: sequential writes to the temporary
// file (seeking backwards is allowed, for writers that patch a header). Reads
// return what the file holds at the position.
using TAtomicFileStream = TFileDescriptorStream;

// A file written under a temporary name beside its target, for writers that
// stream over a longer time (a movie frame by frame): Commit flushes it and
// renames it over the target; destroying it uncommitted removes the temporary,
// so the target stays as it was, and so does an interrupt (interrupt_cleanup.h).
// Creating, flushing or renaming failures raise
// EFCreateError "Cannot create file \"path\". reason".
class TAtomicFile {
 public:
  explicit TAtomicFile(const std::string& path);
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  TStream& Stream() { return stream_; }
  void Commit();
  // The system's reason for the last write the file refused ("No space left
  // on device"), for an error that names the file.
  std::string WriteFailure() const;

 private:
  int CreateTemporary();

  std::string path_;
  std::string tempPath_;  // empty while the temporary has no name
  TRegisteredTemporary registered_;  // before fd_: registered as the file is created
  int fd_ = -1;
  TAtomicFileStream stream_;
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

// For tests of the named temporaries: true makes every temporary a named one,
// as on a file system without unnamed files.
void SetNamedTemporariesForTesting(bool namedOnly);

}  // namespace pxv
