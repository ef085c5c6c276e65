#pragma once
// The failures of scanning. They are shown in their own "TWAIN Error" box
// (with the reason the library gave as its informative text), not in the
// general error box, and the command winds down without a picture.
#include <string>

#include "platform/exceptions.h"

namespace pxv {

inline constexpr const char* kTwainErrorTitle = "TWAIN Error";
inline constexpr const char* kLoadManagerFailed = "Unable to load Source Manager (TWAIN_32.DLL)";
inline constexpr const char* kOpenManagerFailed = "Unable to open Source Manager (TWAIN_32.DLL)";
inline constexpr const char* kSourceFailed = "TWAIN_ReportLastError: an error occurred";

class ETwainError : public Exception {
 public:
  ETwainError(const std::string& message, const std::string& cause) : Exception(message), cause_(cause) {}
  // What the library or the device said, for the box's informative text.
  const std::string& Cause() const { return cause_; }

 private:
  std::string cause_;
};

}  // namespace pxv
