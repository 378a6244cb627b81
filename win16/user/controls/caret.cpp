#include "user/controls/caret.h"

#include "user/controls/control_layer.h"
#include "windows.h"

namespace win16::user::controls {

void Caret::toggle() {
    if (!owner_ || !IsWindow(owner_)) return;
    HDC dc = GetDC(owner_);
    if (!dc) return;
    RECT box{pos_.x, pos_.y, static_cast<INT>(pos_.x + width_), static_cast<INT>(pos_.y + height_)};
    InvertRect(dc, &box);
    ReleaseDC(owner_, dc);
    drawn_ = !drawn_;
}

void Caret::create(HWND owner, INT width, INT height) {
    destroy();
    owner_ = owner;
    width_ = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    height_ = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    pos_ = POINT{0, 0};
    hideCount_ = 1; // a new caret is hidden until ShowCaret
    drawn_ = false;
}

void Caret::destroy() {
    if (drawn_) toggle();
    owner_ = 0;
    hideCount_ = 0;
    drawn_ = false;
}

bool Caret::show(HWND hwnd) {
    if (!owner_ || (hwnd && hwnd != owner_)) return false;
    if (hideCount_ > 0 && --hideCount_ == 0 && !drawn_) toggle();
    return true;
}

bool Caret::hide(HWND hwnd) {
    if (!owner_ || (hwnd && hwnd != owner_)) return false;
    if (drawn_) toggle();
    ++hideCount_;
    return true;
}

void Caret::moveTo(INT x, INT y) {
    if (!owner_) return;
    bool was = drawn_;
    if (was) toggle();
    pos_ = POINT{x, y};
    if (was) toggle();
}

void Caret::forget(HWND hwnd) {
    if (owner_ != hwnd) return;
    drawn_ = false; // its pixels went with it
    owner_ = 0;
    hideCount_ = 0;
}

} // namespace win16::user::controls

using win16::user::controls::ControlLayer;

void CreateCaret(HWND hwnd, HBITMAP, INT nWidth, INT nHeight) {
    if (!IsWindow(hwnd)) return;
    ControlLayer::current().caret().create(hwnd, nWidth, nHeight);
}

void DestroyCaret() {
    ControlLayer::current().caret().destroy();
}
void ShowCaret(HWND hwnd) {
    ControlLayer::current().caret().show(hwnd);
}
void HideCaret(HWND hwnd) {
    ControlLayer::current().caret().hide(hwnd);
}
void SetCaretPos(INT x, INT y) {
    ControlLayer::current().caret().moveTo(x, y);
}

void GetCaretPos(POINT* lppt) {
    if (lppt) *lppt = ControlLayer::current().caret().pos();
}

UINT GetCaretBlinkTime() {
    return ControlLayer::current().caret().blinkTime;
}
void SetCaretBlinkTime(UINT uMSeconds) {
    ControlLayer::current().caret().blinkTime = uMSeconds;
}
