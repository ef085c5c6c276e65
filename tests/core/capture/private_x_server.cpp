#include "tests/core/capture/private_x_server.h"

#include <cstring>
#include <vector>

namespace pxv::test {

TPrivateXServer::TPrivateXServer(int width, int height) {
  // -displayfd 1: the server picks a free display and writes its number to
  // standard output once it accepts clients.
  process_.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("%1x%2x24").arg(width).arg(height), QStringLiteral("-br"),
                  QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!process_.waitForStarted(5000)) return;
  QByteArray number;
  while (!number.contains('\n') && process_.waitForReadyRead(10000)) number += process_.readAllStandardOutput();
  if (number.trimmed().isEmpty()) return;
  display_ = ":" + number.trimmed().toStdString();
}

TPrivateXServer::~TPrivateXServer() {
  process_.terminate();
  if (!process_.waitForFinished(5000)) process_.kill();
  process_.waitForFinished(5000);
}

std::uint32_t TTestClient::Window(int x, int y, int width, int height, std::uint32_t rgb, bool mapped) {
  const xcb_window_t window = xcb_generate_id(x_.Raw());
  // No window manager: the window appears exactly where it is asked for.
  const std::uint32_t values[] = {rgb, 1};
  xcb_create_window(x_.Raw(), XCB_COPY_FROM_PARENT, window, x_.Root(), std::int16_t(x), std::int16_t(y),
                    std::uint16_t(width), std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    x_.Screen().root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  if (mapped) xcb_map_window(x_.Raw(), window);
  Sync();
  return window;
}

std::uint32_t TTestClient::InputOnlyWindow(int x, int y, int width, int height) {
  const xcb_window_t window = xcb_generate_id(x_.Raw());
  xcb_create_window(x_.Raw(), 0, window, x_.Root(), std::int16_t(x), std::int16_t(y), std::uint16_t(width),
                    std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_map_window(x_.Raw(), window);
  Sync();
  return window;
}

void TTestClient::SetProperty(std::uint32_t window, const char* name, const char* type, const std::string& bytes) {
  xcb_change_property(x_.Raw(), XCB_PROP_MODE_REPLACE, window, x_.Atom(name, true), x_.Atom(type, true), 8,
                      std::uint32_t(bytes.size()), bytes.data());
  Sync();
}

void TTestClient::SetWindows(std::uint32_t window, const char* name, std::initializer_list<std::uint32_t> windows) {
  const std::vector<std::uint32_t> items(windows);
  xcb_change_property(x_.Raw(), XCB_PROP_MODE_REPLACE, window, x_.Atom(name, true), XCB_ATOM_WINDOW, 32,
                      std::uint32_t(items.size()), items.data());
  Sync();
}

void TTestClient::SetCardinals(std::uint32_t window, const char* name, std::initializer_list<std::uint32_t> values) {
  const std::vector<std::uint32_t> items(values);
  xcb_change_property(x_.Raw(), XCB_PROP_MODE_REPLACE, window, x_.Atom(name, true), XCB_ATOM_CARDINAL, 32,
                      std::uint32_t(items.size()), items.data());
  Sync();
}

void TTestClient::Destroy(std::uint32_t window) {
  xcb_destroy_window(x_.Raw(), window);
  Sync();
}

void TTestClient::Sync() {
  std::free(xcb_get_input_focus_reply(x_.Raw(), xcb_get_input_focus(x_.Raw()), nullptr));
}

}  // namespace pxv::test
