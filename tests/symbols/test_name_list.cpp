// Name lists: lookup order from the head on, and freeing chains that span several blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "name_list.h"

namespace {

struct Name {
    const char* name;
    WORD value;
};

class NameListTest : public ::testing::Test {
  protected:
    void SetUp() override { list = NameList{}; }
    void TearDown() override { FreeNameList(&list); }

    void fill(const Name& head, const std::vector<Name>& chain) {
        strcpy(list.name, head.name);
        list.value = head.value;
        LPNAMEENTRY last;
        for (const Name& n : chain) {
            LPNAMEENTRY entry = AppendNameEntry(&list, last);
            ASSERT_FALSE(entry.isNull());
            NameEntry record = entry.read();
            strcpy(record.name, n.name);
            record.value = n.value;
            entry.write(record);
            last = entry;
        }
    }
    // The found name, or "(none)".
    std::string find(WORD value) const {
        const NameEntry* entry = FindNameByValue(&list, value);
        return entry ? entry->name : "(none)";
    }

    win16::kernel::Kernel kernel;
    NameList list;
};

TEST_F(NameListTest, NeverFilledHeadAnswersZeroOnly) {
    EXPECT_EQ(FindNameByValue(&list, 0), &list);
    EXPECT_EQ(find(0), "");
    EXPECT_EQ(find(1), "(none)");
    EXPECT_EQ(find(0xFFFF), "(none)");
}

TEST_F(NameListTest, FirstEntryInListOrderWins) {
    fill({"WM_USER", 1024},
         {{"ID_A", 5}, {"ID_B", 5}, {"ALSO_USER", 1024}, {"LATE", 0}, {"", 0}, {"HIGH", 0x8000}});
    struct {
        WORD value;
        const char* found;
    } cases[] = {
        {1024, "WM_USER"}, {5, "ID_A"}, {0, "LATE"}, {0x8000, "HIGH"}, {6, "(none)"}, {0x03FF, "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find(c.value), c.found) << c.value;
}

TEST_F(NameListTest, FreeKeepsHeadAndReleasesEveryBlock) {
    auto& heap = kernel.globalHeap();
    WORD before = heap.blockCount();
    FreeNameList(&list); // head alone: nothing changes
    EXPECT_EQ(SEGPTR(list.next), 0u);

    // Enough entries to span several blocks, each value found at its own entry.
    std::vector<Name> chain;
    std::vector<std::string> names;
    for (int i = 0; i < 3000; i++)
        names.push_back("N" + std::to_string(i));
    for (int i = 0; i < 3000; i++)
        chain.push_back({names[i].c_str(), (WORD)(i + 1)});
    fill({"WM_USER", 1024}, chain);
    EXPECT_LT(heap.blockCount() - before, 20);
    for (int i : {0, 7, 8, 9, 487, 488, 489, 1500, 2999})
        EXPECT_EQ(find((WORD)(i + 1)), i + 1 == 1024 ? "WM_USER" : names[i]);

    FreeNameList(&list);
    EXPECT_EQ(heap.blockCount(), before);
    EXPECT_EQ(SEGPTR(list.next), 0u);
    EXPECT_STREQ(list.name, "WM_USER");
    EXPECT_EQ(WORD(list.value), 1024);
    EXPECT_EQ(find(5), "(none)");
}

TEST_F(NameListTest, FailedAppendLeavesListAsItWas) {
    fill({"", 0}, {{"A", 1}});
    // The first block has room for more entries: the next allocation that can fail is a new block.
    LPNAMEENTRY last(list.next);
    for (;;) {
        kernel.globalHeap().failNthAllocation(1);
        LPNAMEENTRY entry = AppendNameEntry(&list, last);
        if (entry.isNull()) break;
        last = entry;
    }
    kernel.globalHeap().failNthAllocation(0);
    EXPECT_EQ(SEGPTR(last.read().next), 0u);
    EXPECT_EQ(find(1), "A");
}

} // namespace
