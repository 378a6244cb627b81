// The part of a surface one drawing call may touch: the DC's clip narrowed to a box. A clip is nearly
// always one rectangle (a window DC with nothing over it), so that case stays a box and costs neither a
// region combine nor an allocation; only a clip of several rectangles is narrowed as a region.
#pragma once

#include <span>

#include "gdi/region.h"

namespace win16::gdi {

class ClipArea {
  public:
    ClipArea(const Region& clip, const Box& within);

    // Disjoint, sorted as a region's boxes are.
    std::span<const Box> boxes() const {
        if (complex_) return region_.boxes();
        return {&box_, box_.empty() ? 0u : 1u};
    }
    bool empty() const { return boxes().empty(); }
    bool contains(int x, int y) const { return complex_ ? region_.contains(x, y) : box_.contains(x, y); }

  private:
    bool complex_ = false;
    Box box_;       // the area, unless complex_
    Region region_; // the area when complex_
};

} // namespace win16::gdi
