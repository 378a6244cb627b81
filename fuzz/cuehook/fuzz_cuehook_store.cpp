// CUEHOOK's registration store under random sequences of its five setters, with windows made and
// destroyed between them. After every step the list in far memory must equal a plain model of the
// rules (update the first match or append; compact past 1000 nodes, dropping windows that are gone),
// every node must lie inside what a block of the record's pool has handed out, the blocks' bookkeeping
// must hold, and the lookups must answer as the model does. A far access outside a segment is a fault
// here (the store only ever touches its own blocks).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gdi/gdi_layer.h"
#include "help_store.h"
#include "kernel/kernel.h"
#include "user/windows/user_layer.h"

namespace {

class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ == end_; }
    uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
    uint16_t word() { return static_cast<uint16_t>(byte() | (byte() << 8)); }
    uint32_t dword() { return word() | (static_cast<uint32_t>(word()) << 16); }

  private:
    const uint8_t* p_;
    const uint8_t* end_;
};

struct Node {
    DWORD context;
    HWND window;
    BYTE kind;
    WORD item;
    bool operator==(const Node&) const = default;
};

// The rules, written plainly.
struct Model {
    bool registered = false;
    DWORD defaultContext = 0;
    std::vector<Node> list{{0, 0, KIND_MENUITEM, 0}};

    void set(HWND hwnd, DWORD context, BYTE kind, WORD item) {
        for (Node& n : list) {
            if (n.window == hwnd && (item ? n.item == item : n.kind == kind)) {
                n.context = context;
                return;
            }
        }
        if (list.size() > COMPACT_THRESHOLD) {
            std::vector<Node> kept{list[0]};
            for (std::size_t i = 1; i < list.size(); i++)
                if (IsWindow(list[i].window)) kept.push_back(list[i]);
            list = kept;
        }
        list.push_back({context, hwnd, kind, item});
    }
    DWORD findWindow(HWND hwnd, BYTE kind) const {
        for (const Node& n : list)
            if (n.window == hwnd && n.kind == kind && n.item == 0) return n.context;
        return NO_HELP;
    }
    DWORD findMenu(HWND hwnd, WORD item) const {
        for (const Node& n : list)
            if (n.window == hwnd && n.item == item && n.kind == KIND_MENUITEM) return n.context;
        return NO_HELP;
    }
};

void Fail(const char* what, int line) {
    std::fprintf(stderr, "fuzz_cuehook_store.cpp:%d: %s does not hold\n", line, what);
    std::abort();
}
#define CHECK(condition) ((condition) ? (void)0 : Fail(#condition, __LINE__))

WORD UsedOf(LPPOOLBLOCK lp) {
    return FARFIELD(lp, PoolBlock, used).read();
}

void CheckRecord(LPTASKHELPRECORD lpRecord, const Model& model) {
    LPPOOLBLOCK lpPool = LPPOOLBLOCK(FARFIELD(lpRecord, TaskHelpRecord, pool).read());
    CHECK(static_cast<bool>(lpPool));
    std::vector<LPPOOLBLOCK> blocks;
    for (LPPOOLBLOCK lp = lpPool; lp; lp = LPPOOLBLOCK(FARFIELD(lp, PoolBlock, next).read())) {
        CHECK(blocks.size() < 4096);
        CHECK(GlobalSize(LOWORD(GlobalHandle(lp.selector()))) >= sizeof(PoolBlock));
        WORD used = UsedOf(lp);
        // Strict: a block never hands out its last node-sized room.
        CHECK(used % sizeof(HelpNode) == 0 && used + sizeof(HelpNode) <= POOL_STORAGE);
        if (!blocks.empty()) {
            CHECK(LPPOOLBLOCK(FARFIELD(lp, PoolBlock, first).read()) == lpPool);
            CHECK(!FARFIELD(lp, PoolBlock, current).read());
        }
        blocks.push_back(lp);
    }
    LPPOOLBLOCK lpCurrent = LPPOOLBLOCK(FARFIELD(lpPool, PoolBlock, current).read());
    CHECK(lpCurrent ? lpCurrent == blocks.back() : blocks.size() == 1);
    // Every block but the one nodes now come from is full.
    for (std::size_t i = 0; i + 1 < blocks.size(); i++)
        CHECK(UsedOf(blocks[i]) + 2 * sizeof(HelpNode) > POOL_STORAGE);

    std::vector<Node> list;
    LPHELPNODE lpHead = HeadOf(lpRecord);
    for (LPHELPNODE lp = lpHead; lp; lp = LPHELPNODE(lp.read().next)) {
        CHECK(list.size() <= model.list.size());
        if (!(lp == lpHead)) {
            bool inside = false;
            for (LPPOOLBLOCK b : blocks)
                inside |= lp.selector() == b.selector() && lp.offset() % sizeof(HelpNode) == 0 &&
                          lp.offset() + sizeof(HelpNode) <= UsedOf(b);
            CHECK(inside);
        }
        HelpNode n = lp.read();
        list.push_back({n.context, n.window, n.kind, n.menuItem});
    }
    CHECK(list == model.list);
    CHECK(FARFIELD(lpRecord, TaskHelpRecord, defaultContext).read() == model.defaultContext);
}

LRESULT CALLBACK Plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    static win16::gdi::Gdi gdi(320, 240);
    static std::filesystem::path drive = [] {
        auto dir = std::filesystem::temp_directory_path() / "fuzz-cuehook";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "APP.HLP") << "help";
        return dir;
    }();
    win16::kernel::Kernel kernel;
    win16::user::User user(kernel);
    win16::MapDrive('C', drive.c_str());
    WNDCLASS wc{};
    wc.lpfnWndProc = Plain;
    wc.lpszClassName = "Fuzz";
    RegisterClass(&wc);

    Bytes in(data, size);
    Model model;
    HWND windows[8] = {};
    // Setter calls per input: enough to pass the compaction's length, few enough to stay quick.
    int budget = 1500;
    for (int steps = 0; steps < 2048 && budget > 0 && !in.empty(); ++steps, --budget) {
        BYTE op = in.byte();
        HWND hwnd = windows[(op >> 4) & 7];
        if ((op >> 7) && in.byte() < 32) hwnd = static_cast<HWND>(in.word()); // any handle at all
        DWORD context = in.byte() < 16 ? NO_HELP : in.dword();
        DWORD result;
        switch (op % 8) {
        case 0:
            if (in.byte() & 1) {
                CHECK(SETHELPFILE("C:\\NONE.HLP") == 1);
            } else {
                // A help file registered again replaces the record, with its contexts.
                CHECK(SETHELPFILE("app.hlp") == 0);
                model = Model{};
                model.registered = true;
                CHECK(TaskCount == 1);
            }
            break;
        case 1:
            CHECK(SETDEFAULTHELP(context) == (model.registered ? context : 0));
            if (model.registered) model.defaultContext = context;
            break;
        case 2:
        case 3: {
            // A run of menu items, to reach the compaction's length.
            WORD item = in.word();
            int count = op % 8 == 2 ? 1 : in.byte();
            for (int i = 0; i < count && budget > 0; i++, item++, budget--) {
                result = SETMENUHELP(hwnd, item, context + i);
                CHECK(result == (model.registered ? 1u : 0u));
                if (model.registered) model.set(hwnd, context + i, KIND_MENUITEM, item);
            }
            break;
        }
        case 4:
            CHECK(SETWINDOWHELP(hwnd, context) == (model.registered ? 1u : 0u));
            if (model.registered) model.set(hwnd, context, KIND_WINDOW, 0);
            break;
        case 5:
            CHECK(SETMOUSEHELP(hwnd, context) == (model.registered ? 1u : 0u));
            if (model.registered) model.set(hwnd, context, KIND_MOUSEAREA, 0);
            break;
        case 6: {
            HWND& slot = windows[in.byte() & 7];
            if (IsWindow(slot)) DestroyWindow(slot);
            slot = CreateWindow("Fuzz", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0L);
            break;
        }
        case 7: DestroyWindow(windows[in.byte() & 7]); break;
        }
        LPTASKHELPRECORD lpRecord = FindTaskRecord();
        CHECK(static_cast<bool>(lpRecord) == model.registered);
        if (!lpRecord) continue;
        CheckRecord(lpRecord, model);
        for (HWND probe : {hwnd, HWND(0), windows[in.byte() & 7]}) {
            for (BYTE kind : {KIND_MENUITEM, KIND_WINDOW, KIND_MOUSEAREA})
                CHECK(FindWindowHelp(lpRecord, probe, kind) == model.findWindow(probe, kind));
            WORD item = in.word();
            CHECK(FindMenuHelp(lpRecord, probe, item) == model.findMenu(probe, item));
        }
    }
    ReleaseHelpStore();
    CHECK(TaskCount == 0);
    kernel.scheduler().shutdown();
    return 0;
}
