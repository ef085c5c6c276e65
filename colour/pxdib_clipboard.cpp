#include "colour/pxdib_clipboard.h"

#include <QClipboard>
#include <QMimeData>
#include <cstring>

#include "colour/dib_image.h"

namespace pxv {

namespace {

constexpr std::size_t kFileHeaderSize = sizeof(TBitmapFileHeader);

// Where the pixels of a packed DIB written by this component begin.
std::uint32_t PixelOffsetOf(const std::vector<std::uint8_t>& packed) {
  TBitmapInfoHeader header;
  std::memcpy(&header, packed.data(), sizeof header);
  return std::uint32_t(kFileHeaderSize + sizeof header + 4 * header.biClrUsed);
}

}  // namespace

void AssignFromClipboard(TPxGraphic& graphic, const QClipboard& clipboard) {
  QByteArray bytes;
  if (const QMimeData* mime = clipboard.mimeData(); mime && mime->hasFormat(kClipboardBmpMime))
    bytes = mime->data(kClipboardBmpMime);
  std::span<const std::uint8_t> packed;
  if (std::size_t(bytes.size()) > kFileHeaderSize)
    packed = std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()))
                 .subspan(kFileHeaderSize);
  graphic.LoadFromClipboardFormat(graphic.ClipboardFormat(), packed, nullptr);
}

void CopyToClipboard(const TPxGraphic& graphic, QClipboard& clipboard) {
  std::uint16_t format = 0;
  std::vector<std::uint8_t> packed;
  TPxPalette palette;
  graphic.SaveToClipboardFormat(format, packed, palette);
  TBitmapFileHeader file;
  file.bfSize = std::uint32_t(kFileHeaderSize + packed.size());
  file.bfOffBits = PixelOffsetOf(packed);
  QByteArray bytes(reinterpret_cast<const char*>(&file), kFileHeaderSize);
  bytes.append(reinterpret_cast<const char*>(packed.data()), qsizetype(packed.size()));
  auto* mime = new QMimeData;
  mime->setData(kClipboardBmpMime, bytes);
  clipboard.setMimeData(mime);
}

}  // namespace pxv
