#pragma once
// The scanner library, loaded at run time: libsane by its soname from the
// system's library path only (never a path, so never a folder the user can
// write to), with every entry point the program calls looked up at once.
#include <sane/sane.h>

#include <string>

namespace pxv {

// The entry points of libsane that the program uses.
struct TSaneEntryPoints {
  SANE_Status (*init)(SANE_Int* versionCode, SANE_Auth_Callback authorize);
  void (*exit)();
  SANE_Status (*get_devices)(const SANE_Device*** deviceList, SANE_Bool localOnly);
  SANE_Status (*open)(SANE_String_Const name, SANE_Handle* handle);
  void (*close)(SANE_Handle handle);
  const SANE_Option_Descriptor* (*get_option_descriptor)(SANE_Handle handle, SANE_Int option);
  SANE_Status (*control_option)(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value,
                                SANE_Int* info);
  SANE_Status (*get_parameters)(SANE_Handle handle, SANE_Parameters* parameters);
  SANE_Status (*start)(SANE_Handle handle);
  SANE_Status (*read)(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length);
  void (*cancel)(SANE_Handle handle);
  SANE_Status (*set_io_mode)(SANE_Handle handle, SANE_Bool nonBlocking);
  SANE_Status (*get_select_fd)(SANE_Handle handle, SANE_Int* fd);
  SANE_String_Const (*strstatus)(SANE_Status status);
};

// The soname the program loads: "libsane.so.1".
const std::string& SaneLibraryName();
// Tests ask for a library that is not there this way; a name with a slash is
// refused, so this can never point at a folder.
void SetSaneLibraryNameForTesting(const std::string& soname);

class TSaneLibrary {
 public:
  // Loads the library and looks up every entry point; when the library or one
  // entry point is missing, the library is unloaded again and Loaded() is
  // false, with the loader's reason in Error().
  explicit TSaneLibrary(const std::string& soname);
  ~TSaneLibrary();
  TSaneLibrary(const TSaneLibrary&) = delete;
  TSaneLibrary& operator=(const TSaneLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  const std::string& Error() const { return error_; }
  const TSaneEntryPoints& Api() const { return api_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
  TSaneEntryPoints api_{};
};

}  // namespace pxv
