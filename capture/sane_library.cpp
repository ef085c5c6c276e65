#include "capture/sane_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace pxv {
namespace {

std::string& LibraryName() {
  static std::string name = "libsane.so.1";
  return name;
}

}  // namespace

const std::string& SaneLibraryName() { return LibraryName(); }

void SetSaneLibraryNameForTesting(const std::string& soname) {
  if (soname.find('/') == std::string::npos) LibraryName() = soname;
}

TSaneLibrary::TSaneLibrary(const std::string& soname) {
  if (soname.find('/') != std::string::npos) {
    error_ = soname + ": not a library name";
    return;
  }
  handle_ = ::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = ::dlerror();
    error_ = reason != nullptr ? reason : soname;
    return;
  }
  bool complete = true;
  auto lookUp = [&](auto& entry, const char* name) {
    if (!complete) return;
    void* address = ::dlsym(handle_, name);
    if (address == nullptr) {
      const char* reason = ::dlerror();
      error_ = reason != nullptr ? reason : name;
      complete = false;
      return;
    }
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(address);
  };
  lookUp(api_.init, "sane_init");
  lookUp(api_.exit, "sane_exit");
  lookUp(api_.get_devices, "sane_get_devices");
  lookUp(api_.open, "sane_open");
  lookUp(api_.close, "sane_close");
  lookUp(api_.get_option_descriptor, "sane_get_option_descriptor");
  lookUp(api_.control_option, "sane_control_option");
  lookUp(api_.get_parameters, "sane_get_parameters");
  lookUp(api_.start, "sane_start");
  lookUp(api_.read, "sane_read");
  lookUp(api_.cancel, "sane_cancel");
  lookUp(api_.set_io_mode, "sane_set_io_mode");
  lookUp(api_.get_select_fd, "sane_get_select_fd");
  lookUp(api_.strstatus, "sane_strstatus");
  if (!complete) {
    ::dlclose(handle_);
    handle_ = nullptr;
    api_ = {};
  }
}

TSaneLibrary::~TSaneLibrary() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

}  // namespace pxv
