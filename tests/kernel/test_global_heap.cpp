// The global heap through the Windows functions: handles, locks, zero fill, owners, injected failure,
// the heap's capacity and the measure of time spent compacting.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/compaction_meter.h"
#include "kernel/kernel.h"
#include "win16/constants.h"
#include "win16/kernel.h"

using win16::kernel::Kernel;

namespace {

class GlobalHeap : public ::testing::Test {
  protected:
    Kernel kernel;
    HTASK task = 0;
    void SetUp() override {
        kernel.setCurrentTaskProvider([this] { return task; });
    }
};

struct AllocCase {
    const char* name;
    UINT flags;
    DWORD bytes;
    bool made;
};

const AllocCase kAllocs[] = {
    {"fixed", GMEM_FIXED, 10, true},
    {"moveable", GMEM_MOVEABLE, 10, true},
    {"zeroinit fixed", GPTR, 512, true},
    {"zeroinit moveable", GHND, 80, true},
    {"shared", GMEM_DDESHARE | GMEM_ZEROINIT, 80, true},
    {"largest block", GMEM_MOVEABLE, 0x10000, true},
    {"above 64 KiB", GMEM_MOVEABLE, 0x10001, false},
    {"zero bytes", GMEM_FIXED, 0, false},
};

class GlobalAllocs : public GlobalHeap, public ::testing::WithParamInterface<AllocCase> {};

TEST_P(GlobalAllocs, HandleSelectorAndSizeAgree) {
    const AllocCase& c = GetParam();
    HGLOBAL h = GlobalAlloc(c.flags, c.bytes);
    ASSERT_EQ(h != 0, c.made);
    if (!h) return;
    EXPECT_EQ(GlobalSize(h), c.bytes);
    FarPtr<BYTE> p = GlobalLock(h);
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.offset(), 0);
    // Moveable handles differ from their selector, fixed ones are it.
    EXPECT_EQ(h == p.selector(), !(c.flags & GMEM_MOVEABLE));
    EXPECT_EQ(GlobalHandle(p.selector()), static_cast<DWORD>(MAKELONG(h, p.selector())));
    // The block is exactly as long as asked for.
    EXPECT_FALSE(IsBadWritePtr(p.value(), static_cast<UINT>(c.bytes == 0x10000 ? 0xFFFF : c.bytes)));
    EXPECT_TRUE(IsBadReadPtr(p.addBytes(static_cast<long>(c.bytes - 1)).value(), 2));
    if (c.flags & GMEM_ZEROINIT) {
        for (DWORD i = 0; i < c.bytes; ++i)
            ASSERT_EQ(p[i], 0) << i;
    }
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), 0);
    EXPECT_TRUE(IsBadReadPtr(p.value(), 1)) << "freed blocks fault";
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalHandle(p.selector()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, GlobalAllocs, ::testing::ValuesIn(kAllocs), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(GlobalHeap, ZeroInitClearsAReusedBlock) {
    HGLOBAL h = GlobalAlloc(GMEM_FIXED, 80);
    FarPtr<BYTE> p = GlobalLock(h);
    for (int i = 0; i < 80; ++i)
        p[i] = 0xAA;
    GlobalFree(h);
    HGLOBAL again = GlobalAlloc(GMEM_ZEROINIT, 80);
    EXPECT_EQ(again, h) << "handles are reused";
    FarPtr<BYTE> q = GlobalLock(again);
    for (int i = 0; i < 80; ++i)
        ASSERT_EQ(q[i], 0) << i;
}

TEST_F(GlobalHeap, MoveableLockCountsGateFree) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
    GlobalLock(h);
    GlobalLock(h);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
    EXPECT_EQ(GlobalFree(h), h) << "a locked moveable block is not freed";
    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h)) << "no underflow";
    EXPECT_EQ(GlobalFree(h), 0);

    HGLOBAL f = GlobalAlloc(GMEM_FIXED, 16);
    GlobalLock(f);
    EXPECT_EQ(GlobalFlags(f) & GMEM_LOCKCOUNT, 0u) << "fixed blocks keep no lock count";
    EXPECT_EQ(GlobalFree(f), 0);
}

TEST_F(GlobalHeap, BadHandlesAnswerZero) {
    HGLOBAL moveable = GlobalAlloc(GMEM_MOVEABLE, 16);
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 16);
    WORD stackSelector = kernel.systemStack().selector();
    const HGLOBAL bad[] = {0, 0x1234, static_cast<HGLOBAL>(moveable | 1), static_cast<HGLOBAL>(fixed & ~1),
                           stackSelector};
    for (HGLOBAL h : bad) {
        EXPECT_TRUE(GlobalLock(h).isNull()) << h;
        EXPECT_EQ(GlobalSize(h), 0u) << h;
        EXPECT_EQ(GlobalFree(h), h) << h;
        EXPECT_EQ(GlobalReAlloc(h, 32, 0), 0) << h;
    }
    EXPECT_EQ(GlobalHandle(stackSelector), 0u) << "a stack is not a global block";
    EXPECT_EQ(GlobalHandle(0), 0u);
}

TEST_F(GlobalHeap, ReAllocKeepsHandleAndContents) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    FarPtr<DWORD> p = GlobalLock(h);
    p.write(0x01020304);
    ASSERT_EQ(GlobalReAlloc(h, 6000, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    EXPECT_EQ(GlobalSize(h), 6000u);
    EXPECT_EQ(p.read(), 0x01020304u) << "the far pointer survives";
    EXPECT_EQ(FarPtr<BYTE>(p.addBytes(5999).value()).read(), 0);
    EXPECT_EQ(GlobalReAlloc(h, 0x10001, GMEM_MOVEABLE), 0);
    EXPECT_EQ(GlobalSize(h), 6000u) << "a failed resize leaves the block";
    EXPECT_EQ(GlobalReAlloc(h, 0, GMEM_MODIFY | GMEM_DISCARDABLE), h);
    EXPECT_EQ(GlobalFlags(h) & GMEM_DISCARDABLE, GMEM_DISCARDABLE);
}

TEST_F(GlobalHeap, InjectedFailureHitsExactlyTheNthAllocation) {
    kernel.globalHeap().failNthAllocation(3);
    EXPECT_NE(GlobalAlloc(GMEM_FIXED, 8), 0);
    EXPECT_NE(GlobalAlloc(GMEM_FIXED, 8), 0);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 8), 0);
    EXPECT_NE(GlobalAlloc(GMEM_FIXED, 8), 0) << "only once";
}

TEST_F(GlobalHeap, ReleaseTaskFreesItsBlocksButKeepsSharedOnes) {
    task = 0x0101;
    HGLOBAL owned = GlobalAlloc(GMEM_MOVEABLE, 8);
    GlobalLock(owned);
    HGLOBAL shared = GlobalAlloc(GMEM_DDESHARE | GMEM_ZEROINIT, 8);
    task = 0x0202;
    HGLOBAL other = GlobalAlloc(GMEM_FIXED, 8);
    EXPECT_EQ(kernel.globalHeap().owner(owned), 0x0101);

    kernel.releaseTask(0x0101);
    EXPECT_EQ(GlobalSize(owned), 0u) << "locked or not";
    EXPECT_EQ(GlobalSize(shared), 8u);
    EXPECT_EQ(GlobalSize(other), 8u);
    EXPECT_EQ(kernel.globalHeap().blockCount(), 2);
}

TEST(CompactionMeter, TellsWhenCompactingTakesMoreThanAnEighthOfAnInterval) {
    struct Pass {
        DWORD at;
        DWORD cost;
    };
    struct Case {
        const char* what;
        std::vector<Pass> passes;
        std::vector<int> told; // per pass: -1 nothing, else the wParam
    } cases[] = {
        {"nothing closes before 30 s", {{0, 5000}, {29999, 5000}}, {-1, -1}},
        {"an eighth exactly is not too much", {{0, 3000}, {30000, 750}}, {-1, -1}},
        {"just above an eighth", {{0, 3000}, {30000, 751}}, {-1, 0x2002}},
        {"half the time", {{1000, 10000}, {31000, 5000}}, {-1, 0x8000}},
        {"more than the time caps", {{0, 40000}, {30000, 1}}, {-1, 0xFFFF}},
        {"a late pass measures from the interval's start", {{0, 8000}, {64000, 1}}, {-1, 0x2001}},
        {"the next interval opens afresh",
         {{0, 20000}, {30000, 1}, {31000, 100}, {61000, 1}},
         {-1, 0xAAAC, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win16::kernel::CompactionMeter meter;
        for (std::size_t i = 0; i < c.passes.size(); ++i) {
            auto told = meter.record(c.passes[i].at, c.passes[i].cost);
            EXPECT_EQ(told ? static_cast<int>(*told) : -1, c.told[i]) << "pass " << i;
        }
    }
}

TEST_F(GlobalHeap, AFullHeapRefusesAndCompactingTooLongIsTold) {
    DWORD now = 0;
    std::vector<WORD> told;
    kernel.globalHeap().setCapacity(16 * 0x10000);
    kernel.globalHeap().setCompactingNotice([&] { return now; }, [&](WORD share) { told.push_back(share); });
    std::vector<HGLOBAL> blocks;
    for (int i = 0; i < 16; ++i) {
        blocks.push_back(GlobalAlloc(GMEM_MOVEABLE, 0x10000));
        ASSERT_NE(blocks.back(), 0) << i;
    }
    EXPECT_EQ(kernel.globalHeap().bytesInUse(), 16u * 0x10000);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 1), 0);
    HGLOBAL small = blocks.back();
    EXPECT_EQ(GlobalReAlloc(small, 0x8000, 0), small); // shrinking always fits
    EXPECT_EQ(GlobalReAlloc(small, 0x10000, 0), small);
    EXPECT_EQ(GlobalReAlloc(small, 0x10000, 0), small);
    EXPECT_TRUE(told.empty());
    // Each refused request compacts a heap of 1 MiB in use: 16 ms a pass, 100 ms apart, so a sixth of
    // the time.
    for (now = 100; now <= 30000; now += 100)
        EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0x10000), 0);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_GT(told[0], 0x2000);
    EXPECT_LT(told[0], 0x1000 + 0x2000);
    // Freeing makes room again, without compacting below three quarters.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(GlobalFree(blocks[i]), 0);
    EXPECT_NE(GlobalAlloc(GMEM_MOVEABLE, 0x10000), 0);
    kernel.globalHeap().setCompactingNotice({}, {});
}

} // namespace
