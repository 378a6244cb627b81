// DeferWindowPos: the list of moves lives in a global memory block, as on Windows 3.1, so the handle
// is an HGLOBAL that a program may hold across calls. The block begins with a header that marks it as a
// list; a handle that names any other block is refused.
#include <algorithm>
#include <optional>
#include <vector>

#include "win16/constants.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace {

#pragma pack(push, 1)
struct DeferHeader {
    WORD signature;
    WORD count;
    WORD capacity;
};
#pragma pack(pop)

constexpr WORD kSignature = 0x5744; // "DW"
constexpr DWORD kMaxBytes = 0xFFF0;
constexpr WORD kMaxCapacity = static_cast<WORD>((kMaxBytes - sizeof(DeferHeader)) / sizeof(WINDOWPOS));

DWORD BytesFor(WORD capacity) {
    return static_cast<DWORD>(sizeof(DeferHeader) + DWORD{capacity} * sizeof(WINDOWPOS));
}

// The list's header, or nothing when hdwp is no list of moves.
std::optional<DeferHeader> HeaderOf(HDWP hdwp) {
    if (!hdwp || GlobalSize(hdwp) < sizeof(DeferHeader)) return std::nullopt;
    FarPtr<DeferHeader> p(GlobalLock(hdwp));
    if (!p) return std::nullopt;
    DeferHeader h = p.read();
    GlobalUnlock(hdwp);
    if (h.signature != kSignature || h.count > h.capacity || GlobalSize(hdwp) < BytesFor(h.capacity))
        return std::nullopt;
    return h;
}

FarPtr<WINDOWPOS> Entries(FarPtr<void> block) {
    return FarPtr<WINDOWPOS>(FarPtr<BYTE>(block).addBytes(sizeof(DeferHeader)).value());
}

} // namespace

HDWP BeginDeferWindowPos(INT nNumWindows) {
    if (nNumWindows < 0) return 0;
    const WORD capacity = static_cast<WORD>(std::clamp<INT>(nNumWindows, 1, kMaxCapacity));
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, BytesFor(capacity));
    if (!block) return 0;
    FarPtr<DeferHeader>(GlobalLock(block)).write(DeferHeader{kSignature, 0, capacity});
    GlobalUnlock(block);
    return block;
}

HDWP DeferWindowPos(HDWP hdwp, HWND hwnd, HWND hwndInsertAfter, INT x, INT y, INT cx, INT cy, UINT fuFlags) {
    std::optional<DeferHeader> h = HeaderOf(hdwp);
    if (!h) return 0;
    // A bad window or a list that cannot grow gives the whole list up, as the caller then stops.
    if (!IsWindow(hwnd) || (h->count == h->capacity && h->capacity == kMaxCapacity)) {
        GlobalFree(hdwp);
        return 0;
    }
    if (h->count == h->capacity) {
        const WORD grown = static_cast<WORD>(std::min<int>(h->capacity * 2, kMaxCapacity));
        if (!GlobalReAlloc(hdwp, BytesFor(grown), GMEM_MOVEABLE | GMEM_ZEROINIT)) {
            GlobalFree(hdwp);
            return 0;
        }
        h->capacity = grown;
    }
    FarPtr<void> block = GlobalLock(hdwp);
    Entries(block)[h->count] = WINDOWPOS{hwnd, hwndInsertAfter, x, y, cx, cy, fuFlags};
    ++h->count;
    FarPtr<DeferHeader>(block).write(*h);
    GlobalUnlock(hdwp);
    return hdwp;
}

BOOL EndDeferWindowPos(HDWP hdwp) {
    std::optional<DeferHeader> h = HeaderOf(hdwp);
    if (!h) return FALSE;
    // Copied out first: a window procedure the moves reach may itself free or reuse the block.
    std::vector<WINDOWPOS> moves;
    FarPtr<void> block = GlobalLock(hdwp);
    for (WORD i = 0; i < h->count; ++i)
        moves.push_back(Entries(block)[i]);
    GlobalUnlock(hdwp);
    GlobalFree(hdwp);
    BOOL all = TRUE;
    for (const WINDOWPOS& m : moves)
        if (!SetWindowPos(m.hwnd, m.hwndInsertAfter, m.x, m.y, m.cx, m.cy, m.flags)) all = FALSE;
    return all;
}
