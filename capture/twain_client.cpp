#include "capture/twain_client.h"

#include <string>

#include "capture/twain_error.h"

namespace pxv {

TTwainClient::~TTwainClient() { WindDown(); }

void TTwainClient::LoadSourceManager() {
  if (state_ >= 2) return;
  auto library = std::make_unique<TSaneLibrary>(SaneLibraryName());
  if (!library->Loaded()) throw ETwainError(kLoadManagerFailed, library->Error());
  library_ = std::move(library);
  state_ = 2;
}

void TTwainClient::OpenSourceManager() {
  if (state_ >= 3) return;
  PXV_ASSERT(state_ == 2, "TTwainClient.OpenSourceManager: source manager not loaded");
  SANE_Int version = 0;
  const SANE_Status status = library_->Api().init(&version, nullptr);
  if (status != SANE_STATUS_GOOD) throw ETwainError(kOpenManagerFailed, library_->Api().strstatus(status));
  state_ = 3;
  if (SANE_VERSION_MAJOR(version) != 1)
    throw ETwainError(kOpenManagerFailed, "SANE version " + std::to_string(SANE_VERSION_MAJOR(version)) +
                                              " instead of 1");
}

std::vector<TScanDevice> TTwainClient::Devices() {
  PXV_ASSERT(state_ >= 3, "TTwainClient.Devices: source manager not open");
  const SANE_Device** list = nullptr;
  const SANE_Status status = library_->Api().get_devices(&list, SANE_FALSE);
  if (status != SANE_STATUS_GOOD) throw ETwainError(kSourceFailed, library_->Api().strstatus(status));
  std::vector<TScanDevice> devices;
  auto text = [](const char* s) { return std::string(s != nullptr ? s : ""); };
  for (const SANE_Device** d = list; d != nullptr && *d != nullptr; ++d)
    if ((*d)->name != nullptr) devices.push_back({(*d)->name, text((*d)->vendor), text((*d)->model)});
  return devices;
}

void TTwainClient::OpenSource(const std::string& name) {
  PXV_ASSERT(state_ == 3, "TTwainClient.OpenSource: source manager not open");
  const std::vector<TScanDevice> devices = Devices();
  if (devices.empty()) throw ETwainError(kSourceFailed, "No scanner was found");
  std::string chosen = devices.front().name;
  for (const TScanDevice& device : devices)
    if (device.name == name) chosen = name;
  const SANE_Status status = library_->Api().open(chosen.c_str(), &handle_);
  if (status != SANE_STATUS_GOOD) {
    handle_ = nullptr;
    throw ETwainError(kSourceFailed, library_->Api().strstatus(status));
  }
  sourceName_ = chosen;
  options_ = std::make_unique<TScanOptions>(library_->Api(), handle_);
  pages_.clear();
  state_ = 4;
}

void TTwainClient::EnableSource() {
  PXV_ASSERT(state_ == 4, "TTwainClient.EnableSource: no source open");
  state_ = 5;
}

void TTwainClient::DisableSource() {
  if (state_ >= 6) {
    library_->Api().cancel(handle_);
    state_ = 5;
  }
  if (state_ == 5) state_ = 4;
}

void TTwainClient::WindDown() {
  DisableSource();
  if (state_ == 4) {
    options_.reset();
    library_->Api().close(handle_);
    handle_ = nullptr;
    state_ = 3;
  }
  if (state_ == 3) {
    library_->Api().exit();
    state_ = 2;
  }
  if (state_ == 2) {
    library_.reset();
    state_ = 1;
  }
}

}  // namespace pxv
