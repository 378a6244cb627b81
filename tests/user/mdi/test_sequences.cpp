// The messages of MDI documents being made, activated, maximized, restored, cycled and destroyed,
// written down as data with their parameters and checked through the WH_CALLWNDPROC hook, as a spy
// sees them. Painting and placement traffic is left out: the conformance sequences cover it.
#include <functional>

#include "mdi_fixture.h"

using namespace mditest;
using namespace usertest;

namespace {

enum Role : BYTE { Frame, Client, D1, D2, D3, Nobody };

struct Docs {
    HWND frame = 0, d1 = 0, d2 = 0, d3 = 0;
    HWND of(Role r) const {
        switch (r) {
        case Frame: return frame;
        case Client: return client;
        case D1: return d1;
        case D2: return d2;
        case D3: return d3;
        default: return 0;
        }
    }
};

// A parameter as the sequence expects it: anything, a number, a window's handle, or MAKELONG of two.
struct Arg {
    enum Kind : BYTE { Any, Value, Handle, Pair } kind = Any;
    DWORD value = 0;
    Role lo = Nobody, hi = Nobody;
};
Arg V(DWORD v) {
    return {Arg::Value, v};
}
Arg H(Role r) {
    return {Arg::Handle, 0, r};
}
Arg P(Role lo, Role hi) {
    return {Arg::Pair, 0, lo, hi};
}

struct Step {
    Role role;
    UINT message;
    Arg wParam{};
    Arg lParam{};
};

struct Sequence {
    const char* name;
    std::function<void(Docs&)> setup;
    std::function<void(Docs&)> action;
    std::vector<Step> expected;
    Role activeAfter;
    bool maximizedAfter;
};

const UINT kWatched[] = {WM_MDICREATE,     WM_MDIDESTROY, WM_MDIACTIVATE, WM_MDIRESTORE,   WM_MDINEXT,
                         WM_MDIMAXIMIZE,   WM_MDITILE,    WM_MDICASCADE,  WM_MDIGETACTIVE, WM_MDISETMENU,
                         WM_NCCREATE,      WM_CREATE,     WM_DESTROY,     WM_NCDESTROY,    WM_SHOWWINDOW,
                         WM_SIZE,          WM_NCACTIVATE, WM_SETFOCUS,    WM_KILLFOCUS,    WM_PARENTNOTIFY,
                         WM_GETMINMAXINFO, WM_SYSCOMMAND, WM_CLOSE,       WM_CHILDACTIVATE};

#define NAMED(x)                                                                                             \
    { x, #x }
const struct {
    UINT message;
    const char* name;
} kNames[] = {
    NAMED(WM_MDICREATE),     NAMED(WM_MDIDESTROY),  NAMED(WM_MDIACTIVATE), NAMED(WM_MDIRESTORE),
    NAMED(WM_MDINEXT),       NAMED(WM_MDIMAXIMIZE), NAMED(WM_MDITILE),     NAMED(WM_MDICASCADE),
    NAMED(WM_MDIGETACTIVE),  NAMED(WM_MDISETMENU),  NAMED(WM_NCCREATE),    NAMED(WM_CREATE),
    NAMED(WM_DESTROY),       NAMED(WM_NCDESTROY),   NAMED(WM_SHOWWINDOW),  NAMED(WM_SIZE),
    NAMED(WM_NCACTIVATE),    NAMED(WM_SETFOCUS),    NAMED(WM_KILLFOCUS),   NAMED(WM_PARENTNOTIFY),
    NAMED(WM_GETMINMAXINFO), NAMED(WM_SYSCOMMAND),  NAMED(WM_CLOSE),       NAMED(WM_CHILDACTIVATE),
};
#undef NAMED

const char* Name(UINT m) {
    for (const auto& n : kNames)
        if (n.message == m) return n.name;
    return "?";
}

const char* RoleName(Role r) {
    static const char* const names[] = {"Frame", "Client", "D1", "D2", "D3", "0"};
    return names[r];
}

Role RoleOf(const Docs& d, HWND h) {
    for (Role r : {Frame, Client, D1, D2, D3})
        if (h && d.of(r) == h) return r;
    return Nobody;
}

// Writes a parameter in the words of the expectation, so that a mismatch reads as a difference.
std::string ArgText(const Docs& d, const Arg& want, DWORD got) {
    switch (want.kind) {
    case Arg::Any: return "*";
    case Arg::Value: return std::to_string(got);
    case Arg::Handle:
        return RoleOf(d, static_cast<HWND>(got)) != Nobody || got == 0
                   ? RoleName(RoleOf(d, static_cast<HWND>(got)))
                   : "#" + std::to_string(got);
    case Arg::Pair:
        return std::string("(") + RoleName(RoleOf(d, static_cast<HWND>(LOWORD(got)))) + "," +
               RoleName(RoleOf(d, static_cast<HWND>(HIWORD(got)))) + ")";
    }
    return "?";
}

std::string WantText(const Arg& a) {
    switch (a.kind) {
    case Arg::Any: return "*";
    case Arg::Value: return std::to_string(a.value);
    case Arg::Handle: return RoleName(a.lo);
    case Arg::Pair: return std::string("(") + RoleName(a.lo) + "," + RoleName(a.hi) + ")";
    }
    return "?";
}

void TwoDocuments(Docs& d) {
    d.d1 = NewDocument("D1");
    d.d2 = NewDocument("D2");
}

void TwoDocumentsSecondMaximized(Docs& d) {
    TwoDocuments(d);
    SendMessage(client, WM_MDIMAXIMIZE, d.d2, 0);
}

LRESULT Send(Docs& d, UINT message, Role w, LPARAM l = 0) {
    return SendMessage(client, message, d.of(w), l);
}

const Sequence kSequences[] = {
    {"create the first document",
     [](Docs&) {},
     [](Docs& d) { d.d1 = NewDocument("D1"); },
     {{Client, WM_MDICREATE, V(0)},
      {D1, WM_GETMINMAXINFO},
      {D1, WM_NCCREATE},
      {D1, WM_CREATE},
      {D1, WM_SIZE, V(SIZE_RESTORED)},
      {Client, WM_PARENTNOTIFY, V(WM_CREATE)},
      {Frame, WM_PARENTNOTIFY, V(WM_CREATE)},
      {D1, WM_SHOWWINDOW, V(TRUE)},
      {D1, WM_CHILDACTIVATE},
      {D1, WM_NCACTIVATE, V(TRUE)},
      {D1, WM_MDIACTIVATE, V(TRUE), P(D1, Nobody)},
      {Frame, WM_KILLFOCUS},
      {D1, WM_SETFOCUS}},
     D1,
     false},
    {"create a second document: the first is deactivated",
     [](Docs& d) { d.d1 = NewDocument("D1"); },
     [](Docs& d) { d.d2 = NewDocument("D2"); },
     {{Client, WM_MDICREATE, V(0)},
      {D2, WM_GETMINMAXINFO},
      {D2, WM_NCCREATE},
      {D2, WM_CREATE},
      {D2, WM_SIZE, V(SIZE_RESTORED)},
      {Client, WM_PARENTNOTIFY, V(WM_CREATE)},
      {Frame, WM_PARENTNOTIFY, V(WM_CREATE)},
      {D2, WM_SHOWWINDOW, V(TRUE)},
      {D1, WM_NCACTIVATE, V(FALSE)},
      {D1, WM_MDIACTIVATE, V(FALSE), P(D2, D1)},
      {D2, WM_CHILDACTIVATE},
      {D2, WM_NCACTIVATE, V(TRUE)},
      {D2, WM_MDIACTIVATE, V(TRUE), P(D2, D1)},
      {D1, WM_KILLFOCUS},
      {D2, WM_SETFOCUS}},
     D2,
     false},
    {"activate the other document",
     TwoDocuments,
     [](Docs& d) { Send(d, WM_MDIACTIVATE, D1); },
     {{Client, WM_MDIACTIVATE, H(D1), V(0)},
      {D2, WM_NCACTIVATE, V(FALSE)},
      {D2, WM_MDIACTIVATE, V(FALSE), P(D1, D2)},
      {D1, WM_CHILDACTIVATE},
      {D1, WM_NCACTIVATE, V(TRUE)},
      {D1, WM_MDIACTIVATE, V(TRUE), P(D1, D2)},
      {D2, WM_KILLFOCUS},
      {D1, WM_SETFOCUS}},
     D1,
     false},
    {"activating the active document sends nothing more",
     TwoDocuments,
     [](Docs& d) { Send(d, WM_MDIACTIVATE, D2); },
     {{Client, WM_MDIACTIVATE, H(D2), V(0)}},
     D2,
     false},
    {"maximize the active document",
     TwoDocuments,
     [](Docs& d) { Send(d, WM_MDIMAXIMIZE, D2); },
     {{Client, WM_MDIMAXIMIZE, H(D2)}, {D2, WM_GETMINMAXINFO}, {D2, WM_SIZE, V(SIZE_MAXIMIZED)}},
     D2,
     true},
    {"restore the maximized document",
     TwoDocumentsSecondMaximized,
     [](Docs& d) { Send(d, WM_MDIRESTORE, D2); },
     {{Client, WM_MDIRESTORE, H(D2)}, {D2, WM_GETMINMAXINFO}, {D2, WM_SIZE, V(SIZE_RESTORED)}},
     D2,
     false},
    {"activating another document carries the maximized look over",
     TwoDocumentsSecondMaximized,
     [](Docs& d) { Send(d, WM_MDIACTIVATE, D1); },
     {{Client, WM_MDIACTIVATE, H(D1), V(0)},
      {D1, WM_GETMINMAXINFO},
      {D1, WM_SIZE, V(SIZE_MAXIMIZED)},
      {D2, WM_GETMINMAXINFO},
      {D2, WM_SIZE, V(SIZE_RESTORED)},
      {D2, WM_NCACTIVATE, V(FALSE)},
      {D2, WM_MDIACTIVATE, V(FALSE), P(D1, D2)},
      {D1, WM_CHILDACTIVATE},
      {D1, WM_NCACTIVATE, V(TRUE)},
      {D1, WM_MDIACTIVATE, V(TRUE), P(D1, D2)},
      {D2, WM_KILLFOCUS},
      {D1, WM_SETFOCUS}},
     D1,
     true},
    {"next document",
     TwoDocuments,
     [](Docs& d) { Send(d, WM_MDINEXT, D2, 0); },
     {{Client, WM_MDINEXT, H(D2), V(0)},
      {D2, WM_NCACTIVATE, V(FALSE)},
      {D2, WM_MDIACTIVATE, V(FALSE), P(D1, D2)},
      {D1, WM_CHILDACTIVATE},
      {D1, WM_NCACTIVATE, V(TRUE)},
      {D1, WM_MDIACTIVATE, V(TRUE), P(D1, D2)},
      {D2, WM_KILLFOCUS},
      {D1, WM_SETFOCUS}},
     D1,
     false},
    {"destroy the active document: the next one is activated first",
     TwoDocuments,
     [](Docs& d) { Send(d, WM_MDIDESTROY, D2); },
     {{Client, WM_MDIDESTROY, H(D2)},
      {D2, WM_NCACTIVATE, V(FALSE)},
      {D2, WM_MDIACTIVATE, V(FALSE), P(D1, D2)},
      {D1, WM_CHILDACTIVATE},
      {D1, WM_NCACTIVATE, V(TRUE)},
      {D1, WM_MDIACTIVATE, V(TRUE), P(D1, D2)},
      {D2, WM_KILLFOCUS},
      {D1, WM_SETFOCUS},
      {Client, WM_PARENTNOTIFY, V(WM_DESTROY)},
      {Frame, WM_PARENTNOTIFY, V(WM_DESTROY)},
      {D2, WM_DESTROY},
      {D2, WM_NCDESTROY}},
     D1,
     false},
    {"destroy the last document",
     [](Docs& d) { d.d1 = NewDocument("D1"); },
     [](Docs& d) { Send(d, WM_MDIDESTROY, D1); },
     {{Client, WM_MDIDESTROY, H(D1)},
      {D1, WM_NCACTIVATE, V(FALSE)},
      {D1, WM_MDIACTIVATE, V(FALSE), P(Nobody, D1)},
      {D1, WM_KILLFOCUS},
      {Client, WM_SETFOCUS},
      {Client, WM_PARENTNOTIFY, V(WM_DESTROY)},
      {Frame, WM_PARENTNOTIFY, V(WM_DESTROY)},
      {D1, WM_DESTROY},
      {D1, WM_NCDESTROY}},
     Nobody,
     false},
    {"close a document: WM_CLOSE becomes WM_MDIDESTROY",
     TwoDocuments,
     [](Docs& d) { SendMessage(d.d1, WM_SYSCOMMAND, SC_CLOSE, 0); },
     {{D1, WM_SYSCOMMAND, V(SC_CLOSE)},
      {D1, WM_CLOSE},
      {Client, WM_MDIDESTROY, H(D1)},
      {Client, WM_PARENTNOTIFY, V(WM_DESTROY)},
      {Frame, WM_PARENTNOTIFY, V(WM_DESTROY)},
      {D1, WM_DESTROY},
      {D1, WM_NCDESTROY}},
     D2,
     false},
};

class MdiSequences : public MdiTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(MdiSequences, AreSentWithTheirParameters) {
    const Sequence& seq = GetParam();
    makeFrame();
    Docs d;
    d.frame = frame;
    seq.setup(d);
    record();
    seq.action(d);
    stopRecording();
    std::string got, want;
    for (const Recorded& s : recorder.all()) {
        if (s.kind != MessageKind::Sent ||
            std::find(std::begin(kWatched), std::end(kWatched), s.message) == std::end(kWatched))
            continue;
        Role r = RoleOf(d, s.hwnd);
        if (r == Nobody || s.message == WM_MDIGETACTIVE) continue;
        // Each parameter is written as the expected step at the same place wants it; a step that is not
        // the one expected there shows its raw numbers.
        const std::size_t at = static_cast<std::size_t>(std::count(got.begin(), got.end(), '\n'));
        Step pattern{r, s.message, V(0), V(0)};
        if (at < seq.expected.size() && seq.expected[at].role == r && seq.expected[at].message == s.message)
            pattern = seq.expected[at];
        got += std::string(RoleName(r)) + ":" + Name(s.message) + " " + ArgText(d, pattern.wParam, s.wParam) +
               " " + ArgText(d, pattern.lParam, static_cast<DWORD>(s.lParam)) + "\n";
    }
    for (const Step& st : seq.expected)
        want += std::string(RoleName(st.role)) + ":" + Name(st.message) + " " + WantText(st.wParam) + " " +
                WantText(st.lParam) + "\n";
    EXPECT_EQ(got, want);
    EXPECT_EQ(Active(), d.of(seq.activeAfter));
    EXPECT_EQ(ActiveMaximized(), seq.maximizedAfter);
}

INSTANTIATE_TEST_SUITE_P(Windows31, MdiSequences, ::testing::ValuesIn(kSequences), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

} // namespace
