#include <cstring>
#include <strings.h>
#include <vector>

#include <gtest/gtest.h>

#include "gdi/icon_image.h"
#include "gdi/module_icons.h"
#include "gdi_fixture.h"
#include "win16/constants.h"
#include "kernel/resource_image.h"
#include "win16/records.h"

using namespace gdi_test;
using win16::gdi::PickGroupIcon;
using win16::gdi::ReadIconImage;

namespace {

void Put16(std::vector<BYTE>& v, std::size_t at, WORD w) {
    v[at] = static_cast<BYTE>(w);
    v[at + 1] = static_cast<BYTE>(w >> 8);
}
void Put32(std::vector<BYTE>& v, std::size_t at, DWORD d) {
    Put16(v, at, static_cast<WORD>(d));
    Put16(v, at + 2, static_cast<WORD>(d >> 16));
}

// A 32x32, 16-colour icon image: the left half colour 12 (blue), the right half colour 9 (red), the
// top row transparent (AND set, XOR clear).
std::vector<BYTE> IconImage() {
    const std::size_t header = 40, table = 16 * 4, xorBytes = 16 * 32, andBytes = 4 * 32;
    std::vector<BYTE> v(header + table + xorBytes + andBytes, 0);
    Put32(v, 0, 40);
    Put32(v, 4, 32);
    Put32(v, 8, 64);
    Put16(v, 12, 1);
    Put16(v, 14, 4);
    for (int i = 0; i < 16; ++i) {
        const win16::gdi::Pixel p = win16::gdi::VgaColor(i);
        v[header + i * 4] = static_cast<BYTE>(p);
        v[header + i * 4 + 1] = static_cast<BYTE>(p >> 8);
        v[header + i * 4 + 2] = static_cast<BYTE>(p >> 16);
    }
    for (int row = 0; row < 31; ++row)
        for (int b = 0; b < 16; ++b)
            v[header + table + row * 16 + b] = b < 8 ? 0xCC : 0x99;
    // Rows are stored bottom up: the last AND row is the top of the picture.
    for (int b = 0; b < 4; ++b)
        v[header + table + xorBytes + 31 * 4 + b] = 0xFF;
    return v;
}

std::vector<BYTE> Group(std::initializer_list<std::tuple<BYTE, BYTE, WORD, WORD>> entries) {
    std::vector<BYTE> v(6 + 14 * entries.size(), 0);
    Put16(v, 2, 1);
    Put16(v, 4, static_cast<WORD>(entries.size()));
    std::size_t at = 6;
    for (auto [w, h, bits, id] : entries) {
        v[at] = w;
        v[at + 1] = h;
        Put16(v, at + 4, 1);
        Put16(v, at + 6, bits);
        Put16(v, at + 12, id);
        at += 14;
    }
    return v;
}

} // namespace

TEST(IconImage, ReadsColoursAndMaskTopDown) {
    std::string error;
    auto icon = ReadIconImage(IconImage(), error);
    ASSERT_TRUE(icon) << error;
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    EXPECT_EQ(icon->image[5 * 32 + 3], 0x0000FFu);
    EXPECT_EQ(icon->image[5 * 32 + 20], 0xFF0000u);
    EXPECT_EQ(icon->mask[0], 1);
    EXPECT_EQ(icon->mask[1 * 32], 0);
    EXPECT_EQ(icon->image[0], 0u);
}

TEST(IconImage, RefusesBadImages) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<BYTE>&);
    } cases[] = {
        {"empty", [](std::vector<BYTE>& v) { v.clear(); }},
        {"header cut", [](std::vector<BYTE>& v) { v.resize(39); }},
        {"mask cut", [](std::vector<BYTE>& v) { v.pop_back(); }},
        {"header size past the end", [](std::vector<BYTE>& v) { Put32(v, 0, 0x7FFFFFFF); }},
        {"zero width", [](std::vector<BYTE>& v) { Put32(v, 4, 0); }},
        {"negative width", [](std::vector<BYTE>& v) { Put32(v, 4, 0xFFFFFFE0); }},
        {"huge height", [](std::vector<BYTE>& v) { Put32(v, 8, 0x40000000); }},
        {"odd height", [](std::vector<BYTE>& v) { Put32(v, 8, 63); }},
        {"compressed", [](std::vector<BYTE>& v) { Put32(v, 16, 2); }},
        {"bit count", [](std::vector<BYTE>& v) { Put16(v, 14, 3); }},
        {"too many colours", [](std::vector<BYTE>& v) { Put32(v, 32, 17); }},
        {"planes", [](std::vector<BYTE>& v) { Put16(v, 12, 2); }},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> v = IconImage();
        c.spoil(v);
        std::string error;
        EXPECT_FALSE(ReadIconImage(v, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(IconImage, GroupPicksTheImageNearest32By32In16Colours) {
    std::string error;
    EXPECT_EQ(PickGroupIcon(Group({{16, 16, 4, 1}, {32, 32, 8, 2}, {32, 32, 4, 3}, {48, 48, 4, 4}}), error),
              3);
    EXPECT_EQ(PickGroupIcon(Group({{16, 16, 4, 7}}), error), 7);
    std::vector<BYTE> cut = Group({{32, 32, 4, 1}, {32, 32, 4, 2}});
    cut.resize(cut.size() - 1);
    EXPECT_FALSE(PickGroupIcon(cut, error));
    EXPECT_FALSE(PickGroupIcon(Group({}), error));
    std::vector<BYTE> cursorGroup = Group({{32, 32, 4, 1}});
    Put16(cursorGroup, 2, 2);
    EXPECT_FALSE(PickGroupIcon(cursorGroup, error));
}

// A module's icon groups in the order of its resources, each picking its image; a group that names an
// image the module lacks gives none, and the other groups still answer.
TEST(ModuleIcons, CountsTheGroupsAndGivesTheImageEachPicks) {
    using win16::kernel::ResourceName;
    win16::kernel::ResourceImageWriter w;
    std::vector<BYTE> mono = IconImage();
    Put16(mono, 14, 1); // the same picture read at 1 bit: another image to tell apart
    mono.resize(40 + 2 * 4 + 4 * 32 + 4 * 32);
    w.add(ResourceName::number(RT_ICON), ResourceName::number(1), IconImage());
    w.add(ResourceName::number(RT_ICON), ResourceName::number(2), mono);
    w.add(ResourceName::number(RT_GROUP_ICON), ResourceName::text("first"), Group({{32, 32, 4, 1}}));
    w.add(ResourceName::number(RT_GROUP_ICON), ResourceName::number(5), Group({{32, 32, 1, 2}}));
    w.add(ResourceName::number(RT_GROUP_ICON), ResourceName::text("gone"), Group({{32, 32, 4, 9}}));
    const std::vector<BYTE> image = w.build();
    std::string error;
    auto icons = win16::gdi::ModuleIcons::read(image, error);
    ASSERT_TRUE(icons) << error;
    EXPECT_EQ(icons->count(), 3u);
    auto first = icons->icon(0, error), second = icons->icon(1, error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_EQ(first->image[5 * 32 + 3], 0x0000FFu);
    EXPECT_NE(second->image, first->image);
    EXPECT_FALSE(icons->icon(2, error));
    EXPECT_FALSE(icons->icon(3, error));
    EXPECT_TRUE(icons->icon(0, error)) << "a bad group spoils only itself";
    // Resources without icons, and bytes that are no resource image.
    win16::kernel::ResourceImageWriter none;
    none.add(ResourceName::number(RT_MENU), ResourceName::number(1), mono);
    const std::vector<BYTE> noIcons = none.build();
    auto empty = win16::gdi::ModuleIcons::read(noIcons, error);
    ASSERT_TRUE(empty) << error;
    EXPECT_EQ(empty->count(), 0u);
    EXPECT_FALSE(win16::gdi::ModuleIcons::read(mono, error));
}

class Icons : public GdiTest {};

TEST_F(Icons, LoadIconFromResourcesSharesOneHandleAndDrawsThroughTheMask) {
    const std::vector<BYTE> image = IconImage();
    const std::vector<BYTE> group = Group({{32, 32, 4, 5}});
    int lookups = 0;
    gdi.setResourceLookup(
        [&](HINSTANCE inst, LPCSTR name, WORD type) -> std::optional<std::span<const BYTE>> {
            ++lookups;
            if (inst != 9) return std::nullopt;
            if (type == RT_GROUP_ICON && !IS_INTRESOURCE(name) && strcasecmp(name, "ICON") == 0) return group;
            if (type == RT_ICON && IS_INTRESOURCE(name) && reinterpret_cast<uintptr_t>(name) == 5)
                return image;
            return std::nullopt;
        });
    HICON icon = LoadIcon(9, "icon");
    ASSERT_NE(icon, 0);
    EXPECT_EQ(LoadIcon(9, "ICON"), icon); // names compare without case, and the handle is shared
    EXPECT_EQ(LoadIcon(9, "missing"), 0);
    EXPECT_EQ(LoadIcon(8, "icon"), 0);

    ClearScreen(kWhite);
    HDC dc = GetDC(0);
    EXPECT_TRUE(DrawIcon(dc, 10, 8, icon));
    EXPECT_EQ(Screen(10, 8), kWhite); // masked-out top row
    EXPECT_EQ(Screen(10, 9), RGB(0, 0, 255));
    EXPECT_EQ(Screen(41, 39), RGB(255, 0, 0));
    EXPECT_EQ(Screen(42, 39), kWhite);
    EXPECT_FALSE(DrawIcon(dc, 0, 0, 0x4321));
    ReleaseDC(0, dc);
}

TEST_F(Icons, StandardIconsAndCreateIcon) {
    for (int id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        HICON icon = LoadIcon(0, MAKEINTRESOURCE(id));
        ASSERT_NE(icon, 0) << id;
        EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(id)), icon);
        ClearScreen(kRed);
        HDC dc = GetDC(0);
        DrawIcon(dc, 0, 0, icon);
        ReleaseDC(0, dc);
        Box painted = Painted(kRed);
        EXPECT_FALSE(painted.empty()) << id;
        EXPECT_LE(painted.right, 32);
        EXPECT_LE(painted.bottom, 32);
    }
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(1)), 0);

    // A 16x2 monochrome icon: the first row AND and XOR set (inverts the screen), the second both clear
    // (black).
    const BYTE andBits[4] = {0xFF, 0xFF, 0, 0};
    const BYTE xorBits[4] = {0xFF, 0xFF, 0, 0};
    HICON made = CreateIcon(0, 16, 2, 1, 1, andBits, xorBits);
    ASSERT_NE(made, 0);
    ClearScreen(kRed);
    HDC dc = GetDC(0);
    DrawIcon(dc, 0, 0, made);
    ReleaseDC(0, dc);
    EXPECT_EQ(Screen(0, 0), RGB(0, 255, 255));
    EXPECT_EQ(Screen(0, 1), kBlack);
    EXPECT_TRUE(DestroyIcon(made));
    EXPECT_FALSE(DestroyIcon(made));
    EXPECT_EQ(CreateIcon(0, 16, 2, 1, 3, andBits, xorBits), 0);
}

TEST_F(Icons, StandardCursorsAreSharedAndSetTheShownShape) {
    HCURSOR arrow = gdi.standardCursor(IDC_ARROW);
    HCURSOR ibeam = gdi.standardCursor(IDC_IBEAM);
    ASSERT_NE(arrow, 0);
    ASSERT_NE(ibeam, 0);
    EXPECT_EQ(gdi.standardCursor(IDC_ARROW), arrow);
    EXPECT_EQ(gdi.standardCursor(7), 0);
    const uint64_t before = gdi.cursor().generation();
    EXPECT_TRUE(gdi.setCursor(ibeam));
    EXPECT_NE(gdi.cursor().generation(), before);
    EXPECT_EQ(gdi.cursor().shape().hotY, 8);
    // An icon works as a cursor too, held at its centre; anything else does not.
    EXPECT_TRUE(gdi.setCursor(LoadIcon(0, MAKEINTRESOURCE(IDI_HAND))));
    EXPECT_EQ(gdi.cursor().shape().hotX, 16);
    EXPECT_FALSE(gdi.setCursor((HCURSOR)GetStockObject(BLACK_BRUSH)));
    EXPECT_FALSE(gdi.setCursor(0x4321));
    // ShowCursor counts.
    EXPECT_EQ(gdi.cursor().show(false), -1);
    EXPECT_FALSE(gdi.cursor().visible());
    EXPECT_EQ(gdi.cursor().show(true), 0);
    EXPECT_TRUE(gdi.cursor().visible());
}
