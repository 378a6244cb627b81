// Resources through the Windows functions: LoadString cut to the buffer and missing ids, FindResource by
// name and number, the far copies of LoadResource, and images that are refused.
#include <gtest/gtest.h>

#include "support/case_name.h"

#include <cstring>
#include <vector>

#include "kernel/kernel.h"
#include "kernel/resource_image.h"
#include "win16/constants.h"
#include "win16/kernel.h"
#include "win16/resources.h"

using win16::kernel::Kernel;
using win16::kernel::ResourceImageWriter;
using win16::kernel::ResourceName;

namespace {

constexpr HINSTANCE kInstance = 0x1230;

// A string block in the layout win16-rc writes: sixteen counted strings.
std::vector<BYTE> StringBlock(std::initializer_list<std::pair<int, const char*>> strings) {
    std::vector<std::string> texts(16);
    for (auto [index, text] : strings)
        texts[index] = text;
    std::vector<BYTE> out;
    for (const std::string& t : texts) {
        out.push_back(static_cast<BYTE>(t.size()));
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

std::vector<BYTE> SampleImage() {
    ResourceImageWriter w;
    // ids 1 and 15 in block 1; 0x102 = 258 in block 17.
    w.add(ResourceName::number(RT_STRING), ResourceName::number(1),
          StringBlock({{1, "WM_CREATE"}, {15, "last "}}));
    w.add(ResourceName::number(RT_STRING), ResourceName::number(17),
          StringBlock({{2, "two hundred fifty-eight"}}));
    const BYTE menu[] = {1, 2, 3, 4, 5};
    w.add(ResourceName::number(RT_MENU), ResourceName::text("windowsInfo"), menu);
    w.add(ResourceName::number(RT_DIALOG), ResourceName::number(7), std::span(menu, 2));
    return w.build();
}

class Resources : public ::testing::Test {
  protected:
    Kernel kernel;
    void SetUp() override {
        auto image = SampleImage();
        ASSERT_TRUE(win16::AttachResources(kInstance, image.data(), image.size()));
    }
};

struct LoadCase {
    UINT id;
    INT size;
    INT result;
    const char* text; // what the buffer holds afterwards; nullptr: untouched
};

const LoadCase kLoads[] = {
    {1, 80, 9, "WM_CREATE"},
    {1, 10, 9, "WM_CREATE"},
    {1, 9, 8, "WM_CREAT"},
    {1, 2, 1, "W"},
    {1, 1, 0, ""},
    {1, 0, 0, nullptr},
    {1, -5, 0, nullptr},
    {15, 80, 5, "last "}, // trailing blank kept
    {258, 80, 23, "two hundred fifty-eight"},
    {2, 80, 0, ""},  // missing id in a block that exists
    {16, 80, 0, ""}, // block that does not exist
    {0xFFFF, 80, 0, ""},
};

class LoadStrings : public Resources, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadStrings, CutToTheBuffer) {
    const LoadCase& c = GetParam();
    char buf[100];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(LoadString(kInstance, c.id, buf, c.size), c.result);
    if (c.text)
        EXPECT_STREQ(buf, c.text);
    else
        EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(buf[c.size > 0 ? c.size : 0], '#'); // never a byte past the buffer

    // The far form answers the same.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 100);
    FarPtr<char> far = GlobalLock(block);
    EXPECT_EQ(LoadString(kInstance, c.id, far, c.size), c.result);
    if (c.text) {
        char back[100];
        win16::FarReadText(far.value(), back, 99);
        EXPECT_STREQ(back, c.text);
    }
    GlobalUnlock(block);
    GlobalFree(block);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadStrings, ::testing::ValuesIn(kLoads),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                             return win16::testing::CaseName(info.index,
                                                             "id " + std::to_string(info.param.id) +
                                                                 " into " + std::to_string(info.param.size));
                         });

TEST_F(Resources, OtherInstancesAndFarBuffersThatAreTooShort) {
    char buf[16];
    EXPECT_EQ(LoadString(0x4444, 1, buf, sizeof buf), 0);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    FarPtr<char> far = GlobalLock(block);
    EXPECT_EQ(LoadString(kInstance, 1, far, 4), 3); // fits: "WM_" and the NUL
    EXPECT_THROW(LoadString(kInstance, 1, far, 80), win16::GeneralProtectionFault);
    GlobalUnlock(block);
    GlobalFree(block);
}

struct FindCase {
    LPCSTR name;
    LPCSTR type;
    DWORD size; // 0: not found
};

const FindCase kFinds[] = {
    {"windowsInfo", MAKEINTRESOURCE(RT_MENU), 5},   {"WINDOWSINFO", MAKEINTRESOURCE(RT_MENU), 5},
    {"windowsinfo", MAKEINTRESOURCE(RT_DIALOG), 0}, {MAKEINTRESOURCE(7), MAKEINTRESOURCE(RT_DIALOG), 2},
    {"#7", MAKEINTRESOURCE(RT_DIALOG), 2},          {"#7", "#5", 2},
    {"7", MAKEINTRESOURCE(RT_DIALOG), 0},           {MAKEINTRESOURCE(8), MAKEINTRESOURCE(RT_DIALOG), 0},
    {"other", MAKEINTRESOURCE(RT_MENU), 0},
};

class FindResources : public Resources, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindResources, ByNameOrNumber) {
    const FindCase& c = GetParam();
    HRSRC r = FindResource(kInstance, c.name, c.type);
    EXPECT_EQ(r != 0, c.size != 0);
    EXPECT_EQ(SizeofResource(kInstance, r), c.size);
    EXPECT_EQ(win16::ResourceBytes(kInstance, c.name, c.type).size(), c.size);
}

INSTANTIATE_TEST_SUITE_P(Table, FindResources, ::testing::ValuesIn(kFinds),
                         [](const ::testing::TestParamInfo<FindCase>& info) {
                             // A number made with MAKEINTRESOURCE is no text to read.
                             auto name = reinterpret_cast<uintptr_t>(info.param.name);
                             return win16::testing::CaseName(info.index,
                                                             name >> 16 ? std::string(info.param.name)
                                                                        : "number " + std::to_string(name));
                         });

TEST_F(Resources, LoadLockAndFreeAFarCopy) {
    HRSRC r = FindResource(kInstance, "windowsInfo", RT_MENU);
    ASSERT_NE(r, 0);
    EXPECT_EQ(FindResource(kInstance, "WindowsInfo", RT_MENU), r);
    EXPECT_EQ(LoadResource(kInstance + 1, r), 0); // a handle of another instance
    HGLOBAL h = LoadResource(kInstance, r);
    ASSERT_NE(h, 0);
    FarPtr<BYTE> p = LockResource(h);
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[4], 5);
    EXPECT_EQ(GlobalSize(h), 5u);
    EXPECT_EQ(LoadResource(kInstance, r), h); // loaded twice: one block, two loads
    EXPECT_FALSE(FreeResource(h));
    EXPECT_NE(GlobalSize(h), 0u);
    EXPECT_FALSE(FreeResource(h));
    EXPECT_EQ(GlobalSize(h), 0u); // the last free releases the block, locked or not
    EXPECT_TRUE(FreeResource(h));
    EXPECT_EQ(LockResource(0), FarPtr<void>());
    // A resource's copy belongs to the module, not to the task that loaded it.
    HGLOBAL again = win16::LoadResourceCopy(kInstance, "windowsinfo", RT_MENU);
    EXPECT_EQ(LoadResource(kInstance, r), again);
    EXPECT_FALSE(FreeResource(again));
    kernel.releaseTask(0);
    EXPECT_EQ(GlobalSize(again), 5u);
}

TEST_F(Resources, DetachForgetsTheImage) {
    win16::DetachResources(kInstance);
    char buf[8];
    EXPECT_EQ(LoadString(kInstance, 1, buf, sizeof buf), 0);
    EXPECT_EQ(FindResource(kInstance, "windowsInfo", RT_MENU), 0);
}

// Images that must be refused as a whole (the reader's fuzz target explores the rest).
TEST(ResourceImages, BadImagesAreRefused) {
    Kernel kernel;
    std::vector<BYTE> good = SampleImage();
    auto with = [&](std::size_t at, BYTE v) {
        auto b = good;
        b[at] = v;
        return b;
    };
    auto dword = [&](std::size_t at, DWORD v) {
        auto b = good;
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<BYTE>(v >> (8 * i));
        return b;
    };
    std::vector<BYTE> truncated(good.begin(), good.end() - 1);
    std::vector<std::vector<BYTE>> bad = {
        {},
        truncated,
        with(0, 'X'),                                            // magic
        with(4, 2),                                              // version
        with(6, 200),                                            // more entries than the image holds
        dword(16 + 12, 0xFFFFFFF0u),                             // data offset past the end
        dword(16 + 16, 0x7FFFFFFFu),                             // data size past the end
        dword(16 + 40 + 8, 3),                                   // name offset inside the header
        dword(16 + 40 + 8, static_cast<DWORD>(good.size() - 1)), // name without room for a NUL
        dword(16 + 20, 6 | (1u << 16)), // second entry renamed to the first: a duplicate
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        std::string why;
        EXPECT_FALSE(win16::kernel::ResourceImage::parse(bad[i], why).has_value()) << "case " << i;
        EXPECT_FALSE(win16::AttachResources(kInstance, bad[i].data(), bad[i].size())) << "case " << i;
    }
    std::string why;
    EXPECT_TRUE(win16::kernel::ResourceImage::parse(good, why).has_value()) << why;
}

} // namespace
