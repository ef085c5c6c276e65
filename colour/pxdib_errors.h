#pragma once
// Exception classes of the bitmap component and its colour-reduction engine.
// Each carries only its message; the message begins with the routine's name.
#include "platform/exceptions.h"

namespace pxv {

class EPxDIBError : public Exception { using Exception::Exception; };
class EPxDIBInvalidDIB : public EPxDIBError { using EPxDIBError::EPxDIBError; };
class EPxDIBInvalidDIBFile : public EPxDIBError { using EPxDIBError::EPxDIBError; };
class EPxDIBInvalidDIBPara : public EPxDIBError { using EPxDIBError::EPxDIBError; };
class EPxDIBBadDIBType : public EPxDIBError { using EPxDIBError::EPxDIBError; };
class EPxDIBPaletteIndexRange : public EPxDIBError { using EPxDIBError::EPxDIBError; };
class EPxDIBPixelPositionRange : public EPxDIBError { using EPxDIBError::EPxDIBError; };
class EPxDIBInvalidPalette : public EPxDIBError { using EPxDIBError::EPxDIBError; };
class EPxDIBCompressionFailed : public EPxDIBError { using EPxDIBError::EPxDIBError; };
class EPxDIBCanvasFailed : public EPxDIBError { using EPxDIBError::EPxDIBError; };

}  // namespace pxv
