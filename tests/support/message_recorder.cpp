#include "support/message_recorder.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace win16::testing {
namespace {

// A record lParam points to, or zeros where it points nowhere readable: the recorder never faults.
template <class Record> Record Copy(LPARAM lParam) {
    Record r{};
    if (const BYTE* p = FarTryResolve(static_cast<SEGPTR>(lParam), sizeof(Record), Access::Read))
        std::memcpy(&r, p, sizeof(Record));
    return r;
}

} // namespace

MessageRecorder* MessageRecorder::current_ = nullptr;

MessageRecorder::MessageRecorder() {
    assert(!current_ && "one message recorder at a time");
    current_ = this;
}

MessageRecorder::~MessageRecorder() {
    stop();
    current_ = nullptr;
}

void MessageRecorder::start(Hooks hooks, HWND only) {
    stop();
    clear(MessageKind::Sent);
    clear(MessageKind::Retrieved);
    only_ = only;
    sendHook_ = SetWindowsHookEx(WH_CALLWNDPROC, OnSent, 0, 0);
    if (hooks == Hooks::SentAndRetrieved) getHook_ = SetWindowsHookEx(WH_GETMESSAGE, OnRetrieved, 0, 0);
}

void MessageRecorder::stop() {
    if (sendHook_) UnhookWindowsHookEx(sendHook_);
    if (getHook_) UnhookWindowsHookEx(getHook_);
    sendHook_ = getHook_ = 0;
}

void MessageRecorder::clear(MessageKind kind) {
    std::erase_if(all_, [kind](const Recorded& r) { return r.kind == kind; });
}

void MessageRecorder::Received(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (current_) current_->add(MessageKind::Received, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK MessageRecorder::OnSent(INT code, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT cwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
    if (current_ && (!current_->only_ || cwp.hwnd == current_->only_))
        current_->add(MessageKind::Sent, cwp.hwnd, cwp.message, cwp.wParam, cwp.lParam);
    return CallNextHookEx(current_ ? current_->sendHook_ : 0, code, wParam, lParam);
}

LRESULT CALLBACK MessageRecorder::OnRetrieved(INT code, WPARAM wParam, LPARAM lParam) {
    MSG m = FarPtr<MSG>(static_cast<SEGPTR>(lParam)).read();
    if (current_ && (!current_->only_ || m.hwnd == current_->only_))
        current_->add(MessageKind::Retrieved, m.hwnd, m.message, m.wParam, m.lParam);
    return CallNextHookEx(current_ ? current_->getHook_ : 0, code, wParam, lParam);
}

void MessageRecorder::add(MessageKind kind, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Recorded r;
    r.kind = kind;
    r.hwnd = hwnd;
    r.message = message;
    r.wParam = wParam;
    r.lParam = lParam;
    r.task = GetCurrentTask();
    switch (message) {
    case WM_DRAWITEM: r.draw = Copy<DRAWITEMSTRUCT>(lParam); break;
    case WM_MEASUREITEM: r.measure = Copy<MEASUREITEMSTRUCT>(lParam); break;
    case WM_DELETEITEM: r.del = Copy<DELETEITEMSTRUCT>(lParam); break;
    case WM_COMPAREITEM: r.compare = Copy<COMPAREITEMSTRUCT>(lParam); break;
    default: break;
    }
    all_.push_back(std::move(r));
    if (message == WM_INITDIALOG) {
        // Asking for the caption sends WM_GETTEXT, which this records too: after the message that asked.
        std::size_t at = all_.size() - 1;
        char caption[64] = {};
        GetWindowText(hwnd, caption, sizeof caption);
        all_[at].caption = caption;
    }
}

std::vector<Recorded> MessageRecorder::of(MessageKind kind) const {
    std::vector<Recorded> out;
    std::copy_if(all_.begin(), all_.end(), std::back_inserter(out),
                 [kind](const Recorded& r) { return r.kind == kind; });
    return out;
}

std::vector<Recorded> MessageRecorder::of(UINT message, HWND to, MessageKind kind) const {
    std::vector<Recorded> out;
    for (const Recorded& r : all_)
        if (r.kind == kind && r.message == message && (!to || r.hwnd == to)) out.push_back(r);
    return out;
}

std::vector<UINT> MessageRecorder::messagesTo(HWND hwnd, MessageKind kind,
                                              const std::vector<UINT>& skip) const {
    std::vector<UINT> out;
    for (const Recorded& r : all_)
        if (r.hwnd == hwnd && r.kind == kind && std::find(skip.begin(), skip.end(), r.message) == skip.end())
            out.push_back(r.message);
    return out;
}

std::vector<UINT> MessageRecorder::messages(MessageKind kind) const {
    std::vector<UINT> out;
    for (const Recorded& r : all_)
        if (r.kind == kind) out.push_back(r.message);
    return out;
}

std::vector<WORD> MessageRecorder::codes(HWND from) const {
    std::vector<WORD> out;
    for (const Recorded& r : all_)
        if (r.kind == MessageKind::Sent && r.message == WM_COMMAND && r.from() == from)
            out.push_back(r.code());
    return out;
}

std::string MessageRecorder::lastDialogCaption() const {
    for (auto r = all_.rbegin(); r != all_.rend(); ++r)
        if (r->kind == MessageKind::Sent && r->message == WM_INITDIALOG) return r->caption;
    return "";
}

} // namespace win16::testing
