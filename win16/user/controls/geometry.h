// Rectangles from int arithmetic: the 16-bit fields take the values as Windows would, cut to 16 bits.
#pragma once

#include "win16/records.h"

namespace win16::user::controls {

inline RECT Rect(int left, int top, int right, int bottom) {
    return RECT{static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(right),
                static_cast<INT>(bottom)};
}
inline RECT Inset(const RECT& r, int n) {
    return Rect(r.left + n, r.top + n, r.right - n, r.bottom - n);
}
inline POINT Point(int x, int y) {
    return POINT{static_cast<INT>(x), static_cast<INT>(y)};
}
// The point of a client-area mouse message.
inline POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<INT>(LOWORD(lParam)), static_cast<INT>(HIWORD(lParam))};
}

} // namespace win16::user::controls
