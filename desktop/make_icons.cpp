// Draws the program's icon at the usual sizes: the square of the about
// artwork that holds the mountain and the rising sun, scaled by area averaging.
//
//   make_icons OUTPUT_FOLDER SIZE...   (writes OUTPUT_FOLDER/pixvane-SIZE.png)
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "forms/about_artwork.h"
#include "formats/png_writer.h"
#include "platform/atomic_file.h"
#include "platform/stretch.h"

namespace {

// The left edge of the square around the mountain and the sun.
constexpr int kIconLeft = 158;

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);  // the artwork's text needs fonts
  if (argc < 3) {
    std::fputs("usage: make_icons OUTPUT_FOLDER SIZE...\n", stderr);
    return 2;
  }
  pxv::TBitmap artwork = pxv::DrawAboutArtwork();
  artwork.SetPixelFormat(pxv::TPixelFormat::pf24bit);
  const pxv::TRect square = pxv::Bounds(kIconLeft, 0, pxv::kArtworkHeight, pxv::kArtworkHeight);
  for (int i = 2; i < argc; ++i) {
    const int size = std::stoi(argv[i]);
    pxv::TBitmap icon(size, size, pxv::TPixelFormat::pf24bit);
    pxv::StretchHalftone(artwork, square, icon, pxv::Rect(0, 0, size, size));
    const std::string path = std::string(argv[1]) + "/pixvane-" + argv[i] + ".png";
    pxv::WriteFileAtomically(path, [&](pxv::TStream& out) { pxv::WritePNG(icon, out, 9); });
  }
  return 0;
}
