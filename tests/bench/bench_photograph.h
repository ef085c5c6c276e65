#pragma once
// The photograph the benchmarks work on: a wallpaper photograph of Debian's
// plasma-workspace-wallpapers (or the picture named by PIXVANE_BENCH_PHOTO),
// scaled to cover the asked size and cropped to its centre.
#include <QImage>
#include <QString>
#include <cstdlib>
#include <string>

namespace pxv::bench {

inline std::string PhotoPath() {
  const char* path = std::getenv("PIXVANE_BENCH_PHOTO");
  return path ? path : "/usr/share/wallpapers/EveningGlow/contents/images/2560x1600.jpg";
}

// RGB888; null when the photograph is missing.
inline QImage Photograph(int width, int height) {
  QImage photo(QString::fromStdString(PhotoPath()));
  if (photo.isNull()) return QImage();
  photo = photo.convertToFormat(QImage::Format_RGB888)
              .scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  return photo.copy((photo.width() - width) / 2, (photo.height() - height) / 2, width, height);
}

}  // namespace pxv::bench
