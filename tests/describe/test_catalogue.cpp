// The message catalogue as the program's string table holds it, and CatalogueText's fallback.
#include <string>

#include "catalogue.h"
#include "catalogue_fixture.h"

namespace {

int CountEntries(UINT first, UINT last) {
    int count = 0;
    char text[NAME_SIZE];
    for (UINT id = first; id <= last; ++id)
        count += LoadCatalogueText(id, text) > 0;
    return count;
}

TEST_F(CatalogueTest, EveryGroupIsComplete) {
    EXPECT_EQ(CountEntries(1, 1000), 129 + 1); // the message names and the file filter
    EXPECT_EQ(CountEntries(3998, 4018), 20);   // hit-test codes -2, -1 and 1 to 18
    EXPECT_EQ(CountEntries(5000, 5255), 107);  // virtual keys
    EXPECT_EQ(CountEntries(1001, 3997) + CountEntries(4019, 4999) + CountEntries(5256, 6000), 0);
}

TEST_F(CatalogueTest, NamesAsStored) {
    struct {
        UINT id;
        const char* text;
    } cases[] = {
        {1, "WM_CREATE"},
        {3, "WM_MOVE "},
        {10, "WM_ENABLE "},
        {16, "CLOSE "},
        {164, "WM_NCRBUTTONDOWN "},
        {516, "WM_RBUTTONDOWN "},
        {553, "WM_MDIGETACTIVE "},
        {273, "WM_COMMAND"},
        {1000, "WM_DDE_EXECUTE"},
        {100, "Header Files (*.h*)|*.h*"},
        {4017, "HTBOTTOMRIGHT In the lower-right corner of a window border"},
        {4018, "HTBORDER In the border of a window that does not have a sizing border "},
        {3999, "HTTRANSPARENT In a window currently covered by another window "},
        // The two texts longer than 79 characters are cut.
        {3998, "HTERROR On the screen background or on a dividing line between windows (same as"},
        {4003, "HTSYSMENU In a System menu (sometimes referred to as a Control menu) or in a cl"},
        {5001, "VK_LBUTTON"},
        {5097, "VK_NUMPAD1"},
        {5145, "VK_SCROLL"},
    };
    for (const auto& c : cases) {
        char text[NAME_SIZE];
        EXPECT_EQ(LoadCatalogueText(c.id, text), static_cast<int>(strlen(c.text))) << c.id;
        EXPECT_STREQ(text, c.text) << c.id;
    }
}

TEST_F(CatalogueTest, MissingIdsAndTheFallback) {
    struct {
        UINT id;
        const char* text;
    } cases[] = {
        {4000, "wParam = 4000"},
        {5042, "wParam = 5042"},
        {0, "wParam = 0"},
        {19, "wParam = 19"},
        {0xC000, "wParam = -16384"}, // the id prints as a signed 16-bit number
        {3998, "HTERROR On the screen background or on a dividing line between windows (same as"},
    };
    for (const auto& c : cases) {
        char text[NAME_SIZE];
        CatalogueText(text, c.id);
        EXPECT_STREQ(text, c.text) << c.id;
    }
    for (UINT id : {4u, 9u, 19u, 21u, 29u, 68u, 264u, 271u, 783u, 785u, 4000u, 5000u, 5042u}) {
        char text[NAME_SIZE] = "x";
        EXPECT_EQ(LoadCatalogueText(id, text), 0) << id;
        EXPECT_STREQ(text, "") << id;
    }
}

} // namespace
