#pragma once
// TMagPicture: a MAG picture as a graphic object. It holds the decoded bitmap
// and, shared between copies, the encoded bytes of the file (TMagData).
//
// Decoding marks the object modified and encoding clears the mark, so a picture
// just loaded is encoded anew when saved, and a second save without a change in
// between writes the bytes of the first.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/mag_format.h"
#include "platform/bitmap.h"
#include "platform/geometry.h"
#include "platform/stream.h"

namespace pxv {

class TCanvas;
namespace mag {
struct TMagLayout;
}

// The encoded file and its two headers; copies of a picture share one record
// (the shared pointer's count is the reference count).
struct TMagData {
  std::vector<std::uint8_t> Bytes;  // empty until a file is loaded or encoded
  std::array<std::uint8_t, mag::kFileHeaderSize> FileHeader{};
  std::array<std::uint8_t, mag::kMagHeaderSize> MagHeader{};
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

class TMagPicture {
 public:
  static constexpr const char* kDefaultUserName = ">?\?<";
  static constexpr const char* kDefaultComment = "Pixvane MAG Ver 1.01";

  TMagPicture();
  TMagPicture(const TMagPicture& other);
  TMagPicture& operator=(const TMagPicture& other);
  ~TMagPicture();

  // Reads all remaining bytes of the stream and decodes them; EMagError on
  // data that is not a sound MAG file (the object then holds no picture).
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const std::string& fileName);
  // Writes the encoded bytes, encoding first when modified or not yet encoded;
  // EInvalidMagOperation "not have DIB" without a picture.
  void SaveToStream(TStream& stream);

  // Copies the bitmap, resets the identification fields and normalises depth
  // and width for MAG.
  void Assign(const TBitmap& bitmap);
  void Assign(const TMagPicture& other);
  // Hands the decoded bitmap over (an empty bitmap when there is none).
  void AssignTo(TBitmap& target) const;

  // The decoded bitmap, decoding the shared data first when needed.
  const TBitmap& Bitmap() const;

  int Width() const;
  int Height() const;
  // Rounds up to the width unit; "range over" when the size plus the start
  // would pass 65535.
  void SetWidth(int width);
  void SetHeight(int height);

  std::vector<TRGBQuad> Palette() const;
  void SetPalette(std::span<const TRGBQuad> palette);

  bool Empty() const;
  // Stretches the decoded bitmap into the rectangle.
  void Draw(TCanvas& canvas, const TRect& rect) const;

  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  // Called after every change of the picture.
  std::function<void()> OnChange;

  int ColourMode() const { return colourMode_; }  // 0 = 16 colours, 1 = 256
  const std::string& UserName() const { return userName_; }
  void SetUserName(const std::string& name) { userName_ = name; }
  const std::string& Comment() const { return comment_; }
  void SetComment(const std::string& comment) { comment_ = comment; }
  bool Line200() const { return line200_; }
  void SetLine200(bool line200) { line200_ = line200; }
  std::uint16_t XStart() const { return xStart_; }
  void SetXStart(std::uint16_t x) { xStart_ = x; }
  std::uint16_t YStart() const { return yStart_; }
  void SetYStart(std::uint16_t y) { yStart_ = y; }

  std::shared_ptr<const TMagData> Data() const { return data_; }

 private:
  void ResetIdentification();
  // Drops the picture and the encoded bytes; a load that fails leaves it so.
  void ForgetPicture();
  // Takes the bytes of a whole file and decodes them.
  void LoadFromBytes(std::vector<std::uint8_t> bytes);
  // Decodes the shared bytes, whose layout has been read.
  void Decode(const mag::TMagLayout& layout) const;
  void Encode();
  void Changed();
  TBitmap& MutableBitmap();

  std::shared_ptr<const TMagData> data_;
  mutable std::optional<TBitmap> bitmap_;
  int colourMode_ = 0;
  mutable std::vector<TRGBQuad> palette_;
  std::string userName_;
  std::string comment_;
  bool line200_ = false;
  std::uint16_t yStart_ = 0;
  std::uint16_t xStart_ = 0;
  mutable bool modified_ = false;
};

}  // namespace pxv
