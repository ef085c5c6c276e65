#pragma once
// Profile files in the "ini" format: "[SECTION]" header lines followed by
// "key=value" lines (ending in LF, CR LF or CR). Section and key names match ignoring (ASCII) case; the first
// matching section and key win; spaces around names and values do not count and
// a value in matching quotes loses them. Lines that are neither (comments, blank
// lines, text before the first section) are kept as they are.
//
// Every read looks at the file as it is now
// and every write updates the file at once, keeping its other sections, keys and
// line order. The file is rewritten through a temporary file and a rename, so a
// failed write leaves the previous file whole.
#include <optional>
#include <string>
#include <string_view>

#include "platform/exceptions.h"

namespace pxv {

// A profile file that cannot be written: "<path> に書き込めません".
class EIniFileException : public Exception { using Exception::Exception; };

// The integer a profile value stands for: decimal with an optional sign, or
// hexadecimal when longer than two characters and beginning "0x"/"0X" (up to
// 32 bits, so 0xFFFFFFFF is -1). Anything else, including values out of the
// 32-bit range, gives nothing.
std::optional<int> ParseProfileInteger(std::string_view value);

// The value of the key in profile text, or nothing when the section or key is
// missing.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);
// Profile text with the key set to a single-line value: an existing key is
// replaced in place, a new key goes after the last entry of its section, a new
// section at the end. Every other line stays as it was; line ends follow the
// text's own (CR LF when it has any).
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value);

class TProfileFile {
 public:
  explicit TProfileFile(std::string path) : path_(std::move(path)) {}
  const std::string& FileName() const { return path_; }

  // The default when the file, the section or the key is missing (or the file
  // cannot be read).
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // The default also for values that are not numbers.
  int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
  // Stored as an integer; non-zero is true.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // Values are single lines. Raise EIniFileException when the file cannot be
  // written; the file is then unchanged.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" / "0"

 private:
  std::string path_;
};

}  // namespace pxv
