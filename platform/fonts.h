#pragma once
// The program's font: every window and every canvas text uses the family
// "ＭＳ Ｐゴシック" at 12 pixels. That family does not exist on Linux, so it is
// registered as a substitution name for the Japanese fonts that do.
#include <QFont>
#include <QStringList>

namespace pxv {

inline constexpr char kDefaultFontFamily[] = "ＭＳ Ｐゴシック";
inline constexpr int kDefaultFontPixels = 12;

// Raises EInvalidGraphicOperation when no QGuiApplication runs: fonts and text
// drawing need one.
void RequireGuiApplication(const char* what);

// The families that stand in for "ＭＳ Ｐゴシック", in order of preference:
// IPAPGothic (Debian's fonts-ipafont-gothic), Noto Sans CJK JP, then the other
// installed fonts that can write Japanese. Only installed families are listed.
QStringList JapaneseFontFamilies();

// Registers JapaneseFontFamilies() as the substitutions of the program's
// family. Repeated calls do nothing more. Needs a QGuiApplication.
void RegisterFontSubstitutions();

// The program's default font (registers the substitutions first).
QFont DefaultFont();

}  // namespace pxv
