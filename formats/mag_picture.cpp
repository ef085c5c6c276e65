#include "formats/mag_picture.h"

#include <string_view>

#include "formats/mag_decoder.h"
#include "formats/mag_encoder.h"
#include "formats/mag_errors.h"
#include "formats/mag_normalise.h"
#include "platform/canvas.h"
#include "platform/text_codec.h"

namespace pxv {
namespace {

constexpr int kMaxStart = 0xFFFF;

bool IsShiftJisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// At most limit bytes of Shift-JIS text, never splitting a double-byte character.
std::string ShiftJisPrefix(std::string bytes, std::size_t limit) {
  std::size_t end = 0;
  while (end < bytes.size()) {
    const std::size_t next = end + (IsShiftJisLeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1);
    if (next > limit) break;
    end = next;
  }
  bytes.resize(std::min(end, bytes.size()));
  return bytes;
}

std::string_view TextAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t size) {
  return {reinterpret_cast<const char*>(bytes.data()) + offset, size};
}

std::shared_ptr<const TMagData> FreshData() { return std::make_shared<const TMagData>(); }

}  // namespace

TMagPicture::TMagPicture() : data_(FreshData()) { ResetIdentification(); }

TMagPicture::TMagPicture(const TMagPicture& other) : data_(FreshData()) { Assign(other); }

TMagPicture& TMagPicture::operator=(const TMagPicture& other) {
  if (this != &other) Assign(other);
  return *this;
}

TMagPicture::~TMagPicture() = default;

void TMagPicture::ResetIdentification() {
  colourMode_ = 0;
  userName_ = kDefaultUserName;
  comment_ = kDefaultComment;
  line200_ = false;
  xStart_ = 0;
  yStart_ = 0;
}

void TMagPicture::Changed() {
  if (OnChange) OnChange();
}

void TMagPicture::ForgetPicture() {
  data_ = FreshData();
  palette_.clear();
  bitmap_.reset();
}

void TMagPicture::LoadFromStream(TStream& stream) {
  ForgetPicture();
  std::vector<std::uint8_t> bytes(std::size_t(stream.Remaining()));
  stream.ReadBuffer(bytes.data(), bytes.size());
  LoadFromBytes(std::move(bytes));
}

void TMagPicture::LoadFromFile(const std::string& fileName) {
  std::vector<std::uint8_t> bytes = ReadWholeFile(fileName);
  ForgetPicture();
  LoadFromBytes(std::move(bytes));
}

void TMagPicture::LoadFromBytes(std::vector<std::uint8_t> bytes) {
  auto data = std::make_shared<TMagData>();
  data->Bytes = std::move(bytes);
  const mag::TMagLayout layout = mag::ReadMagLayout(data->Bytes);
  std::copy_n(data->Bytes.begin(), mag::kFileHeaderSize, data->FileHeader.begin());
  std::copy_n(data->Bytes.begin() + std::ptrdiff_t(layout.HeaderStart), mag::kMagHeaderSize, data->MagHeader.begin());
  data->Width = layout.Geometry.Width;
  data->Height = layout.Geometry.Height;

  data_ = data;
  try {
    Decode(layout);
  } catch (...) {
    data_ = FreshData();
    throw;
  }
  userName_ = DecodeExternalText(TextAt(data->Bytes, mag::kUserNameOffset, mag::kUserNameSize));
  comment_ = DecodeExternalText(TextAt(data->Bytes, mag::kFileHeaderSize, layout.CommentLength));
  line200_ = layout.Line200;
  colourMode_ = layout.Geometry.Colours256 ? 1 : 0;
  yStart_ = layout.YStart;
  xStart_ = layout.XStart;
}

void TMagPicture::Decode(const mag::TMagLayout& layout) const {
  const std::vector<std::uint8_t>& bytes = data_->Bytes;
  const mag::TMagGeometry& g = layout.Geometry;
  TBitmap bitmap(g.Width, g.Height, g.Colours256 ? TPixelFormat::pf8bit : TPixelFormat::pf4bit);
  PXV_ASSERT(bitmap.RowBytes() == g.RowBytes(), "MAG rows fill whole bitmap rows");
  std::vector<TRGBQuad> palette(std::size_t(g.Colours()));
  mag::ReadMagPalette(bytes, layout, palette.data());
  bitmap.SetPalette(palette);
  mag::DecodeMagPixels(bytes, layout, bitmap.Bits(), std::ptrdiff_t(bitmap.RowBytes()));
  bitmap_ = std::move(bitmap);
  palette_ = std::move(palette);
  modified_ = true;
  if (OnChange) OnChange();
}

const TBitmap& TMagPicture::Bitmap() const {
  if (!bitmap_) {
    if (!data_->Bytes.empty())
      Decode(mag::ReadMagLayout(data_->Bytes));
    else
      bitmap_.emplace();
  }
  return *bitmap_;
}

TBitmap& TMagPicture::MutableBitmap() {
  Bitmap();
  if (bitmap_->Empty() && !IsPaletteFormat(bitmap_->PixelFormat()))
    *bitmap_ = TBitmap(0, 0, colourMode_ == 1 ? TPixelFormat::pf8bit : TPixelFormat::pf4bit);
  return *bitmap_;
}

void TMagPicture::Encode() {
  const TBitmap& bitmap = Bitmap();
  if (bitmap.Empty()) throw EInvalidMagOperation("not have DIB");
  PXV_ASSERT(bitmap.PixelFormat() == TPixelFormat::pf4bit || bitmap.PixelFormat() == TPixelFormat::pf8bit,
             "a MAG picture holds 4 or 8 bits per pixel");

  std::string comment = EncodeShiftJis(comment_);
  if (comment.size() % 2 == 0) {
    comment_ += ' ';
    comment += ' ';
  }
  const std::string userName = ShiftJisPrefix(EncodeShiftJis(userName_), mag::kUserNameSize);

  mag::TMagEncodeInput input;
  input.Geometry = {bitmap.PixelFormat() == TPixelFormat::pf8bit, bitmap.Width(), bitmap.Height()};
  input.FirstRow = bitmap.Bits();
  input.Stride = std::ptrdiff_t(bitmap.RowBytes());
  input.Palette = bitmap.Palette();
  input.UserName = userName;
  input.Comment = comment;
  input.Line200 = line200_;
  input.XStart = xStart_;
  input.YStart = yStart_;
  mag::TMagEncoded encoded = mag::EncodeMagFile(input);

  auto data = std::make_shared<TMagData>();
  std::copy_n(encoded.Bytes.begin(), mag::kFileHeaderSize, data->FileHeader.begin());
  std::copy_n(encoded.Bytes.begin() + std::ptrdiff_t(encoded.HeaderStart), mag::kMagHeaderSize,
              data->MagHeader.begin());
  data->Bytes = std::move(encoded.Bytes);
  data->Width = bitmap.Width();
  data->Height = bitmap.Height();
  data_ = std::move(data);
  modified_ = false;
}

void TMagPicture::SaveToStream(TStream& stream) {
  if (data_->Bytes.empty() || modified_) Encode();
  stream.WriteBuffer(data_->Bytes.data(), data_->Bytes.size());
}

void TMagPicture::Assign(const TBitmap& bitmap) {
  TBitmap normalised = NormaliseForMag(bitmap);
  ResetIdentification();
  colourMode_ = normalised.PixelFormat() == TPixelFormat::pf8bit ? 1 : 0;
  palette_.assign(normalised.Palette().begin(), normalised.Palette().end());
  bitmap_ = std::move(normalised);
  data_ = FreshData();
  modified_ = true;
  Changed();
}

void TMagPicture::Assign(const TMagPicture& other) {
  if (this == &other) return;
  data_ = other.data_;
  userName_ = other.userName_;
  comment_ = other.comment_;
  colourMode_ = other.colourMode_;
  line200_ = other.line200_;
  xStart_ = other.xStart_;
  yStart_ = other.yStart_;
  palette_ = other.palette_;
  bitmap_ = other.bitmap_;
  modified_ = true;
  Changed();
}

void TMagPicture::AssignTo(TBitmap& target) const { target = Bitmap(); }

int TMagPicture::Width() const { return bitmap_ ? bitmap_->Width() : data_->Width; }

int TMagPicture::Height() const { return bitmap_ ? bitmap_->Height() : data_->Height; }

void TMagPicture::SetWidth(int width) {
  if (width < 0 || width + int(xStart_) > kMaxStart) throw EInvalidMagOperation("range over");
  TBitmap& bitmap = MutableBitmap();
  bitmap.SetWidth(MagWidthFor(width, bitmap.PixelFormat()));
  modified_ = true;
  Changed();
}

void TMagPicture::SetHeight(int height) {
  if (height < 0 || height + int(yStart_) > kMaxStart) throw EInvalidMagOperation("range over");
  MutableBitmap().SetHeight(height);
  modified_ = true;
  Changed();
}

std::vector<TRGBQuad> TMagPicture::Palette() const {
  if (bitmap_) return {bitmap_->Palette().begin(), bitmap_->Palette().end()};
  return palette_;
}

void TMagPicture::SetPalette(std::span<const TRGBQuad> palette) {
  MutableBitmap().SetPalette(palette);
  palette_.assign(palette.begin(), palette.end());
  modified_ = true;
  Changed();
}

bool TMagPicture::Empty() const { return data_->Bytes.empty() && (!bitmap_ || bitmap_->Empty()); }

void TMagPicture::Draw(TCanvas& canvas, const TRect& rect) const {
  if (!Empty()) canvas.StretchDraw(rect, Bitmap());
}

}  // namespace pxv
