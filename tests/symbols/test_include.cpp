// Include commands: one header file fills one name list, and both lists are emptied first.
#include "header_fixture.h"
#include "header_names.h"

namespace {

class Include : public HeaderFixture {
  protected:
    ~Include() override {
        FreeNameList(&commandNames);
        FreeNameList(&userMessageNames);
        commandNames = NameList{};
        userMessageNames = NameList{};
    }

    static std::vector<std::pair<std::string, WORD>> names(const NameList& list) {
        std::vector<std::pair<std::string, WORD>> all{{list.name, list.value}};
        for (SEGPTR link = list.next; link != 0;) {
            NameEntry e = LPNAMEENTRY(link).read();
            all.emplace_back(e.name, e.value);
            link = e.next;
        }
        return all;
    }
    static std::string find(const NameList& list, WORD value) {
        const NameEntry* entry = FindNameByValue(&list, value);
        return entry ? entry->name : "(none)";
    }
};

TEST_F(Include, FillsTheChosenListInFileOrder) {
    IncludeHeaderFile(
        write("#define IDM_OPEN 101\n#define ALIAS 101\n#define ONE_K 1024\n#define LATE NOPE\n").c_str(),
        &commandNames);
    EXPECT_EQ(
        names(commandNames),
        (std::vector<std::pair<std::string, WORD>>{
            {"WM_USER", 1024}, {"IDM_OPEN", 101}, {"ALIAS", 101}, {"ONE_K", 1024}, {"LATE", 0}, {"", 0}}));
    EXPECT_EQ(SEGPTR(defineList.next), 0u);

    struct {
        WORD value;
        const char* found;
    } cases[] = {{1024, "WM_USER"}, {101, "IDM_OPEN"}, {0, "LATE"}, {102, "(none)"}};
    for (const auto& c : cases)
        EXPECT_EQ(find(commandNames, c.value), c.found) << c.value;
}

TEST_F(Include, ZeroFindsTheBlankEntryWhenAllResolve) {
    IncludeHeaderFile(write("#define A 1\n").c_str(), &userMessageNames);
    const NameEntry* entry = FindNameByValue(&userMessageNames, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry, &userMessageNames);
    EXPECT_STREQ(entry->name, "");
}

TEST_F(Include, EachIncludeEmptiesBothLists) {
    using Names = std::vector<std::pair<std::string, WORD>>;
    WORD before = kernel.globalHeap().blockCount();

    IncludeHeaderFile(write("#define WM_A WM_USER+1\n").c_str(), &userMessageNames);
    IncludeHeaderFile(write("#define IDM_X 7\n").c_str(), &commandNames);
    EXPECT_EQ(names(userMessageNames), (Names{{"WM_USER", 1024}}));
    EXPECT_EQ(find(userMessageNames, 1025), "(none)");
    EXPECT_EQ(names(commandNames), (Names{{"WM_USER", 1024}, {"IDM_X", 7}, {"", 0}}));

    // A file that cannot be opened still empties both; the chosen head keeps the last opened read's.
    IncludeHeaderFile("D:\\MISSING.H", &commandNames);
    EXPECT_EQ(names(commandNames), (Names{{"WM_USER", 1024}}));
    EXPECT_EQ(names(userMessageNames), (Names{{"WM_USER", 1024}}));
    EXPECT_EQ(kernel.globalHeap().blockCount(), before);
}

TEST_F(Include, UnopenableFileBeforeAnyReadGivesEmptyHead) {
    IncludeHeaderFile("D:\\MISSING.H", &userMessageNames);
    EXPECT_EQ(names(userMessageNames), (std::vector<std::pair<std::string, WORD>>{{"", 0}}));
    EXPECT_EQ(find(userMessageNames, 0), "");
    EXPECT_EQ(find(userMessageNames, 1024), "(none)");
}

TEST_F(Include, FailedCopyKeepsEntriesMadeAndFreesTheRest) {
    std::string text;
    for (int i = 1; i <= 100; i++)
        text += "#define ID" + std::to_string(i) + " " + std::to_string(i) + "\n";
    WORD before = kernel.globalHeap().blockCount();
    ReadHeaderFile(write(text).c_str());
    kernel.globalHeap().failNthAllocation(2); // the name list's second block
    CopyDefinesToNameList(&commandNames);
    kernel.globalHeap().failNthAllocation(0);
    FreeDefineList();

    auto all = names(commandNames);
    ASSERT_GT(all.size(), 1u);
    ASSERT_LT(all.size(), 101u);
    for (size_t i = 1; i < all.size(); i++)
        EXPECT_EQ(all[i], (std::pair<std::string, WORD>{"ID" + std::to_string(i), (WORD)i}));
    FreeNameList(&commandNames);
    EXPECT_EQ(kernel.globalHeap().blockCount(), before);
}

} // namespace
