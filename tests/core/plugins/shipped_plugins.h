#pragma once
// The shipped decoder plug-ins loaded by the real host from the build folder,
// in a folder of their own where the test pictures are made by other tools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "input/loader.h"
#include "input/plugin_host.h"

namespace pxv {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

inline int Shell(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()); }

class ShippedPlugIns : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new fs::path(fs::temp_directory_path() / ("pixvane-plugins-" + std::to_string(getpid())));
    fs::create_directories(*folder_);
    // A swirl of two gradients, 8 bits per sample: every variant has many colours.
    ASSERT_EQ(Shell("cd " + folder_->string() +
                  " && /usr/bin/convert -size 37x23 gradient:red-blue -swirl 90 \\( -size 37x23 "
                  "gradient:yellow-green \\) -compose blend -define compose:args=50 -composite -depth 8 src.png"),
              0);
    host_ = new TSpiPlugIn();
    // Every plug-in the build ships, MAG.SPI included.
    ASSERT_EQ(host_->LoadPlugIns(std::string(PIXVANE_BINARY_DIR) + "/*.SPI"), PIXVANE_SHIPPED_PLUGIN_COUNT);
  }
  static void TearDownTestSuite() {
    delete host_;
    fs::remove_all(*folder_);
    delete folder_;
  }

  static fs::path Path(const std::string& name) { return *folder_ / name; }
  static std::string In(const std::string& command) { return "cd " + folder_->string() + " && " + command; }

  static bool Load(const std::string& name, TBitmap& picture) {
    return LoadByExtension(Path(name).string(), picture, TLoadContext{host_, {}});
  }

  // The largest channel difference between the picture and raw RGB bytes.
  static int Difference(const TBitmap& picture, const std::string& rgb) {
    if (rgb.size() != std::size_t(picture.Width()) * picture.Height() * 3) return 999;
    int worst = 0;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) {
        const TColor c = picture.GetPixel(x, y);
        const auto* p = reinterpret_cast<const std::uint8_t*>(rgb.data()) + (std::size_t(y) * picture.Width() + x) * 3;
        worst = std::max({worst, std::abs(int(GetRValue(c)) - p[0]), std::abs(int(GetGValue(c)) - p[1]),
                          std::abs(int(GetBValue(c)) - p[2])});
      }
    return worst;
  }

  static inline fs::path* folder_ = nullptr;
  static inline TSpiPlugIn* host_ = nullptr;
};

struct TVariant {
  const char* Name;
  const char* Make;       // src.png -> NAME, in the folder
  const char* Reference;  // NAME -> NAME.rgb, raw 8-bit RGB by an independent reader
  int Tolerance;
  bool Palette;           // decodes to an 8-bit picture with its palette
};

inline void PrintTo(const TVariant& v, std::ostream* os) { *os << v.Name; }

// The reference decodes: raw 8-bit RGB in NAME.rgb.
inline constexpr const char* kMagickRGB = "/usr/bin/convert {} -alpha off -depth 8 rgb:{}.rgb";
inline constexpr const char* kPillowRGB =
    "/usr/bin/python3 -c \"from PIL import Image; open('{}.rgb','wb').write(Image.open('{}').convert('RGB').tobytes())\"";

inline std::string Fill(std::string pattern, const std::string& name) {
  for (std::size_t at; (at = pattern.find("{}")) != std::string::npos;) pattern.replace(at, 2, name);
  return pattern;
}

inline std::string VariantName(const testing::TestParamInfo<TVariant>& info) {
  std::string name = info.param.Name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class EveryVariant : public ShippedPlugIns, public testing::WithParamInterface<TVariant> {};

}  // namespace pxv
