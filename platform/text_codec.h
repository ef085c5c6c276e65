#pragma once
// Texts that come from outside the program (plug-in information strings, the
// user name and comment of MAG files) are bytes of unknown encoding: UTF-8 when
// they are valid UTF-8, else Shift-JIS in its code page 932 form.
#include <string>
#include <string_view>

namespace pxv {

bool IsValidUtf8(std::string_view bytes);

// UTF-8 text of outside bytes. Bytes that are not Shift-JIS either become
// U+FFFD, one per undecodable byte.
std::string DecodeExternalText(std::string_view bytes);

// Shift-JIS (code page 932) bytes of UTF-8 text, for files whose format fixes
// that encoding. Characters the code page lacks, and bytes that are not UTF-8,
// become '?'.
std::string EncodeShiftJis(std::string_view utf8);

}  // namespace pxv
