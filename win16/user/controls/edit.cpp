#include "user/controls/edit.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "user/controls/control_font.h"
#include "user/controls/combo_box.h"
#include "user/controls/content_bar.h"
#include "user/controls/control_layer.h"
#include "user/controls/control_proc.h"
#include "user/controls/edit_text.h"
#include "user/controls/far_text.h"
#include "user/controls/geometry.h"
#include "user/controls/notify.h"
#include "windows.h"

namespace win16::user::controls {

namespace {

struct EditState : ControlState {
    void windowGoing(HWND hwnd) override {
        if (ControlLayer::current().caret().owner() == hwnd) DestroyCaret();
    }
    EditText buffer;
    HFONT font = 0;
    CharWidths widths;
    INT lineHeight = 16;
    bool focused = false;
    bool tracking = false;
    int xOffset = 0;
    std::size_t firstLine = 0;
    char passwordChar = '*';
    RECT format{};
    bool formatSet = false;
    std::vector<LineSpan> lines{LineSpan{}};
};

using StatePtr = std::shared_ptr<EditState>;

constexpr std::size_t kSingleLineLimit = 30000; // what typing may put in a new control

DWORD Style(HWND hwnd) {
    return StyleOf(hwnd);
}
bool Multi(HWND hwnd) {
    return (Style(hwnd) & ES_MULTILINE) != 0;
}
bool ReadOnly(HWND hwnd) {
    return (Style(hwnd) & ES_READONLY) != 0;
}
bool Password(HWND hwnd) {
    return !Multi(hwnd) && (Style(hwnd) & ES_PASSWORD);
}
bool Wraps(HWND hwnd) {
    return Multi(hwnd) && !(Style(hwnd) & (ES_AUTOHSCROLL | WS_HSCROLL));
}

void Notify(HWND hwnd, WORD code) {
    NotifyCommand(hwnd, code);
}

RECT FormatRect(HWND hwnd, const EditState& s) {
    if (s.formatSet) return s.format;
    RECT client{};
    GetClientRect(hwnd, &client);
    // Text keeps off the top border as it does off the sides; a borderless single line (the one inside
    // a combo box) is placed by its owner.
    const bool bordered = (GetWindowLong(hwnd, GWL_STYLE) & WS_BORDER) != 0;
    const int top = Multi(hwnd) ? 1 : (bordered ? 2 : 0);
    return Rect(client.left + 2, client.top + top, client.right - 2, client.bottom);
}

int FormatWidth(HWND hwnd, const EditState& s) {
    RECT f = FormatRect(hwnd, s);
    return std::max(1, f.right - f.left);
}

std::size_t VisibleLines(HWND hwnd, const EditState& s) {
    RECT f = FormatRect(hwnd, s);
    return static_cast<std::size_t>(std::max(1, (f.bottom - f.top) / std::max<int>(1, s.lineHeight)));
}

// What is drawn: the text, or as many password characters.
std::string Shown(HWND hwnd, const EditState& s) {
    if (Password(hwnd)) return std::string(s.buffer.size(), s.passwordChar);
    return s.buffer.text();
}

void MeasureWidths(EditState& s) {
    FontMeasures m = MeasureFont(s.font);
    s.lineHeight = m.height;
    s.widths.tabWidth = std::max(1, 8 * m.average);
    HDC dc = GetDC(0);
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc, FontOrSystem(s.font));
    INT w[256] = {};
    if (GetCharWidth(dc, 0, 255, w))
        for (int i = 0; i < 256; ++i)
            s.widths.width[i] = w[i];
    else
        s.widths.width.fill(m.average);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
}

void Relayout(HWND hwnd, EditState& s) {
    if (Multi(hwnd))
        s.lines = LayoutLines(s.buffer.text(), s.widths, Wraps(hwnd) ? FormatWidth(hwnd, s) : 0);
    else
        s.lines = {LineSpan{0, s.buffer.size(), s.buffer.size()}};
    s.firstLine = std::min(s.firstLine, s.lines.size() - 1);
}

// Where a line starts across the formatting rectangle: ES_CENTER and ES_RIGHT place the lines of a
// multi-line control; a single line always starts at the left.
int LineLeft(HWND hwnd, const EditState& s, const std::string& shown, const LineSpan& span) {
    RECT f = FormatRect(hwnd, s);
    int base = f.left - s.xOffset;
    DWORD align = Style(hwnd) & (ES_CENTER | ES_RIGHT);
    if (!Multi(hwnd) || !align) return base;
    int room = std::max(0, FormatWidth(hwnd, s) - s.widths.extent(shown, span.start, span.length));
    return base + ((align & ES_RIGHT) ? room : room / 2);
}

POINT PosToPoint(HWND hwnd, const EditState& s, std::size_t at) {
    RECT f = FormatRect(hwnd, s);
    std::size_t line = LineOf(s.lines, at);
    const LineSpan& span = s.lines[line];
    std::string shown = Shown(hwnd, s);
    int x = LineLeft(hwnd, s, shown, span) +
            s.widths.extent(shown, span.start, std::min(at, span.start + span.length) - span.start);
    int y = f.top + (static_cast<int>(line) - static_cast<int>(s.firstLine)) * s.lineHeight;
    return Point(x, y);
}

std::size_t PointToPos(HWND hwnd, const EditState& s, POINT pt) {
    RECT f = FormatRect(hwnd, s);
    int row = (pt.y - f.top) / std::max<int>(1, s.lineHeight);
    if (pt.y < f.top) row = -1;
    long line =
        std::clamp<long>(static_cast<long>(s.firstLine) + row, 0, static_cast<long>(s.lines.size()) - 1);
    const LineSpan& span = s.lines[static_cast<std::size_t>(line)];
    std::string shown = Shown(hwnd, s);
    return span.start + s.widths.hit(shown, span.start, span.length, pt.x - LineLeft(hwnd, s, shown, span));
}

void UpdateScrollBars(HWND hwnd, const EditState& s) {
    DWORD style = Style(hwnd);
    if (style & WS_VSCROLL) {
        // The edit's bar stays when the text fits (SetScrollRange would hide it).
        SetContentRange(hwnd, SB_VERT, static_cast<INT>(std::max<std::size_t>(1, s.lines.size()) - 1),
                        WhenContentFits::KeepBar);
        SetScrollPos(hwnd, SB_VERT, static_cast<INT>(s.firstLine), TRUE);
    }
    if (style & WS_HSCROLL) {
        SetScrollRange(hwnd, SB_HORZ, 0, 100, FALSE);
        SetScrollPos(hwnd, SB_HORZ,
                     static_cast<INT>(std::min(100, s.xOffset / std::max(1, s.widths.tabWidth / 8))), TRUE);
    }
}

void PlaceCaret(HWND hwnd, const EditState& s) {
    if (!s.focused) return;
    POINT pt = PosToPoint(hwnd, s, s.buffer.caret());
    SetCaretPos(pt.x, pt.y);
}

// Scrolls so that the caret shows; true when the view moved.
bool ScrollToCaret(HWND hwnd, EditState& s) {
    bool moved = false;
    std::size_t line = LineOf(s.lines, s.buffer.caret());
    if (Multi(hwnd)) {
        std::size_t visible = VisibleLines(hwnd, s);
        if (line < s.firstLine) s.firstLine = line, moved = true;
        if (line >= s.firstLine + visible) s.firstLine = line - visible + 1, moved = true;
    }
    if (!Wraps(hwnd)) {
        const LineSpan& span = s.lines[line];
        int x = s.widths.extent(Shown(hwnd, s), span.start, s.buffer.caret() - span.start);
        int width = FormatWidth(hwnd, s);
        if (x < s.xOffset) s.xOffset = std::max(0, x - width / 3), moved = true;
        if (x >= s.xOffset + width) s.xOffset = x - width + width / 3, moved = true;
    }
    if (moved) UpdateScrollBars(hwnd, s);
    return moved;
}

// Draws the change at once, unless a paint is already due: then the field waits its turn, which comes
// after a parent still to be drawn. A field that takes the focus as its dialog comes up would otherwise
// draw first and lose its frame under the dialog's background.
void Repaint(HWND hwnd) {
    bool due = GetUpdateRect(hwnd, nullptr, FALSE) != FALSE;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (!due) UpdateWindow(hwnd);
}

// After the text changed: lay out, scroll to the caret, then EN_UPDATE before the new text shows and
// EN_CHANGE after.
void TextChanged(HWND hwnd, const StatePtr& s, bool notify) {
    Relayout(hwnd, *s);
    ScrollToCaret(hwnd, *s);
    UpdateScrollBars(hwnd, *s);
    if (notify) Notify(hwnd, EN_UPDATE);
    if (!s->alive) return;
    Repaint(hwnd);
    PlaceCaret(hwnd, *s);
    if (notify) Notify(hwnd, EN_CHANGE);
}

void SelectionMoved(HWND hwnd, const StatePtr& s) {
    ScrollToCaret(hwnd, *s);
    Repaint(hwnd);
    PlaceCaret(hwnd, *s);
}

std::string Cased(HWND hwnd, std::string text) {
    DWORD style = Style(hwnd);
    if (style & ES_UPPERCASE)
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    else if (style & ES_LOWERCASE)
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A user's insertion, held to the limit and, for a single line without ES_AUTOHSCROLL, to the width.
void Insert(HWND hwnd, const StatePtr& s, std::string text) {
    if (ReadOnly(hwnd)) {
        MessageBeep(0);
        return;
    }
    EditText before = s->buffer;
    EditText::Edit edit = s->buffer.replaceSelection(Cased(hwnd, std::move(text)));
    if (!Multi(hwnd) && !(Style(hwnd) & ES_AUTOHSCROLL) && edit.changed &&
        s->widths.extent(Shown(hwnd, *s), 0, s->buffer.size()) > FormatWidth(hwnd, *s)) {
        s->buffer = std::move(before);
        edit = EditText::Edit{false, true};
    }
    if (edit.changed) TextChanged(hwnd, s, true);
    if (edit.truncated && s->alive) Notify(hwnd, EN_MAXTEXT);
}

void Erase(HWND hwnd, const StatePtr& s, bool forward) {
    if (ReadOnly(hwnd)) {
        MessageBeep(0);
        return;
    }
    if (s->buffer.erase(forward).changed) TextChanged(hwnd, s, true);
}

void Copy(HWND hwnd, EditState& s) {
    if (!s.buffer.hasSelection() || Password(hwnd)) return;
    ControlLayer::current().clipboard().putText(hwnd, s.buffer.selected());
}

void Paste(HWND hwnd, const StatePtr& s) {
    auto text = ControlLayer::current().clipboard().takeText(hwnd);
    if (!text) return;
    if (!Multi(hwnd)) {
        std::size_t br = text->find_first_of("\r\n");
        if (br != std::string::npos) text->resize(br);
    }
    Insert(hwnd, s, std::move(*text));
}

// ---- drawing

void DrawRun(HDC dc, const std::string& shown, const EditState& s, std::size_t lineStart, std::size_t from,
             std::size_t to, int xBase, int y) {
    std::size_t i = from;
    while (i < to) {
        std::size_t tab = shown.find('\t', i);
        std::size_t end = std::min(to, tab == std::string::npos ? to : tab);
        int x = xBase + s.widths.extent(shown, lineStart, i - lineStart);
        if (end > i) TextOut(dc, x, y, shown.c_str() + i, static_cast<INT>(end - i));
        if (end < to && shown[end] == '\t') {
            int right = xBase + s.widths.extent(shown, lineStart, end + 1 - lineStart);
            RECT gap =
                Rect(xBase + s.widths.extent(shown, lineStart, end - lineStart), y, right, y + s.lineHeight);
            ExtTextOut(dc, gap.left, gap.top, ETO_OPAQUE, &gap, "", 0, nullptr);
            ++end;
        }
        i = end;
    }
}

void Paint(HWND hwnd, EditState& s) {
    if (s.focused) HideCaret(hwnd);
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc) {
        RECT client{};
        GetClientRect(hwnd, &client);
        HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_EDIT);
        FillRect(dc, &client, brush);
        RECT f = FormatRect(hwnd, s);
        IntersectClipRect(dc, f.left, f.top, f.right, f.bottom);
        HGDIOBJ oldFont = SelectObject(dc, FontOrSystem(s.font));
        if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        COLORREF text = GetTextColor(dc), back = GetBkColor(dc);
        std::string shown = Shown(hwnd, s);
        bool showSel = s.focused || (Style(hwnd) & ES_NOHIDESEL);
        std::size_t a = showSel ? s.buffer.selStart() : 0, b = showSel ? s.buffer.selEnd() : 0;
        for (std::size_t line = s.firstLine; line < s.lines.size(); ++line) {
            int y = f.top + static_cast<int>(line - s.firstLine) * s.lineHeight;
            if (y >= f.bottom) break;
            const LineSpan& span = s.lines[line];
            int xBase = LineLeft(hwnd, s, shown, span);
            std::size_t end = span.start + span.length;
            std::size_t selFrom = std::clamp(a, span.start, end), selTo = std::clamp(b, span.start, end);
            SetBkMode(dc, TRANSPARENT);
            DrawRun(dc, shown, s, span.start, span.start, selFrom, xBase, y);
            if (selTo > selFrom) {
                SetBkMode(dc, OPAQUE);
                SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
                SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
                DrawRun(dc, shown, s, span.start, selFrom, selTo, xBase, y);
                SetTextColor(dc, text);
                SetBkColor(dc, back);
                SetBkMode(dc, TRANSPARENT);
            }
            DrawRun(dc, shown, s, span.start, selTo, end, xBase, y);
        }
        SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &ps);
    if (s.focused) ShowCaret(hwnd);
}

// ---- keys and the mouse

void MoveCaret(HWND hwnd, const StatePtr& s, std::size_t to, bool extend) {
    s->buffer.select(extend ? s->buffer.anchor() : to, to);
    SelectionMoved(hwnd, s);
}

std::size_t LineMove(HWND hwnd, const EditState& s, long lines) {
    POINT pt = PosToPoint(hwnd, s, s.buffer.caret());
    pt.y = static_cast<INT>(pt.y + lines * s.lineHeight);
    long line = static_cast<long>(LineOf(s.lines, s.buffer.caret())) + lines;
    if (line < 0) return 0;
    if (line >= static_cast<long>(s.lines.size())) return s.buffer.size();
    // Keep the caret's column while moving through lines off the screen too.
    const LineSpan& span = s.lines[static_cast<std::size_t>(line)];
    std::string shown = Shown(hwnd, s);
    return span.start + s.widths.hit(shown, span.start, span.length, pt.x - LineLeft(hwnd, s, shown, span));
}

void KeyDown(HWND hwnd, const StatePtr& s, WORD vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    EditText& b = s->buffer;
    std::size_t line = LineOf(s->lines, b.caret());
    const LineSpan& span = s->lines[line];
    switch (vk) {
    case VK_LEFT:
        MoveCaret(hwnd, s,
                  ctrl ? b.wordStart(b.caret())
                       : (!shift && b.hasSelection() ? b.selStart() : b.prev(b.caret())),
                  shift);
        break;
    case VK_RIGHT:
        MoveCaret(hwnd, s,
                  ctrl ? b.wordEnd(b.caret()) : (!shift && b.hasSelection() ? b.selEnd() : b.next(b.caret())),
                  shift);
        break;
    case VK_HOME: MoveCaret(hwnd, s, ctrl ? 0 : span.start, shift); break;
    case VK_END: MoveCaret(hwnd, s, ctrl ? b.size() : span.start + span.length, shift); break;
    case VK_UP:
        if (Multi(hwnd))
            MoveCaret(hwnd, s, LineMove(hwnd, *s, -1), shift);
        else
            MoveCaret(hwnd, s, b.prev(b.caret()), shift);
        break;
    case VK_DOWN:
        if (Multi(hwnd))
            MoveCaret(hwnd, s, LineMove(hwnd, *s, 1), shift);
        else
            MoveCaret(hwnd, s, b.next(b.caret()), shift);
        break;
    case VK_PRIOR:
        if (Multi(hwnd))
            MoveCaret(hwnd, s, LineMove(hwnd, *s, -static_cast<long>(VisibleLines(hwnd, *s))), shift);
        break;
    case VK_NEXT:
        if (Multi(hwnd))
            MoveCaret(hwnd, s, LineMove(hwnd, *s, static_cast<long>(VisibleLines(hwnd, *s))), shift);
        break;
    case VK_DELETE:
        if (shift)
            SendMessage(hwnd, WM_CUT, 0, 0);
        else
            Erase(hwnd, s, true);
        break;
    case VK_INSERT:
        if (shift)
            SendMessage(hwnd, WM_PASTE, 0, 0);
        else if (ctrl)
            SendMessage(hwnd, WM_COPY, 0, 0);
        break;
    default: break;
    }
}

void Char(HWND hwnd, const StatePtr& s, WORD ch) {
    switch (ch) {
    case 0x08: Erase(hwnd, s, false); return;
    case 0x03: SendMessage(hwnd, WM_COPY, 0, 0); return;
    case 0x16: SendMessage(hwnd, WM_PASTE, 0, 0); return;
    case 0x18: SendMessage(hwnd, WM_CUT, 0, 0); return;
    case 0x1A: SendMessage(hwnd, WM_UNDO, 0, 0); return;
    case '\r':
        if (Multi(hwnd)) Insert(hwnd, s, "\r\n");
        return;
    case '\t':
        if (Multi(hwnd)) Insert(hwnd, s, "\t");
        return;
    default:
        if (ch >= 0x20 && ch != 0x7F && ch <= 0xFF) Insert(hwnd, s, std::string(1, static_cast<char>(ch)));
        return;
    }
}

void Scroll(HWND hwnd, const StatePtr& s, bool vertical, WORD code, INT pos) {
    Notify(hwnd, vertical ? EN_VSCROLL : EN_HSCROLL);
    if (!s->alive) return;
    if (vertical) {
        long first = static_cast<long>(s->firstLine);
        long page = static_cast<long>(VisibleLines(hwnd, *s));
        switch (code) {
        case SB_LINEUP: --first; break;
        case SB_LINEDOWN: ++first; break;
        case SB_PAGEUP: first -= page; break;
        case SB_PAGEDOWN: first += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: first = pos; break;
        case SB_TOP: first = 0; break;
        case SB_BOTTOM: first = static_cast<long>(s->lines.size()) - 1; break;
        default: return;
        }
        s->firstLine =
            static_cast<std::size_t>(std::clamp<long>(first, 0, static_cast<long>(s->lines.size()) - 1));
    } else {
        int step = std::max(1, s->widths.tabWidth / 8);
        int width = FormatWidth(hwnd, *s);
        switch (code) {
        case SB_LINELEFT: s->xOffset -= step; break;
        case SB_LINERIGHT: s->xOffset += step; break;
        case SB_PAGELEFT: s->xOffset -= width; break;
        case SB_PAGERIGHT: s->xOffset += width; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: s->xOffset = pos * step; break;
        case SB_LEFT: s->xOffset = 0; break;
        default: return;
        }
        s->xOffset = std::max(0, s->xOffset);
    }
    UpdateScrollBars(hwnd, *s);
    Repaint(hwnd);
    PlaceCaret(hwnd, *s);
}

void Focus(HWND hwnd, const StatePtr& s, bool gained) {
    s->focused = gained;
    if (gained) {
        CreateCaret(hwnd, 0, 1, s->lineHeight);
        PlaceCaret(hwnd, *s);
        ShowCaret(hwnd);
    } else {
        s->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        DestroyCaret();
    }
    if (s->buffer.hasSelection() && !(Style(hwnd) & ES_NOHIDESEL)) Repaint(hwnd);
    if (s->alive) Notify(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

// ---- EM_ messages

LRESULT LineIndex(const EditState& s, INT line) {
    std::size_t n = line < 0 ? LineOf(s.lines, s.buffer.caret()) : static_cast<std::size_t>(line);
    if (n >= s.lines.size()) return -1;
    return static_cast<LRESULT>(s.lines[n].start);
}

LRESULT LineLength(HWND hwnd, const EditState& s, INT at) {
    if (!Multi(hwnd)) return static_cast<LRESULT>(s.buffer.size());
    if (at < 0) {
        // The characters of the selection's lines that are not selected.
        const LineSpan& first = s.lines[LineOf(s.lines, s.buffer.selStart())];
        const LineSpan& last = s.lines[LineOf(s.lines, s.buffer.selEnd())];
        return static_cast<LRESULT>(
            (s.buffer.selStart() - first.start) +
            (last.start + last.length - std::min(s.buffer.selEnd(), last.start + last.length)));
    }
    return static_cast<LRESULT>(s.lines[LineOf(s.lines, static_cast<std::size_t>(at))].length);
}

LRESULT GetLine(HWND hwnd, const EditState& s, INT line, LPARAM lParam) {
    FarPtr<WORD> buffer(static_cast<SEGPTR>(lParam));
    if (IsBadReadPtr(buffer, sizeof(WORD))) return 0;
    WORD room = *buffer;
    std::size_t n = Multi(hwnd) ? static_cast<std::size_t>(std::max<INT>(0, line)) : 0;
    if (n >= s.lines.size()) return 0;
    const LineSpan& span = s.lines[n];
    INT written = WriteFarBytes(buffer.value(), s.buffer.text().substr(span.start, span.length), room);
    return written < 0 ? 0 : written;
}

LRESULT EditMessage(HWND hwnd, const StatePtr& s, UINT message, WPARAM wParam, LPARAM lParam) {
    EditText& b = s->buffer;
    switch (message) {
    case EM_GETSEL: return MAKELRESULT(b.selStart(), b.selEnd());
    case EM_SETSEL: {
        WORD start = LOWORD(lParam), end = HIWORD(lParam);
        if (start == 0xFFFF)
            b.select(b.caret(), b.caret());
        else
            b.select(start, end == 0xFFFF ? b.size() : end);
        SelectionMoved(hwnd, s);
        return TRUE;
    }
    case EM_GETRECT: {
        FarPtr<RECT> out(static_cast<SEGPTR>(lParam));
        if (!IsBadWritePtr(out, sizeof(RECT))) out.write(FormatRect(hwnd, *s));
        return 0;
    }
    case EM_SETRECT:
    case EM_SETRECTNP: {
        FarPtr<RECT> in(static_cast<SEGPTR>(lParam));
        if (IsBadReadPtr(in, sizeof(RECT))) return 0;
        s->format = in.read();
        s->formatSet = true;
        Relayout(hwnd, *s);
        if (message == EM_SETRECT) Repaint(hwnd);
        return 0;
    }
    case EM_SCROLL: Scroll(hwnd, s, true, wParam, 0); return 0;
    case EM_LINESCROLL: {
        if (!Multi(hwnd)) return FALSE;
        long first = static_cast<long>(s->firstLine) + static_cast<INT>(LOWORD(lParam));
        s->firstLine =
            static_cast<std::size_t>(std::clamp<long>(first, 0, static_cast<long>(s->lines.size()) - 1));
        s->xOffset =
            std::max(0, s->xOffset + static_cast<INT>(HIWORD(lParam)) * std::max(1, s->widths.tabWidth / 8));
        UpdateScrollBars(hwnd, *s);
        Repaint(hwnd);
        PlaceCaret(hwnd, *s);
        return TRUE;
    }
    case EM_GETMODIFY: return b.modified ? TRUE : FALSE;
    case EM_SETMODIFY: b.modified = wParam != 0; return 0;
    case EM_GETLINECOUNT: return Multi(hwnd) ? static_cast<LRESULT>(s->lines.size()) : 1;
    case EM_LINEINDEX: return LineIndex(*s, static_cast<INT>(wParam));
    case EM_LINELENGTH: return LineLength(hwnd, *s, static_cast<INT>(wParam));
    case EM_LINEFROMCHAR: {
        INT at = static_cast<INT>(wParam);
        return static_cast<LRESULT>(LineOf(s->lines, at < 0 ? b.selStart() : static_cast<std::size_t>(at)));
    }
    case EM_GETFIRSTVISIBLELINE:
        if (Multi(hwnd)) return static_cast<LRESULT>(s->firstLine);
        return static_cast<LRESULT>(s->widths.hit(Shown(hwnd, *s), 0, b.size(), s->xOffset));
    case EM_GETTHUMB: return static_cast<LRESULT>(s->firstLine);
    case EM_REPLACESEL: {
        auto text = ReadFarText(static_cast<SEGPTR>(lParam), EditText::kMaxText);
        if (!text) return 0;
        if (ReadOnly(hwnd)) return 0;
        EditText::Edit edit = b.replaceSelection(*text);
        if (edit.changed) TextChanged(hwnd, s, true);
        if (edit.truncated && s->alive) Notify(hwnd, EN_MAXTEXT);
        return 0;
    }
    case EM_GETLINE: return GetLine(hwnd, *s, static_cast<INT>(wParam), lParam);
    case EM_LIMITTEXT: b.setLimit(wParam); return 0;
    case EM_CANUNDO: return b.canUndo() ? TRUE : FALSE;
    case EM_UNDO:
        if (ReadOnly(hwnd) || !b.undo()) return FALSE;
        TextChanged(hwnd, s, true);
        return TRUE;
    case EM_EMPTYUNDOBUFFER: b.emptyUndo(); return 0;
    case EM_FMTLINES: return wParam ? TRUE : FALSE;
    case EM_SETTABSTOPS: return TRUE;
    case EM_SETPASSWORDCHAR: {
        DWORD style = Style(hwnd);
        s->passwordChar = static_cast<char>(wParam);
        SetWindowLong(hwnd, GWL_STYLE,
                      static_cast<LONG>(wParam ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD)));
        Relayout(hwnd, *s);
        Repaint(hwnd);
        return 0;
    }
    case EM_GETPASSWORDCHAR: return Password(hwnd) ? static_cast<BYTE>(s->passwordChar) : 0;
    case EM_SETREADONLY: {
        DWORD style = Style(hwnd);
        SetWindowLong(hwnd, GWL_STYLE,
                      static_cast<LONG>(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
        return TRUE;
    }
    case EM_SETFONT: return SendMessage(hwnd, WM_SETFONT, wParam, lParam);
    case EM_SETHANDLE:
    case EM_GETHANDLE:
    case EM_SETWORDBREAK:
    case EM_SETWORDBREAKPROC:
    case EM_GETWORDBREAKPROC: return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void Create(HWND hwnd, const StatePtr& s, LPARAM lParam) {
    MeasureWidths(*s);
    if (!Multi(hwnd) && !(Style(hwnd) & ES_AUTOHSCROLL)) s->buffer.setLimit(kSingleLineLimit);
    if (lParam) {
        CREATESTRUCT cs = FarPtr<CREATESTRUCT>(static_cast<SEGPTR>(lParam)).read();
        if (cs.lpszName)
            if (auto text = ReadFarText(cs.lpszName, EditText::kMaxText)) s->buffer.setText(*text);
    }
    Relayout(hwnd, *s);
    UpdateScrollBars(hwnd, *s);
}

// The field of a combo box asks the combo box while its list is down: Enter and Esc then close the list
// rather than work the dialog's buttons.
LRESULT DialogCode(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (Multi(hwnd) ? DLGC_WANTALLKEYS : 0);
    HWND combo = ComboOfEdit(hwnd);
    if (combo && SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0))
        code |= SendMessage(combo, WM_GETDLGCODE, wParam, lParam);
    return code;
}

LRESULT EditProc(HWND hwnd, const StatePtr& s, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= EM_GETSEL && message <= EM_GETPASSWORDCHAR)
        return EditMessage(hwnd, s, message, wParam, lParam);

    switch (message) {
    case WM_CREATE: Create(hwnd, s, lParam); return 0;
    case WM_SIZE:
        Relayout(hwnd, *s);
        ScrollToCaret(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DialogCode(hwnd, wParam, lParam);
    case WM_SETTEXT: {
        auto text = lParam ? ReadFarText(static_cast<SEGPTR>(lParam), EditText::kMaxText) : std::string();
        if (!text) return FALSE;
        s->buffer.setText(*text);
        s->firstLine = 0;
        s->xOffset = 0;
        DefWindowProc(hwnd, message, wParam, lParam);
        TextChanged(hwnd, s, !Multi(hwnd));
        return TRUE;
    }
    case WM_GETTEXT: {
        if (wParam == 0) return 0;
        INT n = WriteFarText(static_cast<SEGPTR>(lParam), s->buffer.text(), static_cast<long>(wParam));
        return n < 0 ? 0 : n;
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s->buffer.size());
    case WM_SETFONT:
        s->font = static_cast<HFONT>(wParam);
        MeasureWidths(*s);
        Relayout(hwnd, *s);
        if (s->focused) {
            CreateCaret(hwnd, 0, 1, s->lineHeight);
            PlaceCaret(hwnd, *s);
            ShowCaret(hwnd);
        }
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return s->font;
    case WM_SETFOCUS: Focus(hwnd, s, true); return 0;
    case WM_KILLFOCUS: Focus(hwnd, s, false); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The field of a combo box leaves the keys that work the list to the combo box.
        if (HWND combo = ComboOfEdit(hwnd)) {
            bool dropped = SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
            bool listKey = wParam == VK_F4 || wParam == VK_UP || wParam == VK_DOWN ||
                           (message == WM_KEYDOWN && (wParam == VK_PRIOR || wParam == VK_NEXT)) ||
                           (dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE));
            if (listKey) return SendMessage(combo, message, wParam, lParam);
        }
        if (message == WM_SYSKEYDOWN) return DefWindowProc(hwnd, message, wParam, lParam);
        KeyDown(hwnd, s, wParam);
        return 0;
    case WM_CHAR: Char(hwnd, s, wParam); return 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != hwnd) SetFocus(hwnd);
        if (!s->alive) return 0;
        s->tracking = true;
        SetCapture(hwnd);
        MoveCaret(hwnd, s, PointToPos(hwnd, *s, PointOf(lParam)), (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_LBUTTONDBLCLK: {
        std::size_t at = PointToPos(hwnd, *s, PointOf(lParam));
        s->buffer.select(s->buffer.wordStart(std::min(at + 1, s->buffer.size())), s->buffer.wordEnd(at));
        SelectionMoved(hwnd, s);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->tracking) MoveCaret(hwnd, s, PointToPos(hwnd, *s, PointOf(lParam)), true);
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        if (s->tracking) {
            s->tracking = false;
            if (GetCapture() == hwnd) ReleaseCapture();
        }
        return 0;
    case WM_VSCROLL: Scroll(hwnd, s, true, wParam, static_cast<INT>(LOWORD(lParam))); return 0;
    case WM_HSCROLL: Scroll(hwnd, s, false, wParam, static_cast<INT>(LOWORD(lParam))); return 0;
    case WM_COPY: Copy(hwnd, *s); return 0;
    case WM_CUT:
        if (ReadOnly(hwnd)) return 0;
        Copy(hwnd, *s);
        if (s->alive && s->buffer.hasSelection()) Erase(hwnd, s, false);
        return 0;
    case WM_CLEAR:
        if (s->buffer.hasSelection()) Erase(hwnd, s, false);
        return 0;
    case WM_PASTE: Paste(hwnd, s); return 0;
    case WM_UNDO: return EditMessage(hwnd, s, EM_UNDO, 0, 0);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControl<EditState>(hwnd, message, wParam, lParam, EditProc);
}

} // namespace win16::user::controls
