#include "capture/wallpaper.h"

#include "formats/saver.h"
#include "platform/data_folder.h"

namespace pxv {
namespace {

TDesktopFacts AskDesktop(TDesktop desktop) {
  TDesktopFacts facts;
  if (desktop == TDesktop::Gnome) facts.GnomeHasDarkKey = HasDarkKey(RunTool(GnomeKeysQuery()).value_or(QByteArray()));
  if (desktop == TDesktop::Xfce) facts.XfceImageProperties = ImageProperties(RunTool(XfcePropertiesQuery()).value_or(QByteArray()));
  return facts;
}

}  // namespace

std::string WallpaperFilePath() { return DataFolder() + "/pxKABE.bmp"; }

TWallpaperOutcome SetWallpaper(const TBitmap& picture, TWallpaperMode mode) {
  const std::string path = WallpaperFilePath();
  WriteBMPFile(picture, path);

  const TDesktop desktop = DesktopFromName(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
  const TWallpaperPlan plan = WallpaperCommands(desktop, mode, path, AskDesktop(desktop));
  if (!ToolFound(plan.Commands.front().Program)) return TWallpaperOutcome::NoTool;
  for (const TToolCommand& command : plan.Commands) RunTool(command);
  return mode == TWallpaperMode::Session && !plan.SessionOnly ? TWallpaperOutcome::ShownStored
                                                             : TWallpaperOutcome::Shown;
}

QString WallpaperStatusText(TWallpaperOutcome outcome) {
  switch (outcome) {
    case TWallpaperOutcome::Shown:
      return {};
    case TWallpaperOutcome::ShownStored:
      return QStringLiteral("このデスクトップには一時的な壁紙がないため、壁紙として保存しました");
    case TWallpaperOutcome::NoTool:
      return QStringLiteral("壁紙を設定するツールが見つかりません（pxKABE.bmpは書き出しました）");
  }
  return {};
}

}  // namespace pxv
