// WINHELP's frame window: the caption, the menu, the button bar over the topic pane, and the requests
// that WinHelp queues for it.
#include "viewer.h"

#include <string>

using win16::help::kNoTopic;
using win16::help::ViewerAction;
using win16::help::ViewerRequest;

HINSTANCE hInst;

static std::map<HWND, std::unique_ptr<ViewerState>> viewerStates;
// The state of the window being made, filed under its handle at WM_CREATE.
static std::unique_ptr<ViewerState> creating;

static const int kBarHeight = 28;
static const int kButtonWidth = 60; // at least; wider where the text needs it
static const int kButtonHeight = 22;
static const int kMaxHistory = 40;
static const int kMaxBack = 200;

struct BarButton {
    int id;
    LPCSTR text;
    BOOL browse; // only where the file has browse sequences
};

static const BarButton barButtons[] = {
    {IDC_CONTENTS, "&Contents", FALSE}, {IDC_SEARCH, "&Search", FALSE}, {IDC_BACK, "&Back", FALSE},
    {IDC_HISTORY, "His&tory", FALSE},   {IDC_BROWSEBACK, "&<<", TRUE},  {IDC_BROWSENEXT, "&>>", TRUE},
};

ViewerState* StateOf(HWND hwnd) {
    while (hwnd) {
        auto it = viewerStates.find(hwnd);
        if (it != viewerStates.end()) return it->second.get();
        hwnd = GetParent(hwnd);
    }
    return nullptr;
}

static void UpdateButtons(ViewerState* vs) {
    const win16::help::HelpTopic* t = vs->current == kNoTopic ? nullptr : &vs->doc->topics[vs->current];
    EnableWindow(GetDlgItem(vs->frame, IDC_BACK), !vs->back.empty());
    EnableWindow(GetDlgItem(vs->frame, IDC_HISTORY), !vs->history.empty());
    EnableWindow(GetDlgItem(vs->frame, IDC_SEARCH), !vs->doc->keywords.empty());
    EnableWindow(GetDlgItem(vs->frame, IDC_BROWSEBACK), t && t->browsePrevious != kNoTopic);
    EnableWindow(GetDlgItem(vs->frame, IDC_BROWSENEXT), t && t->browseNext != kNoTopic);
}

void ShowTopic(ViewerState* vs, std::size_t index, BOOL remember) {
    if (index >= vs->doc->topics.size()) return;
    if (remember && vs->current != kNoTopic && vs->current != index) {
        vs->back.push_back(vs->current);
        if (vs->back.size() > static_cast<std::size_t>(kMaxBack)) vs->back.erase(vs->back.begin());
    }
    vs->current = index;
    // The pane's text (never drawn) is the topic's title, so other programs can tell what is shown.
    SetWindowText(vs->pane, vs->doc->topics[index].title.c_str());
    if (vs->history.empty() || vs->history.back() != index) vs->history.push_back(index);
    if (vs->history.size() > static_cast<std::size_t>(kMaxHistory)) vs->history.erase(vs->history.begin());
    vs->scrollY = 0;
    vs->selected = -1;
    vs->layoutWidth = -1;
    LayOutPane(vs);
    UpdateButtons(vs);
    InvalidateRect(vs->pane, NULL, TRUE);
}

static void ShowContents(ViewerState* vs) {
    const win16::help::HelpTopic* t = vs->doc->contentsTopic();
    if (t) ShowTopic(vs, static_cast<std::size_t>(t - vs->doc->topics.data()), TRUE);
}

// A context the file lacks shows the contents, then says so.
void ShowContext(ViewerState* vs, DWORD context) {
    std::size_t index = vs->doc->indexOf(context);
    if (index != kNoTopic) {
        ShowTopic(vs, index, TRUE);
        return;
    }
    ShowContents(vs);
    UpdateWindow(vs->frame);
    UpdateWindow(vs->pane);
    MessageBox(vs->frame, "The topic does not exist", "Help", MB_OK | MB_ICONEXCLAMATION);
}

// Shows what a dialog chose (a topic's index + 1, or 0). A request to close can come while a dialog
// runs: the state is looked up again after it.
static void ShowChosenTopic(HWND frame, int chosen) {
    ViewerState* vs = StateOf(frame);
    if (!vs) return;
    if (chosen > 0) ShowTopic(vs, static_cast<std::size_t>(chosen - 1), TRUE);
    SetFocus(vs->pane);
}

static void Search(ViewerState* vs, LPCSTR keyword) {
    HWND frame = vs->frame;
    ShowChosenTopic(frame, RunSearch(vs, keyword));
}

static void History(ViewerState* vs) {
    HWND frame = vs->frame;
    ShowChosenTopic(frame, RunHistory(vs));
}

static void ShowKeyword(ViewerState* vs, const std::string& keyword) {
    std::vector<std::size_t> topics = vs->doc->topicsForKeyword(keyword);
    if (topics.size() == 1)
        ShowTopic(vs, topics.front(), TRUE);
    else
        Search(vs, keyword.c_str());
}

// A program in a menu or a mouse mode (F1 on a menu item) keeps the keyboard and the mouse: the
// viewer then comes up on top without taking the activation, and the user clicks it when done there.
static BOOL OtherTaskHoldsMouse() {
    HWND captured = GetCapture();
    return captured && GetWindowTask(captured) != GetCurrentTask();
}

static void BringForward(ViewerState* vs) {
    BOOL quiet = OtherTaskHoldsMouse();
    if (IsIconic(vs->frame)) ShowWindow(vs->frame, quiet ? SW_SHOWNOACTIVATE : SW_RESTORE);
    if (quiet) {
        SetWindowPos(vs->frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    BringWindowToTop(vs->frame);
    SetActiveWindow(vs->frame);
}

// Serves what WinHelp queued; a request to close ends the viewer at once.
static void ServeRequests(HWND hwnd) {
    ViewerState* vs = StateOf(hwnd);
    if (!vs) return;
    unsigned session = vs->session;
    for (const ViewerRequest& r : win16::help::TakeViewerRequests(session)) {
        vs = StateOf(hwnd);
        if (!vs) return;
        if (r.action == ViewerAction::Close) {
            DestroyWindow(hwnd);
            return;
        }
        BringForward(vs);
        // Whatever comes first, a topic is on the screen before a box or Search opens over it.
        if (vs->current == kNoTopic && r.action != ViewerAction::Context) ShowContents(vs);
        switch (r.action) {
        case ViewerAction::Context: ShowContext(vs, r.context); break;
        case ViewerAction::Contents: ShowContents(vs); break;
        case ViewerAction::Search:
            UpdateWindow(vs->pane);
            Search(vs, r.keyword.c_str());
            break;
        case ViewerAction::Key:
            UpdateWindow(vs->pane);
            ShowKeyword(vs, r.keyword);
            break;
        case ViewerAction::Close: break;
        }
    }
}

static void Command(HWND frame, int id) {
    ViewerState* vs = StateOf(frame);
    const win16::help::HelpTopic* t = vs->current == kNoTopic ? nullptr : &vs->doc->topics[vs->current];
    switch (id) {
    case IDC_CONTENTS: ShowContents(vs); break;
    case IDC_SEARCH:
        if (!vs->doc->keywords.empty()) Search(vs, "");
        return;
    case IDC_BACK:
        if (!vs->back.empty()) {
            std::size_t to = vs->back.back();
            vs->back.pop_back();
            ShowTopic(vs, to, FALSE);
        }
        break;
    case IDC_HISTORY: History(vs); return;
    case IDC_BROWSEBACK:
        if (t && t->browsePrevious != kNoTopic) ShowTopic(vs, t->browsePrevious, TRUE);
        break;
    case IDC_BROWSENEXT:
        if (t && t->browseNext != kNoTopic) ShowTopic(vs, t->browseNext, TRUE);
        break;
    case IDM_EXIT: DestroyWindow(frame); return;
    case IDM_HELPONHELP: win16::help::ShowHelpOnHelp(frame); break;
    case IDM_ABOUT:
        MessageBox(frame, "Windows Help for the win16 runtime.\nHelp files are compiled with win16-hc.",
                   "About Help", MB_OK | MB_ICONINFORMATION);
        break;
    }
    vs = StateOf(frame);
    if (vs) SetFocus(vs->pane);
}

// The width a button needs for its text (without the mnemonic's '&') in the system font.
static int ButtonWidth(HWND button) {
    char text[32];
    int length = GetWindowText(button, text, sizeof(text));
    int out = 0;
    for (int i = 0; i < length; i++)
        if (text[i] != '&') text[out++] = text[i];
    HDC hdc = GetDC(button);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    int width = LOWORD(GetTextExtent(hdc, text, out)) + 16;
    SelectObject(hdc, old);
    ReleaseDC(button, hdc);
    return width > kButtonWidth ? width : kButtonWidth;
}

static void PlaceChildren(ViewerState* vs) {
    RECT rc;
    GetClientRect(vs->frame, &rc);
    int x = 4;
    BOOL browse = vs->doc->hasBrowseSequences();
    for (const BarButton& b : barButtons) {
        HWND button = GetDlgItem(vs->frame, b.id);
        if (b.browse && !browse) continue;
        int width = ButtonWidth(button);
        MoveWindow(button, x, 3, width, kButtonHeight, TRUE);
        x += width + 2;
    }
    MoveWindow(vs->pane, 0, kBarHeight, rc.right, rc.bottom > kBarHeight ? rc.bottom - kBarHeight : 0, TRUE);
}

static HFONT MakeFont(int height, int weight) {
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
}

static void CreateChildren(HWND hwnd, ViewerState* vs) {
    BOOL browse = vs->doc->hasBrowseSequences();
    for (const BarButton& b : barButtons) {
        if (b.browse && !browse) continue;
        CreateWindow("button", b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, kButtonWidth,
                     kButtonHeight, hwnd, (HMENU)(UINT)b.id, hInst, 0L);
    }
    vs->fonts.title = MakeFont(-16, FW_BOLD);
    vs->fonts.body = MakeFont(-12, FW_NORMAL);
    vs->pane = CreateWindow(TOPIC_CLASS, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER, 0, kBarHeight,
                            10, 10, hwnd, (HMENU)IDC_TOPIC, hInst, 0L);
    UpdateButtons(vs);
}

LRESULT CALLBACK ViewerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ViewerState* vs = StateOf(hwnd);
    PAINTSTRUCT ps;
    RECT rc;

    switch (message) {
    case WM_CREATE:
        if (!vs && creating) {
            vs = creating.get();
            vs->frame = hwnd;
            viewerStates[hwnd] = std::move(creating);
            CreateChildren(hwnd, vs);
        }
        return 0;

    case WM_SIZE:
        if (vs) PlaceChildren(vs);
        return 0;

    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        GetClientRect(hwnd, &rc);
        rc.bottom = kBarHeight;
        FillRect(ps.hdc, &rc, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
        EndPaint(hwnd, &ps);
        return 0;

    case WM_SETFOCUS:
        if (vs && IsWindow(vs->pane)) SetFocus(vs->pane);
        return 0;

    case WM_COMMAND:
        if (vs) Command(hwnd, (int)wParam);
        return 0;

    case win16::help::kViewerRequestMessage: ServeRequests(hwnd); return 0;

    case WM_DESTROY:
        if (vs) {
            win16::help::DetachViewer(vs->session);
            DeleteObject(vs->fonts.title);
            DeleteObject(vs->fonts.body);
            viewerStates.erase(hwnd);
        }
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

static BOOL RegisterClasses(HINSTANCE hInstance) {
    WNDCLASS wc;
    wc.style = 0;
    wc.lpfnWndProc = ViewerWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszMenuName = "ViewerMenu";
    wc.lpszClassName = VIEWER_CLASS;
    if (!RegisterClass(&wc)) return FALSE;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW; // the topic is laid out again by the pane's size
    wc.lpfnWndProc = TopicWndProc;
    wc.hIcon = 0;
    wc.hCursor = 0; // the pane picks the arrow or the hand itself
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = TOPIC_CLASS;
    return RegisterClass(&wc);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    MSG msg;
    hInst = hInstance;
    win16::help::ViewerSession session = win16::help::AttachViewer(lpCmdLine, GetCurrentTask());
    if (!session.id) return 0;
    if (!hPrevInstance && !RegisterClasses(hInstance)) {
        win16::help::DetachViewer(session.id);
        return 1;
    }

    // "<title> Help", unless the title says Help already.
    std::string caption = session.document->title;
    if (caption.size() < 4 || lstrcmpi(caption.c_str() + caption.size() - 4, "Help") != 0)
        caption += caption.empty() ? "Help" : " Help";
    creating = std::make_unique<ViewerState>();
    creating->session = session.id;
    creating->doc = session.document;
    HWND hwnd = CreateWindow(VIEWER_CLASS, caption.c_str(), WS_OVERLAPPEDWINDOW, 180, 30, 440, 400, 0, 0,
                             hInstance, 0L);
    creating.reset();
    if (!hwnd) {
        win16::help::DetachViewer(session.id);
        return 1;
    }
    win16::help::SetViewerWindow(session.id, hwnd);
    ShowWindow(hwnd, OtherTaskHoldsMouse() ? SW_SHOWNOACTIVATE : nCmdShow);
    UpdateWindow(hwnd);
    ServeRequests(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
