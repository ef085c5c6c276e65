// The screen source of an X server: one connection per capture, so the list
// and the copy see the windows as they are at that moment.
#include "capture/screen_grab.h"
#include "capture/screen_source.h"
#include "capture/x_connection.h"

namespace pxv {
namespace {

class TX11ScreenSource : public TScreenSource {
 public:
  explicit TX11ScreenSource(const std::string& display) : x_(display) {}

  std::vector<TTopLevelWindow> Windows() override { return ListTopLevelWindows(x_); }

  void Show(std::uint32_t handle) override { ShowAndActivate(x_, handle); }

  std::optional<TBitmap> Grab(std::uint32_t handle) override {
    if (!x_.Connected()) return std::nullopt;
    if (handle == 0) return GrabScreenArea(x_, QRect(0, 0, x_.Width(), x_.Height()));
    const std::optional<QRect> rect = WindowScreenRect(x_, handle);
    return rect ? GrabScreenArea(x_, *rect) : std::nullopt;
  }

 private:
  TXConnection x_;
};

}  // namespace

std::unique_ptr<TScreenSource> MakeX11ScreenSource(const std::string& display) {
  return std::make_unique<TX11ScreenSource>(display);
}

std::unique_ptr<TScreenSource> MakeScreenSource(const QString& platformName) {
  return platformName == QLatin1String("xcb") ? MakeX11ScreenSource() : MakePortalScreenSource();
}

}  // namespace pxv
