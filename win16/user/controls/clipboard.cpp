#include "user/controls/clipboard.h"

#include <cstring>

#include "kernel/kernel.h"
#include "user/controls/control_layer.h"
#include "windows.h"

namespace win16::user::controls {

Clipboard::~Clipboard() {
    // The kernel may be gone already when the whole system shuts down; the blocks go with it then.
    if (win16::kernel::Kernel::tryCurrent()) freeAll();
}

void Clipboard::freeAll() {
    for (auto& [format, handle] : formats_)
        if (handle) GlobalFree(handle);
    formats_.clear();
}

BOOL Clipboard::open(HWND hwnd) {
    if (isOpen_) return FALSE;
    isOpen_ = true;
    openedBy_ = hwnd;
    return TRUE;
}

BOOL Clipboard::close() {
    if (!isOpen_) return FALSE;
    isOpen_ = false;
    openedBy_ = 0;
    return TRUE;
}

BOOL Clipboard::empty() {
    if (!isOpen_) return FALSE;
    HWND previous = owner_;
    owner_ = openedBy_;
    if (previous && IsWindow(previous)) SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
    freeAll();
    return TRUE;
}

HANDLE Clipboard::set(UINT format, HANDLE data) {
    if (!isOpen_ || format == 0) return 0;
    auto it = formats_.find(format);
    if (it != formats_.end() && it->second && it->second != data) GlobalFree(it->second);
    formats_[format] = data;
    return data;
}

HANDLE Clipboard::get(UINT format) const {
    if (!isOpen_) return 0;
    auto it = formats_.find(format);
    return it == formats_.end() ? 0 : it->second;
}

UINT Clipboard::next(UINT format) const {
    auto it = format == 0 ? formats_.begin() : formats_.upper_bound(format);
    return it == formats_.end() ? 0 : it->first;
}

bool Clipboard::putText(HWND hwnd, const std::string& text) {
    if (!open(hwnd)) return false;
    empty();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    bool done = false;
    if (block) {
        FarPtr<char> p = GlobalLock(block);
        if (p) {
            std::memcpy(FarResolve(p.value(), static_cast<DWORD>(text.size() + 1), Access::Write),
                        text.c_str(), text.size() + 1);
            GlobalUnlock(block);
            done = set(CF_TEXT, block) != 0;
        }
        if (!done) GlobalFree(block);
    }
    close();
    return done;
}

std::optional<std::string> Clipboard::takeText(HWND hwnd) {
    if (!open(hwnd)) return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE block = get(CF_TEXT)) {
        DWORD size = GlobalSize(block);
        FarPtr<char> p = GlobalLock(block);
        if (p && size) {
            const BYTE* bytes = FarTryResolve(p.value(), size, Access::Read);
            if (bytes) {
                const void* nul = std::memchr(bytes, 0, size);
                std::size_t n = nul ? static_cast<const BYTE*>(nul) - bytes : size;
                text.emplace(reinterpret_cast<const char*>(bytes), n);
            }
        }
        if (p) GlobalUnlock(block);
    }
    close();
    return text;
}

} // namespace win16::user::controls

namespace {
win16::user::controls::Clipboard& Board() {
    return win16::user::controls::ControlLayer::current().clipboard();
}
} // namespace

BOOL OpenClipboard(HWND hwnd) {
    return Board().open(hwnd);
}
BOOL CloseClipboard() {
    return Board().close();
}
BOOL EmptyClipboard() {
    return Board().empty();
}
HANDLE SetClipboardData(UINT uFormat, HANDLE hData) {
    return Board().set(uFormat, hData);
}
HANDLE GetClipboardData(UINT uFormat) {
    return Board().get(uFormat);
}
BOOL IsClipboardFormatAvailable(UINT uFormat) {
    return Board().has(uFormat) ? TRUE : FALSE;
}
INT CountClipboardFormats() {
    return Board().count();
}
UINT EnumClipboardFormats(UINT uFormat) {
    return Board().isOpen() ? Board().next(uFormat) : 0;
}
HWND GetClipboardOwner() {
    return Board().owner();
}
HWND GetOpenClipboardWindow() {
    return Board().isOpen() ? Board().openedBy() : 0;
}
