#include "capture/scan_options.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "capture/twain_error.h"

namespace pxv {
namespace {

// Option values are sized by the device; larger ones are not read.
constexpr SANE_Int kMaxValueBytes = 4096;

constexpr int kUsualResolutions[] = {50, 75, 100, 150, 200, 300, 400, 600, 1200, 2400, 4800};

bool IsNumber(const SANE_Option_Descriptor& d) { return d.type == SANE_TYPE_INT || d.type == SANE_TYPE_FIXED; }

int ToDpi(const SANE_Option_Descriptor& d, SANE_Word word) {
  return d.type == SANE_TYPE_FIXED ? int(std::lround(SANE_UNFIX(word))) : int(word);
}

SANE_Word FromDpi(const SANE_Option_Descriptor& d, int dpi) {
  return d.type == SANE_TYPE_FIXED ? SANE_FIX(double(dpi)) : SANE_Word(dpi);
}

}  // namespace

std::optional<TScanOptions::TFound> TScanOptions::Find(const std::string& name) const {
  SANE_Int count = 0;
  if (api_.control_option(handle_, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return {};
  for (SANE_Int i = 1; i < count; ++i) {
    const SANE_Option_Descriptor* d = api_.get_option_descriptor(handle_, i);
    if (d == nullptr || d->name == nullptr || name != d->name) continue;
    const bool usable = SANE_OPTION_IS_ACTIVE(d->cap) && SANE_OPTION_IS_SETTABLE(d->cap) && d->size > 0 &&
                        d->size <= kMaxValueBytes && (d->type == SANE_TYPE_STRING || IsNumber(*d));
    if (!usable) return {};
    return TFound{i, d};
  }
  return {};
}

bool TScanOptions::Has(const std::string& name) const { return Find(name).has_value(); }

std::vector<std::string> TScanOptions::Choices(const std::string& name) const {
  const auto found = Find(name);
  if (!found) return {};
  const SANE_Option_Descriptor& d = *found->descriptor;
  std::vector<std::string> choices;
  if (d.type == SANE_TYPE_STRING && d.constraint_type == SANE_CONSTRAINT_STRING_LIST) {
    for (const SANE_String_Const* s = d.constraint.string_list; s != nullptr && *s != nullptr; ++s)
      choices.emplace_back(*s);
    return choices;
  }
  if (!IsNumber(d)) return choices;
  std::vector<int> values;
  if (d.constraint_type == SANE_CONSTRAINT_WORD_LIST && d.constraint.word_list != nullptr) {
    const SANE_Word* list = d.constraint.word_list;
    for (SANE_Word i = 1; i <= std::clamp<SANE_Word>(list[0], 0, kMaxValueBytes); ++i) values.push_back(ToDpi(d, list[i]));
  } else if (d.constraint_type == SANE_CONSTRAINT_RANGE && d.constraint.range != nullptr) {
    const int low = ToDpi(d, d.constraint.range->min), high = ToDpi(d, d.constraint.range->max);
    values = {low, high};
    for (int dpi : kUsualResolutions)
      if (dpi > low && dpi < high) values.push_back(dpi);
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  for (int dpi : values) choices.push_back(std::to_string(dpi));
  return choices;
}

std::optional<std::string> TScanOptions::Value(const std::string& name) const {
  const auto found = Find(name);
  if (!found) return {};
  const SANE_Option_Descriptor& d = *found->descriptor;
  std::vector<SANE_Word> buffer(std::size_t(d.size) / sizeof(SANE_Word) + 1, 0);
  if (api_.control_option(handle_, found->index, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) != SANE_STATUS_GOOD)
    return {};
  if (d.type != SANE_TYPE_STRING) return std::to_string(ToDpi(d, buffer[0]));
  const char* text = reinterpret_cast<const char*>(buffer.data());
  return std::string(text, strnlen(text, std::size_t(d.size)));
}

void TScanOptions::SetValue(const std::string& name, const std::string& value) {
  const auto found = Find(name);
  if (!found) return;
  const SANE_Option_Descriptor& d = *found->descriptor;
  std::vector<SANE_Word> buffer(std::size_t(d.size) / sizeof(SANE_Word) + 1, 0);
  if (d.type == SANE_TYPE_STRING) {
    std::memcpy(buffer.data(), value.data(), std::min(value.size(), std::size_t(d.size) - 1));
  } else {
    buffer[0] = FromDpi(d, std::atoi(value.c_str()));
  }
  SANE_Int info = 0;
  const SANE_Status status = api_.control_option(handle_, found->index, SANE_ACTION_SET_VALUE, buffer.data(), &info);
  if (status != SANE_STATUS_GOOD) throw ETwainError(kSourceFailed, api_.strstatus(status));
}

bool TScanOptions::IsDocumentFeeder() const {
  std::string source = Value(kSourceOption).value_or("");
  std::transform(source.begin(), source.end(), source.begin(), [](unsigned char c) { return std::tolower(c); });
  return source.find("adf") != std::string::npos || source.find("feeder") != std::string::npos;
}

}  // namespace pxv
