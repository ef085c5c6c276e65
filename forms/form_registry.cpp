#include "forms/form_registry.h"

namespace pxv {

TFormRegistry& Forms() {
  static TFormRegistry registry;
  return registry;
}

}  // namespace pxv
