// Long name lists are looked up through an index: the answers must be the walk's (first entry in list
// order wins), after every change of the list, and also when the index cannot be had.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "name_list.h"

namespace {

class NameIndexTest : public ::testing::Test {
  protected:
    void SetUp() override {
        list = NameList{};
        baseline = kernel.globalHeap().blockCount();
    }
    void TearDown() override {
        FreeNameList(&list);
        EXPECT_EQ(kernel.globalHeap().blockCount(), baseline);
    }

    void append(WORD value) {
        LPNAMEENTRY entry = AppendNameEntry(&list, last);
        ASSERT_FALSE(entry.isNull());
        NameEntry record = entry.read();
        std::string name = "N" + std::to_string(values.size());
        strcpy(record.name, name.c_str());
        record.value = value;
        entry.write(record);
        last = entry;
        values.push_back(value);
    }
    // What the walk from the head answers: the head's name, an entry's "N<position>", or "(none)".
    std::string expected(WORD value) const {
        if (list.value == value) return list.name;
        for (std::size_t i = 0; i < values.size(); i++)
            if (values[i] == value) return "N" + std::to_string(i);
        return "(none)";
    }
    std::string find(WORD value) const {
        const NameEntry* entry = FindNameByValue(&list, value);
        return entry ? entry->name : "(none)";
    }
    // Every 16-bit value answers as the walk does.
    void expectWalkAnswers() {
        for (DWORD v = 0; v <= 0xFFFF; v++)
            if (find(static_cast<WORD>(v)) != expected(static_cast<WORD>(v))) {
                ADD_FAILURE() << "value " << v << ": " << find(static_cast<WORD>(v)) << " instead of "
                              << expected(static_cast<WORD>(v));
                return;
            }
    }
    // Duplicates near each other, values at both ends and in every page of the index.
    void fillMixed(int n) {
        strcpy(list.name, "WM_USER");
        list.value = 1024;
        std::mt19937 random(7);
        for (int i = 0; i < n; i++) {
            switch (i % 4) {
            case 0: append(static_cast<WORD>(1024 + random() % 300)); break;
            case 1: append(static_cast<WORD>(random())); break;
            case 2: append(static_cast<WORD>(i % 3 ? 0 : 0xFFFF)); break;
            default: append(static_cast<WORD>(100 + random() % 50)); break;
            }
        }
    }

    win16::kernel::Kernel kernel;
    NameList list;
    LPNAMEENTRY last;
    std::vector<WORD> values;
    WORD baseline = 0;
};

TEST_F(NameIndexTest, EveryValueAnswersAsTheWalkDoes) {
    fillMixed(5000);
    expectWalkAnswers();
}

TEST_F(NameIndexTest, ChangesAfterALookupAreSeen) {
    fillMixed(200);
    EXPECT_EQ(find(1024), "WM_USER");
    EXPECT_EQ(find(777), "(none)");
    append(777);
    append(static_cast<WORD>(values[1])); // a later duplicate never wins
    EXPECT_EQ(find(777), "N200");
    expectWalkAnswers();

    // Emptied and filled again: the old index is gone with the old chain.
    FreeNameList(&list);
    last = LPNAMEENTRY();
    values.clear();
    EXPECT_EQ(find(777), "(none)");
    for (int i = 0; i < 40; i++)
        append(static_cast<WORD>(5000 + i));
    EXPECT_EQ(find(5039), "N39");
    EXPECT_EQ(find(777), "(none)");
}

TEST_F(NameIndexTest, WithoutMemoryForTheIndexTheWalkAnswers) {
    fillMixed(3000);
    // The directory, then a page: either failure leaves the walk, and no block of the index behind.
    for (unsigned failing : {1u, 2u, 5u}) {
        SCOPED_TRACE(failing);
        append(static_cast<WORD>(60000 + failing)); // a change: the next lookup builds again
        WORD before = kernel.globalHeap().blockCount();
        kernel.globalHeap().failNthAllocation(failing);
        EXPECT_EQ(find(static_cast<WORD>(60000 + failing)), "N" + std::to_string(values.size() - 1));
        kernel.globalHeap().failNthAllocation(0);
        EXPECT_EQ(kernel.globalHeap().blockCount(), before);
        EXPECT_EQ(find(1030), expected(1030));
        EXPECT_EQ(find(31), expected(31));
    }
}

} // namespace
