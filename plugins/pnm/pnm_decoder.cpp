#include "plugins/pnm/pnm_decoder.h"

#include <string_view>
#include <vector>

#include "platform/picture_budget.h"
#include "plugins/common/byte_reader.h"

namespace pxv::spi {
namespace {

bool IsSpace(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// Walks the text parts of a file: header tokens, comments, plain samples.
class TTextReader {
 public:
  explicit TTextReader(std::span<const std::uint8_t> d, std::size_t at) : d_(d), at_(at) {}

  std::size_t At() const { return at_; }
  void Skip(std::size_t n) { at_ += n; }

  // Skips white space and, where comments are allowed, "#" to the end of the line.
  void SkipSpace(bool comments) {
    while (at_ < d_.size() && (IsSpace(d_[at_]) || (comments && d_[at_] == '#')))
      if (d_[at_] == '#')
        while (at_ < d_.size() && d_[at_] != '\n' && d_[at_] != '\r') ++at_;
      else
        ++at_;
  }

  // The next unsigned decimal number; at most `digits` digits are taken (plain
  // PBM samples are single digits that need not be separated).
  std::uint32_t Number(bool comments, std::size_t digits = 10) {
    SkipSpace(comments);
    if (at_ >= d_.size() || !IsDigit(d_[at_])) throw EBrokenData("PNM number expected");
    std::uint64_t value = 0;
    for (std::size_t n = 0; n < digits && at_ < d_.size() && IsDigit(d_[at_]); ++n) {
      value = value * 10 + (d_[at_++] - '0');
      if (value > 0xFFFFFFFF) throw EBrokenData("PNM number too large");
    }
    return std::uint32_t(value);
  }

  // The rest of the line (without its end), the line end passed.
  std::string_view Line() {
    const std::size_t start = at_;
    while (at_ < d_.size() && d_[at_] != '\n') ++at_;
    if (at_ >= d_.size()) throw EBrokenData("PAM header ends early");
    const std::string_view line(reinterpret_cast<const char*>(d_.data()) + start, at_ - start);
    ++at_;
    return line;
  }

 private:
  std::span<const std::uint8_t> d_;
  std::size_t at_;
};

struct TPNMHeader {
  char Kind = 0;  // '1' to '7'
  std::uint32_t Width = 0, Height = 0, Depth = 1, MaxVal = 1;
  std::size_t Raster = 0;  // offset of the first sample

  bool Plain() const { return Kind <= '3'; }
  bool Bilevel() const { return Kind == '1' || Kind == '4'; }
  bool Colour() const { return Depth >= 3; }
};

std::string_view Word(std::string_view& line) {
  const auto space = [](char c) { return IsSpace(std::uint8_t(c)); };
  while (!line.empty() && space(line.front())) line.remove_prefix(1);
  std::size_t n = 0;
  while (n < line.size() && !space(line[n])) ++n;
  const std::string_view word = line.substr(0, n);
  line.remove_prefix(n);
  return word;
}

std::uint32_t PamNumber(std::string_view text) {
  const std::string_view word = Word(text);
  if (word.empty() || word.size() > 9) throw EBrokenData("bad PAM number");
  std::uint32_t value = 0;
  for (char c : word) {
    if (!IsDigit(std::uint8_t(c))) throw EBrokenData("bad PAM number");
    value = value * 10 + std::uint32_t(c - '0');
  }
  return value;
}

void ReadPamHeader(TTextReader& text, TPNMHeader& h) {
  h.Depth = 0;
  h.MaxVal = 0;
  for (;;) {
    std::string_view line = text.Line();
    const std::string_view key = Word(line);
    if (key.empty() || key.front() == '#') continue;
    if (key == "ENDHDR") break;
    if (key == "WIDTH") h.Width = PamNumber(line);
    else if (key == "HEIGHT") h.Height = PamNumber(line);
    else if (key == "DEPTH") h.Depth = PamNumber(line);
    else if (key == "MAXVAL") h.MaxVal = PamNumber(line);
    else if (key != "TUPLTYPE") throw EBrokenData("unknown PAM header line");
  }
  // Grey, grey and alpha, colour, colour and alpha.
  if (h.Depth < 1 || h.Depth > 4) throw EBrokenData("PAM depth not read");
  h.Raster = text.At();
}

TPNMHeader ReadHeader(std::span<const std::uint8_t> d) {
  if (!IsPNM(d)) throw EBrokenData("not PNM");
  TPNMHeader h;
  h.Kind = char(d[1]);
  TTextReader text(d, 2);
  if (h.Kind == '7') {
    text.Skip(1);
    ReadPamHeader(text, h);
  } else {
    h.Width = text.Number(true);
    h.Height = text.Number(true);
    h.Depth = h.Kind == '3' || h.Kind == '6' ? 3 : 1;
    h.MaxVal = h.Bilevel() ? 1 : text.Number(true);
    // One white-space character ends the header of the raw forms.
    if (h.Plain()) {
      text.SkipSpace(true);
      h.Raster = text.At();
    } else {
      if (text.At() >= d.size() || !IsSpace(d[text.At()])) throw EBrokenData("PNM header ends early");
      h.Raster = text.At() + 1;
    }
  }
  if (h.Width == 0 || h.Height == 0 || h.MaxVal == 0 || h.MaxVal > 65535) throw EBrokenData("bad PNM header");
  return h;
}

// The fewest bytes the raster of such a picture can take.
std::uint64_t LeastRasterBytes(const TPNMHeader& h) {
  const std::uint64_t samples = std::uint64_t(h.Width) * h.Height * h.Depth;
  switch (h.Kind) {
    case '1': return samples;          // one digit each, separators optional
    case '2':
    case '3': return 2 * samples - 1;  // a digit and a separator each
    case '4': return (std::uint64_t(h.Width) + 7) / 8 * h.Height;
    default: return samples * (h.MaxVal > 255 ? 2 : 1);
  }
}

// Every sample value scaled to 0..255, values above maxval taken as maxval.
class TScale {
 public:
  explicit TScale(std::uint32_t maxVal) : maxVal_(maxVal), table_(maxVal + 1) {
    for (std::uint32_t v = 0; v <= maxVal; ++v) table_[v] = std::uint8_t((v * 255 + maxVal / 2) / maxVal);
  }
  std::uint8_t operator()(std::uint32_t v) const { return table_[v < maxVal_ ? v : maxVal_]; }

 private:
  std::uint32_t maxVal_;
  std::vector<std::uint8_t> table_;
};

// The next sample of the raster, in whichever form the file has.
class TSampleReader {
 public:
  TSampleReader(std::span<const std::uint8_t> d, const TPNMHeader& h) : d_(d), h_(h), text_(d, h.Raster) {}

  std::uint32_t Next() {
    if (h_.Kind == '1') return text_.Number(false, 1) == 0 ? 1 : 0;  // 1 is black
    if (h_.Plain()) return text_.Number(false);
    const std::size_t at = text_.At();
    if (h_.MaxVal > 255) {
      text_.Skip(2);
      return U16Be(d_, at);
    }
    text_.Skip(1);
    return U8(d_, at);
  }
  // A raw PBM row: its bits, 1 for black, the row padded to a byte.
  void BilevelRow(std::uint8_t* out, std::uint32_t width) {
    for (std::uint32_t x = 0; x < width; ++x) out[x] = (U8(d_, text_.At() + x / 8) >> (7 - x % 8) & 1) ? 0 : 255;
    text_.Skip((std::size_t(width) + 7) / 8);
  }

 private:
  std::span<const std::uint8_t> d_;
  const TPNMHeader& h_;
  TTextReader text_;
};

}  // namespace

bool IsPNM(std::span<const std::uint8_t> data) {
  return data.size() >= 3 && data[0] == 'P' && data[1] >= '1' && data[1] <= '7' && IsSpace(data[2]);
}

TPictureBlocks DecodePNM(std::span<const std::uint8_t> d) {
  const TPNMHeader h = ReadHeader(d);
  const int bits = h.Colour() ? 24 : 8;
  CheckPictureBudget(h.Width, h.Height, bits);
  CheckDataCanHold(d.size() - std::min(d.size(), h.Raster), LeastRasterBytes(h), h.Width, h.Height);
  TPictureBlocks picture(h.Width, h.Height, bits, h.Colour() ? 0 : 256);
  picture.SetGreyPalette();

  const TScale scale(h.Bilevel() ? 1 : h.MaxVal);
  TSampleReader samples(d, h);
  for (std::uint32_t y = 0; y < h.Height; ++y) {
    std::uint8_t* row = picture.Row(y);
    if (h.Kind == '4') {
      samples.BilevelRow(row, h.Width);
      continue;
    }
    for (std::uint32_t x = 0; x < h.Width; ++x) {
      std::uint8_t tuple[4] = {};
      for (std::uint32_t c = 0; c < h.Depth; ++c) tuple[c] = scale(samples.Next());
      if (h.Colour()) {
        row[3 * x] = tuple[2];
        row[3 * x + 1] = tuple[1];
        row[3 * x + 2] = tuple[0];
      } else {
        row[x] = tuple[0];
      }
    }
  }
  return picture;
}

}  // namespace pxv::spi
