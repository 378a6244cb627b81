#include "gdi/clip_area.h"

namespace win16::gdi {

ClipArea::ClipArea(const Region& clip, const Box& within) {
    const std::span<const Box> boxes = clip.boxes();
    if (boxes.size() <= 1) {
        // Box::intersect answers the empty box for no overlap, so an empty clip stays empty.
        box_ = boxes.empty() ? Box{} : boxes.front().intersect(within);
        return;
    }
    complex_ = true;
    region_ = clip.intersect(within);
}

} // namespace win16::gdi
