#pragma once
// The device options the source dialog offers, where the device has them:
// the scan mode, the resolution in dpi and the document source. Each is
// read and set as text: a mode or source name, or a resolution as a whole
// number. The options are looked up by their well-known names each time,
// since setting one may make the device rebuild its list.
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <optional>
#include <string>
#include <vector>

#include "capture/sane_library.h"

namespace pxv {

inline constexpr const char* kModeOption = SANE_NAME_SCAN_MODE;
inline constexpr const char* kResolutionOption = SANE_NAME_SCAN_RESOLUTION;
inline constexpr const char* kSourceOption = SANE_NAME_SCAN_SOURCE;

class TScanOptions {
 public:
  TScanOptions(const TSaneEntryPoints& api, SANE_Handle handle) : api_(api), handle_(handle) {}

  // True when the device has the option and it can be set now.
  bool Has(const std::string& name) const;
  // The values it can take: a string list, or a resolution's word list, or
  // the usual resolutions within its range (with both ends).
  std::vector<std::string> Choices(const std::string& name) const;
  std::optional<std::string> Value(const std::string& name) const;
  // Raises ETwainError with the device's reason when it refuses the value.
  void SetValue(const std::string& name, const std::string& value);

  // True when the current source is a document feeder, which may hold more
  // than one page (a flatbed never does).
  bool IsDocumentFeeder() const;

 private:
  struct TFound {
    SANE_Int index;
    const SANE_Option_Descriptor* descriptor;
  };
  std::optional<TFound> Find(const std::string& name) const;

  const TSaneEntryPoints& api_;
  SANE_Handle handle_;
};

}  // namespace pxv
