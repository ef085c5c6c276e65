#include "platform/profile_file.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/stream.h"

namespace pxv {
namespace {

constexpr std::string_view kSpaces = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(kSpaces);
  return s.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The name of a "[name]" header line, or nothing for other lines.
std::optional<std::string_view> SectionOf(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  const auto close = t.find(']');
  return Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> KeyOf(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::string_view value = Trim(t.substr(eq + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return KeyLine{Trim(t.substr(0, eq)), value};
}

// The file as lines without their endings, and the ending it uses.
struct ProfileLines {
  std::vector<std::string> lines;
  std::string eol = "\n";
  bool bom = false;  // kept, so that rewriting changes only the lines written

  static ProfileLines Parse(std::string_view text) {
    ProfileLines result;
    result.bom = text.starts_with(kUtf8Bom);
    if (result.bom) text.remove_prefix(kUtf8Bom.size());
    if (text.find("\r\n") != std::string_view::npos) result.eol = "\r\n";
    // Lines end with LF, CR LF or a lone CR.
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find_first_of("\r\n", start);
      if (end == std::string_view::npos) end = text.size();
      result.lines.emplace_back(text.substr(start, end - start));
      start = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
    }
    return result;
  }

  std::string Text() const {
    std::string text(bom ? kUtf8Bom : "");
    for (const auto& line : lines) text += line + eol;
    return text;
  }

  // Index of the first header of the section, or lines.size().
  std::size_t FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto name = SectionOf(lines[i]);
      if (name && SameName(*name, section)) return i;
    }
    return lines.size();
  }

  // One past the last line of the section whose header is at index header.
  std::size_t SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines.size() && !SectionOf(lines[i])) ++i;
    return i;
  }
};

// The file's text; nothing readable (a folder of that name, say) reads as an
// empty file. Lack of memory is not passed over: a write would then replace
// the file by its one new key.
std::string ReadProfileText(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  try {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
  } catch (const EStreamError&) {
    return {};
  }
}

}  // namespace

std::optional<int> ParseProfileInteger(std::string_view value) {
  const bool hex = value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X');
  if (hex) {
    value.remove_prefix(2);
    std::uint32_t bits = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), bits, 16);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return int(bits);
  }
  if (value.starts_with('+')) {
    value.remove_prefix(1);
    if (value.starts_with('-')) return std::nullopt;
  }
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number, 10);
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return number;
}

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
  const ProfileLines file = ProfileLines::Parse(text);
  const std::size_t header = file.FindSection(section);
  if (header == file.lines.size()) return std::nullopt;
  const std::size_t end = file.SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    const auto entry = KeyOf(file.lines[i]);
    if (entry && SameName(entry->key, key)) return std::string(entry->value);
  }
  return std::nullopt;
}

std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value) {
  PXV_ASSERT(value.find_first_of("\r\n") == std::string_view::npos,
             "Profile values are single lines");
  ProfileLines file = ProfileLines::Parse(text);
  std::string line(key);
  line.append("=").append(value);
  const std::size_t header = file.FindSection(section);
  if (header == file.lines.size()) {
    std::string sectionHeader("[");
    sectionHeader.append(section).append("]");
    file.lines.push_back(std::move(sectionHeader));
    file.lines.push_back(std::move(line));
    return file.Text();
  }
  const std::size_t end = file.SectionEnd(header);
  std::size_t insertAt = header + 1;  // after the section's last non-blank line
  for (std::size_t i = header + 1; i < end; ++i) {
    const auto entry = KeyOf(file.lines[i]);
    if (entry && SameName(entry->key, key)) {
      file.lines[i] = std::move(line);
      return file.Text();
    }
    if (!Trim(file.lines[i]).empty()) insertAt = i + 1;
  }
  file.lines.insert(file.lines.begin() + std::ptrdiff_t(insertAt), std::move(line));
  return file.Text();
}

std::string TProfileFile::ReadString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
  return FindProfileValue(ReadProfileText(path_), section, key)
      .value_or(std::string(defaultValue));
}

int TProfileFile::ReadInteger(std::string_view section, std::string_view key,
                              int defaultValue) const {
  return ParseProfileInteger(ReadString(section, key, "")).value_or(defaultValue);
}

bool TProfileFile::ReadBool(std::string_view section, std::string_view key,
                            bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TProfileFile::WriteString(std::string_view section, std::string_view key,
                               std::string_view value) {
  const std::string text = SetProfileValue(ReadProfileText(path_), section, key, value);
  try {
    WriteFileAtomically(path_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()),
                                         text.size()));
  } catch (const Exception&) {
    throw EIniFileException(path_ + " に書き込めません");
  }
}

void TProfileFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TProfileFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace pxv
