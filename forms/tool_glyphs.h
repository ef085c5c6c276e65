#pragma once
// The glyphs of the main tool bar, drawn in code. Each has two states, as the
// flat buttons show them: normal and disabled (greyed).
#include <QIcon>

#include "forms/main_form_layout.h"

namespace pxv {

QIcon ToolGlyph(TToolGlyph glyph);

}  // namespace pxv
