// Moving pixels within one surface, as scrolling does: each destination pixel takes what its source
// held before the move, whichever way the move goes and however the destination region is cut up.
#include <string>

#include <gtest/gtest.h>

#include "gdi/surface.h"

namespace {

using win16::gdi::Box;
using win16::gdi::Pixel;
using win16::gdi::Region;
using win16::gdi::Surface;

struct MoveCase {
    const char* name;
    int dx, dy;
};

class SurfaceMove : public testing::TestWithParam<MoveCase> {};

Surface Numbered() {
    Surface s(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            s.set(x, y, static_cast<Pixel>(y * 100 + x));
    return s;
}

TEST_P(SurfaceMove, EveryPixelTakesItsSourceAsItWasBefore) {
    const MoveCase& c = GetParam();
    // Two bands, the lower one in two boxes, so that rows and boxes overlap their own sources.
    const Region to =
        Region(Box{4, 4, 30, 12}).unite(Region(Box{2, 14, 12, 26})).unite(Region(Box{16, 14, 36, 26}));
    const Surface before = Numbered();
    Surface s = Numbered();
    s.move(to, c.dx, c.dy);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = to.contains(x, y) && before.inside(x - c.dx, y - c.dy);
            const Pixel want = inside ? before.at(x - c.dx, y - c.dy) : before.at(x, y);
            ASSERT_EQ(s.at(x, y), want) << "at " << x << "," << y;
        }
}

const MoveCase kMoves[] = {
    {"Up", 0, -3},      {"Down", 0, 3},      {"Left", -5, 0},    {"Right", 5, 0},
    {"UpLeft", -6, -2}, {"DownRight", 6, 2}, {"UpRight", 7, -1}, {"FromOffTheSurface", 0, 20},
};

INSTANTIATE_TEST_SUITE_P(Directions, SurfaceMove, testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
