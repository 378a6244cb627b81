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
