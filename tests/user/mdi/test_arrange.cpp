// Where Tile and Cascade put an MDI client's children, as tables of areas, counts and the rectangles
// that must come out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "user/mdi/mdi_arrange.h"

using namespace win16::user::mdi;

namespace {

std::string Text(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

std::string Text(const std::vector<RECT>& rects) {
    std::string s;
    for (const RECT& r : rects)
        s += Text(r);
    return s;
}

struct TileCase {
    const char* name;
    RECT area;
    int count;
    TileDirection direction;
    std::vector<RECT> expected;
};

const TileCase kTiles[] = {
    {"none", {0, 0, 400, 300}, 0, TileDirection::Vertical, {}},
    {"one fills the area", {0, 0, 400, 300}, 1, TileDirection::Vertical, {{0, 0, 400, 300}}},
    {"two side by side",
     {0, 0, 400, 300},
     2,
     TileDirection::Vertical,
     {{0, 0, 200, 300}, {200, 0, 400, 300}}},
    {"two one above the other",
     {0, 0, 400, 300},
     2,
     TileDirection::Horizontal,
     {{0, 0, 400, 150}, {0, 150, 400, 300}}},
    {"three: the second column holds two",
     {0, 0, 400, 300},
     3,
     TileDirection::Vertical,
     {{0, 0, 200, 300}, {200, 0, 400, 150}, {200, 150, 400, 300}}},
    {"four in a square",
     {0, 0, 400, 300},
     4,
     TileDirection::Vertical,
     {{0, 0, 200, 150}, {0, 150, 200, 300}, {200, 0, 400, 150}, {200, 150, 400, 300}}},
    {"five: three columns, the last two with two",
     {0, 0, 300, 200},
     5,
     TileDirection::Vertical,
     {{0, 0, 100, 200}, {100, 0, 200, 100}, {100, 100, 200, 200}, {200, 0, 300, 100}, {200, 100, 300, 200}}},
    {"odd sizes share out the pixels",
     {0, 0, 301, 100},
     3,
     TileDirection::Horizontal,
     {{0, 0, 301, 50}, {0, 50, 150, 100}, {150, 50, 301, 100}}},
    {"an area off the origin (icons below)",
     {10, 20, 210, 120},
     2,
     TileDirection::Vertical,
     {{10, 20, 110, 120}, {110, 20, 210, 120}}},
};

TEST(MdiArrange, TileCoversTheAreaInColumnsOrRows) {
    for (const TileCase& c : kTiles) {
        std::vector<RECT> got = TileRects(c.area, c.count, c.direction);
        EXPECT_EQ(Text(got), Text(c.expected)) << c.name;
    }
}

// Whatever the count, tiling covers the area exactly: the areas add up and no two overlap.
TEST(MdiArrange, TilesNeverOverlapAndLeaveNoGap) {
    const RECT area{0, 0, 517, 311};
    for (TileDirection d : {TileDirection::Vertical, TileDirection::Horizontal})
        for (int n = 1; n <= 30; ++n) {
            std::vector<RECT> got = TileRects(area, n, d);
            ASSERT_EQ(got.size(), static_cast<std::size_t>(n));
            long sum = 0;
            for (std::size_t i = 0; i < got.size(); ++i) {
                sum += long{got[i].right - got[i].left} * (got[i].bottom - got[i].top);
                for (std::size_t j = i + 1; j < got.size(); ++j) {
                    const bool apart = got[i].right <= got[j].left || got[j].right <= got[i].left ||
                                       got[i].bottom <= got[j].top || got[j].bottom <= got[i].top;
                    EXPECT_TRUE(apart) << n << " windows: " << Text(got[i]) << " and " << Text(got[j]);
                }
            }
            EXPECT_EQ(sum, 517L * 311) << n << " windows";
        }
}

struct CascadeCase {
    const char* name;
    RECT area;
    int count;
    INT step;
    std::vector<RECT> expected;
};

const CascadeCase kCascades[] = {
    {"none", {0, 0, 400, 300}, 0, 24, {}},
    {"one fills the area", {0, 0, 400, 300}, 1, 24, {{0, 0, 400, 300}}},
    {"three step down and right, one size",
     {0, 0, 400, 300},
     3,
     24,
     {{0, 0, 352, 252}, {24, 24, 376, 276}, {48, 48, 400, 300}}},
    // 150 / 50 + 1 = 4 positions keep half the height; the fifth starts again at the corner.
    {"more than fit start again at the corner",
     {0, 0, 400, 300},
     5,
     50,
     {{0, 0, 250, 150}, {50, 50, 300, 200}, {100, 100, 350, 250}, {150, 150, 400, 300}, {0, 0, 250, 150}}},
    {"an area off the origin", {5, 5, 105, 105}, 2, 10, {{5, 5, 95, 95}, {15, 15, 105, 105}}},
    {"an area too small for a step still gives each a place",
     {0, 0, 10, 10},
     2,
     24,
     {{0, 0, 10, 10}, {0, 0, 10, 10}}},
};

TEST(MdiArrange, CascadeStepsFromTheCornerWithinTheArea) {
    for (const CascadeCase& c : kCascades) {
        std::vector<RECT> got = CascadeRects(c.area, c.count, c.step);
        EXPECT_EQ(Text(got), Text(c.expected)) << c.name;
    }
}

} // namespace
