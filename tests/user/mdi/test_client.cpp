// What the MDI client, DefFrameProc and DefMDIChildProc do for a program: the records a document is
// made from, the window menu's list, a maximized document in the frame's bar and caption, the menus
// WM_MDISETMENU swaps, the styles documents get, arranging, and cycling.
#include "mdi_fixture.h"
#include "user/mdi/mdi_arrange.h"

using namespace mditest;
using namespace win16::user::mdi;

namespace {

std::vector<std::string> MenuTexts(HMENU menu) {
    std::vector<std::string> out;
    for (INT i = 0; i < GetMenuItemCount(menu); ++i) {
        UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        std::string t = (state & MF_SEPARATOR) ? "-" : ItemText(menu, static_cast<UINT>(i));
        if (state & MF_CHECKED) t += " (checked)";
        out.push_back(t);
    }
    return out;
}

bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != 0;
}

class MdiClientTest : public MdiTest {};

TEST_F(MdiClientTest, DocumentIsMadeFromTheRecordThatReachesItsCreate) {
    makeFrame();
    HWND d = NewDocument("Report", 0, 0x12345678, 7, 9, 200, 120);
    ASSERT_NE(d, 0);
    EXPECT_EQ(GetParent(d), client);
    EXPECT_EQ(lastCreateClass, "MdiDoc");
    EXPECT_EQ(lastCreateTitle, "Report");
    // Copies: the record is packed as Windows lays it out.
    const LPARAM data = lastCreateRecord.lParam;
    const INT x = lastCreateRecord.x, cy = lastCreateRecord.cy;
    EXPECT_EQ(data, 0x12345678);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(cy, 120);
    EXPECT_EQ(Text(d), "Report");
    EXPECT_EQ(GetWindowWord(d, GWW_ID), kFirstChild);
    EXPECT_TRUE(Same(PlaceOf(d), RECT{7, 9, 207, 129}));
    EXPECT_EQ(Active(), d);
    EXPECT_EQ(GetFocus(), d);
}

TEST_F(MdiClientTest, StylesComeFromTheClientUnlessItTakesAllChildStyles) {
    const DWORD kFrameParts = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    struct Case {
        DWORD clientStyle;
        LONG asked;
        DWORD present, absent;
    } cases[] = {
        {0, 0, WS_CHILD | WS_CLIPSIBLINGS | kFrameParts, WS_HSCROLL | WS_VSCROLL},
        {0, WS_VSCROLL | WS_DLGFRAME, kFrameParts | WS_VSCROLL, WS_HSCROLL},
        {MDIS_ALLCHILDSTYLES, WS_BORDER | WS_VSCROLL, WS_CHILD | WS_BORDER | WS_VSCROLL,
         WS_DLGFRAME | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX},
    };
    for (const Case& c : cases) {
        makeFrame(c.clientStyle);
        HWND d = NewDocument("D", c.asked);
        ASSERT_NE(d, 0);
        DWORD style = static_cast<DWORD>(GetWindowLong(d, GWL_STYLE));
        EXPECT_EQ(style & c.present, c.present) << std::hex << c.clientStyle << " " << c.asked;
        EXPECT_EQ(style & c.absent, 0u) << std::hex << c.clientStyle << " " << c.asked;
        DestroyWindow(frame);
    }
}

TEST_F(MdiClientTest, WindowMenuListsTheDocumentsAndRenumbersThem) {
    makeFrame();
    std::vector<HWND> docs;
    for (int i = 1; i <= 10; ++i)
        docs.push_back(NewDocument(("D" + std::to_string(i)).c_str()));
    SendMessage(client, WM_MDIACTIVATE, docs[2], 0);
    std::vector<std::string> want{"&Tile", "-",     "&1 D1", "&2 D2", "&3 D3 (checked)", "&4 D4",
                                  "&5 D5", "&6 D6", "&7 D7", "&8 D8", "&9 D9",           "&More Windows..."};
    EXPECT_EQ(MenuTexts(windowMenu), want);
    EXPECT_EQ(GetMenuItemID(windowMenu, 2), kFirstChild);
    EXPECT_EQ(GetMenuItemID(windowMenu, 11), kFirstChild + 9);

    // Gone from the middle: the later ones move up, ids and numbers alike.
    SendMessage(client, WM_MDIDESTROY, docs[0], 0);
    DestroyWindow(docs[9]); // not through the client: the list still follows
    want = {"&Tile", "-", "&1 D2", "&2 D3 (checked)", "&3 D4", "&4 D5", "&5 D6", "&6 D7", "&7 D8", "&8 D9"};
    EXPECT_EQ(MenuTexts(windowMenu), want);
    EXPECT_EQ(GetWindowWord(docs[1], GWW_ID), kFirstChild);
    EXPECT_EQ(GetWindowWord(docs[8], GWW_ID), kFirstChild + 7);

    SetWindowText(docs[2], "Renamed");
    EXPECT_EQ(ItemText(windowMenu, 3), "&2 Renamed");

    // The frame's commands with the list's ids activate those documents.
    SendMessage(frame, WM_COMMAND, kFirstChild + 3, 0);
    EXPECT_EQ(Active(), docs[4]);

    // Past nine, "More Windows..." offers them all; the one chosen is activated.
    docs.push_back(NewDocument("D11"));
    docs.push_back(NewDocument("D12"));
    ASSERT_EQ(ItemText(windowMenu, 11), "&More Windows...");
    std::string caption;
    whenIdle = [&] {
        HWND dlg = GetActiveWindow();
        caption = Text(dlg);
        SendDlgItemMessage(dlg, 100, LB_SETCURSEL, 0, 0);
        SendMessage(dlg, WM_COMMAND, IDOK, 0);
    };
    SendMessage(frame, WM_COMMAND, kFirstChild + 9, 0);
    EXPECT_EQ(caption, "Select Window");
    EXPECT_EQ(Active(), docs[1]);

    for (HWND d : docs)
        if (IsWindow(d)) SendMessage(client, WM_MDIDESTROY, d, 0);
    EXPECT_EQ(MenuTexts(windowMenu), std::vector<std::string>{"&Tile"});
    EXPECT_EQ(Active(), 0);
}

TEST_F(MdiClientTest, MaximizedDocumentShowsInTheFramesBarAndCaption) {
    makeFrame();
    HWND d1 = NewDocument("D1");
    HWND d2 = NewDocument("D2");
    ASSERT_EQ(GetMenuItemCount(frameMenu), 2);
    SendMessage(client, WM_MDIMAXIMIZE, d2, 0);

    ASSERT_EQ(GetMenuItemCount(frameMenu), 4);
    EXPECT_EQ(GetMenuState(frameMenu, 0, MF_BYPOSITION) & (MF_POPUP | MF_BITMAP), UINT{MF_POPUP | MF_BITMAP});
    EXPECT_EQ(GetSubMenu(frameMenu, 0), GetSystemMenu(d2, FALSE));
    EXPECT_EQ(GetMenuItemID(frameMenu, 3), UINT{SC_RESTORE});
    EXPECT_EQ(GetMenuState(frameMenu, 3, MF_BYPOSITION) & (MF_BITMAP | MF_HELP), UINT{MF_BITMAP | MF_HELP});
    EXPECT_EQ(Text(frame), "Frame - [D2]");
    HMENU system = GetSystemMenu(d2, FALSE);
    EXPECT_EQ(GetMenuState(system, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED, UINT{MF_GRAYED});
    EXPECT_EQ(GetMenuState(system, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    const std::vector<std::string> documentMenu{"&Restore",        "&Move",     "&Size",
                                                "Mi&nimize",       "Ma&ximize", "-",
                                                "&Close\tCtrl+F4", "-",         "Nex&t\tCtrl+F6"};
    std::vector<std::string> texts;
    for (const std::string& t : MenuTexts(system))
        texts.push_back(t.substr(0, t.find(" (checked)")));
    EXPECT_EQ(texts, documentMenu);
    EXPECT_EQ(GetMenuItemID(system, 8), UINT{SC_NEXTWINDOW});

    // The document's client area is the MDI client's; its frame lies outside.
    RECT inner, area;
    GetClientRect(d2, &inner);
    GetClientRect(client, &area);
    EXPECT_TRUE(Same(inner, area));
    POINT a{0, 0}, b{0, 0};
    ClientToScreen(d2, &a);
    ClientToScreen(client, &b);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);

    // The frame sized: DefFrameProc fits the client to it, and the client its maximized document.
    MoveWindow(frame, 10, 10, 420, 300, TRUE);
    RECT frameClient;
    GetClientRect(frame, &frameClient);
    GetClientRect(client, &area);
    EXPECT_TRUE(Same(area, frameClient));
    GetClientRect(d2, &inner);
    EXPECT_TRUE(Same(inner, area));

    // Titles follow: the document's and the frame's own.
    SetWindowText(d2, "Report");
    EXPECT_EQ(Text(frame), "Frame - [Report]");
    SetWindowText(frame, "Editor");
    EXPECT_EQ(Text(frame), "Editor - [Report]");

    // Activation carries the maximized look to the other document.
    SendMessage(client, WM_MDIACTIVATE, d1, 0);
    EXPECT_TRUE(IsZoomed(d1));
    EXPECT_FALSE(IsZoomed(d2));
    EXPECT_EQ(GetSubMenu(frameMenu, 0), GetSystemMenu(d1, FALSE));
    EXPECT_EQ(Text(frame), "Editor - [D1]");
    // A new document comes maximized too.
    HWND d3 = NewDocument("D3");
    EXPECT_EQ(Active(), d3);
    EXPECT_TRUE(ActiveMaximized());
    EXPECT_EQ(GetMenuItemCount(frameMenu), 4);

    // The restore button in the bar reaches the document through DefFrameProc.
    SendMessage(frame, WM_COMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(d3));
    EXPECT_FALSE(ActiveMaximized());
    EXPECT_EQ(GetMenuItemCount(frameMenu), 2);
    EXPECT_EQ(Text(frame), "Editor");
    EXPECT_NE(GetSystemMenu(d3, FALSE), 0) << "the system menu stays the document's";
}

TEST_F(MdiClientTest, ClosingTheMaximizedDocumentMaximizesTheNext) {
    makeFrame();
    HWND d1 = NewDocument("D1");
    HWND d2 = NewDocument("D2");
    SendMessage(client, WM_MDIMAXIMIZE, d2, 0);
    SendMessage(frame, WM_COMMAND, SC_CLOSE, 0); // the child's system menu in the frame's bar
    EXPECT_FALSE(IsWindow(d2));
    EXPECT_EQ(Active(), d1);
    EXPECT_TRUE(IsZoomed(d1));
    EXPECT_EQ(Text(frame), "Frame - [D1]");
    // Destroyed without the client's help, the maximized look still goes.
    DestroyWindow(d1);
    EXPECT_EQ(Active(), 0);
    EXPECT_EQ(GetMenuItemCount(frameMenu), 2);
    EXPECT_EQ(Text(frame), "Frame");

    // The frame may go while a document is maximized: its menus and the document's go with it.
    HWND d3 = NewDocument("D3");
    SendMessage(client, WM_MDIMAXIMIZE, d3, 0);
    ASSERT_EQ(GetMenuItemCount(frameMenu), 4);
    const std::size_t menusBefore = ui->menus().size();
    DestroyWindow(frame);
    EXPECT_FALSE(IsWindow(d3));
    EXPECT_FALSE(IsWindow(client));
    EXPECT_LT(ui->menus().size(), menusBefore);
}

TEST_F(MdiClientTest, SetMenuMovesTheListAndTheMaximizedItems) {
    makeFrame();
    HWND d1 = NewDocument("D1");
    SendMessage(client, WM_MDIMAXIMIZE, d1, 0);
    HMENU newBar = CreateMenu();
    HMENU newWindow = CreatePopupMenu();
    AppendMenu(newWindow, MF_STRING, 9, "&Cascade");
    AppendMenu(newBar, MF_POPUP, newWindow, "&Window");

    // fRefresh: the handles are ignored.
    EXPECT_EQ(static_cast<HMENU>(SendMessage(client, WM_MDISETMENU, TRUE, MAKELONG(newBar, newWindow))),
              frameMenu);
    EXPECT_EQ(GetMenu(frame), frameMenu);

    EXPECT_EQ(static_cast<HMENU>(SendMessage(client, WM_MDISETMENU, FALSE, MAKELONG(newBar, newWindow))),
              frameMenu);
    EXPECT_EQ(GetMenu(frame), newBar);
    EXPECT_EQ(MenuTexts(newWindow), (std::vector<std::string>{"&Cascade", "-", "&1 D1 (checked)"}));
    EXPECT_EQ(MenuTexts(windowMenu), std::vector<std::string>{"&Tile"});
    EXPECT_EQ(GetMenuItemCount(frameMenu), 2);
    ASSERT_EQ(GetMenuItemCount(newBar), 3);
    EXPECT_EQ(GetSubMenu(newBar, 0), GetSystemMenu(d1, FALSE));
    EXPECT_EQ(GetMenuItemID(newBar, 2), UINT{SC_RESTORE});
    DestroyMenu(frameMenu);
}

TEST_F(MdiClientTest, TileAndCascadeArrangeTheOpenDocumentsAroundTheIcons) {
    makeFrame();
    HWND d1 = NewDocument("D1");
    HWND d2 = NewDocument("D2");
    HWND d3 = NewDocument("D3");
    HWND icon = NewDocument("Icon");
    ShowWindow(icon, SW_MINIMIZE);
    SendMessage(client, WM_MDIACTIVATE, d3, 0);
    RECT area;
    GetClientRect(client, &area);
    area.bottom = static_cast<INT>(area.bottom - GetSystemMetrics(SM_CYICONSPACING));
    const RECT iconPlace = PlaceOf(icon);

    EXPECT_TRUE(SendMessage(client, WM_MDITILE, MDITILE_VERTICAL, 0));
    // Z order from the front: D3 (active), then the others as they were made, newest first.
    std::vector<RECT> tiles = TileRects(area, 3, TileDirection::Vertical);
    EXPECT_TRUE(Same(PlaceOf(d3), tiles[0]));
    EXPECT_TRUE(Same(PlaceOf(d2), tiles[1]));
    EXPECT_TRUE(Same(PlaceOf(d1), tiles[2]));
    EXPECT_TRUE(Same(PlaceOf(icon), iconPlace));

    SendMessage(client, WM_MDITILE, MDITILE_HORIZONTAL, 0);
    EXPECT_TRUE(Same(PlaceOf(d3), TileRects(area, 3, TileDirection::Horizontal)[0]));

    // Disabled documents keep their places when asked to be skipped.
    EnableWindow(d1, FALSE);
    const RECT before = PlaceOf(d1);
    SendMessage(client, WM_MDICASCADE, MDITILE_SKIPDISABLED, 0);
    EXPECT_TRUE(Same(PlaceOf(d1), before));
    std::vector<RECT> steps = CascadeRects(
        area, 2, static_cast<INT>(GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME)));
    EXPECT_TRUE(Same(PlaceOf(d2), steps[0]));
    EXPECT_TRUE(Same(PlaceOf(d3), steps[1])) << "the active document is in front, at the last step";
    EXPECT_EQ(Active(), d3);

    // Arranging icons puts the icon in the first slot, inside the client.
    MoveWindow(icon, 100, 10, 32, 32, TRUE);
    SendMessage(client, WM_MDIICONARRANGE, 0, 0);
    const RECT placed = PlaceOf(icon);
    RECT full;
    GetClientRect(client, &full);
    EXPECT_LT(placed.left, GetSystemMetrics(SM_CXICONSPACING));
    EXPECT_LE(placed.bottom, full.bottom);
    EXPECT_GT(placed.top, full.bottom - GetSystemMetrics(SM_CYICONSPACING));
}

TEST_F(MdiClientTest, NextCyclesThroughEveryDocumentAndPreviousGoesBack) {
    makeFrame();
    HWND d1 = NewDocument("D1");
    HWND d2 = NewDocument("D2");
    HWND d3 = NewDocument("D3");
    std::vector<HWND> seen;
    for (int i = 0; i < 3; ++i) {
        SendMessage(client, WM_MDINEXT, 0, 0);
        seen.push_back(Active());
    }
    EXPECT_EQ(seen, (std::vector<HWND>{d2, d1, d3}));
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        SendMessage(client, WM_MDINEXT, Active(), 1);
        seen.push_back(Active());
    }
    EXPECT_EQ(seen, (std::vector<HWND>{d1, d2, d3}));
    // The system commands the accelerators send do the same.
    SendMessage(d3, WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
    EXPECT_EQ(Active(), d2);
}

} // namespace
