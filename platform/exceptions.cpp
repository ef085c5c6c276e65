#include "platform/exceptions.h"

#include <filesystem>

namespace pxv {

void RaiseAssertion(const std::string& message, const char* file, int line) {
  throw EAssertionFailed(message + " (" +
                         std::filesystem::path(file).filename().string() + ", line " +
                         std::to_string(line) + ")");
}

}  // namespace pxv
