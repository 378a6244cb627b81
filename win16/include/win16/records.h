// Windows 3.1 records exactly as the 16-bit platform lays them out: packed, little-endian, 16-bit INT
// and handles, 32-bit LONG/DWORD. Far pointers inside records are SEGPTR values.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "win16/farptr.h"
#include "win16/types.h"

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LRESULT (*HOOKPROC)(INT code, WPARAM wParam, LPARAM lParam);
typedef void (*TIMERPROC)(HWND, UINT, UINT, DWORD);
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);
typedef void (*FARPROC)(); // converts to every procedure type without a cast warning

#pragma pack(push, 1)

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
static_assert(sizeof(MSG) == 18);

struct CWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};
static_assert(sizeof(CWPSTRUCT) == 10);

struct CREATESTRUCT {
    SEGPTR lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    INT cy;
    INT cx;
    INT y;
    INT x;
    LONG style;
    SEGPTR lpszName;
    SEGPTR lpszClass;
    DWORD dwExStyle;
};
static_assert(sizeof(CREATESTRUCT) == 34);

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    INT x;
    INT y;
    INT cx;
    INT cy;
    UINT flags;
};
static_assert(sizeof(WINDOWPOS) == 14);

struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    SEGPTR lppos; // far WINDOWPOS
};
static_assert(sizeof(NCCALCSIZE_PARAMS) == 28);

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
static_assert(sizeof(MINMAXINFO) == 20);

struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    DWORD itemData;
};
static_assert(sizeof(MEASUREITEMSTRUCT) == 14);

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    DWORD itemData;
};
static_assert(sizeof(DRAWITEMSTRUCT) == 26);

struct DELETEITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    HWND hwndItem;
    DWORD itemData;
};
static_assert(sizeof(DELETEITEMSTRUCT) == 12);

struct COMPAREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    HWND hwndItem;
    UINT itemID1;
    DWORD itemData1;
    UINT itemID2;
    DWORD itemData2;
};
static_assert(sizeof(COMPAREITEMSTRUCT) == 18);

struct MDICREATESTRUCT {
    SEGPTR szClass;
    SEGPTR szTitle;
    HINSTANCE hOwner;
    INT x;
    INT y;
    INT cx;
    INT cy;
    LONG style;
    LPARAM lParam;
};
static_assert(sizeof(MDICREATESTRUCT) == 26);

struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu;
    UINT idFirstChild;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
static_assert(sizeof(PAINTSTRUCT) == 32);

struct MOUSEHOOKSTRUCT {
    POINT pt;
    HWND hwnd;
    UINT wHitTestCode;
    DWORD dwExtraInfo;
};
static_assert(sizeof(MOUSEHOOKSTRUCT) == 12);

// What a WH_CBT hook is told with HCBT_CREATEWND and HCBT_ACTIVATE.
struct CBT_CREATEWND {
    SEGPTR lpcs; // the CREATESTRUCT the window will be created with
    HWND hwndInsertAfter;
};
static_assert(sizeof(CBT_CREATEWND) == 6);

struct CBTACTIVATESTRUCT {
    BOOL fMouse; // the activation comes from a click
    HWND hWndActive;
};
static_assert(sizeof(CBTACTIVATESTRUCT) == 4);

struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
static_assert(sizeof(WINDOWPLACEMENT) == 22);

#pragma pack(pop)

// The records a message's lParam points to are far: `LPMINMAXINFO lpmmi = (LPMINMAXINFO)lParam;` then
// `lpmmi->ptMinTrackSize.x = 200;` reads and writes the caller's record through the segment checks.
typedef FarPtr<CREATESTRUCT> LPCREATESTRUCT;
typedef FarPtr<WINDOWPOS> LPWINDOWPOS;
typedef FarPtr<NCCALCSIZE_PARAMS> LPNCCALCSIZE_PARAMS;
typedef FarPtr<MINMAXINFO> LPMINMAXINFO;
typedef FarPtr<MEASUREITEMSTRUCT> LPMEASUREITEMSTRUCT;
typedef FarPtr<DRAWITEMSTRUCT> LPDRAWITEMSTRUCT;
typedef FarPtr<DELETEITEMSTRUCT> LPDELETEITEMSTRUCT;
typedef FarPtr<COMPAREITEMSTRUCT> LPCOMPAREITEMSTRUCT;
typedef FarPtr<MDICREATESTRUCT> LPMDICREATESTRUCT;
typedef FarPtr<CLIENTCREATESTRUCT> LPCLIENTCREATESTRUCT;
typedef FarPtr<CWPSTRUCT> LPCWPSTRUCT;
typedef FarPtr<MOUSEHOOKSTRUCT> LPMOUSEHOOKSTRUCT;

namespace win16 {

// A window procedure written with the host's own `long` and `unsigned`, as Windows 3.1 programs wrote
// them from memory (`long FAR PASCAL WndProc(HWND, unsigned, WORD, LONG)`), is reached through one of a
// fixed set of thunks per signature, as MakeProcInstance reached a procedure on Windows 3.1: each thunk
// calls the procedure it was given, with the arguments and the answer converted.
template <class R, class M, class W, class L> class WndProcThunks {
  public:
    static constexpr std::size_t kSlots = 64;
    using Proc = R (*)(HWND, M, W, L);
    // The thunk for proc (the same one each time); nullptr when every thunk is taken.
    static WNDPROC adopt(Proc proc) {
        for (std::size_t i = 0; i < kSlots; ++i)
            if (procs_[i] == proc || !procs_[i]) {
                procs_[i] = proc;
                return thunks_[i];
            }
        return nullptr;
    }

  private:
    template <std::size_t I> static LRESULT call(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        return static_cast<LRESULT>(
            procs_[I](hwnd, static_cast<M>(message), static_cast<W>(wParam), static_cast<L>(lParam)));
    }
    template <std::size_t... I> static constexpr std::array<WNDPROC, kSlots> make(std::index_sequence<I...>) {
        return {&call<I>...};
    }
    static inline std::array<Proc, kSlots> procs_{};
    static constexpr std::array<WNDPROC, kSlots> thunks_ = make(std::make_index_sequence<kSlots>{});
};

// WNDCLASS.lpfnWndProc: a WNDPROC as it is, or a procedure of integer types of any width through its
// thunk. Reads back as a WNDPROC.
class WndProcField {
  public:
    WndProcField() = default;
    WndProcField(std::nullptr_t) : proc_(nullptr) {}
    WndProcField(WNDPROC proc) : proc_(proc) {}
    template <class R, class M, class W, class L>
    requires(std::is_integral_v<R>&& std::is_integral_v<M>&& std::is_integral_v<W>&& std::is_integral_v<L> &&
             !std::is_same_v<R (*)(HWND, M, W, L), WNDPROC>) WndProcField(R (*proc)(HWND, M, W, L))
        : proc_(proc ? WndProcThunks<R, M, W, L>::adopt(proc) : nullptr) {}
    operator WNDPROC() const { return proc_; }

  private:
    // No initializer, so WNDCLASS stays a trivial record that programs may clear with memset.
    WNDPROC proc_;
};

} // namespace win16

// Host-side records passed straight to API functions (never travel in messages).
struct WNDCLASS {
    UINT style;
    win16::WndProcField lpfnWndProc;
    INT cbClsExtra;
    INT cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
typedef WNDCLASS* LPWNDCLASS;
typedef MSG* LPMSG;
typedef PAINTSTRUCT* LPPAINTSTRUCT;
typedef WINDOWPLACEMENT* LPWINDOWPLACEMENT;

#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)
