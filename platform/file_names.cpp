#include "platform/file_names.h"

#include <algorithm>
#include <numeric>

#include "platform/text_codec.h"

namespace pxv {
namespace {

QString FoldedName(std::string_view bytes) { return DisplayFileName(bytes).toCaseFolded(); }

// Wildcard match over UTF-16 code units of already case-folded texts.
bool WildcardMatch(const QString& name, const QString& mask) {
  qsizetype n = 0, m = 0, starMask = -1, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == u'?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == u'*') {
      starMask = m++;
      starName = n;
    } else if (starMask >= 0) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  return m == mask.size();
}

}  // namespace

QString DisplayFileName(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
  return QString::fromStdString(DecodeExternalText(bytes));
}

QString DisplayPath(std::string_view path) {
  QString shown;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    shown += DisplayFileName(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) return shown;
    shown += QLatin1Char('/');
    start = slash + 1;
  }
}

int CompareFileNames(std::string_view a, std::string_view b) {
  const int folded = FoldedName(a).compare(FoldedName(b));
  if (folded != 0) return folded;
  return a.compare(b);
}

bool FileNameLess(std::string_view a, std::string_view b) { return CompareFileNames(a, b) < 0; }

void SortFileNames(std::vector<std::string>& names) {
  std::vector<QString> keys;
  keys.reserve(names.size());
  for (const std::string& name : names) keys.push_back(FoldedName(name));
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), std::size_t(0));
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int folded = keys[a].compare(keys[b]);
    return folded != 0 ? folded < 0 : names[a] < names[b];
  });
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (std::size_t i : order) sorted.push_back(std::move(names[i]));
  names = std::move(sorted);
}

bool MatchesMask(std::string_view name, std::string_view masks) {
  const QString folded = FoldedName(name);
  std::size_t start = 0;
  while (start <= masks.size()) {
    std::size_t end = masks.find(';', start);
    if (end == std::string_view::npos) end = masks.size();
    const std::string_view mask = masks.substr(start, end - start);
    if (mask == "*.*" || mask == "*") return true;
    if (!mask.empty() && WildcardMatch(folded, FoldedName(mask))) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace pxv
