#include "gdi/region.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <optional>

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
void spansIn(std::span<const Box> boxes, int top, int bottom, std::vector<int>& edges) {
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
    many_.clear();
    one_ = box.empty() ? Box{} : box;
}

void Region::assign(const std::vector<Box>& boxes) {
    if (boxes.size() <= 1) {
        setBox(boxes.empty() ? Box{} : boxes.front());
        return;
    }
    one_ = Box{};
    many_.assign(boxes.begin(), boxes.end());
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
    if (empty()) return RegionKind::Null;
    return many_.empty() ? RegionKind::Simple : RegionKind::Complex;
}

Box Region::bounds() const {
    if (many_.empty()) return one_;
    Box r{INT_MAX, many_.front().top, INT_MIN, many_.back().bottom};
    for (const Box& b : many_) {
        r.left = std::min(r.left, b.left);
        r.right = std::max(r.right, b.right);
    }
    return r;
}

bool Region::contains(int x, int y) const {
    for (const Box& b : boxes()) {
        if (b.top > y) break;
        if (b.contains(x, y)) return true;
    }
    return false;
}

bool Region::intersects(const Box& box) const {
    if (box.empty()) return false;
    for (const Box& b : boxes())
        if (!b.intersect(box).empty()) return true;
    return false;
}

void Region::offset(int dx, int dy) {
    auto move = [&](Box& b) {
        b.left += dx;
        b.right += dx;
        b.top += dy;
        b.bottom += dy;
    };
    if (!one_.empty()) move(one_);
    for (Box& b : many_)
        move(b);
}

namespace {

bool Encloses(const Box& outer, const Box& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// The union of two rectangles when it is one rectangle itself.
std::optional<Box> JoinedBox(const Box& a, const Box& b) {
    if (Encloses(a, b)) return a;
    if (Encloses(b, a)) return b;
    if (a.left == b.left && a.right == b.right && a.top <= b.bottom && b.top <= a.bottom)
        return Box{a.left, std::min(a.top, b.top), a.right, std::max(a.bottom, b.bottom)};
    if (a.top == b.top && a.bottom == b.bottom && a.left <= b.right && b.left <= a.right)
        return Box{std::min(a.left, b.left), a.top, std::max(a.right, b.right), a.bottom};
    return std::nullopt;
}

// a less b, both non-empty and overlapping, in canonical bands: the band above the overlap, the pieces
// beside it, the band below. The band beside never equals a whole-width band, so none merge.
void BoxLessBox(const Box& a, const Box& b, std::vector<Box>& out) {
    const Box cut = a.intersect(b);
    if (a.top < cut.top) out.push_back({a.left, a.top, a.right, cut.top});
    if (a.left < cut.left) out.push_back({a.left, cut.top, cut.left, cut.bottom});
    if (cut.right < a.right) out.push_back({cut.right, cut.top, a.right, cut.bottom});
    if (cut.bottom < a.bottom) out.push_back({a.left, cut.bottom, a.right, a.bottom});
}

// The sweep's working lists, kept between calls so that combining allocates nothing but its answer.
struct Scratch {
    std::vector<int> ys, a, b, xs;
    std::vector<Span> spans, previous;
    std::vector<Box> out;
};

Scratch& ScratchLists() {
    thread_local Scratch scratch;
    return scratch;
}

} // namespace

std::optional<Region> Region::combineSimply(const Region& other, RegionOp op) const {
    const bool simple = many_.empty(), otherSimple = other.many_.empty();
    switch (op) {
    case RegionOp::And:
        if (empty() || other.empty()) return Region();
        if (simple && otherSimple) return Region(one_.intersect(other.one_));
        if (simple && Encloses(one_, other.bounds())) return other;
        if (otherSimple && Encloses(other.one_, bounds())) return *this;
        break;
    case RegionOp::Or:
    case RegionOp::Xor:
        if (empty()) return other;
        if (other.empty()) return *this;
        if (op == RegionOp::Or && simple && otherSimple)
            if (std::optional<Box> joined = JoinedBox(one_, other.one_)) return Region(*joined);
        break;
    case RegionOp::Diff:
        if (empty() || bounds().intersect(other.bounds()).empty()) return *this;
        if (simple && otherSimple) {
            Scratch& scratch = ScratchLists();
            scratch.out.clear();
            BoxLessBox(one_, other.one_, scratch.out);
            Region out;
            out.assign(scratch.out);
            return out;
        }
        break;
    }
    return std::nullopt;
}

Region Region::combine(const Region& other, RegionOp op) const {
    if (std::optional<Region> quick = combineSimply(other, op)) return std::move(*quick);
    // Sweep the bands between every horizontal edge of both regions; inside one band each region is a set
    // of column spans, combined column by column between the sorted vertical edges.
    Scratch& scratch = ScratchLists();
    std::vector<int>& ys = scratch.ys;
    ys.clear();
    for (const Box& b : boxes())
        ys.insert(ys.end(), {b.top, b.bottom});
    for (const Box& b : other.boxes())
        ys.insert(ys.end(), {b.top, b.bottom});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<Box>& out = scratch.out;
    out.clear();
    std::vector<Span>& previous = scratch.previous;
    previous.clear();
    int previousBottom = INT_MIN;
    std::size_t previousStart = 0;
    std::vector<int>&a = scratch.a, &b = scratch.b, &xs = scratch.xs;
    std::vector<Span>& spans = scratch.spans;
    const std::span<const Box> mine = boxes(), theirs = other.boxes();
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const int top = ys[i], bottom = ys[i + 1];
        a.clear();
        b.clear();
        spansIn(mine, top, bottom, a);
        spansIn(theirs, top, bottom, b);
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
            for (std::size_t k = previousStart; k < out.size(); ++k)
                out[k].bottom = bottom;
        } else {
            previousStart = out.size();
            for (const Span& s : spans)
                out.push_back({s.left, top, s.right, bottom});
            previous = spans;
        }
        previousBottom = bottom;
    }
    assert(CanonicalBoxes(out));
    Region result;
    result.assign(out);
    return result;
}

} // namespace win16::gdi
