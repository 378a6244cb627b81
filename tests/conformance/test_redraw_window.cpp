// RedrawWindow's flags as the painting messages they bring, at once and later from the queue: internal
// WM_PAINT with nothing invalid, which children share (RDW_NOCHILDREN and RDW_ALLCHILDREN over
// WS_CLIPCHILDREN), what is sent now (RDW_ERASENOW, RDW_UPDATENOW) and what validating drops.
#include <string>
#include <vector>

#include "../user/user_fixture.h"

using namespace usertest;

namespace {

enum Role : BYTE { P, C, G }; // a parent, its child, and the child's child

// A WM_PAINT that finds nothing invalid (GetUpdateRect FALSE).
constexpr UINT kEmptyPaint = 0xFFF0;

struct Step {
    Role role;
    UINT message;
};

HWND windows[3];
std::vector<Step> steps;

LRESULT CALLBACK LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Role role = hwnd == windows[P] ? P : hwnd == windows[C] ? C : G;
    switch (message) {
    case WM_PAINT: {
        RECT r;
        steps.push_back({role, GetUpdateRect(hwnd, &r, FALSE) ? UINT{WM_PAINT} : kEmptyPaint});
        break;
    }
    case WM_NCPAINT:
    case WM_ERASEBKGND: steps.push_back({role, message}); break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::string Describe(const std::vector<Step>& list) {
    std::string s;
    for (const Step& st : list) {
        s += "PCG"[st.role];
        s += st.message == kEmptyPaint     ? ":WM_PAINT(nothing invalid) "
             : st.message == WM_PAINT      ? ":WM_PAINT "
             : st.message == WM_NCPAINT    ? ":WM_NCPAINT "
             : st.message == WM_ERASEBKGND ? ":WM_ERASEBKGND "
                                           : ":? ";
    }
    return s;
}

constexpr RECT kWhole{-1, -1, -1, -1}; // no rectangle: the whole window
constexpr UINT kPending = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_NOCHILDREN;

struct RedrawCase {
    const char* name;
    DWORD parentStyle, childStyle; // WS_CLIPCHILDREN or not
    UINT before;                   // flags of a RedrawWindow that leaves something pending first
    UINT flags;
    RECT rect; // the parent's client coordinates
    std::vector<Step> now, later;
};

const RedrawCase kCases[] = {
    {"internal paint: a WM_PAINT with nothing invalid, once",
     0,
     0,
     0,
     RDW_INTERNALPAINT,
     kWhole,
     {},
     {{P, kEmptyPaint}}},
    {"internal paint sent at once",
     0,
     0,
     0,
     RDW_INTERNALPAINT | RDW_UPDATENOW,
     kWhole,
     {{P, kEmptyPaint}},
     {}},
    {"RDW_NOINTERNALPAINT takes it back", 0, 0, RDW_INTERNALPAINT, RDW_NOINTERNALPAINT, kWhole, {}, {}},
    {"RDW_NOINTERNALPAINT leaves an invalid area's WM_PAINT",
     0,
     0,
     RDW_INVALIDATE | RDW_NOCHILDREN,
     RDW_NOINTERNALPAINT,
     kWhole,
     {},
     {{P, WM_PAINT}}},
    {"RDW_VALIDATE leaves the internal paint",
     0,
     0,
     RDW_INTERNALPAINT,
     RDW_VALIDATE,
     kWhole,
     {},
     {{P, kEmptyPaint}}},
    {"children share by default, down to a WS_CLIPCHILDREN child",
     0,
     WS_CLIPCHILDREN,
     0,
     RDW_INVALIDATE | RDW_UPDATENOW,
     kWhole,
     {{P, WM_PAINT}, {C, WM_PAINT}, {C, WM_NCPAINT}},
     {}},
    {"a WS_CLIPCHILDREN parent keeps them out",
     WS_CLIPCHILDREN,
     0,
     0,
     RDW_INVALIDATE | RDW_UPDATENOW,
     kWhole,
     {{P, WM_PAINT}},
     {}},
    {"RDW_ALLCHILDREN takes them all in past WS_CLIPCHILDREN",
     WS_CLIPCHILDREN,
     WS_CLIPCHILDREN,
     0,
     RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW,
     kWhole,
     {{P, WM_PAINT}, {C, WM_PAINT}, {C, WM_NCPAINT}, {G, WM_PAINT}, {G, WM_NCPAINT}},
     {}},
    {"RDW_NOCHILDREN leaves them out without WS_CLIPCHILDREN",
     0,
     0,
     0,
     RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW,
     kWhole,
     {{P, WM_PAINT}},
     {}},
    {"RDW_ERASENOW: frames and backgrounds now, parents first, WM_PAINT later",
     WS_CLIPCHILDREN,
     0,
     0,
     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASENOW,
     kWhole,
     {{P, WM_NCPAINT},
      {P, WM_ERASEBKGND},
      {C, WM_NCPAINT},
      {C, WM_ERASEBKGND},
      {G, WM_NCPAINT},
      {G, WM_ERASEBKGND}},
     {{P, WM_PAINT}, {C, WM_PAINT}, {G, WM_PAINT}}},
    {"RDW_FRAME with an area inside the client leaves the frame",
     0,
     0,
     0,
     RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN | RDW_UPDATENOW,
     {150, 100, 170, 120},
     {{P, WM_PAINT}},
     {}},
    {"RDW_FRAME with an area over the frame",
     0,
     0,
     0,
     RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN | RDW_UPDATENOW,
     {-1, -1, 5, 5},
     {{P, WM_PAINT}, {P, WM_NCPAINT}},
     {}},
    {"RDW_VALIDATE keeps the frame's WM_NCPAINT; RDW_NOERASE drops the erase",
     0,
     0,
     kPending,
     RDW_VALIDATE | RDW_NOERASE | RDW_NOCHILDREN,
     kWhole,
     {},
     {{P, kEmptyPaint}, {P, WM_NCPAINT}}},
    {"RDW_VALIDATE with RDW_NOFRAME and RDW_NOERASE: nothing left",
     0,
     0,
     kPending,
     RDW_VALIDATE | RDW_NOFRAME | RDW_NOERASE | RDW_NOCHILDREN,
     kWhole,
     {},
     {}},
    {"RDW_VALIDATE takes the children's shares too",
     0,
     0,
     RDW_INVALIDATE,
     RDW_VALIDATE | RDW_NOFRAME,
     kWhole,
     {},
     {}},
};

class Redraw : public UserTest, public ::testing::WithParamInterface<RedrawCase> {
  protected:
    // Dispatches what the queue has, but no more than a window that never stops asking would bring.
    static void pumpSome() {
        MSG m;
        for (int i = 0; i < 20 && PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD); ++i)
            DispatchMessage(&m);
    }
};

TEST_P(Redraw, BringsThePaintingMessagesWindowsDoes) {
    const RedrawCase& c = GetParam();
    registerClass("Logging", LoggingProc);
    windows[P] = CreateWindow("Logging", "", WS_POPUP | WS_VISIBLE | WS_BORDER | c.parentStyle, 10, 10, 200,
                              150, 0, 0, 0, 0);
    windows[C] = CreateWindow("Logging", "", WS_CHILD | WS_VISIBLE | WS_BORDER | c.childStyle, 10, 10, 100,
                              80, windows[P], 1, 0, 0);
    windows[G] =
        CreateWindow("Logging", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 40, 30, windows[C], 1, 0, 0);
    pumpSome();
    if (c.before) RedrawWindow(windows[P], nullptr, 0, c.before);
    steps.clear();
    const bool whole = EqualRect(&c.rect, &kWhole);
    EXPECT_TRUE(RedrawWindow(windows[P], whole ? nullptr : &c.rect, 0, c.flags));
    const std::vector<Step> now = std::exchange(steps, {});
    pumpSome();
    EXPECT_EQ(Describe(now), Describe(c.now)) << "at once";
    EXPECT_EQ(Describe(steps), Describe(c.later)) << "from the queue";
}

INSTANTIATE_TEST_SUITE_P(Windows31, Redraw, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

} // namespace
