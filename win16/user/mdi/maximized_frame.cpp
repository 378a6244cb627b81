#include "user/mdi/maximized_frame.h"

#include "kernel/far_stack.h"
#include "user/menus/menu_tracker.h"
#include "user/ui/ui_layer.h"
#include "windows.h"

namespace win16::user::mdi {

namespace {

void SetGlyph(HMENU menu, UINT position, BarGlyph glyph) {
    if (MenuItemRef ref = UiLayer::current().menus().locate(menu, position, MF_BYPOSITION))
        ref.item().glyph = glyph;
}

// The position of the item of menu that draws glyph; -1 for none.
int GlyphPosition(HMENU menu, BarGlyph glyph) {
    Menu* m = UiLayer::current().menus().find(menu);
    if (!m) return -1;
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if (m->items[i].glyph == glyph) return static_cast<int>(i);
    return -1;
}

std::string TextOf(HWND hwnd) {
    char text[256] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

} // namespace

MaximizedFrame::MaximizedFrame(HWND frame) : frame_(frame), frameTitle_(TextOf(frame)) {}

void MaximizedFrame::show(HWND child) {
    if (child == child_) return;
    removeItems();
    child_ = IsWindow(child) ? child : 0;
    if (child_) addItems(GetMenu(frame_));
    retitle();
    if (IsWindow(frame_)) DrawMenuBar(frame_);
}

void MaximizedFrame::setFrameTitle(const std::string& title) {
    frameTitle_ = title;
    retitle();
}

void MaximizedFrame::menuReplaced(HMENU menu) {
    removeItems();
    if (child_) addItems(menu);
}

void MaximizedFrame::addItems(HMENU menu) {
    HMENU system = GetSystemMenu(child_, FALSE);
    if (!IsMenu(menu) || !system) return;
    GraySystemMenu(child_, system);
    InsertMenu(menu, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, system, DWORD{0});
    SetGlyph(menu, 0, BarGlyph::SystemMenu);
    AppendMenu(menu, MF_BITMAP | MF_HELP, SC_RESTORE, DWORD{0});
    SetGlyph(menu, static_cast<UINT>(GetMenuItemCount(menu) - 1), BarGlyph::Restore);
    menu_ = menu;
}

void MaximizedFrame::removeItems() {
    if (menu_ && IsMenu(menu_)) {
        // RemoveMenu: the system menu stays the child's.
        if (int at = GlyphPosition(menu_, BarGlyph::SystemMenu); at >= 0)
            RemoveMenu(menu_, static_cast<UINT>(at), MF_BYPOSITION);
        if (int at = GlyphPosition(menu_, BarGlyph::Restore); at >= 0)
            DeleteMenu(menu_, static_cast<UINT>(at), MF_BYPOSITION);
    }
    menu_ = 0;
}

void MaximizedFrame::retitle() {
    if (!IsWindow(frame_)) return;
    std::string text = frameTitle_;
    if (child_) text += " - [" + TextOf(child_) + "]";
    // Straight to the default: the frame's own procedure saw the title it set, not this one.
    kernel::FarStackFrame frame;
    DefWindowProc(frame_, WM_SETTEXT, 0, static_cast<LPARAM>(frame.pushText(text.c_str()).value()));
}

} // namespace win16::user::mdi
