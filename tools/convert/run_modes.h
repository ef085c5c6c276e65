#pragma once
// The three things pixvane-convert does; each returns the exit status and
// raises EUsage for wrong usage found while setting up.
#include "tools/convert/convert_options.h"

namespace pxv::convert {

int RunConversion(const TConvertOptions& options);
int RunInfo(const TConvertOptions& options);
int RunListPlugIns(const TConvertOptions& options);

}  // namespace pxv::convert
