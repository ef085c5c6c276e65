#include "platform/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include "platform/exceptions.h"

namespace pxv {
namespace {

const char* const kPreferredFamilies[] = {"IPAPGothic", "Noto Sans CJK JP"};

}  // namespace

void RequireGuiApplication(const char* what) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw EInvalidGraphicOperation(std::string(what) + " needs a running QGuiApplication");
}

QStringList JapaneseFontFamilies() {
  RequireGuiApplication("Font lookup");
  const QStringList installed = QFontDatabase::families();
  QStringList result;
  for (const char* family : kPreferredFamilies) {
    if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive))
      result.append(QString::fromLatin1(family));
  }
  for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
    if (!result.contains(family, Qt::CaseInsensitive)) result.append(family);
  }
  return result;
}

void RegisterFontSubstitutions() {
  RequireGuiApplication("Font substitution");
  static bool registered = false;
  if (registered) return;
  const QString family = QString::fromUtf8(kDefaultFontFamily);
  QFont::removeSubstitutions(family);
  QFont::insertSubstitutions(family, JapaneseFontFamilies());
  registered = true;
}

QFont DefaultFont() {
  RegisterFontSubstitutions();
  QFont font(QString::fromUtf8(kDefaultFontFamily));
  font.setPixelSize(kDefaultFontPixels);
  return font;
}

}  // namespace pxv
