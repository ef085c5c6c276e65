#pragma once
// Pictures, file builders and an independent reference reader for the MAG tests.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/mag_picture.h"
#include "platform/bitmap.h"

namespace pxv::test {

using Bytes = std::vector<std::uint8_t>;

// Random pixels and a random full palette (16 entries at 4 bits, 256 at 8).
TBitmap RandomMagPicture(int width, int height, TPixelFormat format, unsigned seed);
// Random pixels where about half of the units repeat the unit at a randomly
// chosen copy distance, so that the encoder meets every flag value.
TBitmap RepeatingMagPicture(int width, int height, TPixelFormat format, unsigned seed);

Bytes SaveMag(TMagPicture& picture);
Bytes EncodeBitmap(const TBitmap& bitmap);
void LoadMag(TMagPicture& picture, const Bytes& bytes);

std::uint16_t U16At(const Bytes& b, std::size_t at);
std::uint32_t U32At(const Bytes& b, std::size_t at);
void PutU16At(Bytes& b, std::size_t at, std::uint32_t v);
void PutU32At(Bytes& b, std::size_t at, std::uint32_t v);
// Position of the MAG header: after the first 0x1A at or after offset 32.
std::size_t HeaderStartOf(const Bytes& file);

// A MAG file assembled from given areas, laid out as the writer does.
Bytes BuildMagFile(bool colours256, int width, int height, const Bytes& flagA, const Bytes& flagB,
                   const Bytes& pixels);

// What a plain reading of the format, unit by unit, finds in a file.
struct ReferenceRead {
  bool colours256 = false;
  int width = 0;
  int height = 0;
  std::vector<Bytes> rows;                 // decoded row bytes
  std::vector<std::vector<int>> flags;     // flag of every unit, row by row
  std::vector<std::size_t> flagBPerRow;    // flag B bytes taken by each row
  std::vector<std::size_t> literalsPerRow; // literal units of each row
  std::size_t flagBUsed = 0;
  std::size_t pixelBytesUsed = 0;
  std::array<int, 16> flagUse{};           // how often each flag value occurs
  std::vector<TRGBQuad> palette;
};
// Fails the current test (and returns what it has) on anything out of place.
ReferenceRead ReadReference(const Bytes& file);

// The rows of a palette bitmap as bytes, for comparisons.
std::vector<Bytes> RowsOf(const TBitmap& bitmap);

}  // namespace pxv::test
