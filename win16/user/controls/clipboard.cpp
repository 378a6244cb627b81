#include "user/controls/clipboard.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace win16::user::controls {

namespace {

// Formats whose data is a GDI object rather than a global memory block.
bool HoldsGdiObject(UINT format) {
    return format == CF_BITMAP || format == CF_DSPBITMAP || format == CF_PALETTE ||
           (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
}

void FreeData(UINT format, HANDLE data) {
    if (!data) return;
    if (HoldsGdiObject(format)) {
        if (gdi::Gdi::tryCurrent()) DeleteObject(data);
    } else {
        GlobalFree(data);
    }
}

} // namespace

Clipboard::Clipboard() {
    if (User* u = User::tryCurrent()) {
        windowFreed_ = u->addWindowFreedHandler([this](HWND hwnd) { windowFreed(hwnd); });
        outerDestroying_ = std::move(u->seams().windowDestroying);
        u->seams().windowDestroying = [this](HWND hwnd) { windowDestroying(hwnd); };
    }
}

Clipboard::~Clipboard() {
    if (User* u = User::tryCurrent()) {
        if (windowFreed_) u->removeWindowFreedHandler(windowFreed_);
        u->seams().windowDestroying = std::move(outerDestroying_);
    }
    // The kernel may be gone already when the whole system shuts down; the blocks go with it then.
    if (win16::kernel::Kernel::tryCurrent()) freeAll();
}

const Clipboard::Format* Clipboard::find(UINT format) const {
    auto it =
        std::find_if(formats_.begin(), formats_.end(), [&](const Format& f) { return f.format == format; });
    return it == formats_.end() ? nullptr : &*it;
}

Clipboard::Format* Clipboard::find(UINT format) {
    return const_cast<Format*>(std::as_const(*this).find(format));
}

void Clipboard::freeAll() {
    for (const Format& f : formats_)
        FreeData(f.format, f.data);
    formats_.clear();
}

bool Clipboard::dropUnrendered() {
    auto unrendered =
        std::remove_if(formats_.begin(), formats_.end(), [](const Format& f) { return !f.data; });
    if (unrendered == formats_.end()) return false;
    formats_.erase(unrendered, formats_.end());
    return true;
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
    if (changed_) {
        changed_ = false;
        viewers_.contentsChanged();
    }
    return TRUE;
}

BOOL Clipboard::empty() {
    if (!isOpen_) return FALSE;
    HWND previous = owner_;
    owner_ = openedBy_;
    if (previous && IsWindow(previous)) SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
    freeAll();
    changed_ = true;
    return TRUE;
}

HANDLE Clipboard::set(UINT format, HANDLE data) {
    if (!isOpen_ || format == 0) return 0;
    // The system keeps the block past the end of the task that made it.
    if (data && !HoldsGdiObject(format))
        if (auto* k = kernel::Kernel::tryCurrent()) k->globalHeap().adopt(data);
    Format* f = find(format);
    if (!f) {
        formats_.push_back({format, data});
        changed_ = true;
        return data;
    }
    // Rendering a format the owner left to render leaves the contents as the viewers saw them.
    if (f->data || !data) changed_ = true;
    if (f->data != data) FreeData(format, f->data);
    f->data = data;
    return data;
}

HANDLE Clipboard::get(UINT format) {
    if (!isOpen_) return 0;
    const Format* f = find(format);
    if (!f) return 0;
    // Owner-display data is never handed over; its owner paints it in the viewer.
    if (!f->data && format != CF_OWNERDISPLAY && format != rendering_ && owner_ && IsWindow(owner_)) {
        const UINT outer = rendering_;
        rendering_ = format;
        SendMessage(owner_, WM_RENDERFORMAT, static_cast<WPARAM>(format), 0);
        rendering_ = outer;
        f = find(format);
    }
    return f ? f->data : 0;
}

UINT Clipboard::next(UINT format) const {
    if (format == 0) return formats_.empty() ? 0 : formats_.front().format;
    const Format* f = find(format);
    if (!f) return 0;
    const std::size_t after = static_cast<std::size_t>(f - formats_.data()) + 1;
    return after < formats_.size() ? formats_[after].format : 0;
}

INT Clipboard::firstOf(std::span<const UINT> wanted) const {
    if (formats_.empty()) return 0;
    for (UINT format : wanted)
        if (has(format)) return static_cast<INT>(format);
    return -1;
}

void Clipboard::windowDestroying(HWND hwnd) {
    if (isOpen_ && openedBy_ == hwnd) close();
    if (hwnd != owner_) return;
    const bool toRender = std::any_of(formats_.begin(), formats_.end(),
                                      [](const Format& f) { return !f.data && f.format != CF_OWNERDISPLAY; });
    if (toRender) SendMessage(hwnd, WM_RENDERALLFORMATS, 0, 0);
    if (isOpen_ && openedBy_ == hwnd) close();
    if (owner_ != hwnd) return; // another window emptied the clipboard meanwhile
    owner_ = 0;
    if (!dropUnrendered()) return;
    if (isOpen_)
        changed_ = true;
    else
        viewers_.contentsChanged();
}

void Clipboard::windowFreed(HWND hwnd) {
    viewers_.forget(hwnd);
    if (openedBy_ == hwnd && isOpen_) {
        isOpen_ = false;
        openedBy_ = 0;
    }
    if (owner_ == hwnd) {
        owner_ = 0;
        if (dropUnrendered()) changed_ = true;
    }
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
