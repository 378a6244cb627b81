// Far memory: segment limits, faults, IsBad*Ptr, tool-placed segments and the far stack.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/kernel.h"

using win16::Access;
using win16::GeneralProtectionFault;
using win16::kernel::Contents;
using win16::kernel::FarStack;
using win16::kernel::FarStackFrame;
using win16::kernel::Kernel;
using win16::kernel::Protection;
using win16::kernel::SegmentKind;
using win16::kernel::SelectorTable;

namespace {

class FarMemory : public ::testing::Test {
  protected:
    Kernel kernel;
    SelectorTable& table = kernel.selectors();
    // A 16-byte writable segment and a 16-byte read-only one.
    WORD rw = table.allocate(16, SegmentKind::Tool, Protection::Writable, Contents::Zeroed);
    WORD ro = table.allocate(16, SegmentKind::Tool, Protection::ReadOnly, Contents::Zeroed);
};

struct RangeCase {
    const char* name;
    int segment; // 0: read-write, 1: read-only, 2: selector 0, 3: freed, 4: bad low bits
    WORD offset;
    UINT length;
    bool readable;
    bool writable;
};

const RangeCase kRanges[] = {
    {"whole segment", 0, 0, 16, true, true},
    {"last byte", 0, 15, 1, true, true},
    {"one past the end", 0, 15, 2, false, false},
    {"offset at the limit", 0, 16, 1, false, false},
    {"empty range at the limit", 0, 16, 0, true, true},
    {"far past the end", 0, 0xFFFF, 1, false, false},
    {"length wraps", 0, 8, 0xFFFF, false, false},
    {"read-only segment", 1, 0, 16, true, false},
    {"null selector", 2, 0, 1, false, false},
    {"freed selector", 3, 0, 1, false, false},
    {"not a selector", 4, 0, 1, false, false},
};

class FarRanges : public FarMemory, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FarRanges, CheckersAndAccessorsAgree) {
    const RangeCase& c = GetParam();
    WORD freed = table.allocate(8, SegmentKind::Tool);
    table.free(freed);
    const WORD selectors[] = {rw, ro, 0, freed, static_cast<WORD>(rw & ~4)};
    SEGPTR lp = MAKELP(selectors[c.segment], c.offset);

    EXPECT_EQ(IsBadReadPtr(lp, c.length), !c.readable);
    EXPECT_EQ(IsBadWritePtr(lp, c.length), !c.writable);
    EXPECT_EQ(win16::FarTryResolve(lp, c.length, Access::Read) != nullptr, c.readable);
    if (c.readable) {
        EXPECT_NO_THROW(win16::FarResolve(lp, c.length, Access::Read));
    } else {
        try {
            win16::FarResolve(lp, c.length, Access::Read);
            ADD_FAILURE() << "no fault";
        } catch (const GeneralProtectionFault& f) {
            EXPECT_EQ(f.address(), lp);
            EXPECT_EQ(f.length(), c.length);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FarRanges, ::testing::ValuesIn(kRanges), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(FarMemory, TypedAccessFaultsAtTheEdgeWithoutWriting) {
    FarPtr<DWORD> last(MAKELP(rw, 12));
    last.write(0x11223344);
    EXPECT_EQ(last.read(), 0x11223344u);
    FarPtr<DWORD> straddling(MAKELP(rw, 13));
    EXPECT_THROW(straddling.write(0xAABBCCDD), GeneralProtectionFault);
    EXPECT_EQ(last.read(), 0x11223344u) << "a faulting write must leave memory untouched";
    EXPECT_THROW(FarPtr<WORD>(MAKELP(ro, 0)).write(1), GeneralProtectionFault);
    EXPECT_EQ(FarPtr<WORD>(MAKELP(ro, 0)).read(), 0);
}

TEST_F(FarMemory, ArrowReadsThroughTheChecksAndWritesBackOnlyAChange) {
    FarPtr<RECT> r(MAKELP(rw, 8));
    r.write(RECT{1, 2, 3, 4});
    r->right = 30;
    EXPECT_EQ(r.read().right, 30);
    EXPECT_EQ(r->left, 1);
    // Reading a record in a read-only segment writes nothing back, so it does not fault.
    FarPtr<RECT> fixed(MAKELP(ro, 0));
    EXPECT_EQ(fixed->bottom, 0);
    EXPECT_THROW(fixed->bottom = 9, GeneralProtectionFault);
    EXPECT_THROW((void)FarPtr<RECT>(MAKELP(rw, 12))->left, GeneralProtectionFault)
        << "past the segment's end";
    FarPtr<const RECT> view(MAKELP(rw, 8));
    EXPECT_EQ(view->right, 30);
}

TEST_F(FarMemory, ReadTextStopsAtNulLimitAndSegmentEnd) {
    std::memcpy(win16::FarResolve(MAKELP(rw, 0), 16, Access::Write), "hello\0world67890", 16);
    char out[32];
    struct Case {
        WORD offset;
        int max;
        int result;
        const char* text;
    } cases[] = {
        {0, 31, 5, "hello"}, {0, 3, 3, "hel"}, {6, 31, 10, "world67890"}, // unterminated: stops at the end
        {15, 31, 1, "0"},    {16, 31, -1, ""}, {0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win16::FarReadText(MAKELP(rw, c.offset), out, c.max), c.result) << c.offset;
        EXPECT_STREQ(out, c.text);
    }
    EXPECT_EQ(win16::FarReadText(0, out, 31), -1);
    EXPECT_STREQ(out, "");
}

TEST_F(FarMemory, IsBadStringPtrNeedsANulOrTheWholeCount) {
    std::memcpy(win16::FarResolve(MAKELP(rw, 0), 16, Access::Write), "abc\0efghijklmnop", 16);
    EXPECT_FALSE(IsBadStringPtr(MAKELP(rw, 0), 100)); // terminated inside
    EXPECT_FALSE(IsBadStringPtr(MAKELP(rw, 4), 12));  // exactly to the end
    EXPECT_TRUE(IsBadStringPtr(MAKELP(rw, 4), 13));   // runs off the end
    EXPECT_TRUE(IsBadStringPtr(MAKELP(0, 0), 1));
}

TEST_F(FarMemory, SelectorsAreWindowsShapedAndReused) {
    EXPECT_EQ(rw & 7, 7);
    EXPECT_NE(rw, 0);
    WORD a = table.allocate(100, SegmentKind::Tool);
    table.free(a);
    EXPECT_EQ(table.allocate(50, SegmentKind::Tool), a);
    EXPECT_EQ(table.allocate(0, SegmentKind::Tool), 0);
    EXPECT_EQ(table.allocate(0x10001, SegmentKind::Tool), 0);
    EXPECT_NE(table.allocate(0x10000, SegmentKind::Tool), 0);
}

TEST_F(FarMemory, AllocateAtClaimsAChosenSelectorOnce) {
    const WORD chosen = 0x1237;
    ASSERT_TRUE(table.allocateAt(chosen, 32));
    EXPECT_FALSE(table.allocateAt(chosen, 32)) << "taken";
    EXPECT_FALSE(table.allocateAt(rw, 8)) << "taken by allocate";
    EXPECT_FALSE(table.allocateAt(0x1234, 8)) << "not a selector";
    EXPECT_FALSE(table.allocateAt(0, 8));
    EXPECT_EQ(FarPtr<DWORD>(MAKELP(chosen, 28)).read(), 0u) << "zero-filled";
    // allocate never hands out the claimed selector, even after freeing and reusing others.
    for (int i = 0; i < 700; ++i)
        ASSERT_NE(table.allocate(4, SegmentKind::Tool), chosen);
    // A freed index claimed by a tool leaves the free stack.
    WORD freed = table.allocate(4, SegmentKind::Tool);
    table.free(freed);
    ASSERT_TRUE(table.allocateAt(freed, 4));
    EXPECT_NE(table.allocate(4, SegmentKind::Tool), freed);
}

TEST_F(FarMemory, TableFullAnswersZero) {
    unsigned made = 0;
    while (table.allocate(1, SegmentKind::Tool))
        ++made;
    EXPECT_EQ(table.liveCount(), SelectorTable::kEntries - 1);
    EXPECT_GT(made, 8000u);
}

TEST_F(FarMemory, ResizeKeepsContentsAndMovesTheLimit) {
    WORD s = table.allocate(4, SegmentKind::Tool);
    FarPtr<DWORD>(MAKELP(s, 0)).write(0xCAFEF00D);
    ASSERT_TRUE(table.resize(s, 9000, Contents::Zeroed));
    EXPECT_EQ(FarPtr<DWORD>(MAKELP(s, 0)).read(), 0xCAFEF00Du);
    EXPECT_EQ(FarPtr<BYTE>(MAKELP(s, 8999)).read(), 0);
    ASSERT_TRUE(table.resize(s, 2));
    EXPECT_TRUE(IsBadReadPtr(MAKELP(s, 2), 1));
    EXPECT_FALSE(table.resize(s, 0x10001));
}

struct Pair {
    WORD a;
    DWORD b;
};

TEST_F(FarMemory, StackFramesNestAndGiveBackTheirSpace) {
    FarStack& stack = kernel.stack();
    EXPECT_EQ(&stack, &kernel.systemStack());
    const DWORD empty = stack.top();
    SEGPTR outer;
    {
        FarStackFrame frame;
        FarPtr<Pair> p = frame.push(Pair{7, 0x12345678});
        outer = p.value();
        EXPECT_EQ(p.selector(), stack.selector());
        {
            FarStackFrame inner;
            FarPtr<char> text = inner.pushText("far");
            char out[8];
            EXPECT_EQ(win16::FarReadText(text.value(), out, 7), 3);
            EXPECT_STREQ(out, "far");
            EXPECT_EQ(OFFSETOF(text.value()) % 2, 0);
        }
        EXPECT_EQ(p.read().b, 0x12345678u) << "the inner frame must not disturb the outer one";
        FarStackFrame again;
        EXPECT_EQ(again.push(WORD{1}).value(), outer - 2) << "inner space reused";
    }
    EXPECT_EQ(stack.top(), empty);
}

TEST_F(FarMemory, StackOverflowFaultsAndLeavesTheStackAsItWas) {
    FarStack small(table, 64);
    FarStackFrame frame(small);
    frame.reserve(60);
    const DWORD top = small.top();
    EXPECT_THROW(frame.reserve(6), GeneralProtectionFault);
    EXPECT_THROW(frame.reserve(0xFFFFFFFF), GeneralProtectionFault) << "the rounding must not wrap";
    EXPECT_EQ(small.top(), top);
    EXPECT_NO_THROW(frame.reserve(4));
    EXPECT_THROW(frame.push(BYTE{1}), GeneralProtectionFault);
}

TEST_F(FarMemory, TaskStackTakesOverWhileCurrent) {
    FarStack task(table);
    kernel.setCurrentStack(&task);
    {
        FarStackFrame frame;
        EXPECT_EQ(frame.push(WORD{3}).selector(), task.selector());
    }
    kernel.setCurrentStack(nullptr);
    EXPECT_EQ(&kernel.stack(), &kernel.systemStack());
}

TEST(KernelInstall, NestedKernelsRestoreTheOuterOne) {
    EXPECT_EQ(Kernel::tryCurrent(), nullptr);
    EXPECT_THROW(Kernel::current(), std::logic_error);
    EXPECT_TRUE(IsBadReadPtr(MAKELP(0x000F, 0), 1)) << "no table: nothing is readable";
    Kernel outer;
    WORD s = outer.selectors().allocate(4, SegmentKind::Tool);
    {
        Kernel inner;
        EXPECT_EQ(&Kernel::current(), &inner);
    }
    EXPECT_EQ(&Kernel::current(), &outer);
    EXPECT_FALSE(IsBadReadPtr(MAKELP(s, 0), 4));
}

} // namespace
