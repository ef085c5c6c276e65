// The BMP Suite (tests/data/bmpsuite): every file is either read and shows
// the pixels of its reference picture, or refused with the reader's error.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <set>

#include "colour/pxdib.h"
#include "platform/bitmap.h"

namespace pxv {
namespace {

const std::string kSuite = std::string(PIXVANE_TEST_DATA) + "/bmpsuite/";

enum class TOutcome {
  kMatches,  // read; same pixels as the reference picture
  kReads,    // read and handed to a TBitmap (no reference to compare with)
  kSurvives, // damaged compressed data: decodes or fails with an error, never crashes
  kRefused,  // LoadFromFile raises detail as its message
};

struct TSuiteCase {
  const char* file;
  TOutcome outcome;
  const char* detail = "";  // reference picture or message
  int tolerance = 0;        // per channel: fields narrower than 8 bits are scaled by div
};

void PrintTo(const TSuiteCase& c, std::ostream* os) { *os << c.file; }

std::string NameOf(const TSuiteCase& c) {
  std::string name = c.file;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

constexpr const char* kHeaderSize = "TPxInternalDIB.LoadFromStream: Invalid Bitmap Header Size";
constexpr const char* kBitCout = "TPxInternalDIB.LoadFromStream: Invalid BitCout";
constexpr const char* kOffBits = "TPxInternalDIB.LoadFromFile: bfOffBits is too small";
constexpr const char* kShort = "Stream read error";

const TSuiteCase kCases[] = {
    {"g/pal1.bmp", TOutcome::kMatches, "pal1.png"},
    {"g/pal1bg.bmp", TOutcome::kMatches, "pal1bg.png"},
    {"g/pal1wb.bmp", TOutcome::kMatches, "pal1.png"},
    {"g/pal4.bmp", TOutcome::kMatches, "pal4.png"},
    {"g/pal4gs.bmp", TOutcome::kMatches, "pal4gs.png"},
    {"g/pal4rle.bmp", TOutcome::kMatches, "pal4.png"},
    {"g/pal8-0.bmp", TOutcome::kMatches, "pal8.png"},
    {"g/pal8.bmp", TOutcome::kMatches, "pal8.png"},
    {"g/pal8gs.bmp", TOutcome::kMatches, "pal8gs.png"},
    {"g/pal8nonsquare.bmp", TOutcome::kMatches, "pal8nonsquare-e.png"},
    {"g/pal8os2.bmp", TOutcome::kMatches, "pal8.png"},
    {"g/pal8rle.bmp", TOutcome::kMatches, "pal8.png"},
    {"g/pal8topdown.bmp", TOutcome::kMatches, "pal8.png"},
    {"g/pal8v4.bmp", TOutcome::kMatches, "pal8.png"},
    {"g/pal8v5.bmp", TOutcome::kMatches, "pal8.png"},
    {"g/pal8w124.bmp", TOutcome::kMatches, "pal8w124.png"},
    {"g/pal8w125.bmp", TOutcome::kMatches, "pal8w125.png"},
    {"g/pal8w126.bmp", TOutcome::kMatches, "pal8w126.png"},
    {"g/rgb16-565.bmp", TOutcome::kMatches, "rgb16-565.png", 1},
    {"g/rgb16-565pal.bmp", TOutcome::kMatches, "rgb16-565.png", 1},
    {"g/rgb16.bmp", TOutcome::kMatches, "rgb16.png", 1},
    {"g/rgb16bfdef.bmp", TOutcome::kMatches, "rgb16.png", 1},
    {"g/rgb24.bmp", TOutcome::kMatches, "rgb24.png"},
    {"g/rgb24pal.bmp", TOutcome::kMatches, "rgb24.png"},
    {"g/rgb32.bmp", TOutcome::kMatches, "rgb24.png"},
    {"g/rgb32bf.bmp", TOutcome::kMatches, "rgb24.png"},
    {"g/rgb32bfdef.bmp", TOutcome::kMatches, "rgb24.png"},

    {"q/pal1huffmsb.bmp", TOutcome::kRefused, "TPxInternalDIB.GetPixelFormat: Invalid DIB(1Bit)"},
    {"q/pal1p1.bmp", TOutcome::kMatches, "pal1p1.png"},
    {"q/pal2.bmp", TOutcome::kRefused, kBitCout},
    {"q/pal2color.bmp", TOutcome::kRefused, kBitCout},
    {"q/pal4rlecut.bmp", TOutcome::kMatches, "pal4rlecut-0.png"},
    {"q/pal4rletrns.bmp", TOutcome::kMatches, "pal4rletrns-0.png"},
    {"q/pal8offs.bmp", TOutcome::kMatches, "pal8.png"},
    // OS/2 files whose bfSize is only the headers' size: every row is read.
    {"q/pal8os2-hs.bmp", TOutcome::kMatches, "pal8.png"},
    {"q/pal8os2-sz.bmp", TOutcome::kMatches, "pal8.png"},
    {"q/pal8os2sp.bmp", TOutcome::kMatches, "pal8.png"},  // 252 triples, bfOffBits after them
    {"q/pal8os2v2-16.bmp", TOutcome::kRefused, kHeaderSize},
    {"q/pal8os2v2-40sz.bmp", TOutcome::kMatches, "pal8.png"},
    {"q/pal8os2v2-sz.bmp", TOutcome::kMatches, "pal8.png"},
    {"q/pal8os2v2.bmp", TOutcome::kMatches, "pal8.png"},
    {"q/pal8oversizepal.bmp", TOutcome::kMatches, "pal8.png"},
    {"q/pal8rlecut.bmp", TOutcome::kMatches, "pal8rlecut-0.png"},
    {"q/pal8rletrns.bmp", TOutcome::kMatches, "pal8rletrns-0.png"},
    {"q/rgb16-231.bmp", TOutcome::kMatches, "rgb16-231.png", 1},
    {"q/rgb16-3103.bmp", TOutcome::kMatches, "rgb16-3103.png", 1},
    // References with alpha are compared where they are not wholly transparent.
    {"q/rgb16faketrns.bmp", TOutcome::kMatches, "rgb16faketrns.png", 1},
    {"q/rgb24jpeg.bmp", TOutcome::kRefused, kBitCout},
    {"q/rgb24largepal.bmp", TOutcome::kMatches, "rgb24.png"},
    {"q/rgb24lprof.bmp", TOutcome::kMatches, "rgb24.png"},
    {"q/rgb24png.bmp", TOutcome::kRefused, kBitCout},
    {"q/rgb24prof.bmp", TOutcome::kMatches, "rgb24.png"},
    // Its colours are right only through its embedded profile, which is not applied.
    {"q/rgb24prof2.bmp", TOutcome::kReads},
    {"q/rgb24rle24.bmp", TOutcome::kRefused, "TPxInternalDIB.GetPixelFormat: Invalid DIB(24Bit)"},
    {"q/rgb32-111110.bmp", TOutcome::kMatches, "rgb24.png", 1},
    {"q/rgb32-7187.bmp", TOutcome::kMatches, "rgb32-7187.png", 1},
    {"q/rgb32-xbgr.bmp", TOutcome::kMatches, "rgb24.png"},
    {"q/rgb32fakealpha.bmp", TOutcome::kMatches, "rgb24.png"},
    {"q/rgb32h52.bmp", TOutcome::kRefused, kHeaderSize},
    {"q/rgba16-1924.bmp", TOutcome::kMatches, "rgba16-1924.png", 1},
    {"q/rgba16-4444.bmp", TOutcome::kMatches, "rgba16-4444.png", 1},
    {"q/rgba16-5551.bmp", TOutcome::kMatches, "rgba16-5551.png", 1},
    {"q/rgba32-1.bmp", TOutcome::kMatches, "rgba32.png"},
    {"q/rgba32-1010102.bmp", TOutcome::kMatches, "rgba32-1010102.png", 1},
    {"q/rgba32-2.bmp", TOutcome::kMatches, "rgba32.png"},
    {"q/rgba32-61754.bmp", TOutcome::kMatches, "rgba32-61754.png", 1},
    {"q/rgba32-81284.bmp", TOutcome::kMatches, "rgba32-81284.png", 1},
    {"q/rgba32abf.bmp", TOutcome::kMatches, "rgba32.png"},
    {"q/rgba32h56.bmp", TOutcome::kRefused, kHeaderSize},
    {"q/rgba64.bmp", TOutcome::kRefused, kBitCout},

    {"b/badbitcount.bmp", TOutcome::kRefused, kBitCout},
    {"b/badbitssize.bmp", TOutcome::kMatches, "pal1.png"},
    {"b/baddens1.bmp", TOutcome::kMatches, "pal1.png"},
    {"b/baddens2.bmp", TOutcome::kMatches, "pal1.png"},
    {"b/badfilesize.bmp", TOutcome::kMatches, "pal1.png"},
    {"b/badheadersize.bmp", TOutcome::kRefused, kHeaderSize},
    {"b/badpalettesize.bmp", TOutcome::kRefused, kOffBits},
    {"b/badplanes.bmp", TOutcome::kMatches, "pal1.png"},
    {"b/badrle.bmp", TOutcome::kSurvives},
    {"b/badrle4.bmp", TOutcome::kSurvives},
    {"b/badrle4bis.bmp", TOutcome::kSurvives},
    {"b/badrle4ter.bmp", TOutcome::kSurvives},
    {"b/badrlebis.bmp", TOutcome::kSurvives},
    {"b/badrleter.bmp", TOutcome::kSurvives},
    {"b/badwidth.bmp", TOutcome::kRefused, "TPxInternalDIB.LoadFromStream: Invalid Width or Height"},
    {"b/pal8badindex.bmp", TOutcome::kReads},
    {"b/reallybig.bmp", TOutcome::kRefused, "Image too big: 3000000 x 2000000 pixels"},
    {"b/rgb16-880.bmp", TOutcome::kRefused, "TPxInternalDIB.LoadFromStream: Invalid Masks"},
    {"b/rletopdown.bmp", TOutcome::kSurvives},
    {"b/shortfile.bmp", TOutcome::kRefused, kShort},

    {"x/ba-bm.bmp", TOutcome::kRefused, "TPxInternalDIB.LoadFromFile: File type is invalid"},
};

int LargestChannelDifference(const TBitmap& bitmap, const QImage& reference, int& atX, int& atY) {
  int largest = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const TColor c = bitmap.GetPixel(x, y);
      const QRgb r = reference.pixel(x, y);
      if (qAlpha(r) == 0) continue;  // no colour to see: the stored one is not the picture's
      const int d = std::max({std::abs(GetRValue(c) - qRed(r)), std::abs(GetGValue(c) - qGreen(r)),
                              std::abs(GetBValue(c) - qBlue(r))});
      if (d > largest) {
        largest = d;
        atX = x;
        atY = y;
      }
    }
  }
  return largest;
}

// Pixels on the heap, so that the sanitizer configuration sees any read past a block.
class BmpSuiteTest : public testing::TestWithParam<TSuiteCase> {
 protected:
  void SetUp() override { PxDIBUseFMODefault = false; }
  void TearDown() override { PxDIBUseFMODefault = true; }
};

TEST_P(BmpSuiteTest, ReadsOrRefuses) {
  const TSuiteCase& c = GetParam();
  TPxDIB dib;
  if (c.outcome == TOutcome::kRefused) {
    try {
      dib.LoadFromFile(kSuite + c.file);
      FAIL() << "read without an error";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), c.detail);
      EXPECT_TRUE(dynamic_cast<const EPxDIBError*>(&e) || dynamic_cast<const EReadError*>(&e) ||
                  dynamic_cast<const EOutOfMemory*>(&e));
    }
    return;
  }
  dib.LoadFromFile(kSuite + c.file);
  TBitmap bitmap;
  if (c.outcome == TOutcome::kSurvives) {
    try {
      dib.AssignTo(bitmap);
    } catch (const EPxDIBError&) {
    }
    return;
  }
  dib.AssignTo(bitmap);
  if (c.outcome == TOutcome::kReads) return;
  const QImage reference = QImage(QString::fromStdString(kSuite + "reference/" + c.detail))
                               .convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(reference.isNull()) << c.detail;
  ASSERT_EQ(bitmap.Width(), reference.width());
  ASSERT_EQ(bitmap.Height(), reference.height());
  int x = 0, y = 0;
  EXPECT_LE(LargestChannelDifference(bitmap, reference, x, y), c.tolerance) << "at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, BmpSuiteTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return NameOf(info.param); });

TEST(BmpSuite, TableNamesEveryFile) {
  std::set<std::string> listed;
  for (const TSuiteCase& c : kCases) listed.insert(c.file);
  for (const char* folder : {"b", "g", "q", "x"})
    for (const auto& entry : std::filesystem::directory_iterator(kSuite + folder))
      EXPECT_TRUE(listed.count(std::string(folder) + "/" + entry.path().filename().string()))
          << entry.path();
}

}  // namespace
}  // namespace pxv
