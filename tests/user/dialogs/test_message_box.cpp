// Message boxes driven by keys: every button set, the default button, Esc and mnemonics, with and
// without an owner.
#include "ui_fixture.h"

using namespace uitest;

namespace {

class MessageBoxes : public UiTest {};

TEST_F(MessageBoxes, KeysChooseTheButtons) {
    struct Case {
        UINT style;
        std::vector<BYTE> keys; // VK_MENU before a key means Alt+that key
        INT result;
    };
    const Case cases[] = {
        {MB_OK, {VK_RETURN}, IDOK},
        {MB_OK | MB_ICONSTOP, {VK_ESCAPE}, IDOK},
        {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, {VK_RETURN}, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION, {VK_RETURN}, IDABORT},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {VK_RETURN}, IDIGNORE},
        {MB_ABORTRETRYIGNORE, {'R'}, IDRETRY},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {'N'}, IDNO},
        {MB_YESNOCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_YESNO, {VK_MENU, 'Y'}, IDYES},
        {MB_YESNO, {VK_TAB, VK_RETURN}, IDNO},
        {MB_RETRYCANCEL | MB_ICONINFORMATION, {VK_RETURN}, IDRETRY},
    };
    for (bool withOwner : {false, true}) {
        HWND parent = withOwner ? makeOwner() : 0;
        for (const Case& c : cases) {
            for (std::size_t i = 0; i < c.keys.size(); ++i) {
                if (c.keys[i] == VK_MENU)
                    postKeyWith(VK_MENU, c.keys[++i]);
                else
                    postKey(c.keys[i]);
            }
            EXPECT_EQ(MessageBox(parent, "Something happened.", "Box", c.style), c.result)
                << std::hex << c.style << " owner " << withOwner;
            if (parent) {
                EXPECT_TRUE(IsWindowEnabled(parent));
            }
        }
        if (parent) DestroyWindow(parent);
    }
}

TEST_F(MessageBoxes, FromAProgramWithNoWindow) {
    record();
    postKey(VK_RETURN);
    EXPECT_EQ(MessageBox(0, "No window here", nullptr, MB_OK), IDOK);
    EXPECT_EQ(recorder.lastDialogCaption(), "Error");
    EXPECT_EQ(recorder.of(WM_INITDIALOG).size(), 1u);
    EXPECT_EQ(GetActiveWindow(), 0);
}

} // namespace
