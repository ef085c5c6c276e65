#pragma once
// Failures of the MAG codec: damaged or foreign data, and invalid use of a
// picture object. Each message is the fixed prefix followed by the detail.
#include <string>

#include "platform/exceptions.h"

namespace pxv {

class EMagError : public EInvalidGraphic {
 public:
  explicit EMagError(const std::string& detail) : EInvalidGraphic("MAG image error:" + detail) {}
};

class EInvalidMagOperation : public EInvalidGraphicOperation {
 public:
  explicit EInvalidMagOperation(const std::string& detail)
      : EInvalidGraphicOperation("MAG invaild operation:" + detail) {}
};

}  // namespace pxv
