// A region as a list of disjoint rectangles in y-x bands: sorted by top, then left; the rectangles of one
// band share top and bottom, never touch or overlap, and vertically adjacent bands that cover the same
// columns are merged. That canonical form makes equality a plain comparison.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "win16/types.h"

namespace win16::gdi {

// A rectangle with 32-bit edges, so offsets and unions never wrap while a region is worked on.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return left >= right || top >= bottom; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    // Inline: every glyph and every clipped call asks it.
    Box intersect(const Box& o) const {
        const Box r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                    std::min(bottom, o.bottom)};
        return r.empty() ? Box{} : r;
    }
    friend bool operator==(const Box&, const Box&) = default;

    static Box from(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    // Edges clamped to the 16-bit range.
    RECT toRect() const;
};

// Whether boxes are in the form above: every box non-empty, bands in order and apart, the boxes of a
// band in order and apart, no two touching bands alike. Debug builds check every region made.
bool CanonicalBoxes(std::span<const Box> boxes);

enum class RegionOp { And, Or, Diff, Xor };

// What a region's shape amounts to, numbered as the Windows region codes.
enum class RegionKind { Error = 0, Null = 1, Simple = 2, Complex = 3 };

class Region {
  public:
    Region() = default;
    explicit Region(const Box& box);
    static Region fromRect(const RECT& r) { return Region(Box::from(r)); }

    bool empty() const { return one_.empty() && many_.empty(); }
    RegionKind kind() const;
    std::span<const Box> boxes() const {
        if (!many_.empty()) return many_;
        return {&one_, one_.empty() ? 0u : 1u};
    }
    Box bounds() const;

    bool contains(int x, int y) const;
    bool intersects(const Box& box) const;

    void setBox(const Box& box);
    void offset(int dx, int dy);
    Region combine(const Region& other, RegionOp op) const;
    Region intersect(const Region& other) const { return combine(other, RegionOp::And); }
    Region unite(const Region& other) const { return combine(other, RegionOp::Or); }
    Region subtract(const Region& other) const { return combine(other, RegionOp::Diff); }
    Region intersect(const Box& box) const { return combine(Region(box), RegionOp::And); }
    Region subtract(const Box& box) const { return combine(Region(box), RegionOp::Diff); }

    friend bool operator==(const Region&, const Region&) = default;

  private:
    void assign(const std::vector<Box>& boxes);
    // The answer without the sweep where the shapes make it plain (an empty side, two rectangles, a
    // rectangle around the other region); nullopt otherwise.
    std::optional<Region> combineSimply(const Region& other, RegionOp op) const;

    // Nearly every region is one rectangle: it stays inline, so copying it or making it allocates
    // nothing. Exactly one of the two holds the shape (both empty for the null region), and an unused
    // one_ is Box{}, so that the defaulted equality compares shapes.
    Box one_;
    std::vector<Box> many_;
};

} // namespace win16::gdi
