// Classes, window words and longs, texts, and questions about the window tree. Every function answers
// 0 or FALSE for a handle that names no window.
#include <cstring>
#include <strings.h>

#include "kernel/far_stack.h"
#include "user/windows/window_manager.h"
#include "user/windows/window_surfaces_impl.h"
#include "win16/constants.h"

using namespace win16;
using namespace win16::user;

namespace {

Window* Find(HWND hwnd) {
    User* u = User::tryCurrent();
    return u ? u->windows().find(hwnd) : nullptr;
}

template <class T> bool ReadExtra(const std::vector<BYTE>& bytes, INT index, T& out) {
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > bytes.size()) return false;
    std::memcpy(&out, bytes.data() + index, sizeof(T));
    return true;
}

template <class T> bool WriteExtra(std::vector<BYTE>& bytes, INT index, T value, T& old) {
    if (!ReadExtra(bytes, index, old)) return false;
    std::memcpy(bytes.data() + index, &value, sizeof(T));
    return true;
}

void CopyOut(const std::string& s, LPSTR dst, INT size) {
    if (!dst || size <= 0) return;
    std::size_t n = std::min<std::size_t>(s.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(dst, s.data(), n);
    dst[n] = '\0';
}

} // namespace

// ---- classes

ATOM RegisterClass(const WNDCLASS* wc) {
    User* u = User::tryCurrent();
    return u && wc ? u->classes().add(*wc) : 0;
}

BOOL UnregisterClass(LPCSTR name, HINSTANCE instance) {
    User* u = User::tryCurrent();
    return u ? u->classes().remove(name, instance) : FALSE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR name, WNDCLASS* wc) {
    User* u = User::tryCurrent();
    auto c = u ? u->classes().find(name, instance) : nullptr;
    if (!c || !wc) return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->clsExtraBytes;
    wc->cbWndExtra = c->wndExtraBytes;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    wc->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
    wc->lpszClassName = c->name.c_str();
    return TRUE;
}

INT GetClassName(HWND hwnd, LPSTR name, INT size) {
    Window* w = Find(hwnd);
    if (!w || !name || size <= 0) return 0;
    CopyOut(w->cls->name, name, size);
    return static_cast<INT>(std::strlen(name));
}

WORD GetClassWord(HWND hwnd, INT index) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    WindowClass& c = *w->cls;
    switch (index) {
    case GCW_HBRBACKGROUND: return c.background;
    case GCW_HCURSOR: return c.cursor;
    case GCW_HICON: return c.icon;
    case GCW_HMODULE: return c.instance;
    case GCW_CBWNDEXTRA: return static_cast<WORD>(c.wndExtraBytes);
    case GCW_CBCLSEXTRA: return static_cast<WORD>(c.clsExtraBytes);
    case GCW_STYLE: return static_cast<WORD>(c.style);
    }
    WORD v = 0;
    return ReadExtra(c.extra, index, v) ? v : 0;
}

WORD SetClassWord(HWND hwnd, INT index, WORD value) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    WindowClass& c = *w->cls;
    WORD old = 0;
    switch (index) {
    case GCW_HBRBACKGROUND: old = c.background, c.background = value; return old;
    case GCW_HCURSOR: old = c.cursor, c.cursor = value; return old;
    case GCW_HICON: old = c.icon, c.icon = value; return old;
    case GCW_STYLE: old = static_cast<WORD>(c.style), c.style = value; return old;
    }
    return WriteExtra(c.extra, index, value, old) ? old : 0;
}

LONG GetClassLong(HWND hwnd, INT index) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    if (index == GCL_WNDPROC) return static_cast<LONG>(User::current().procs().valueOf(w->cls->proc));
    if (index == GCL_MENUNAME) return 0;
    LONG v = 0;
    return ReadExtra(w->cls->extra, index, v) ? v : 0;
}

LONG SetClassLong(HWND hwnd, INT index, LONG value) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    if (index == GCL_WNDPROC) {
        auto proc = User::current().procs().procOf<WNDPROC>(static_cast<DWORD>(value));
        if (!proc) return 0;
        LONG old = static_cast<LONG>(User::current().procs().valueOf(w->cls->proc));
        w->cls->proc = proc;
        return old;
    }
    LONG old = 0;
    return WriteExtra(w->cls->extra, index, value, old) ? old : 0;
}

// ---- window words and longs

WORD GetWindowWord(HWND hwnd, INT index) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWW_HINSTANCE: return w->instance;
    case GWW_HWNDPARENT: return w->isChild() ? w->parent : w->owner;
    case GWW_ID: return w->id;
    }
    WORD v = 0;
    return ReadExtra(w->extra, index, v) ? v : 0;
}

WORD SetWindowWord(HWND hwnd, INT index, WORD value) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    WORD old = 0;
    switch (index) {
    case GWW_HINSTANCE: old = w->instance, w->instance = value; return old;
    case GWW_ID: old = w->id, w->id = value; return old;
    case GWW_HWNDPARENT:
        if (w->isChild()) return 0;
        old = w->owner;
        w->owner = (value && Find(value) && value != hwnd) ? value : 0;
        return old;
    }
    return WriteExtra(w->extra, index, value, old) ? old : 0;
}

LONG GetWindowLong(HWND hwnd, INT index) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_WNDPROC: return static_cast<LONG>(User::current().procs().valueOf(w->proc));
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    }
    LONG v = 0;
    return ReadExtra(w->extra, index, v) ? v : 0;
}

LONG SetWindowLong(HWND hwnd, INT index, LONG value) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    LONG old = 0;
    switch (index) {
    case GWL_WNDPROC: {
        auto proc = User::current().procs().procOf<WNDPROC>(static_cast<DWORD>(value));
        if (!proc) return 0;
        old = static_cast<LONG>(User::current().procs().valueOf(w->proc));
        w->proc = proc;
        return old;
    }
    case GWL_STYLE: {
        const DWORD was = w->style;
        // Whether a window is a child stays as it was created.
        w->style = (static_cast<DWORD>(value) & ~WS_CHILD) | (was & WS_CHILD);
        // Nothing moves, but what the open DCs may draw on can change with the style alone.
        if ((was ^ w->style) & WindowSurfacesImpl::kRegionStyles) ScreenChanged(User::current());
        if ((w->style & ~was) & WS_MINIMIZE) ForgetChildrenPaint(User::current(), *w);
        return static_cast<LONG>(was);
    }
    case GWL_EXSTYLE: old = static_cast<LONG>(w->exStyle), w->exStyle = static_cast<DWORD>(value); return old;
    }
    return WriteExtra(w->extra, index, value, old) ? old : 0;
}

LONG WndProcToLong(WNDPROC proc) {
    User* u = User::tryCurrent();
    return u ? static_cast<LONG>(u->procs().valueOf(proc)) : 0;
}

WNDPROC LongToWndProc(LONG value) {
    User* u = User::tryCurrent();
    return u ? u->procs().procOf<WNDPROC>(static_cast<DWORD>(value)) : nullptr;
}

WNDPROC SubclassWindow(HWND hwnd, WNDPROC proc) {
    Window* w = Find(hwnd);
    if (!w || !proc) return nullptr;
    WNDPROC old = w->proc;
    w->proc = proc;
    return old;
}

// ---- texts

INT GetWindowText(HWND hwnd, LPSTR text, INT size) {
    if (!text || size <= 0) return 0;
    text[0] = '\0';
    if (!Find(hwnd)) return 0;
    win16::kernel::FarStackFrame frame;
    DWORD room = static_cast<DWORD>(std::min<INT>(size, 0x7FFF));
    FarPtr<char> buffer(frame.reserve(room));
    LRESULT n = SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(room), static_cast<LPARAM>(buffer.value()));
    n = std::clamp<LRESULT>(n, 0, static_cast<LRESULT>(room - 1));
    win16::FarReadText(buffer.value(), text, static_cast<int>(n));
    return static_cast<INT>(std::strlen(text));
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    if (!Find(hwnd)) return FALSE;
    win16::kernel::FarStackFrame frame;
    LPARAM lp = text ? static_cast<LPARAM>(frame.pushText(text).value()) : 0;
    return SendMessage(hwnd, WM_SETTEXT, 0, lp) ? TRUE : FALSE;
}

INT GetWindowTextLength(HWND hwnd) {
    if (!Find(hwnd)) return 0;
    return static_cast<INT>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// ---- the tree

BOOL IsWindow(HWND hwnd) {
    return Find(hwnd) ? TRUE : FALSE;
}

HWND GetDesktopWindow() {
    User* u = User::tryCurrent();
    return u ? u->desktop() : 0;
}

HTASK GetWindowTask(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->task : 0;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    Window* p = Find(parent);
    Window* w = Find(hwnd);
    if (!p || !w) return FALSE;
    // Only through a chain of child windows.
    for (const Window& x : User::current().windows().upward(hwnd)) {
        if (!x.isChild()) break;
        if (x.parent == parent) return TRUE;
    }
    return FALSE;
}

HWND GetParent(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    return w->isChild() ? w->parent : w->owner;
}

HWND SetParent(HWND child, HWND newParent) {
    User* u = User::tryCurrent();
    Window* w = Find(child);
    if (!u || !w || child == u->desktop()) return 0;
    if (!newParent) newParent = u->desktop();
    Window* p = Find(newParent);
    if (!p || newParent == child || u->windows().isDescendant(*w, newParent)) return 0;
    HWND old = w->parent;
    RECT rel = ToParent(*u, *w, w->windowRect);
    RECT relClient = ToParent(*u, *w, w->clientRect);
    bool shown = w->visibleFlag();
    if (shown) ShowWindow(child, SW_HIDE);
    if (!(w = Find(child)) || !(p = Find(newParent))) return 0;
    u->windows().unlink(*w);
    u->windows().link(*w, *p, HWND_TOP);
    // The window keeps its place relative to its (new) parent.
    POINT o = ParentOrigin(*u, *w);
    int dx = rel.left + o.x - w->windowRect.left, dy = rel.top + o.y - w->windowRect.top;
    (void)relClient;
    std::function<void(Window&)> shift = [&](Window& x) {
        OffsetRect(&x.windowRect, static_cast<INT>(dx), static_cast<INT>(dy));
        OffsetRect(&x.clientRect, static_cast<INT>(dx), static_cast<INT>(dy));
        for (HWND h : x.children)
            if (Window* c = Find(h)) shift(*c);
    };
    shift(*w);
    ScreenChanged(*u);
    if (shown) ShowWindow(child, SW_SHOWNA);
    return old == u->desktop() ? 0 : old;
}

HWND GetWindow(HWND hwnd, UINT rel) {
    User* u = User::tryCurrent();
    Window* w = Find(hwnd);
    if (!u || !w) return 0;
    if (rel == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    if (rel == GW_OWNER) return w->isChild() ? 0 : w->owner;
    Window* p = Find(w->parent);
    if (!p) return 0;
    auto& list = p->children;
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (rel) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return (it == list.end() || it + 1 == list.end()) ? 0 : *(it + 1);
    case GW_HWNDPREV: return (it == list.begin() || it == list.end()) ? 0 : *(it - 1);
    }
    return 0;
}

HWND GetTopWindow(HWND hwnd) {
    if (!hwnd) hwnd = GetDesktopWindow();
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT flag) {
    return (flag == GW_HWNDNEXT || flag == GW_HWNDPREV) ? GetWindow(hwnd, flag) : 0;
}

namespace {

bool TextMatches(const std::string& s, LPCSTR want) {
    return !want || strcasecmp(s.c_str(), want) == 0;
}

} // namespace

HWND FindWindow(LPCSTR className, LPCSTR title) {
    User* u = User::tryCurrent();
    if (!u) return 0;
    for (HWND h : u->windows().find(u->desktop())->children) {
        Window* w = Find(h);
        if (!w) continue;
        if (className) {
            if (IS_INTRESOURCE(className)
                    ? w->cls->atom != static_cast<ATOM>(reinterpret_cast<uintptr_t>(className))
                    : !TextMatches(w->cls->name, className))
                continue;
        }
        // Titles compare exactly, as Windows compares them.
        if (title && w->text != title) continue;
        return h;
    }
    return 0;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    User* u = User::tryCurrent();
    if (!u || !proc) return FALSE;
    for (HWND h : std::vector<HWND>(u->windows().find(u->desktop())->children))
        if (Find(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    User* u = User::tryCurrent();
    Window* p = Find(parent);
    if (!u || !p || !proc) return FALSE;
    for (HWND h : u->windows().descendants(*p))
        if (Find(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

BOOL EnumTaskWindows(HTASK task, WNDENUMPROC proc, LPARAM lParam) {
    User* u = User::tryCurrent();
    if (!u || !proc) return FALSE;
    for (HWND h : std::vector<HWND>(u->windows().find(u->desktop())->children)) {
        Window* w = Find(h);
        if (w && w->task == task && !proc(h, lParam)) return FALSE;
    }
    return TRUE;
}
