#pragma once
// What the tests that load libsane share: a private SANE configuration
// whose dll.conf names only SANE's "test" backend and whose test.conf sets the
// case, and scanimage's picture of the same configuration to compare with.
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/colour_types.h"
#include "support/scoped_env.h"

namespace pxv::test {

class TSaneTestConfig {
 public:
  // The test backend with these test.conf lines after the common ones
  // (resolution 50 dpi, the colour pattern); without the backend, no device
  // at all. Points SANE_CONFIG_DIR at the folder (without a trailing colon, so
  // the system's configuration is not read as well) for as long as it lives.
  explicit TSaneTestConfig(const std::vector<std::string>& lines = {}, bool withBackend = true);
  std::string Folder() const { return folder_.path().toStdString(); }

 private:
  QTemporaryDir folder_;
  TScopedEnv configDir_;
};

// A picture scanimage wrote with --format=pnm (P4, P5 or P6, 8 or 16 bits).
struct TPnm {
  char kind = 0;
  int width = 0, height = 0, maxValue = 0;
  std::vector<std::uint8_t> data;
  // scanimage writes the device's lines as they came, padding included.
  std::size_t RowBytes() const { return height > 0 ? data.size() / std::size_t(height) : 0; }
  TColor Pixel(int x, int y) const;
};

// scanimage's scan of the device under the current configuration, with its
// extra arguments.
TPnm ScanImage(const std::string& device, const std::vector<std::string>& arguments = {});

// How a scanned picture differs from scanimage's: its format or size, or the
// first pixel that differs; empty when they are the same 24-bit picture.
std::string DifferenceFrom(const TBitmap& picture, const TPnm& pnm);

}  // namespace pxv::test
