#include "platform/text_codec.h"

#include <iconv.h>

#include <cerrno>

#include "platform/exceptions.h"

namespace pxv {
namespace {

constexpr const char* kShiftJis = "CP932";
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// Converts with iconv; each input byte iconv refuses is skipped and stands as
// `replacement` in the output.
std::string Convert(const char* to, const char* from, std::string_view input,
                    std::string_view replacement, bool skipWholeUtf8Sequence) {
  iconv_t cd = iconv_open(to, from);
  if (cd == iconv_t(-1)) throw EOutOfResources(std::string("No text converter for ") + from);
  std::string output;
  char buffer[1024];
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
    output.append(buffer, std::size_t(out - buffer));
    if (rc != std::size_t(-1) || errno == E2BIG) continue;
    // EILSEQ or EINVAL (a sequence cut off at the end): replace and go on.
    std::size_t skip = 1;
    if (skipWholeUtf8Sequence) {
      while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
    }
    output.append(replacement);
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return output;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    int length;
    std::uint32_t code;
    if (c < 0x80) { ++i; continue; }
    if (c >= 0xC2 && c <= 0xDF) { length = 2; code = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { length = 3; code = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { length = 4; code = c & 0x07; }
    else return false;
    if (i + std::size_t(length) > bytes.size()) return false;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + std::size_t(k)]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
      return false;
    i += std::size_t(length);
  }
  return true;
}

std::string DecodeExternalText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Convert("UTF-8", kShiftJis, bytes, kReplacementUtf8, false);
}

std::string EncodeShiftJis(std::string_view utf8) {
  return Convert(kShiftJis, "UTF-8", utf8, "?", true);
}

}  // namespace pxv
