#include "capture/wallpaper_commands.h"

#include <QByteArray>

namespace pxv {
namespace {

// A GVariant text literal of a string, as gsettings reads its value argument.
QString GVariantString(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

TToolCommand GSettingsSet(const char* schema, const char* key, const QString& value) {
  return {QStringLiteral("gsettings"),
          {QStringLiteral("set"), QLatin1String(schema), QLatin1String(key), GVariantString(value)}};
}

constexpr const char* kGnomeSchema = "org.gnome.desktop.background";
constexpr const char* kXfceDefaultProperty = "/backdrop/screen0/monitor0/workspace0/last-image";

}  // namespace

TDesktop DesktopFromName(const QString& currentDesktop) {
  static const struct {
    const char* Name;
    TDesktop Desktop;
  } kNames[] = {
      {"GNOME", TDesktop::Gnome},      {"GNOME-Classic", TDesktop::Gnome}, {"GNOME-Flashback", TDesktop::Gnome},
      {"Unity", TDesktop::Gnome},      {"Budgie", TDesktop::Gnome},        {"Pantheon", TDesktop::Gnome},
      {"X-Cinnamon", TDesktop::Cinnamon}, {"Cinnamon", TDesktop::Cinnamon}, {"MATE", TDesktop::Mate},
      {"KDE", TDesktop::Kde},          {"XFCE", TDesktop::Xfce},           {"LXQt", TDesktop::Lxqt},
  };
  for (const QString& entry : currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts))
    for (const auto& known : kNames)
      if (entry.compare(QLatin1String(known.Name), Qt::CaseInsensitive) == 0) return known.Desktop;
  return TDesktop::Other;
}

TWallpaperPlan WallpaperCommands(TDesktop desktop, TWallpaperMode mode, const std::string& path,
                                 const TDesktopFacts& facts) {
  const QString file = QString::fromUtf8(path);
  TWallpaperPlan plan;
  switch (desktop) {
    case TDesktop::Gnome:
      plan.Commands.push_back(GSettingsSet(kGnomeSchema, "picture-uri", FileUri(path)));
      if (facts.GnomeHasDarkKey) plan.Commands.push_back(GSettingsSet(kGnomeSchema, "picture-uri-dark", FileUri(path)));
      break;
    case TDesktop::Cinnamon:
      plan.Commands.push_back(GSettingsSet("org.cinnamon.desktop.background", "picture-uri", FileUri(path)));
      break;
    case TDesktop::Mate:
      plan.Commands.push_back(GSettingsSet("org.mate.background", "picture-filename", file));
      break;
    case TDesktop::Kde:
      plan.Commands.push_back({QStringLiteral("plasma-apply-wallpaperimage"), {file}});
      break;
    case TDesktop::Xfce:
      for (const QString& property : facts.XfceImageProperties)
        plan.Commands.push_back({QStringLiteral("xfconf-query"),
                                 {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-p"), property,
                                  QStringLiteral("-s"), file}});
      if (plan.Commands.empty())
        plan.Commands.push_back({QStringLiteral("xfconf-query"),
                                 {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-p"),
                                  QLatin1String(kXfceDefaultProperty), QStringLiteral("-n"), QStringLiteral("-t"),
                                  QStringLiteral("string"), QStringLiteral("-s"), file}});
      break;
    case TDesktop::Lxqt:
      plan.Commands.push_back({QStringLiteral("pcmanfm-qt"), {QStringLiteral("--set-wallpaper"), file}});
      break;
    case TDesktop::Other:
      // feh alone can leave the stored setting (~/.fehbg) as it is.
      plan.SessionOnly = mode == TWallpaperMode::Session;
      plan.Commands.push_back({QStringLiteral("feh"), {QStringLiteral("--bg-center"), file}});
      if (plan.SessionOnly) plan.Commands.back().Arguments.prepend(QStringLiteral("--no-fehbg"));
      break;
  }
  return plan;
}

TToolCommand GnomeKeysQuery() {
  return {QStringLiteral("gsettings"), {QStringLiteral("list-keys"), QLatin1String(kGnomeSchema)}};
}

TToolCommand XfcePropertiesQuery() {
  return {QStringLiteral("xfconf-query"), {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-l")}};
}

bool HasDarkKey(const QByteArray& gnomeKeys) {
  for (const QByteArray& line : gnomeKeys.split('\n'))
    if (line.trimmed() == "picture-uri-dark") return true;
  return false;
}

QStringList ImageProperties(const QByteArray& xfceProperties) {
  QStringList properties;
  for (const QByteArray& line : xfceProperties.split('\n')) {
    const QByteArray property = line.trimmed();
    if (property.startsWith("/backdrop/") && property.endsWith("/last-image")) properties << QString::fromUtf8(property);
  }
  return properties;
}

QString FileUri(const std::string& path) {
  const QByteArray bytes(path.data(), qsizetype(path.size()));
  return QStringLiteral("file://") + QString::fromLatin1(bytes.toPercentEncoding("/"));
}

}  // namespace pxv
