#include "platform/exceptions.h"

#include <filesystem>

namespace pxv {

void RaiseAssertion(const char* message, const char* file, int line) {
  throw EAssertionFailed(std::string(message) + " (" +
                         std::filesystem::path(file).filename().string() + ", line " +
                         std::to_string(line) + ")");
}

}  // namespace pxv
