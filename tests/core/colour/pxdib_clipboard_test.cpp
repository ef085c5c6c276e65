// TPxDIB through the clipboard (offscreen platform): a packed DIB as "image/bmp".
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "bmp_test_files.h"
#include "colour/pxdib_clipboard.h"

namespace pxv {
namespace {

TEST(PxDIBClipboard, CopyThenAssignGivesThePicture) {
  TPxDIB source;
  source.SetBitCount(24);
  source.SetWidth(3);
  source.SetHeight(-2);
  source.SetPixels(2, 1, RGB(200, 100, 50));
  CopyToClipboard(source, *QGuiApplication::clipboard());

  const QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data(kClipboardBmpMime);
  ASSERT_GE(bytes.size(), 54);
  EXPECT_EQ(bytes.left(2), "BM");
  TPxDIB fromFile;
  std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
  test::LoadBytes(fromFile, file);  // the data is a complete BMP file
  EXPECT_EQ(fromFile.Pixels(2, 1), RGB(200, 100, 50));

  TPxDIB target;
  AssignFromClipboard(target, *QGuiApplication::clipboard());
  EXPECT_EQ(test::SavedBytes(target), test::SavedBytes(source));
}

TEST(PxDIBClipboard, NoBitmapOnTheClipboardIsAnInvalidGraphic) {
  QGuiApplication::clipboard()->setText("not a picture");
  TPxDIB target;
  EXPECT_EQ(test::MessageOf<EInvalidGraphic>(
                [&] { AssignFromClipboard(target, *QGuiApplication::clipboard()); }),
            "TPxDIB.LoadFromClipboardFormat: Invalid Clipboard Format or No Data");
}

}  // namespace
}  // namespace pxv
