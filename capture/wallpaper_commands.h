#pragma once
// Which tool shows the wallpaper on which desktop, and with which arguments:
// a table from the desktop, the mode and the picture's path to command lines.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "capture/tool_process.h"

namespace pxv {

enum class TDesktop { Gnome, Cinnamon, Mate, Kde, Xfce, Lxqt, Other };

// The desktop XDG_CURRENT_DESKTOP names (a colon-separated list, the first
// entry this table knows wins); Other when none is known.
TDesktop DesktopFromName(const QString& currentDesktop);

enum class TWallpaperMode {
  Stored,   // kept in the user's settings
  Session,  // until the user logs off
};

// What the desktop told of itself before the commands are built.
struct TDesktopFacts {
  bool GnomeHasDarkKey = false;       // org.gnome.desktop.background has picture-uri-dark
  QStringList XfceImageProperties;    // xfconf's ".../last-image" properties, one per monitor and workspace
};

struct TWallpaperPlan {
  std::vector<TToolCommand> Commands;
  // False when a session-only wallpaper was asked for and the desktop has
  // none: the commands then set it as a stored one.
  bool SessionOnly = false;
};

TWallpaperPlan WallpaperCommands(TDesktop desktop, TWallpaperMode mode, const std::string& path,
                                 const TDesktopFacts& facts);

// The queries that fill TDesktopFacts, for the desktops that need one.
TToolCommand GnomeKeysQuery();
TToolCommand XfcePropertiesQuery();
// Reads the answers of those queries.
bool HasDarkKey(const QByteArray& gnomeKeys);
QStringList ImageProperties(const QByteArray& xfceProperties);

// "file://" and the path with every byte but the unreserved ones and "/"
// percent-encoded, so any name (spaces, quotes, non-UTF-8 bytes) is one
// valid URI.
QString FileUri(const std::string& path);

}  // namespace pxv
