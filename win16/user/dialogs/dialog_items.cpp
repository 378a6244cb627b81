// The dialog item helpers: items by id, their texts as numbers, and button checks.
#include <cctype>
#include <cstdlib>
#include <string>

#include "user/dialogs/dialog_number.h"
#include "windows.h"

namespace win16::user {

std::optional<UINT> ParseDialogNumber(const char* text, bool isSigned) {
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') {
        if (*p == '-' && !isSigned) return std::nullopt;
        negative = *p == '-';
        ++p;
    }
    if (!std::isdigit(static_cast<unsigned char>(*p))) return std::nullopt;
    long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        value = value * 10 + (*p - '0');
        if (value > 65535) return std::nullopt;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p != 0) return std::nullopt;
    if (negative) value = -value;
    if (isSigned ? (value < -32768 || value > 32767) : (value > 65535)) return std::nullopt;
    return static_cast<UINT>(static_cast<WORD>(value));
}

} // namespace win16::user

HWND GetDlgItem(HWND dialog, INT id) {
    for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (static_cast<INT>(GetWindowWord(h, GWW_ID)) == id) return h;
    return 0;
}

INT GetDlgCtrlID(HWND hwnd) {
    if (!IsWindow(hwnd) || !(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) return 0;
    return static_cast<INT>(GetWindowWord(hwnd, GWW_ID));
}

LRESULT SendDlgItemMessage(HWND dialog, INT id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

UINT GetDlgItemInt(HWND dialog, INT id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (!item) return 0;
    char text[64] = {};
    GetWindowText(item, text, sizeof text);
    auto value = win16::user::ParseDialogNumber(text, isSigned != 0);
    if (!value) return 0;
    if (translated) *translated = TRUE;
    return *value;
}

void SetDlgItemInt(HWND dialog, INT id, UINT value, BOOL isSigned) {
    std::string text = isSigned ? std::to_string(static_cast<INT>(value)) : std::to_string(value);
    SetDlgItemText(dialog, id, text.c_str());
}

INT GetDlgItemText(HWND dialog, INT id, LPSTR buffer, INT size) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    return GetWindowText(item, buffer, size);
}

void SetDlgItemText(HWND dialog, INT id, LPCSTR text) {
    if (HWND item = GetDlgItem(dialog, id)) SetWindowText(item, text);
}

void CheckDlgButton(HWND dialog, INT id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, INT id) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) return static_cast<UINT>(-1);
    return static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, INT first, INT last, INT checked) {
    for (INT id = first; id <= last; ++id) {
        CheckDlgButton(dialog, id, id == checked ? 1 : 0);
        if (id == 0x7FFF) break;
    }
}
