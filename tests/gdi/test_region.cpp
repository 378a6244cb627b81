#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "gdi/region.h"

using win16::gdi::Box;
using win16::gdi::Region;
using win16::gdi::RegionOp;

namespace {

constexpr int kSide = 24;

// A region as the set of pixels it covers, the obvious model to check the banded form against.
using Pixels = std::vector<bool>;

Pixels Rasterize(const Region& r) {
    Pixels p(kSide * kSide, false);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            p[y * kSide + x] = r.contains(x, y);
    return p;
}

Region Random(std::mt19937& rng, int boxes) {
    std::uniform_int_distribution<int> coord(0, kSide);
    Region r;
    for (int i = 0; i < boxes; ++i) {
        int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
        r = r.unite(Region(Box{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)}));
    }
    return r;
}

bool Canonical(const Region& r) {
    const auto& b = r.boxes();
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (b[i].empty()) return false;
        if (i == 0) continue;
        const Box &p = b[i - 1], &c = b[i];
        if (c.top == p.top) {
            if (c.bottom != p.bottom || c.left <= p.right) return false; // same band: apart, in order
        } else if (c.top < p.bottom) {
            return false; // bands never overlap
        }
    }
    return true;
}

} // namespace

TEST(Region, EveryOperationMatchesThePixelModel) {
    std::mt19937 rng(7);
    const RegionOp ops[] = {RegionOp::And, RegionOp::Or, RegionOp::Diff, RegionOp::Xor};
    for (int round = 0; round < 300; ++round) {
        Region a = Random(rng, 1 + round % 4), b = Random(rng, 1 + round % 3);
        const Pixels pa = Rasterize(a), pb = Rasterize(b);
        for (RegionOp op : ops) {
            Region r = a.combine(b, op);
            ASSERT_TRUE(Canonical(r)) << "round " << round;
            ASSERT_TRUE(win16::gdi::CanonicalBoxes(r.boxes())) << "round " << round;
            Pixels pr = Rasterize(r);
            for (int i = 0; i < kSide * kSide; ++i) {
                bool want = op == RegionOp::And    ? pa[i] && pb[i]
                            : op == RegionOp::Or   ? pa[i] || pb[i]
                            : op == RegionOp::Diff ? pa[i] && !pb[i]
                                                   : pa[i] != pb[i];
                ASSERT_EQ(pr[i], want) << "round " << round << " op " << int(op) << " pixel " << i;
            }
        }
    }
}

TEST(Region, TheCanonicalFormIsRecognised) {
    struct Case {
        const char* what;
        std::vector<Box> boxes;
        bool canonical;
    };
    const Case cases[] = {
        {"empty", {}, true},
        {"one box", {{0, 0, 4, 4}}, true},
        {"two boxes of a band, apart", {{0, 0, 2, 4}, {3, 0, 5, 4}}, true},
        {"an L: two bands that differ", {{0, 0, 10, 5}, {0, 5, 4, 10}}, true},
        {"bands with a gap between", {{0, 0, 4, 2}, {0, 3, 4, 5}}, true},
        {"an empty box", {{0, 0, 0, 4}}, false},
        {"boxes of a band that touch", {{0, 0, 2, 4}, {2, 0, 5, 4}}, false},
        {"boxes of a band out of order", {{3, 0, 5, 4}, {0, 0, 2, 4}}, false},
        {"a band whose boxes end apart", {{0, 0, 2, 4}, {3, 0, 5, 3}}, false},
        {"bands that overlap", {{0, 0, 4, 4}, {0, 2, 4, 6}}, false},
        {"bands out of order", {{0, 4, 4, 6}, {0, 0, 4, 2}}, false},
        {"touching bands alike, not merged", {{0, 0, 4, 2}, {0, 2, 4, 5}}, false},
        {"touching bands alike in two columns",
         {{0, 0, 1, 2}, {2, 0, 3, 2}, {0, 2, 1, 4}, {2, 2, 3, 4}},
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win16::gdi::CanonicalBoxes(c.boxes), c.canonical) << c.what;
}

// Pairs of rectangles, and a rectangle with a region of several, answer without the band sweep: the
// shapes where that shortcut could go wrong (touching, nested, equal, cut through, empty).
TEST(Region, RectangleShortcutsMatchThePixelModel) {
    const Region ell = Region(Box{2, 2, 12, 6}).unite(Region(Box{2, 6, 6, 12}));
    const struct Case {
        Region a, b;
    } cases[] = {
        {Region(Box{2, 2, 8, 6}), Region(Box{2, 6, 8, 10})},     // same columns, touching
        {Region(Box{2, 2, 8, 7}), Region(Box{2, 5, 8, 10})},     // same columns, overlapping
        {Region(Box{2, 2, 6, 8}), Region(Box{6, 2, 10, 8})},     // same rows, touching
        {Region(Box{2, 2, 20, 20}), Region(Box{5, 5, 9, 9})},    // nested
        {Region(Box{5, 5, 9, 9}), Region(Box{5, 5, 9, 9})},      // equal
        {Region(Box{2, 2, 20, 20}), Region(Box{0, 8, 24, 12})},  // cut through the middle
        {Region(Box{2, 2, 20, 20}), Region(Box{15, 0, 24, 10})}, // a corner
        {Region(Box{2, 2, 8, 8}), Region(Box{10, 10, 14, 14})},  // apart
        {Region(Box{2, 2, 8, 8}), Region()},
        {Region(), Region(Box{2, 2, 8, 8})},
        {ell, Region(Box{0, 0, 20, 20})}, // a rectangle around a region of several
        {Region(Box{1, 1, 3, 3}), ell},
        {ell, Region(Box{4, 4, 8, 8})},
    };
    const RegionOp ops[] = {RegionOp::And, RegionOp::Or, RegionOp::Diff, RegionOp::Xor};
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Pixels pa = Rasterize(cases[n].a), pb = Rasterize(cases[n].b);
        for (RegionOp op : ops) {
            const Region r = cases[n].a.combine(cases[n].b, op);
            ASSERT_TRUE(Canonical(r)) << "case " << n << " op " << int(op);
            const Pixels pr = Rasterize(r);
            for (int i = 0; i < kSide * kSide; ++i) {
                const bool want = op == RegionOp::And    ? pa[i] && pb[i]
                                  : op == RegionOp::Or   ? pa[i] || pb[i]
                                  : op == RegionOp::Diff ? pa[i] && !pb[i]
                                                         : pa[i] != pb[i];
                ASSERT_EQ(pr[i], want) << "case " << n << " op " << int(op) << " pixel " << i;
            }
        }
    }
    Region gone;
    gone.offset(3, 4);
    EXPECT_EQ(gone, Region());
    EXPECT_EQ(Region(Box{2, 2, 8, 6}).unite(Region(Box{2, 6, 8, 10})).kind(), win16::gdi::RegionKind::Simple);
}

TEST(Region, SameShapeBuiltTwoWaysIsEqual) {
    // An L built from two different pairs of boxes.
    Region a = Region(Box{0, 0, 10, 5}).unite(Region(Box{0, 5, 4, 10}));
    Region b = Region(Box{0, 0, 4, 10}).unite(Region(Box{4, 0, 10, 5}));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.kind(), win16::gdi::RegionKind::Complex);
    // Two halves of one box merge back into a simple region.
    Region c = Region(Box{0, 0, 5, 8}).unite(Region(Box{5, 0, 10, 8}));
    EXPECT_EQ(c, Region(Box{0, 0, 10, 8}));
    EXPECT_EQ(c.kind(), win16::gdi::RegionKind::Simple);
}

TEST(Region, BoundsOffsetAndHitTests) {
    Region r = Region(Box{2, 2, 6, 6}).unite(Region(Box{10, 1, 12, 3}));
    EXPECT_EQ(r.bounds(), (Box{2, 1, 12, 6}));
    r.offset(-2, 5);
    EXPECT_TRUE(r.contains(0, 7));
    EXPECT_FALSE(r.contains(4, 11)); // right and bottom edges are outside
    EXPECT_TRUE(r.intersects(Box{9, 6, 10, 7}));
    EXPECT_FALSE(r.intersects(Box{4, 6, 8, 7}));
    EXPECT_TRUE(Region().combine(Region(), RegionOp::Xor).empty());
    // Edges beyond 16 bits are kept while working and clamped only when handed out.
    Region far(Box{30000, 0, 32000, 1});
    far.offset(5000, 0);
    EXPECT_EQ(far.bounds().toRect().right, 32767);
}

#include "gdi_fixture.h"

namespace {
class RegionHandles : public gdi_test::GdiTest {};
} // namespace

TEST_F(RegionHandles, CombineAnswersTheKindOfTheResult) {
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
    struct Case {
        INT mode;
        INT kind;
        RECT box;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},  {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}}, {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.kind) << c.mode;
        RECT box{};
        EXPECT_EQ(GetRgnBox(d, &box), c.kind);
        EXPECT_EQ(memcmp(&box, &c.box, sizeof box), 0) << c.mode;
    }
    EXPECT_EQ(CombineRgn(d, a, CreateRectRgn(20, 20, 30, 30), RGN_AND), NULLREGION);
    EXPECT_EQ(CombineRgn(d, a, b, 99), ERROR);
    EXPECT_EQ(CombineRgn(d, a, 0x4321, RGN_OR), ERROR);
    // The destination may be one of the sources.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(a, 7, 7));
    EXPECT_TRUE(PtInRegion(a, 2, 7));
    RECT inside{6, 6, 8, 8}, across{8, 8, 12, 12};
    EXPECT_FALSE(RectInRegion(a, &inside));
    EXPECT_TRUE(RectInRegion(b, &across));
    EXPECT_EQ(OffsetRgn(b, -5, -5), SIMPLEREGION);
    SetRectRgn(d, 0, 0, 10, 10);
    EXPECT_TRUE(EqualRgn(b, d));
    EXPECT_EQ(EqualRgn(b, 0x4321), ERROR);
    for (HRGN r : {a, b, d})
        EXPECT_TRUE(DeleteObject(r));
    EXPECT_EQ(GetRgnBox(a, nullptr), ERROR);
}

TEST_F(RegionHandles, PaintingARegionTouchesOnlyItsPixels) {
    ClearScreen(gdi_test::kWhite);
    HRGN l = CreateRectRgn(2, 2, 12, 6);
    HRGN foot = CreateRectRgn(2, 6, 6, 14);
    CombineRgn(l, l, foot, RGN_OR);
    Region model = Region(Box{2, 2, 12, 6}).unite(Region(Box{2, 6, 6, 14}));
    HDC dc = GetDC(0);
    FillRgn(dc, l, (HBRUSH)GetStockObject(BLACK_BRUSH));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(Screen(x, y) == gdi_test::kBlack, model.contains(x, y)) << x << "," << y;
    InvertRgn(dc, l);
    InvertRgn(dc, l);
    EXPECT_EQ(Screen(3, 10), gdi_test::kBlack);
    // A one-pixel frame: the region less the region shrunk by a pixel.
    ClearScreen(gdi_test::kWhite);
    FrameRgn(dc, l, (HBRUSH)GetStockObject(BLACK_BRUSH), 1, 1);
    EXPECT_EQ(Screen(2, 2), gdi_test::kBlack);
    EXPECT_EQ(Screen(11, 5), gdi_test::kBlack);
    EXPECT_EQ(Screen(3, 3), gdi_test::kWhite);
    EXPECT_EQ(Screen(5, 13), gdi_test::kBlack);
    EXPECT_EQ(Screen(4, 12), gdi_test::kWhite);
    EXPECT_EQ(Screen(6, 5), gdi_test::kBlack); // both sides of the L's inner corner
    EXPECT_EQ(Screen(5, 6), gdi_test::kBlack);
    EXPECT_EQ(Screen(6, 6), gdi_test::kWhite);
    // Selected as the clip region, it limits drawing.
    ClearScreen(gdi_test::kWhite);
    EXPECT_EQ(SelectClipRgn(dc, l), COMPLEXREGION);
    RECT all{0, 0, 64, 48};
    FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(Painted(gdi_test::kWhite), (Box{2, 2, 12, 14}));
    EXPECT_EQ(Screen(10, 10), gdi_test::kWhite);
    SelectClipRgn(dc, 0);
    ReleaseDC(0, dc);
    DeleteObject(l);
    DeleteObject(foot);
}
