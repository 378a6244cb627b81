// The message sequences of creating, showing, activating, moving, sizing, minimizing, maximizing,
// restoring, hiding, closing and destroying windows, written down as data and checked through the
// WH_CALLWNDPROC hook, as a spy sees them.
#include <functional>

#include "../user/user_fixture.h"

using namespace usertest;

namespace {

enum Role : BYTE { A, B, C }; // two top-level windows and a child of A

struct Step {
    Role role;
    UINT message;
};

struct Windows {
    HWND a = 0, b = 0, c = 0;
    HWND of(Role r) const { return r == A ? a : r == B ? b : c; }
};

struct Sequence {
    const char* name;
    std::function<void(Windows&)> setup;
    std::function<void(Windows&)> action;
    std::vector<Step> expected;
};

HWND MakeTop(const char* title, bool visible) {
    HWND h = CreateWindow("SeqWindow", title, WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, 0, 0, 0, 0);
    if (visible) ShowWindow(h, SW_SHOWNORMAL);
    return h;
}

HWND MakeChild(HWND parent) {
    return CreateWindow("SeqWindow", "child", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 50, 40, parent, 7, 0,
                        0);
}

void TwoShown(Windows& w) {
    w.a = MakeTop("A", true);
    w.b = MakeTop("B", true);
}

void AWithChild(Windows& w) {
    w.a = MakeTop("A", true);
    w.c = MakeChild(w.a);
    w.b = MakeTop("B", false);
}

// Names for failure messages: a table, so a sequence that differs reads as words.
#define NAMED(x)                                                                                             \
    { x, #x }
const struct {
    UINT message;
    const char* name;
} kNames[] = {
    NAMED(WM_CREATE),
    NAMED(WM_DESTROY),
    NAMED(WM_MOVE),
    NAMED(WM_SIZE),
    NAMED(WM_ACTIVATE),
    NAMED(WM_SETFOCUS),
    NAMED(WM_KILLFOCUS),
    NAMED(WM_SETTEXT),
    NAMED(WM_PAINT),
    NAMED(WM_CLOSE),
    NAMED(WM_QUERYOPEN),
    NAMED(WM_ERASEBKGND),
    NAMED(WM_SHOWWINDOW),
    NAMED(WM_ACTIVATEAPP),
    NAMED(WM_GETMINMAXINFO),
    NAMED(WM_WINDOWPOSCHANGING),
    NAMED(WM_WINDOWPOSCHANGED),
    NAMED(WM_NCCREATE),
    NAMED(WM_NCDESTROY),
    NAMED(WM_NCCALCSIZE),
    NAMED(WM_NCPAINT),
    NAMED(WM_NCACTIVATE),
    NAMED(WM_PARENTNOTIFY),
    NAMED(WM_SYSCOMMAND),
    NAMED(WM_GETTEXT),
    NAMED(WM_ENABLE),
    NAMED(WM_CHILDACTIVATE),
    NAMED(WM_CANCELMODE),
};
#undef NAMED

const char* Name(UINT m) {
    for (const auto& n : kNames)
        if (n.message == m) return n.name;
    return "?";
}

std::string Describe(const std::vector<Step>& steps) {
    std::string s;
    for (const Step& st : steps)
        s += std::string(1, static_cast<char>('A' + st.role)) + ":" + Name(st.message) + " ";
    return s;
}

const Sequence kSequences[] = {
    {"create hidden overlapped window",
     [](Windows&) {},
     [](Windows& w) { w.a = MakeTop("A", false); },
     {{A, WM_GETMINMAXINFO},
      {A, WM_NCCREATE},
      {A, WM_NCCALCSIZE},
      {A, WM_CREATE},
      {A, WM_SIZE},
      {A, WM_MOVE}}},
    {"show the first window",
     [](Windows& w) { w.a = MakeTop("A", false); },
     [](Windows& w) { ShowWindow(w.a, SW_SHOWNORMAL); },
     {{A, WM_SHOWWINDOW},
      {A, WM_WINDOWPOSCHANGING},
      {A, WM_ACTIVATEAPP},
      {A, WM_NCACTIVATE},
      {A, WM_ACTIVATE},
      {A, WM_SETFOCUS},
      {A, WM_NCPAINT},
      {A, WM_ERASEBKGND},
      {A, WM_WINDOWPOSCHANGED}}},
    {"create a visible child",
     [](Windows& w) { w.a = MakeTop("A", true); },
     [](Windows& w) { w.c = MakeChild(w.a); },
     {{C, WM_NCCREATE},
      {C, WM_NCCALCSIZE},
      {C, WM_CREATE},
      {C, WM_SIZE},
      {C, WM_MOVE},
      {A, WM_PARENTNOTIFY},
      {C, WM_SHOWWINDOW},
      {C, WM_WINDOWPOSCHANGING},
      {C, WM_NCPAINT},
      {C, WM_ERASEBKGND},
      {C, WM_WINDOWPOSCHANGED}}},
    {"show a second window: activation moves",
     [](Windows& w) {
         w.a = MakeTop("A", true);
         w.b = MakeTop("B", false);
     },
     [](Windows& w) { ShowWindow(w.b, SW_SHOWNORMAL); },
     {{B, WM_SHOWWINDOW},
      {B, WM_WINDOWPOSCHANGING},
      {A, WM_NCACTIVATE},
      {A, WM_ACTIVATE},
      {B, WM_NCACTIVATE},
      {B, WM_ACTIVATE},
      {A, WM_KILLFOCUS},
      {B, WM_SETFOCUS},
      {B, WM_NCPAINT},
      {B, WM_ERASEBKGND},
      {B, WM_WINDOWPOSCHANGED}}},
    {"activate the covered window",
     TwoShown,
     [](Windows& w) { SetActiveWindow(w.a); },
     {{A, WM_WINDOWPOSCHANGING},
      {A, WM_NCPAINT},
      {A, WM_ERASEBKGND},
      {A, WM_WINDOWPOSCHANGED},
      {B, WM_NCACTIVATE},
      {B, WM_ACTIVATE},
      {A, WM_NCACTIVATE},
      {A, WM_ACTIVATE},
      {B, WM_KILLFOCUS},
      {A, WM_SETFOCUS}}},
    {"activate a window beside the active one",
     [](Windows& w) {
         TwoShown(w);
         SetWindowPos(w.b, 0, 300, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
     },
     [](Windows& w) { SetActiveWindow(w.a); },
     {{A, WM_WINDOWPOSCHANGING},
      {A, WM_WINDOWPOSCHANGED},
      {B, WM_NCACTIVATE},
      {B, WM_ACTIVATE},
      {A, WM_NCACTIVATE},
      {A, WM_ACTIVATE},
      {B, WM_KILLFOCUS},
      {A, WM_SETFOCUS}}},
    {"move: the bits go along, nothing repaints",
     TwoShown,
     [](Windows& w) { SetWindowPos(w.b, 0, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
     {{B, WM_WINDOWPOSCHANGING}, {B, WM_NCCALCSIZE}, {B, WM_WINDOWPOSCHANGED}, {B, WM_MOVE}}},
    {"move through DeferWindowPos: the bits go along",
     TwoShown,
     [](Windows& w) {
         HDWP d = BeginDeferWindowPos(1);
         d = DeferWindowPos(d, w.b, 0, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         EndDeferWindowPos(d);
     },
     {{B, WM_WINDOWPOSCHANGING}, {B, WM_NCCALCSIZE}, {B, WM_WINDOWPOSCHANGED}, {B, WM_MOVE}}},
    {"move with SWP_NOCOPYBITS: all of it repaints",
     TwoShown,
     [](Windows& w) { SetWindowPos(w.b, 0, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOCOPYBITS); },
     {{B, WM_WINDOWPOSCHANGING},
      {B, WM_NCCALCSIZE},
      {B, WM_NCPAINT},
      {B, WM_ERASEBKGND},
      {B, WM_WINDOWPOSCHANGED},
      {B, WM_MOVE}}},
    {"size",
     TwoShown,
     [](Windows& w) { MoveWindow(w.b, 10, 10, 300, 200, TRUE); },
     {{B, WM_WINDOWPOSCHANGING},
      {B, WM_GETMINMAXINFO},
      {B, WM_NCCALCSIZE},
      {B, WM_NCPAINT},
      {B, WM_ERASEBKGND},
      {B, WM_WINDOWPOSCHANGED},
      {B, WM_SIZE}}},
    {"minimize the active window",
     TwoShown,
     [](Windows& w) { ShowWindow(w.b, SW_MINIMIZE); },
     {{B, WM_WINDOWPOSCHANGING},
      {B, WM_NCCALCSIZE},
      {B, WM_NCPAINT},
      {B, WM_ERASEBKGND},
      {B, WM_WINDOWPOSCHANGED},
      {B, WM_SIZE},
      {B, WM_MOVE},
      {A, WM_WINDOWPOSCHANGING}, // the next window is raised above the icon
      {A, WM_WINDOWPOSCHANGED},
      {B, WM_NCACTIVATE},
      {B, WM_ACTIVATE},
      {A, WM_NCACTIVATE},
      {A, WM_ACTIVATE},
      {B, WM_KILLFOCUS},
      {A, WM_SETFOCUS}}},
    {"maximize",
     TwoShown,
     [](Windows& w) { ShowWindow(w.b, SW_SHOWMAXIMIZED); },
     {{B, WM_GETMINMAXINFO},
      {B, WM_WINDOWPOSCHANGING},
      {B, WM_NCCALCSIZE},
      {B, WM_NCPAINT},
      {B, WM_ERASEBKGND},
      {B, WM_WINDOWPOSCHANGED},
      {B, WM_SIZE},
      {B, WM_MOVE}}},
    {"restore from an icon",
     [](Windows& w) {
         TwoShown(w);
         ShowWindow(w.b, SW_MINIMIZE);
     },
     [](Windows& w) { ShowWindow(w.b, SW_RESTORE); },
     {{B, WM_QUERYOPEN},
      {B, WM_WINDOWPOSCHANGING},
      {B, WM_GETMINMAXINFO},
      {B, WM_NCCALCSIZE},
      {A, WM_NCACTIVATE},
      {A, WM_ACTIVATE},
      {B, WM_NCACTIVATE},
      {B, WM_ACTIVATE},
      {A, WM_KILLFOCUS},
      {B, WM_SETFOCUS},
      {B, WM_NCPAINT},
      {B, WM_ERASEBKGND},
      {B, WM_WINDOWPOSCHANGED},
      {B, WM_SIZE},
      {B, WM_MOVE}}},
    {"an owned popup leaves and comes back with its owner",
     [](Windows& w) {
         w.a = MakeTop("A", true);
         w.b = CreateWindow("SeqWindow", "popup", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, w.a, 0, 0, 0);
         SetActiveWindow(w.a);
     },
     [](Windows& w) {
         ShowWindow(w.a, SW_SHOWMINNOACTIVE);
         ShowWindow(w.a, SW_SHOWNOACTIVATE);
     },
     {{B, WM_SHOWWINDOW},
      {B, WM_WINDOWPOSCHANGING},
      {B, WM_WINDOWPOSCHANGED},
      {A, WM_WINDOWPOSCHANGING},
      {A, WM_NCCALCSIZE},
      {A, WM_NCPAINT},
      {A, WM_ERASEBKGND},
      {A, WM_WINDOWPOSCHANGED},
      {A, WM_SIZE},
      {A, WM_MOVE},
      {A, WM_QUERYOPEN},
      {A, WM_WINDOWPOSCHANGING},
      {A, WM_GETMINMAXINFO},
      {A, WM_NCCALCSIZE},
      {A, WM_NCPAINT},
      {A, WM_ERASEBKGND},
      {A, WM_WINDOWPOSCHANGED},
      {A, WM_SIZE},
      {A, WM_MOVE},
      {B, WM_SHOWWINDOW},
      {B, WM_WINDOWPOSCHANGING},
      {B, WM_NCPAINT},
      {B, WM_ERASEBKGND},
      {B, WM_WINDOWPOSCHANGED}}},
    {"hide the active window",
     TwoShown,
     [](Windows& w) { ShowWindow(w.b, SW_HIDE); },
     {{B, WM_SHOWWINDOW},
      {B, WM_WINDOWPOSCHANGING},
      {B, WM_WINDOWPOSCHANGED},
      {A, WM_WINDOWPOSCHANGING}, // the next window is raised above the hidden one
      {A, WM_WINDOWPOSCHANGED},
      {B, WM_NCACTIVATE},
      {B, WM_ACTIVATE},
      {A, WM_NCACTIVATE},
      {A, WM_ACTIVATE},
      {B, WM_KILLFOCUS},
      {A, WM_SETFOCUS}}},
    {"focus a child", AWithChild, [](Windows& w) { SetFocus(w.c); }, {{A, WM_KILLFOCUS}, {C, WM_SETFOCUS}}},
    {"destroy a child",
     AWithChild,
     [](Windows& w) { DestroyWindow(w.c); },
     {{C, WM_WINDOWPOSCHANGING},
      {C, WM_WINDOWPOSCHANGED},
      {A, WM_PARENTNOTIFY},
      {C, WM_DESTROY},
      {C, WM_NCDESTROY}}},
    {"close a window with a child",
     [](Windows& w) {
         AWithChild(w);
         SetFocus(w.c);
     },
     [](Windows& w) { SendMessage(w.a, WM_CLOSE, 0, 0); },
     {{A, WM_CLOSE},
      {A, WM_WINDOWPOSCHANGING},
      {A, WM_WINDOWPOSCHANGED},
      {A, WM_NCACTIVATE},
      {A, WM_ACTIVATE},
      {B, WM_ACTIVATEAPP},
      {A, WM_ACTIVATEAPP},
      {C, WM_KILLFOCUS},
      {A, WM_DESTROY},
      {C, WM_DESTROY},
      {C, WM_NCDESTROY},
      {A, WM_NCDESTROY}}},
    {"bring a child to the top: it is told with WM_CHILDACTIVATE",
     AWithChild,
     [](Windows& w) { SetWindowPos(w.c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
     {{C, WM_WINDOWPOSCHANGING}, {C, WM_CHILDACTIVATE}, {C, WM_WINDOWPOSCHANGED}}},
    {"move a child without activation: no WM_CHILDACTIVATE",
     AWithChild,
     [](Windows& w) { MoveWindow(w.c, 9, 9, 50, 40, TRUE); },
     {{C, WM_WINDOWPOSCHANGING}, {C, WM_NCCALCSIZE}, {C, WM_WINDOWPOSCHANGED}, {C, WM_MOVE}}},
    {"enable and disable",
     TwoShown,
     [](Windows& w) {
         EnableWindow(w.a, FALSE);
         EnableWindow(w.a, FALSE);
         EnableWindow(w.a, TRUE);
     },
     {{A, WM_ENABLE}, {A, WM_ENABLE}}},
    {"disable the focus window",
     TwoShown,
     [](Windows& w) { EnableWindow(w.b, FALSE); },
     {{B, WM_CANCELMODE}, {B, WM_KILLFOCUS}, {B, WM_ENABLE}}},
    {"disable the window holding the capture",
     [](Windows& w) {
         TwoShown(w);
         SetCapture(w.a);
     },
     [](Windows& w) { EnableWindow(w.a, FALSE); },
     {{A, WM_CANCELMODE}, {A, WM_ENABLE}}},
    {"set the text",
     TwoShown,
     [](Windows& w) { SetWindowText(w.a, "new"); },
     {{A, WM_SETTEXT}, {A, WM_NCPAINT}}},
};

class Sequences : public UserTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(Sequences, AreSentInWindowsOrder) {
    registerClass("SeqWindow");
    const Sequence& seq = GetParam();
    Windows w;
    seq.setup(w);
    record();
    seq.action(w);
    std::vector<Step> got;
    for (const Recorded& s : recorder.all()) {
        if (s.kind != MessageKind::Sent) continue;
        for (Role r : {A, B, C})
            if (w.of(r) && s.hwnd == w.of(r)) got.push_back({r, s.message});
    }
    EXPECT_EQ(Describe(got), Describe(seq.expected));
}

INSTANTIATE_TEST_SUITE_P(Windows31, Sequences, ::testing::ValuesIn(kSequences), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

} // namespace
