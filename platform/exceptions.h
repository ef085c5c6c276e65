#pragma once
// The program's exception hierarchy. Every failure that reaches the user is one
// of these; the application's general handler shows what() in an error box.
#include <stdexcept>
#include <string>

namespace pxv {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// Resource and stream failures of the platform layer.
class EOutOfResources : public Exception { using Exception::Exception; };
class EOutOfMemory : public Exception { using Exception::Exception; };
class EStreamError : public Exception { using Exception::Exception; };
class EReadError : public EStreamError { using EStreamError::EStreamError; };
class EWriteError : public EStreamError { using EStreamError::EStreamError; };
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };

// Graphic class failures.
class EInvalidGraphic : public Exception { using Exception::Exception; };
class EInvalidGraphicOperation : public Exception { using Exception::Exception; };

// Internal consistency checks: the message carries the source position.
class EAssertionFailed : public Exception { using Exception::Exception; };

[[noreturn]] void RaiseAssertion(const std::string& message, const char* file, int line);

}  // namespace pxv

// Checked in every build, release builds too; a failed check raises
// EAssertionFailed, which the general handler shows like any other error.
#define PXV_ASSERT(cond, message) \
  do {                            \
    if (!(cond)) ::pxv::RaiseAssertion((message), __FILE__, __LINE__); \
  } while (0)
