#include "user/mdi/more_windows.h"

#include <string>
#include <vector>

#include "kernel/far_stack.h"
#include "user/mdi/mdi_client.h"
#include "windows.h"

namespace win16::user::mdi {

namespace {

constexpr WORD kListId = 100;

// Little-endian bytes of a DIALOG template.
class TemplateWriter {
  public:
    void word(WORD w) {
        bytes_.push_back(static_cast<BYTE>(w & 0xFF));
        bytes_.push_back(static_cast<BYTE>(w >> 8));
    }
    void dword(DWORD d) {
        word(static_cast<WORD>(d & 0xFFFF));
        word(static_cast<WORD>(d >> 16));
    }
    void byte(BYTE b) { bytes_.push_back(b); }
    void text(const char* t) {
        for (; *t; ++t)
            bytes_.push_back(static_cast<BYTE>(*t));
        bytes_.push_back(0);
    }
    void item(INT x, INT y, INT cx, INT cy, WORD id, DWORD style, BYTE classCode, const char* caption) {
        for (INT v : {x, y, cx, cy})
            word(static_cast<WORD>(v));
        word(id);
        dword(style | WS_CHILD | WS_VISIBLE);
        byte(classCode);
        text(caption);
        byte(0);
    }
    const std::vector<BYTE>& bytes() const { return bytes_; }

  private:
    std::vector<BYTE> bytes_;
};

std::vector<BYTE> SelectWindowTemplate() {
    TemplateWriter t;
    t.dword(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.byte(3);
    for (INT v : {20, 20, 200, 90})
        t.word(static_cast<WORD>(v));
    t.text(""); // no menu
    t.text(""); // the dialog class
    t.text("Select Window");
    t.word(8);
    t.text("MS Sans Serif");
    t.item(6, 6, 140, 78, kListId, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 0x83, "");
    t.item(152, 6, 42, 14, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0x80, "OK");
    t.item(152, 24, 42, 14, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 0x80, "Cancel");
    return t.bytes();
}

// What the dialog procedure works on: plain statics, as a dialog procedure has no other state.
const MdiClient* choosing = nullptr;
HWND chosen = 0;

BOOL CALLBACK SelectWindowProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        HWND list = GetDlgItem(dlg, kListId);
        int selected = 0;
        for (std::size_t i = 0; i < choosing->children().size(); ++i) {
            char title[128] = "";
            GetWindowText(choosing->children()[i], title, sizeof title);
            kernel::FarStackFrame frame;
            SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(frame.pushText(title).value()));
            if (choosing->children()[i] == choosing->active()) selected = static_cast<int>(i);
        }
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
        return TRUE;
    }
    case WM_COMMAND:
        if (wParam == kListId && HIWORD(lParam) != LBN_DBLCLK) return FALSE;
        if (wParam == IDOK || wParam == kListId) {
            LRESULT at = SendDlgItemMessage(dlg, kListId, LB_GETCURSEL, 0, 0);
            if (at >= 0 && static_cast<std::size_t>(at) < choosing->children().size())
                chosen = choosing->children()[static_cast<std::size_t>(at)];
            EndDialog(dlg, TRUE);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dlg, FALSE);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

HWND ChooseDocument(const MdiClient& client) {
    const std::vector<BYTE> bytes = SelectWindowTemplate();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return 0;
    FarPtr<BYTE> at = GlobalLock(block);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        at[static_cast<long>(i)] = bytes[i];
    GlobalUnlock(block);
    const MdiClient* outer = choosing;
    choosing = &client;
    chosen = 0;
    DialogBoxIndirect(0, block, client.frame(), SelectWindowProc);
    HWND result = chosen;
    choosing = outer;
    GlobalFree(block);
    return IsWindow(result) ? result : 0;
}

} // namespace win16::user::mdi
