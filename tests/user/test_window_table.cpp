// The window tree's own walks, on a bare table: up through the parents, and down to the window under a
// point.
#include <gtest/gtest.h>

#include <vector>

#include "user/windows/window_table.h"
#include "win16/constants.h"

using namespace win16;
using namespace win16::user;

namespace {

struct Tree {
    WindowTable table;
    Window* root = table.create();

    Window& add(Window& parent, RECT frame, DWORD style = WS_VISIBLE | WS_CHILD) {
        Window* w = table.create();
        w->style = style;
        w->windowRect = frame;
        w->clientRect = frame;
        table.link(*w, parent, HWND_BOTTOM);
        return *w;
    }
};

std::vector<HWND> Walk(const WindowTable& table, HWND from) {
    std::vector<HWND> seen;
    for (const Window& w : table.upward(from))
        seen.push_back(w.hwnd);
    return seen;
}

TEST(WindowTableUpward, GoesFromTheWindowThroughEachParentToTheRoot) {
    Tree t;
    Window& a = t.add(*t.root, {0, 0, 100, 100}, WS_VISIBLE);
    Window& b = t.add(a, {10, 10, 50, 50});
    EXPECT_EQ(Walk(t.table, b.hwnd), (std::vector<HWND>{b.hwnd, a.hwnd, t.root->hwnd}));
    EXPECT_TRUE(Walk(t.table, 0).empty());
    EXPECT_TRUE(Walk(t.table, 0x1234).empty());
}

TEST(WindowTableUpward, TakesTheParentTheWindowHasWhenTheStepIsTaken) {
    Tree t;
    Window& first = t.add(*t.root, {0, 0, 100, 100}, WS_VISIBLE);
    Window& second = t.add(*t.root, {0, 0, 100, 100}, WS_VISIBLE);
    Window& child = t.add(first, {10, 10, 50, 50});
    std::vector<HWND> seen;
    for (Window& w : t.table.upward(child.hwnd)) {
        seen.push_back(w.hwnd);
        // What a message handler might do while the walk stands on the window.
        if (w.hwnd == child.hwnd) {
            t.table.unlink(child);
            t.table.link(child, second, HWND_TOP);
        }
    }
    EXPECT_EQ(seen, (std::vector<HWND>{child.hwnd, second.hwnd, t.root->hwnd}));
}

TEST(WindowTableUpward, EndsWhenTheWindowItStandsOnGoes) {
    Tree t;
    Window& parent = t.add(*t.root, {0, 0, 100, 100}, WS_VISIBLE);
    Window& child = t.add(parent, {10, 10, 50, 50});
    HWND c = child.hwnd;
    std::vector<HWND> seen;
    for (Window& w : t.table.upward(c)) {
        seen.push_back(w.hwnd);
        if (w.hwnd == c) {
            t.table.unlink(w);
            t.table.release(c);
        }
    }
    EXPECT_EQ(seen, std::vector<HWND>{c});
}

TEST(WindowTableUpward, StopsOnAChainThatRunsInACircle) {
    Tree t;
    Window& a = t.add(*t.root, {0, 0, 10, 10});
    Window& b = t.add(a, {0, 0, 10, 10});
    a.parent = b.hwnd; // a broken tree: the walk must still end
    EXPECT_EQ(Walk(t.table, b.hwnd).size(), static_cast<std::size_t>(WindowTable::kMaxDepth));
}

TEST(WindowTableWindowAt, FindsTheDeepestWindowThatTakesThePoint) {
    Tree t;
    // A top-level frame with a client area inset by 10, two children in it (the first above the second
    // where they overlap), an icon, a hidden window and a disabled top-level window.
    Window& frame = t.add(*t.root, {0, 0, 200, 200}, WS_VISIBLE);
    frame.clientRect = {10, 10, 190, 190};
    Window& upper = t.add(frame, {20, 20, 80, 80});
    Window& lower = t.add(frame, {50, 50, 120, 120});
    t.add(frame, {130, 130, 180, 180}, WS_VISIBLE | WS_CHILD | WS_DISABLED);
    Window& icon = t.add(*t.root, {300, 0, 340, 40}, WS_VISIBLE | WS_MINIMIZE);
    t.add(icon, {300, 0, 340, 40});
    t.add(*t.root, {400, 0, 500, 100}, 0);
    Window& disabledTop = t.add(*t.root, {600, 0, 700, 100}, WS_VISIBLE | WS_DISABLED);
    Window& underDisabled = t.add(disabledTop, {610, 10, 690, 90});

    struct Case {
        const char* what;
        POINT pt;
        HWND hit;     // DisabledTopLevel::Hit
        HWND blocked; // DisabledTopLevel::Blocks
    };
    const HWND root = t.root->hwnd;
    const Case cases[] = {
        {"no window there", {250, 250}, root, root},
        {"the frame, outside the client area", {5, 100}, frame.hwnd, frame.hwnd},
        {"the client area, no child", {100, 30}, frame.hwnd, frame.hwnd},
        {"a child", {30, 30}, upper.hwnd, upper.hwnd},
        {"two children overlap: the one above", {60, 60}, upper.hwnd, upper.hwnd},
        {"the lower child where it shows", {100, 100}, lower.hwnd, lower.hwnd},
        {"a disabled child leaves it to its parent", {150, 150}, frame.hwnd, frame.hwnd},
        {"an icon is not looked into", {310, 10}, icon.hwnd, icon.hwnd},
        {"a hidden window is passed over", {450, 50}, root, root},
        {"a disabled top-level window", {605, 5}, disabledTop.hwnd, 0},
        {"a window inside a disabled top-level window", {650, 50}, underDisabled.hwnd, 0},
    };
    for (const Case& c : cases) {
        Window* hit = t.table.windowAt(root, c.pt, DisabledTopLevel::Hit);
        Window* blocked = t.table.windowAt(root, c.pt, DisabledTopLevel::Blocks);
        EXPECT_EQ(hit ? hit->hwnd : 0, c.hit) << c.what;
        EXPECT_EQ(blocked ? blocked->hwnd : 0, c.blocked) << c.what;
    }
    EXPECT_EQ(t.table.windowAt(0x1234, {30, 30}, DisabledTopLevel::Hit), nullptr);
}

} // namespace

namespace {

TEST(WindowTableConsistent, TellsASoundTreeFromABrokenOne) {
    struct Case {
        const char* what;
        void (*breakIt)(WindowTable& table, Window& root, Window& child);
        bool consistent;
    };
    const Case cases[] = {
        {"as built", [](WindowTable&, Window&, Window&) {}, true},
        {"a child its parent does not list",
         [](WindowTable&, Window& root, Window&) { root.children.clear(); }, false},
        {"a child listed twice",
         [](WindowTable&, Window& root, Window& child) { root.children.push_back(child.hwnd); }, false},
        {"a listed child that names another parent",
         [](WindowTable& table, Window&, Window& child) { child.parent = table.create()->hwnd; }, false},
        {"a listed child that has gone",
         [](WindowTable&, Window& root, Window&) { root.children.push_back(0x1234); }, false},
        {"a top-level window owned by one that has gone",
         [](WindowTable&, Window&, Window& child) { child.owner = 0x1234; }, false},
    };
    for (const Case& c : cases) {
        Tree t;
        Window& child = t.add(*t.root, {0, 0, 10, 10}, WS_VISIBLE);
        c.breakIt(t.table, *t.root, child);
        EXPECT_EQ(t.table.consistent(), c.consistent) << c.what;
    }
}

} // namespace
