// Menus, dialogs and accelerators from compiled resources: a class menu that a new window gets and
// gives back, the menu bar it lays out, a DIALOG resource run by name, and an ACCELERATORS table
// translating real keys in a program's message loop.
#include "../dialogs/ui_fixture.h"
#include "user/menus/menu_bar.h"

extern "C" const unsigned char* win16_resources_user_menus_test_resources(std::size_t* size);

using namespace uitest;

namespace {

constexpr HINSTANCE kInstance = 0x4321;

BOOL CALLBACK AskProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: SetDlgItemInt(dialog, 10, static_cast<UINT>(lParam), TRUE); return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            BOOL ok = FALSE;
            INT value = static_cast<INT>(GetDlgItemInt(dialog, 10, &ok, TRUE));
            EndDialog(dialog, ok ? value : -2);
            return TRUE;
        }
        if (wParam == IDCANCEL) EndDialog(dialog, -3);
        return FALSE;
    default: return FALSE;
    }
}

class Resources : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        std::size_t size = 0;
        const unsigned char* image = win16_resources_user_menus_test_resources(&size);
        ASSERT_TRUE(win16::AttachResources(kInstance, image, size));
    }
    void TearDown() override {
        win16::DetachResources(kInstance);
        UiTest::TearDown();
    }
};

TEST_F(Resources, ClassMenuComesAndGoesWithTheWindow) {
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = kInstance;
    wc.lpszMenuName = "ClassMenu";
    wc.lpszClassName = "WithClassMenu";
    ASSERT_NE(RegisterClass(&wc), 0);
    std::size_t before = win16::user::UiLayer::current().menus().size();
    HWND w = CreateWindow("WithClassMenu", "Menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, 0, 0,
                          kInstance, 0);
    HMENU bar = GetMenu(w);
    ASSERT_NE(bar, 0);
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetMenuState(GetSubMenu(bar, 0), 103, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    // The client area starts below the bar; the help item sits at the bar's right end.
    RECT client{}, window{};
    GetClientRect(w, &client);
    GetWindowRect(w, &window);
    RECT barRect = win16::user::MenuBarScreenRect(w);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_GT(origin.y, barRect.top);
    RECT help = win16::user::MenuBarItemScreenRect(w, 1);
    EXPECT_EQ(help.right, barRect.right);
    // SetMenu(0) takes the bar away and the client area grows; the menu itself stays.
    INT height = client.bottom;
    EXPECT_TRUE(SetMenu(w, 0));
    GetClientRect(w, &client);
    EXPECT_GT(client.bottom, height);
    EXPECT_TRUE(IsMenu(bar));
    EXPECT_TRUE(SetMenu(w, bar));
    DestroyWindow(w);
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_EQ(win16::user::UiLayer::current().menus().size(), before);
}

TEST_F(Resources, DialogResourceByName) {
    makeOwner();
    struct Case {
        LPARAM init;
        std::vector<BYTE> keys;
        INT result;
    };
    const Case cases[] = {
        {12, {VK_RETURN}, 12},
        {-7, {VK_ESCAPE}, -3},
        {5, {'9', VK_RETURN}, 9}, // the initial text is selected, so typing replaces it
        {5, {VK_BACK, 'X', VK_RETURN}, -2},
    };
    for (const Case& c : cases) {
        for (BYTE k : c.keys)
            postKey(k);
        EXPECT_EQ(DialogBoxParam(kInstance, "Ask", owner, AskProc, c.init), c.result) << c.init;
    }
    EXPECT_EQ(DialogBoxParam(kInstance, "Missing", owner, AskProc, 0), -1);
}

// Keys go through the system queue into a loop that translates accelerators before anything else, as a
// program's does: a virtual key with Ctrl, plain and control characters, Shift with a function key, an
// Alt character, and the grayed Exit item swallowing its key without a command.
TEST_F(Resources, AcceleratorsTranslateRealKeys) {
    makeOwner(LoadMenu(kInstance, "ClassMenu"));
    HACCEL table = LoadAccelerators(kInstance, "Keys");
    ASSERT_NE(table, 0);
    EXPECT_EQ(LoadAccelerators(kInstance, "Missing"), 0);
    struct Case {
        BYTE held; // a key held down meanwhile
        BYTE vk;
        std::vector<WPARAM> commands;
    };
    const Case cases[] = {
        {VK_CONTROL, 'S', {101}}, {0, 'S', {}},
        {0, 'X', {104}},          {VK_SHIFT, 'X', {}},
        {VK_CONTROL, 'D', {105}}, {VK_SHIFT, VK_F5, {106}},
        {0, VK_F5, {}},           {0, VK_F6, {}},
        {VK_MENU, 'K', {107}},
    };
    for (const Case& c : cases) {
        recorder.clear(MessageKind::Received);
        if (c.held)
            postKeyWith(c.held, c.vk);
        else
            postKey(c.vk);
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            if (TranslateAccelerator(owner, table, &m)) continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        std::vector<WPARAM> got;
        for (const Recorded& p : recorder.of(MessageKind::Received)) {
            if (p.message != WM_COMMAND) continue;
            got.push_back(p.wParam);
            EXPECT_EQ(p.lParam, MAKELPARAM(0, 1));
        }
        EXPECT_EQ(got, c.commands) << int(c.held) << " " << int(c.vk);
    }
}

} // namespace
