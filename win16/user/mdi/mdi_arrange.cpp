#include "user/mdi/mdi_arrange.h"

#include <algorithm>
#include <cmath>

namespace win16::user::mdi {

namespace {

// Splits `length` into `parts` spans that differ by at most one pixel; the start of span i.
INT SpanStart(INT origin, INT length, int parts, int i) {
    return static_cast<INT>(origin + static_cast<long>(length) * i / parts);
}

} // namespace

std::vector<RECT> TileRects(const RECT& area, int count, TileDirection direction) {
    std::vector<RECT> out;
    if (count <= 0) return out;
    const int lanes = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const bool columns = direction == TileDirection::Vertical;
    const INT across = static_cast<INT>(columns ? area.right - area.left : area.bottom - area.top);
    const INT along = static_cast<INT>(columns ? area.bottom - area.top : area.right - area.left);
    const INT acrossOrigin = columns ? area.left : area.top;
    const INT alongOrigin = columns ? area.top : area.left;
    out.reserve(static_cast<std::size_t>(count));
    for (int lane = 0; lane < lanes; ++lane) {
        // The first lanes hold count / lanes windows, the last count % lanes of them one more.
        const int inLane = count / lanes + (lane >= lanes - count % lanes ? 1 : 0);
        const INT a0 = SpanStart(acrossOrigin, across, lanes, lane);
        const INT a1 = SpanStart(acrossOrigin, across, lanes, lane + 1);
        for (int k = 0; k < inLane; ++k) {
            const INT b0 = SpanStart(alongOrigin, along, inLane, k);
            const INT b1 = SpanStart(alongOrigin, along, inLane, k + 1);
            out.push_back(columns ? RECT{a0, b0, a1, b1} : RECT{b0, a0, b1, a1});
        }
    }
    return out;
}

std::vector<RECT> CascadeRects(const RECT& area, int count, INT step) {
    std::vector<RECT> out;
    if (count <= 0) return out;
    const INT width = static_cast<INT>(area.right - area.left);
    const INT height = static_cast<INT>(area.bottom - area.top);
    step = std::max<INT>(step, 1);
    // How many positions fit while each window keeps half the area.
    const int fit = std::max(1, static_cast<int>(std::min(width, height) / 2 / step) + 1);
    const int positions = std::min(count, fit);
    const INT cx = std::max<INT>(static_cast<INT>(width - (positions - 1) * step), 1);
    const INT cy = std::max<INT>(static_cast<INT>(height - (positions - 1) * step), 1);
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const INT offset = static_cast<INT>((i % positions) * step);
        const INT left = static_cast<INT>(area.left + offset), top = static_cast<INT>(area.top + offset);
        out.push_back(RECT{left, top, static_cast<INT>(left + cx), static_cast<INT>(top + cy)});
    }
    return out;
}

} // namespace win16::user::mdi
