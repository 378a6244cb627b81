// FormatDetail's dispatch: each message below WM_USER has exactly the family its number belongs to, and
// every other number gets the general text.
#include <set>
#include <string>

#include "catalogue_fixture.h"
#include "families.h"

namespace {

struct Range {
    UINT first, last;
};
using FAMILYPROC = BOOL (*)(LPSTR, UINT, WPARAM, LPARAM);
struct Family {
    const char* name;
    FAMILYPROC proc;
    std::vector<Range> messages;
};

const Family families[] = {
    {"window",
     FormatWindowDetail,
     {{1, 3},
      {5, 8},
      {10, 16},
      {18, 20},
      {24, 24},
      {28, 28},
      {34, 34},
      {36, 36},
      {39, 39},
      {55, 55},
      {70, 71},
      {129, 131},
      {133, 134}}},
    {"input", FormatInputDetail, {{32, 33}, {46, 47}, {132, 132}, {160, 169}, {256, 263}, {512, 521}}},
    {"menu and system",
     FormatMenuSystemDetail,
     {{17, 17},
      {21, 23},
      {26, 27},
      {29, 31},
      {42, 42},
      {65, 65},
      {68, 68},
      {72, 72},
      {274, 279},
      {287, 289},
      {783, 785}}},
    {"dialog and control",
     FormatDialogControlDetail,
     {{25, 25},
      {40, 40},
      {43, 45},
      {48, 49},
      {57, 57},
      {135, 135},
      {272, 272},
      {528, 528},
      {544, 553},
      {560, 560},
      {563, 563},
      {768, 782},
      {992, 1000}}},
};

class DispatchTest : public CatalogueTest {};

TEST_F(DispatchTest, EachMessageHasItsOneFamily) {
    SEGPTR zeros = Place(std::string(64, '\0').data(), 64); // any record a message points to reads as zeros
    for (UINT m = 0; m < WM_USER; ++m) {
        std::string owner;
        for (const Family& f : families)
            for (const Range& r : f.messages)
                if (m >= r.first && m <= r.last) owner = f.name;
        for (const Family& f : families) {
            char detail[DETAIL_SIZE] = "";
            BOOL claimed = f.proc(detail, m, 0, static_cast<LPARAM>(zeros));
            EXPECT_EQ(claimed != 0, owner == f.name) << "message " << m << " and the " << f.name << " family";
            if (!claimed) {
                EXPECT_STREQ(detail, "") << "message " << m << " and the " << f.name << " family";
            }
        }
        char detail[DETAIL_SIZE];
        FormatDetailText(detail, m, 0x8001, MAKELPARAM(3, 0xFFFF));
        const std::string general = "Wparam = -32767 \r\n, lParam = -65533 \r\n, HIWORD(lParam) = -1 \r\n, "
                                    "LOWORD(lParam) = 3 \r\n";
        if (owner.empty()) {
            EXPECT_EQ(detail, general) << "message " << m;
        }
    }
}

TEST_F(DispatchTest, FarFormGoesIntoTheBlock) {
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, DETAIL_SIZE);
    LPFARSTR detail = GlobalLock(block);
    FormatDetail(detail, WM_SIZE, 2, MAKELPARAM(640, 480));
    char text[DETAIL_SIZE];
    win16::FarReadText(detail.value(), text, DETAIL_SIZE - 1);
    EXPECT_STREQ(text, "Window Move width = 640 , height= 480 , type =SIZE_MAXIMIZED");
    // WM_COMMAND and messages from WM_USER up never reach a family.
    FormatDetail(detail, WM_USER + 1, 1, 2);
    win16::FarReadText(detail.value(), text, DETAIL_SIZE - 1);
    EXPECT_STREQ(text, "Wparam = 1 \r\n, lParam = 2 \r\n, HIWORD(lParam) = 0 \r\n, LOWORD(lParam) = 2 \r\n");
    // A block shorter than a detail takes what fits.
    HGLOBAL shortBlock = GlobalAlloc(GMEM_ZEROINIT, 10);
    LPFARSTR shortDetail = GlobalLock(shortBlock);
    FormatDetail(shortDetail, WM_SIZE, 2, MAKELPARAM(640, 480));
    win16::FarReadText(shortDetail.value(), text, DETAIL_SIZE - 1);
    EXPECT_STREQ(text, "Window Mo");
    // A block that cannot be written receives nothing, and nothing faults.
    kernel.selectors().setWritable(shortDetail.selector(), false);
    FormatDetail(shortDetail, WM_PAINT, 0, 0);
    win16::FarReadText(shortDetail.value(), text, DETAIL_SIZE - 1);
    EXPECT_STREQ(text, "Window Mo");
    FormatDetail(LPFARSTR(MAKELP(0x7FF7, 0)), WM_PAINT, 0, 0);
}

} // namespace
