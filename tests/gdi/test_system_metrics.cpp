#include <gtest/gtest.h>

#include "gdi/gdi_layer.h"
#include "win16/gdi.h"

// Window frames, scroll bars and menus are laid out with these; they are Windows 3.1's on VGA, with the
// screen's real size.
TEST(SystemMetrics, VgaValuesAndTheScreenSize) {
    win16::gdi::Gdi gdi(800, 600);
    struct Case {
        INT index;
        INT value;
    } cases[] = {
        {SM_CXSCREEN, 800},   {SM_CYSCREEN, 600},     {SM_CYCAPTION, 20}, {SM_CXBORDER, 1},
        {SM_CYBORDER, 1},     {SM_CXFRAME, 4},        {SM_CYFRAME, 4},    {SM_CXDLGFRAME, 4},
        {SM_CXVSCROLL, 17},   {SM_CYHSCROLL, 17},     {SM_CYMENU, 18},    {SM_CXICON, 32},
        {SM_CYICON, 32},      {SM_CXSIZE, 18},        {SM_CYSIZE, 18},    {SM_CXCURSOR, 32},
        {SM_MOUSEPRESENT, 1}, {SM_CYFULLSCREEN, 580}, {SM_CMETRICS, 0},   {-1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}
