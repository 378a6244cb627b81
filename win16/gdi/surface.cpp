#include "gdi/surface.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace win16::gdi {

Surface::Surface(int width, int height, Pixel fill) : width_(width), height_(height) {
    if (width < 0 || height < 0 || width > 8192 || height > 8192) throw std::invalid_argument("surface size");
    pixels_.assign(static_cast<std::size_t>(width) * height, fill);
}

void Surface::move(const Region& to, int dx, int dy) {
    // Every pixel must be read before it is written over, so rows go in the order away from where they
    // come from, and within a row so do the boxes. A canonical region keeps its boxes in bands sorted by
    // top, then left: a band is a run of boxes with the same top and bottom.
    const Box reach = bounds().intersect(Box{dx, dy, width_ + dx, height_ + dy});
    const std::span<const Box> boxes = to.boxes();
    if (dx == 0) {
        // A vertical move: boxes of one band have columns of their own, so each box moves on its own,
        // cut to what the surface reaches once instead of on every row.
        bool any = false;
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const Box part = boxes[dy > 0 ? boxes.size() - 1 - k : k].intersect(reach);
            if (part.empty()) continue;
            const std::size_t bytes = static_cast<std::size_t>(part.right - part.left) * sizeof(Pixel);
            // Each row comes whole from another one: no copy overlaps its source.
            if (dy != 0)
                for (int r = 0; r < part.bottom - part.top; ++r) {
                    const int y = dy > 0 ? part.bottom - 1 - r : part.top + r;
                    std::memcpy(row(y) + part.left, row(y - dy) + part.left, bytes);
                }
            any = true;
        }
        if (any) touch();
        return;
    }
    std::vector<std::size_t> bandStarts;
    for (std::size_t k = 0; k < boxes.size(); ++k)
        if (k == 0 || boxes[k].top != boxes[k - 1].top) bandStarts.push_back(k);
    bandStarts.push_back(boxes.size());
    const std::size_t bands = bandStarts.size() - 1;
    bool moved = false;
    for (std::size_t b = 0; b < bands; ++b) {
        const std::size_t band = dy > 0 ? bands - 1 - b : b;
        const std::size_t first = bandStarts[band], count = bandStarts[band + 1] - first;
        const int top = boxes[first].top, bottom = boxes[first].bottom;
        for (int r = 0; r < bottom - top; ++r) {
            const int y = dy > 0 ? bottom - 1 - r : top + r;
            for (std::size_t m = 0; m < count; ++m) {
                const Box part = boxes[first + (dx > 0 ? count - 1 - m : m)].intersect(reach);
                if (part.empty() || y < part.top || y >= part.bottom) continue;
                std::memmove(row(y) + part.left, row(y - dy) + part.left - dx,
                             static_cast<std::size_t>(part.right - part.left) * sizeof(Pixel));
                moved = true;
            }
        }
    }
    if (moved) touch();
}

} // namespace win16::gdi
