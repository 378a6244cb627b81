// The topic pane: the topic's title and text wrapped to the pane, scrolled by the bar and the keys,
// with its jumps followed by a click or by Tab and Enter.
#include "viewer.h"

static const int kLineStep = 16;

static int PaneHeight(ViewerState* vs) {
    RECT rc;
    GetClientRect(vs->pane, &rc);
    return rc.bottom;
}

static int MaxScroll(ViewerState* vs) {
    int over = vs->layout.height - PaneHeight(vs);
    return over > 0 ? over : 0;
}

static void ScrollTo(ViewerState* vs, int y) {
    int max = MaxScroll(vs);
    if (y > max) y = max;
    if (y < 0) y = 0;
    if (y == vs->scrollY) return;
    vs->scrollY = y;
    SetScrollPos(vs->pane, SB_VERT, y, TRUE);
    InvalidateRect(vs->pane, NULL, TRUE);
}

// Lays the topic out again when the pane's width changed, and sets the scroll bar to its length.
void LayOutPane(ViewerState* vs) {
    if (!vs->pane || vs->current == win16::help::kNoTopic) return;
    RECT rc;
    GetClientRect(vs->pane, &rc);
    if (rc.right != vs->layoutWidth) {
        HDC hdc = GetDC(vs->pane);
        vs->layout = win16::help::LayOutTopic(hdc, vs->doc->topics[vs->current], vs->fonts, rc.right);
        ReleaseDC(vs->pane, hdc);
        vs->layoutWidth = rc.right;
        if (vs->selected >= (int)vs->layout.jumps.size()) vs->selected = -1;
    }
    int max = MaxScroll(vs);
    if (vs->scrollY > max) vs->scrollY = max;
    SetScrollRange(vs->pane, SB_VERT, 0, max, FALSE);
    SetScrollPos(vs->pane, SB_VERT, vs->scrollY, TRUE);
}

static int JumpUnder(ViewerState* vs, LPARAM lParam) {
    POINT at;
    at.x = (INT)(short)LOWORD(lParam);
    at.y = (INT)((short)HIWORD(lParam) + vs->scrollY);
    return win16::help::JumpAt(vs->layout, at);
}

static void Follow(ViewerState* vs, int jump) {
    if (jump < 0 || jump >= (int)vs->layout.jumps.size()) return;
    ShowContext(vs, vs->layout.jumps[jump].target);
}

// Tab and Shift+Tab walk the jumps, scrolling the selected one into view.
static void SelectNext(ViewerState* vs, BOOL backwards) {
    int count = (int)vs->layout.jumps.size();
    if (count == 0) return;
    if (vs->selected < 0)
        vs->selected = backwards ? count - 1 : 0;
    else
        vs->selected = (vs->selected + (backwards ? count - 1 : 1)) % count;
    RECT box = win16::help::JumpBox(vs->layout, vs->selected);
    int height = PaneHeight(vs);
    if (box.top < vs->scrollY)
        ScrollTo(vs, box.top - win16::help::kTopicMargin);
    else if (box.bottom > vs->scrollY + height)
        ScrollTo(vs, box.bottom - height + win16::help::kTopicMargin);
    InvalidateRect(vs->pane, NULL, TRUE);
}

static void VerticalScroll(ViewerState* vs, WPARAM code, LPARAM lParam) {
    int page = PaneHeight(vs) - kLineStep;
    if (page < kLineStep) page = kLineStep;
    switch (code) {
    case SB_LINEUP: ScrollTo(vs, vs->scrollY - kLineStep); break;
    case SB_LINEDOWN: ScrollTo(vs, vs->scrollY + kLineStep); break;
    case SB_PAGEUP: ScrollTo(vs, vs->scrollY - page); break;
    case SB_PAGEDOWN: ScrollTo(vs, vs->scrollY + page); break;
    case SB_TOP: ScrollTo(vs, 0); break;
    case SB_BOTTOM: ScrollTo(vs, MaxScroll(vs)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(vs, (INT)LOWORD(lParam)); break;
    }
}

// Letters work as the buttons do, as they do in Help.
static int ButtonForKey(WPARAM ch) {
    switch (ch) {
    case 'c':
    case 'C': return IDC_CONTENTS;
    case 's':
    case 'S': return IDC_SEARCH;
    case 'b':
    case 'B': return IDC_BACK;
    case 't':
    case 'T': return IDC_HISTORY;
    case '<':
    case ',': return IDC_BROWSEBACK;
    case '>':
    case '.': return IDC_BROWSENEXT;
    }
    return 0;
}

static void Press(ViewerState* vs, int id) {
    HWND button = GetDlgItem(vs->frame, id);
    if (button && IsWindowEnabled(button))
        SendMessage(vs->frame, WM_COMMAND, (WPARAM)id, MAKELPARAM(button, BN_CLICKED));
}

LRESULT CALLBACK TopicWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ViewerState* vs = StateOf(hwnd);
    PAINTSTRUCT ps;
    POINT pt;
    int jump;

    if (!vs) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_SIZE: LayOutPane(vs); return 0;

    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        if (vs->current != win16::help::kNoTopic)
            win16::help::PaintTopic(ps.hdc, vs->layout, vs->fonts, vs->scrollY,
                                    GetFocus() == hwnd ? vs->selected : -1, ps.rcPaint);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            GetCursorPos(&pt);
            ScreenToClient(hwnd, &pt);
            jump = win16::help::JumpAt(vs->layout, {pt.x, (INT)(pt.y + vs->scrollY)});
            SetCursor(LoadCursor(0, jump >= 0 ? IDC_HAND : IDC_ARROW));
            return TRUE;
        }
        break;

    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        vs->pressed = JumpUnder(vs, lParam);
        return 0;

    case WM_LBUTTONUP:
        jump = JumpUnder(vs, lParam);
        if (jump >= 0 && jump == vs->pressed) {
            vs->pressed = -1;
            Follow(vs, jump); // may end in a box, during which the viewer can be closed
            return 0;
        }
        vs->pressed = -1;
        return 0;

    case WM_VSCROLL: VerticalScroll(vs, wParam, lParam); return 0;

    case WM_KEYDOWN:
        switch (wParam) {
        case VK_UP: VerticalScroll(vs, SB_LINEUP, 0); return 0;
        case VK_DOWN: VerticalScroll(vs, SB_LINEDOWN, 0); return 0;
        case VK_PRIOR: VerticalScroll(vs, SB_PAGEUP, 0); return 0;
        case VK_NEXT: VerticalScroll(vs, SB_PAGEDOWN, 0); return 0;
        case VK_HOME: VerticalScroll(vs, SB_TOP, 0); return 0;
        case VK_END: VerticalScroll(vs, SB_BOTTOM, 0); return 0;
        case VK_TAB: SelectNext(vs, GetKeyState(VK_SHIFT) < 0); return 0;
        case VK_RETURN: Follow(vs, vs->selected); return 0;
        case VK_F1: win16::help::ShowHelpOnHelp(vs->frame); return 0;
        }
        break;

    case WM_CHAR:
        if (int id = ButtonForKey(wParam)) Press(vs, id);
        return 0;

    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, NULL, TRUE); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
