// The wallpaper: the command lines for each desktop, the fake tools they run
// on a private PATH, the real gsettings on a private key file, and the file
// pxKABE.bmp itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <chrono>

#include "capture/wallpaper.h"
#include "platform/exceptions.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/unwritable_folder.h"

namespace pxv {
namespace {

using test::TScopedEnv;

const std::string kPath = "/data/a b'c/pxKABE.bmp";
const QString kFile = QString::fromStdString(kPath);
const QString kUri = QStringLiteral("'file:///data/a%20b%27c/pxKABE.bmp'");

TToolCommand GSettings(const char* schema, const char* key, const QString& value) {
  return {QStringLiteral("gsettings"), {QStringLiteral("set"), QLatin1String(schema), QLatin1String(key), value}};
}

TEST(WallpaperCommands, DesktopNamesAreReadFromTheList) {
  struct Case {
    const char* Name;
    TDesktop Desktop;
  } cases[] = {
      {"GNOME", TDesktop::Gnome},        {"ubuntu:GNOME", TDesktop::Gnome},  {"gnome", TDesktop::Gnome},
      {"Budgie:GNOME", TDesktop::Gnome}, {"X-Cinnamon", TDesktop::Cinnamon}, {"MATE", TDesktop::Mate},
      {"KDE", TDesktop::Kde},            {"XFCE", TDesktop::Xfce},           {"LXQt", TDesktop::Lxqt},
      {"", TDesktop::Other},             {"i3", TDesktop::Other},            {"sway:wlroots", TDesktop::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(DesktopFromName(QLatin1String(c.Name)), c.Desktop) << c.Name;
}

TEST(WallpaperCommands, TableFromDesktopModeAndPath) {
  const QString xfceA = QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/last-image");
  const QString xfceB = QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace1/last-image");
  const auto stored = TWallpaperMode::Stored;
  const auto session = TWallpaperMode::Session;
  struct Case {
    const char* Name;
    TDesktop Desktop;
    TWallpaperMode Mode;
    TDesktopFacts Facts;
    std::vector<TToolCommand> Commands;
    bool SessionOnly;
  } cases[] = {
      {"GNOME without the dark key", TDesktop::Gnome, stored, {}, {GSettings("org.gnome.desktop.background", "picture-uri", kUri)}, false},
      {"GNOME with the dark key", TDesktop::Gnome, session, {true, {}},
       {GSettings("org.gnome.desktop.background", "picture-uri", kUri),
        GSettings("org.gnome.desktop.background", "picture-uri-dark", kUri)}, false},
      {"Cinnamon", TDesktop::Cinnamon, stored, {}, {GSettings("org.cinnamon.desktop.background", "picture-uri", kUri)}, false},
      {"MATE takes a path as a GVariant string", TDesktop::Mate, stored, {},
       {GSettings("org.mate.background", "picture-filename", QStringLiteral("'/data/a b\\'c/pxKABE.bmp'"))}, false},
      {"KDE", TDesktop::Kde, session, {}, {{QStringLiteral("plasma-apply-wallpaperimage"), {kFile}}}, false},
      {"XFCE, every monitor and workspace", TDesktop::Xfce, stored, {false, {xfceA, xfceB}},
       {{QStringLiteral("xfconf-query"), {"-c", "xfce4-desktop", "-p", xfceA, "-s", kFile}},
        {QStringLiteral("xfconf-query"), {"-c", "xfce4-desktop", "-p", xfceB, "-s", kFile}}}, false},
      {"XFCE without properties yet", TDesktop::Xfce, stored, {},
       {{QStringLiteral("xfconf-query"), {"-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitor0/workspace0/last-image",
                                          "-n", "-t", "string", "-s", kFile}}}, false},
      {"LXQt", TDesktop::Lxqt, stored, {}, {{QStringLiteral("pcmanfm-qt"), {"--set-wallpaper", kFile}}}, false},
      {"other, stored", TDesktop::Other, stored, {}, {{QStringLiteral("feh"), {"--bg-center", kFile}}}, false},
      {"other, session only", TDesktop::Other, session, {}, {{QStringLiteral("feh"), {"--no-fehbg", "--bg-center", kFile}}}, true},
  };
  for (const Case& c : cases) {
    const TWallpaperPlan plan = WallpaperCommands(c.Desktop, c.Mode, kPath, c.Facts);
    EXPECT_EQ(plan.Commands, c.Commands) << c.Name;
    EXPECT_EQ(plan.SessionOnly, c.SessionOnly) << c.Name;
  }
}

TEST(WallpaperCommands, AnswersOfTheDesktopQueries) {
  EXPECT_TRUE(HasDarkKey("color-shading-type\npicture-uri\npicture-uri-dark\n"));
  EXPECT_FALSE(HasDarkKey("picture-uri\npicture-uri-darker\n"));
  EXPECT_EQ(ImageProperties("/backdrop/screen0/monitor0/image-style\n/backdrop/screen0/monitor0/last-image\n"
                            "/desktop-icons/style\n"),
            QStringList{QStringLiteral("/backdrop/screen0/monitor0/last-image")});
}

TEST(WallpaperCommands, FileUriEncodesEveryByteThatIsNotPlain) {
  EXPECT_EQ(FileUri("/home/u/.local/share/pixvane/pxKABE.bmp"), "file:///home/u/.local/share/pixvane/pxKABE.bmp");
  EXPECT_EQ(FileUri("/a b/'%\"\\#?"), "file:///a%20b/%27%25%22%5C%23%3F");
  EXPECT_EQ(FileUri("/\x89\xe6/\xC3\xA9"), "file:///%89%E6/%C3%A9");  // Shift-JIS and UTF-8 bytes
}

// A data folder whose path holds a space and a quote, and a PATH with only
// the fake tools the test made.
class WallpaperTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    dataHome_ = PathOf("data home's");
    bin_ = PathOf("bin");
    std::filesystem::create_directory(bin_);
    env_.emplace_back(std::make_unique<TScopedEnv>("XDG_DATA_HOME", dataHome_));
    env_.emplace_back(std::make_unique<TScopedEnv>("PATH", bin_));
  }
  void Desktop(const char* name) { env_.emplace_back(std::make_unique<TScopedEnv>("XDG_CURRENT_DESKTOP", name)); }

  // A tool that appends its name and arguments, one a line, to the log; the
  // extra shell lines run first.
  void FakeTool(const std::string& name, const std::string& extra = {}) {
    const std::string path = bin_ + "/" + name;
    WriteText(path, "#!/bin/sh\n" + extra + "\n{ echo " + name + "; for a in \"$@\"; do echo \"$a\"; done; } >> '" +
                        PathOf("log") + "'\n");
    ::chmod(path.c_str(), 0755);
  }
  std::string Log() { return ReadText(PathOf("log")); }
  std::string WallpaperFile() const { return dataHome_ + "/pixvane/pxKABE.bmp"; }

  static TBitmap Picture(TPixelFormat format) {
    TBitmap picture(5, 3, format);
    picture.SetPixel(1, 1, TColor(0x0000FF));
    return picture;
  }

  std::string dataHome_, bin_;
  std::vector<std::unique_ptr<TScopedEnv>> env_;
};

TEST_F(WallpaperTest, EachDesktopsToolIsRunWithThePath) {
  FakeTool("gsettings", "[ \"$1\" = list-keys ] && { echo picture-uri; echo picture-uri-dark; exit 0; }");
  FakeTool("xfconf-query", "[ \"$3\" = -l ] && { echo /backdrop/screen0/monitor1/workspace0/last-image; exit 0; }");
  for (const char* tool : {"plasma-apply-wallpaperimage", "pcmanfm-qt", "feh"}) FakeTool(tool);
  const std::string file = WallpaperFile();
  const std::string uri = "'" + FileUri(file).toStdString() + "'";
  struct Case {
    const char* Desktop;
    std::string Log;
  } cases[] = {
      {"GNOME", "gsettings\nset\norg.gnome.desktop.background\npicture-uri\n" + uri +
                    "\ngsettings\nset\norg.gnome.desktop.background\npicture-uri-dark\n" + uri + "\n"},
      {"KDE", "plasma-apply-wallpaperimage\n" + file + "\n"},
      {"XFCE", "xfconf-query\n-c\nxfce4-desktop\n-p\n/backdrop/screen0/monitor1/workspace0/last-image\n-s\n" + file + "\n"},
      {"LXQt", "pcmanfm-qt\n--set-wallpaper\n" + file + "\n"},
      {"", "feh\n--bg-center\n" + file + "\n"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(PathOf("log"));
    Desktop(c.Desktop);
    EXPECT_EQ(SetWallpaper(Picture(TPixelFormat::pf24bit), TWallpaperMode::Stored), TWallpaperOutcome::Shown);
    EXPECT_EQ(Log(), c.Log) << c.Desktop;
  }
  EXPECT_NE(uri.find("data%20home%27s"), std::string::npos);
}

TEST_F(WallpaperTest, SessionOnlyWhereTheDesktopHasItElseStored) {
  FakeTool("plasma-apply-wallpaperimage");
  FakeTool("feh");
  Desktop("KDE");
  EXPECT_EQ(SetWallpaper(Picture(TPixelFormat::pf24bit), TWallpaperMode::Session), TWallpaperOutcome::ShownStored);
  Desktop("i3");
  EXPECT_EQ(SetWallpaper(Picture(TPixelFormat::pf24bit), TWallpaperMode::Session), TWallpaperOutcome::Shown);
  EXPECT_EQ(Log(), "plasma-apply-wallpaperimage\n" + WallpaperFile() + "\nfeh\n--no-fehbg\n--bg-center\n" +
                       WallpaperFile() + "\n");
}

TEST_F(WallpaperTest, NoToolStillWritesTheFile) {
  Desktop("KDE");
  EXPECT_EQ(SetWallpaper(Picture(TPixelFormat::pf24bit), TWallpaperMode::Stored), TWallpaperOutcome::NoTool);
  EXPECT_TRUE(std::filesystem::exists(WallpaperFile()));
  EXPECT_FALSE(WallpaperStatusText(TWallpaperOutcome::NoTool).isEmpty());
}

TEST_F(WallpaperTest, FileIsAnUncompressedBmpAtThePicturesDepthAndIsOverwritten) {
  FakeTool("feh");
  Desktop("");
  for (auto [format, bits] : {std::pair{TPixelFormat::pf8bit, 8}, {TPixelFormat::pf24bit, 24}, {TPixelFormat::pf4bit, 4}}) {
    SetWallpaper(Picture(format), TWallpaperMode::Stored);
    const std::string bmp = ReadText(WallpaperFile());
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(bmp[28], char(bits));
    EXPECT_EQ(bmp[30], 0);  // BI_RGB
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataHome_ + "/pixvane"),
                          std::filesystem::directory_iterator()), 1);
}

TEST_F(WallpaperTest, FailedWriteRaisesBeforeAnyToolRuns) {
  FakeTool("feh");
  Desktop("");
  std::filesystem::create_directories(dataHome_ + "/pixvane");
  {
    test::UnwritableFolder locked(dataHome_ + "/pixvane");
    EXPECT_THROW(SetWallpaper(Picture(TPixelFormat::pf24bit), TWallpaperMode::Stored), EFCreateError);
  }
  EXPECT_FALSE(std::filesystem::exists(PathOf("log")));
  EXPECT_FALSE(std::filesystem::exists(WallpaperFile()));
}

TEST_F(WallpaperTest, HungToolIsStoppedAtTheTimeLimit) {
  FakeTool("slow", "exec /bin/sleep 30");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(RunTool({QStringLiteral("slow"), {}}, 300));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// The real gsettings, on a key file in a private configuration folder: no
// desktop of this machine is touched.
TEST_F(WallpaperTest, RealGSettingsStoresTheUriInBothKeys) {
  env_.emplace_back(std::make_unique<TScopedEnv>("PATH", "/usr/bin:/bin"));
  env_.emplace_back(std::make_unique<TScopedEnv>("GSETTINGS_BACKEND", "keyfile"));
  env_.emplace_back(std::make_unique<TScopedEnv>("XDG_CONFIG_HOME", PathOf("config")));
  Desktop("GNOME");
  EXPECT_EQ(SetWallpaper(Picture(TPixelFormat::pf24bit), TWallpaperMode::Stored), TWallpaperOutcome::Shown);
  const QString expected = QLatin1Char('\'') + FileUri(WallpaperFile()) + QStringLiteral("'\n");
  for (const char* key : {"picture-uri", "picture-uri-dark"}) {
    QProcess get;
    get.start(QStringLiteral("gsettings"), {"get", "org.gnome.desktop.background", key});
    ASSERT_TRUE(get.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(get.readAllStandardOutput()), expected) << key;
  }
  EXPECT_TRUE(std::filesystem::exists(PathOf("config/glib-2.0/settings/keyfile")));
}

}  // namespace
}  // namespace pxv
