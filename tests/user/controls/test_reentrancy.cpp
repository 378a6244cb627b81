// A parent may destroy a control from inside the notification the control sent it (a dialog that
// closes on a click does so). The control must come out of the call without touching what it had.
#include "controls_fixture.h"

using namespace controlstest;

namespace {

class DestroyedWhileNotifying : public ControlTest {};

TEST_F(DestroyedWhileNotifying, EveryControlSurvivesItsOwnDestruction) {
    struct Case {
        const char* cls;
        DWORD style;
        void (*drive)(DestroyedWhileNotifying&);
    };
    const Case cases[] = {
        {"button", BS_PUSHBUTTON, [](DestroyedWhileNotifying& t) { t.clickAt(40, 20); }},
        {"button", BS_AUTORADIOBUTTON, [](DestroyedWhileNotifying& t) { t.clickAt(40, 20); }},
        {"listbox", LBS_NOTIFY, [](DestroyedWhileNotifying& t) { t.clickAt(20, 20); }},
        {"listbox", LBS_NOTIFY | LBS_OWNERDRAWVARIABLE,
         [](DestroyedWhileNotifying& t) { t.keyDown(VK_DOWN); }},
        {"edit", ES_AUTOHSCROLL, [](DestroyedWhileNotifying& t) { t.typeText("ab"); }},
        {"edit", ES_MULTILINE, [](DestroyedWhileNotifying& t) { t.keyDown(VK_RETURN); }},
        {"combobox", CBS_DROPDOWNLIST, [](DestroyedWhileNotifying& t) { t.clickAt(40, 20); }},
        {"combobox", CBS_DROPDOWN, [](DestroyedWhileNotifying& t) { t.typeText("x"); }},
        {"combobox", CBS_SIMPLE, [](DestroyedWhileNotifying& t) { t.keyDown(VK_DOWN); }},
        {"scrollbar", SBS_VERT, [](DestroyedWhileNotifying& t) { t.clickAt(18, 95); }},
    };
    for (const Case& c : cases) {
        HWND w = make(c.cls, "", c.style, 10, 10, 100, 90);
        std::string cls = c.cls;
        for (const char* t : {"one", "two", "three"}) {
            if (cls == "listbox") SendMessage(w, LB_ADDSTRING, 0, FarString(t).lp());
            if (cls == "combobox") SendMessage(w, CB_ADDSTRING, 0, FarString(t).lp());
        }
        if (cls == "scrollbar") SetScrollRange(w, SB_CTL, 0, 10, FALSE);
        if (cls != "combobox" || (c.style & 3) != CBS_DROPDOWNLIST) SetFocus(w);
        destroyOnNotify = true;
        c.drive(*this);
        destroyOnNotify = false;
        EXPECT_FALSE(IsWindow(w)) << c.cls << " " << c.style;
        EXPECT_EQ(GetCapture(), 0) << c.cls;
        pump();
    }
}

} // namespace
