#include "support/sane_test_config.h"

#include <QFile>
#include <QProcess>
#include <cstdio>
#include <stdexcept>

namespace pxv::test {
namespace {

void WriteText(const QString& path, const std::string& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
    throw std::runtime_error("cannot write " + path.toStdString());
}

// The next whitespace-separated token of a PNM header, skipping comments.
std::string Token(const QByteArray& bytes, qsizetype& at) {
  for (;;) {
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    if (at < bytes.size() && bytes[at] == '#') {
      while (at < bytes.size() && bytes[at] != '\n') ++at;
      continue;
    }
    break;
  }
  std::string token;
  while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) token += bytes[at++];
  return token;
}

}  // namespace

TSaneTestConfig::TSaneTestConfig(const std::vector<std::string>& lines, bool withBackend)
    : configDir_("SANE_CONFIG_DIR", folder_.path().toStdString()) {
  std::string conf = "resolution 50.0\ntest-picture \"Color pattern\"\n";
  for (const std::string& line : lines) conf += line + "\n";
  WriteText(folder_.filePath("dll.conf"), withBackend ? "test\n" : "");
  WriteText(folder_.filePath("test.conf"), conf);
}

TColor TPnm::Pixel(int x, int y) const {
  const std::uint8_t* row = data.data() + std::size_t(y) * RowBytes();
  if (kind == '4') return (row[x / 8] >> (7 - x % 8) & 1) != 0 ? RGB(0, 0, 0) : RGB(255, 255, 255);
  const int sampleBytes = maxValue > 255 ? 2 : 1;  // 16-bit PNM samples are big-endian
  if (kind == '5') {
    const std::uint8_t v = row[std::size_t(x) * sampleBytes];
    return RGB(v, v, v);
  }
  const std::uint8_t* p = row + std::size_t(x) * 3 * sampleBytes;
  return RGB(p[0], p[sampleBytes], p[2 * sampleBytes]);
}

TPnm ScanImage(const std::string& device, const std::vector<std::string>& arguments) {
  QStringList list{"-d", QString::fromStdString(device), "--format=pnm"};
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  // On a freshly installed machine the first scanimage was once seen to hang
  // for a minute while the same scan then took milliseconds: a second try.
  QByteArray bytes;
  for (int attempt = 1;; ++attempt) {
    QProcess process;
    process.start("scanimage", list);
    if (process.waitForFinished(30000) && process.exitCode() == 0) {
      bytes = process.readAllStandardOutput();
      break;
    }
    process.kill();
    process.waitForFinished();
    if (attempt == 2) throw std::runtime_error("scanimage failed: " + process.readAllStandardError().toStdString());
  }
  TPnm pnm;
  qsizetype at = 0;
  const std::string magic = Token(bytes, at);
  if (magic.size() != 2 || magic[0] != 'P') throw std::runtime_error("scanimage wrote no PNM");
  pnm.kind = magic[1];
  pnm.width = std::stoi(Token(bytes, at));
  pnm.height = std::stoi(Token(bytes, at));
  pnm.maxValue = pnm.kind == '4' ? 1 : std::stoi(Token(bytes, at));
  ++at;  // the one whitespace byte before the samples
  pnm.data.assign(bytes.begin() + at, bytes.end());
  return pnm;
}

std::string DifferenceFrom(const TBitmap& picture, const TPnm& pnm) {
  if (picture.PixelFormat() != TPixelFormat::pf24bit) return "not a 24-bit picture";
  if (picture.Width() != pnm.width || picture.Height() != pnm.height)
    return "size " + std::to_string(picture.Width()) + " x " + std::to_string(picture.Height()) + " instead of " +
           std::to_string(pnm.width) + " x " + std::to_string(pnm.height);
  for (int y = 0; y < pnm.height; ++y)
    for (int x = 0; x < pnm.width; ++x)
      if (picture.GetPixel(x, y) != pnm.Pixel(x, y)) {
        char text[96];
        std::snprintf(text, sizeof text, "first difference at %d, %d: %06x instead of %06x", x, y,
                      unsigned(picture.GetPixel(x, y)), unsigned(pnm.Pixel(x, y)));
        return text;
      }
  return {};
}

}  // namespace pxv::test
