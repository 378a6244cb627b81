#include "user/dialogs/message_box.h"

#include <algorithm>

#include "user/dialogs/dialog.h"
#include "user/ui/ui_layer.h"
#include "windows.h"

namespace win16::user {

namespace {

constexpr WORD kTextId = 0xFFFF;
constexpr WORD kIconId = 0xFFFE;

BOOL MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        UINT style = static_cast<UINT>(lParam);
        SetWindowLong(dialog, DWL_USER, static_cast<LONG>(style));
        if (WORD icon = MessageBoxIcon(style))
            SendDlgItemMessage(dialog, kIconId, STM_SETICON, LoadIcon(0, MAKEINTRESOURCE(icon)), 0);
        std::vector<MessageBoxButton> buttons = MessageBoxButtons(style);
        std::size_t def = std::min<std::size_t>((style & MB_DEFMASK) >> 8, buttons.size() - 1);
        SendMessage(dialog, DM_SETDEFID, buttons[def].id, 0);
        if (!(style & MB_NOFOCUS)) SetFocus(GetDlgItem(dialog, buttons[def].id));
        return FALSE;
    }
    case WM_COMMAND: {
        UINT style = static_cast<UINT>(GetWindowLong(dialog, DWL_USER));
        std::vector<MessageBoxButton> buttons = MessageBoxButtons(style);
        WORD id = wParam;
        bool present = std::any_of(buttons.begin(), buttons.end(),
                                   [id](const MessageBoxButton& b) { return b.id == id; });
        // Esc is Cancel where there is one; a box with only OK takes it as OK.
        if (!present && id == IDCANCEL && buttons.size() == 1) id = buttons[0].id, present = true;
        if (!present) return FALSE;
        EndDialog(dialog, static_cast<INT>(id));
        return TRUE;
    }
    default: return FALSE;
    }
}

} // namespace

std::vector<MessageBoxButton> MessageBoxButtons(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

WORD MessageBoxIcon(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return 0;
    }
}

DialogTemplate MessageBoxTemplate(const std::string& text, const std::string& caption, UINT style) {
    DialogUnits units = UnitsOfFont(0);
    auto toUnitsX = [&](INT px) { return static_cast<INT>((px * 4 + units.baseX - 1) / units.baseX); };
    auto toUnitsY = [&](INT px) { return static_cast<INT>((px * 8 + units.baseY - 1) / units.baseY); };

    // The text wraps at three fifths of the screen.
    RECT box{0, 0, static_cast<INT>(GetSystemMetrics(SM_CXSCREEN) * 3 / 5), 0};
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DrawText(dc, text.c_str(), static_cast<INT>(text.size()), &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(0, dc);

    const INT margin = 8, buttonWidth = 40, buttonHeight = 14, gap = 6;
    WORD icon = MessageBoxIcon(style);
    INT iconUnitsX = icon ? toUnitsX(32) : 0, iconUnitsY = icon ? toUnitsY(32) : 0;
    INT textX = static_cast<INT>(margin + (icon ? iconUnitsX + margin : 0));
    INT textW = std::max<INT>(toUnitsX(static_cast<INT>(box.right - box.left)), 8);
    INT textH = std::max<INT>(toUnitsY(static_cast<INT>(box.bottom - box.top)), 8);
    INT topH = std::max<INT>(textH, iconUnitsY);
    std::vector<MessageBoxButton> buttons = MessageBoxButtons(style);
    INT rowW = static_cast<INT>(buttons.size() * buttonWidth + (buttons.size() - 1) * gap);
    INT width = std::max<INT>(static_cast<INT>(textX + textW + margin), static_cast<INT>(rowW + 2 * margin));
    INT height = static_cast<INT>(margin + topH + margin + buttonHeight + margin);

    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN | WS_VISIBLE;
    t.caption = caption;
    t.cx = width;
    t.cy = height;
    // Centred on the screen.
    t.x = std::max<INT>(
        0, static_cast<INT>((toUnitsX(static_cast<INT>(GetSystemMetrics(SM_CXSCREEN))) - width) / 2));
    t.y = std::max<INT>(
        0, static_cast<INT>((toUnitsY(static_cast<INT>(GetSystemMetrics(SM_CYSCREEN))) - height) / 2));
    if (icon) {
        DialogItemTemplate i;
        i.x = margin, i.y = margin, i.cx = iconUnitsX, i.cy = iconUnitsY;
        i.id = kIconId;
        i.style = WS_CHILD | WS_VISIBLE | SS_ICON;
        i.className = "Static";
        t.items.push_back(i);
    }
    DialogItemTemplate label;
    label.x = textX, label.y = static_cast<INT>(margin + (topH - textH) / 2), label.cx = textW,
    label.cy = textH;
    label.id = kTextId;
    label.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | WS_GROUP;
    label.className = "Static";
    label.text.text = text;
    t.items.push_back(label);
    INT x = static_cast<INT>((width - rowW) / 2);
    std::size_t def = std::min<std::size_t>((style & MB_DEFMASK) >> 8, buttons.size() - 1);
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        DialogItemTemplate b;
        b.x = x, b.y = static_cast<INT>(height - margin - buttonHeight), b.cx = buttonWidth,
        b.cy = buttonHeight;
        b.id = buttons[k].id;
        b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (k == 0 ? WS_GROUP : 0) |
                  (k == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        b.className = "Button";
        b.text.text = buttons[k].text;
        t.items.push_back(b);
        x = static_cast<INT>(x + buttonWidth + gap);
    }
    return t;
}

} // namespace win16::user

INT MessageBox(HWND owner, LPCSTR text, LPCSTR title, UINT style) {
    using namespace win16::user;
    if (!UiLayer::tryCurrent()) return 0;
    DialogTemplate t = MessageBoxTemplate(text ? text : "", title ? title : "Error", style);
    if (style & MB_ICONMASK) MessageBeep(style & MB_ICONMASK);
    HWND box = CreateDialogFromTemplate(0, t, owner, MessageBoxProc, static_cast<LPARAM>(style), true);
    if (!box) return 0;
    return RunModalDialog(box, MSGF_MESSAGEBOX);
}
