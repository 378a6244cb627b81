// DrawText's drawing: text laid out in a rectangle of a DC, with its alignment, clip and line breaks.
#pragma once

#include <string_view>

#include "gdi/dc_access.h"

namespace win16::gdi {

// How the text gets drawn. Fitting takes the quick way for a single line that needs no layout (no
// prefix, no tab), as list rows and labels are; LaidOut always goes through the layout, which the
// quick way must match pixel for pixel.
enum class TextRoute { Fitting, LaidOut };

// DrawText on an accessed DC: the height of the text, with DT_CALCRECT the rectangle it needs.
INT DrawTextIn(DcAccess& a, std::string_view text, RECT& rect, UINT format,
               TextRoute route = TextRoute::Fitting);

} // namespace win16::gdi
