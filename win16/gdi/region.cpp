#include "gdi/region.h"

#include <algorithm>
#include <cassert>
#include <climits>

namespace win16::gdi {

namespace {

int clamp16(int v) {
    return std::clamp(v, -32768, 32767);
}

struct Span {
    int left;
    int right;
    friend bool operator==(const Span&, const Span&) = default;
};

bool keeps(RegionOp op, bool inA, bool inB) {
    switch (op) {
    case RegionOp::And: return inA && inB;
    case RegionOp::Or: return inA || inB;
    case RegionOp::Diff: return inA && !inB;
    case RegionOp::Xor: return inA != inB;
    }
    return false;
}

// The column spans of a region's boxes that cover the whole band [top, bottom). Boxes are banded, so a box
// either covers the band or misses it.
void spansIn(const std::vector<Box>& boxes, int top, int bottom, std::vector<int>& edges) {
    for (const Box& b : boxes) {
        if (b.top >= bottom) break;
        if (b.bottom <= top) continue;
        edges.push_back(b.left);
        edges.push_back(b.right);
    }
}

bool inSpans(const std::vector<int>& edges, int x) {
    for (std::size_t i = 0; i + 1 < edges.size(); i += 2)
        if (x >= edges[i] && x < edges[i + 1]) return true;
    return false;
}

} // namespace

RECT Box::toRect() const {
    return RECT{static_cast<INT>(clamp16(left)), static_cast<INT>(clamp16(top)),
                static_cast<INT>(clamp16(right)), static_cast<INT>(clamp16(bottom))};
}

Region::Region(const Box& box) {
    setBox(box);
}

void Region::setBox(const Box& box) {
    boxes_.clear();
    if (!box.empty()) boxes_.push_back(box);
}

bool CanonicalBoxes(std::span<const Box> boxes) {
    std::span<const Box> previous;
    for (std::size_t start = 0; start < boxes.size();) {
        const Box& first = boxes[start];
        std::size_t end = start + 1;
        while (end < boxes.size() && boxes[end].top == first.top)
            ++end;
        std::span<const Box> band = boxes.subspan(start, end - start);
        for (std::size_t i = 0; i < band.size(); ++i) {
            if (band[i].empty() || band[i].bottom != first.bottom) return false;
            if (i > 0 && band[i].left <= band[i - 1].right) return false;
        }
        if (!previous.empty()) {
            const int above = previous.front().bottom;
            if (first.top < above) return false;
            auto sameColumns = [](const Box& x, const Box& y) {
                return x.left == y.left && x.right == y.right;
            };
            if (first.top == above &&
                std::equal(band.begin(), band.end(), previous.begin(), previous.end(), sameColumns))
                return false;
        }
        previous = band;
        start = end;
    }
    return true;
}

RegionKind Region::kind() const {
    if (boxes_.empty()) return RegionKind::Null;
    return boxes_.size() == 1 ? RegionKind::Simple : RegionKind::Complex;
}

Box Region::bounds() const {
    if (boxes_.empty()) return {};
    Box r{INT_MAX, boxes_.front().top, INT_MIN, boxes_.back().bottom};
    for (const Box& b : boxes_) {
        r.left = std::min(r.left, b.left);
        r.right = std::max(r.right, b.right);
    }
    return r;
}

bool Region::contains(int x, int y) const {
    for (const Box& b : boxes_) {
        if (b.top > y) break;
        if (b.contains(x, y)) return true;
    }
    return false;
}

bool Region::intersects(const Box& box) const {
    if (box.empty()) return false;
    for (const Box& b : boxes_)
        if (!b.intersect(box).empty()) return true;
    return false;
}

void Region::offset(int dx, int dy) {
    for (Box& b : boxes_) {
        b.left += dx;
        b.right += dx;
        b.top += dy;
        b.bottom += dy;
    }
}

Region Region::combine(const Region& other, RegionOp op) const {
    // Sweep the bands between every horizontal edge of both regions; inside one band each region is a set
    // of column spans, combined column by column between the sorted vertical edges.
    std::vector<int> ys;
    for (const Box& b : boxes_)
        ys.insert(ys.end(), {b.top, b.bottom});
    for (const Box& b : other.boxes_)
        ys.insert(ys.end(), {b.top, b.bottom});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    Region out;
    std::vector<Span> previous;
    int previousBottom = INT_MIN;
    std::size_t previousStart = 0;
    std::vector<int> a, b, xs;
    std::vector<Span> spans;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const int top = ys[i], bottom = ys[i + 1];
        a.clear();
        b.clear();
        spansIn(boxes_, top, bottom, a);
        spansIn(other.boxes_, top, bottom, b);
        xs = a;
        xs.insert(xs.end(), b.begin(), b.end());
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        spans.clear();
        for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
            if (!keeps(op, inSpans(a, xs[k]), inSpans(b, xs[k]))) continue;
            if (!spans.empty() && spans.back().right == xs[k])
                spans.back().right = xs[k + 1];
            else
                spans.push_back({xs[k], xs[k + 1]});
        }
        if (spans.empty()) continue;
        if (previousBottom == top && spans == previous) {
            for (std::size_t k = previousStart; k < out.boxes_.size(); ++k)
                out.boxes_[k].bottom = bottom;
        } else {
            previousStart = out.boxes_.size();
            for (const Span& s : spans)
                out.boxes_.push_back({s.left, top, s.right, bottom});
            previous = spans;
        }
        previousBottom = bottom;
    }
    assert(CanonicalBoxes(out.boxes_));
    return out;
}

} // namespace win16::gdi
