#pragma once
// A private Xvfb for one test program, so tests can stack windows and set
// properties on the root window without touching any other display; and a
// client connection that makes plain windows on it.
#include <QProcess>
#include <QString>
#include <cstdint>
#include <string>

#include "capture/x_connection.h"

namespace pxv::test {

class TPrivateXServer {
 public:
  // Starts Xvfb with one screen of that size at 24 bits, black root.
  TPrivateXServer(int width, int height);
  ~TPrivateXServer();
  // ":N", or empty when the server did not start.
  const std::string& Display() const { return display_; }

 private:
  QProcess process_;
  std::string display_;
};

// A client of the private server that makes windows as a program would.
class TTestClient {
 public:
  explicit TTestClient(const std::string& display) : x_(display) {}
  TXConnection& X() { return x_; }
  // A mapped (or unmapped) window filled with an RGB colour.
  std::uint32_t Window(int x, int y, int width, int height, std::uint32_t rgb, bool mapped = true);
  std::uint32_t InputOnlyWindow(int x, int y, int width, int height);
  void SetProperty(std::uint32_t window, const char* name, const char* type, const std::string& bytes);
  void SetWindows(std::uint32_t window, const char* name, std::initializer_list<std::uint32_t> windows);
  void SetCardinals(std::uint32_t window, const char* name, std::initializer_list<std::uint32_t> values);
  void Destroy(std::uint32_t window);
  // Waits until the server has handled every request sent.
  void Sync();

 private:
  TXConnection x_;
};

}  // namespace pxv::test
