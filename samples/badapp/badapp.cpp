// BADAPP: a program that misbehaves on request, for trying the spy and the system under faults. Its
// menu, or its command line (/gpf, /stack, /hang, /alloc, /divide, /fail, /quit) one second after it
// starts, makes it read through a bad far pointer, overflow its stack, loop without yielding, hold all
// the memory there is until the system says it spends too long compacting, divide by zero, ask for
// ever smaller blocks until none can be had, or quit with its window still up and fault as the system
// destroys it (the error the system can show no box for: WM_SYSTEMERROR).
#include <windows.h>

#include "samples/badapp/badapp.h"

#define START_TIMER 1
#define RETRY_TIMER 2
#define START_DELAY 1000
#define RETRY_DELAY 250
#define MAX_BLOCKS 1024
#define BLOCK_SIZE 0x10000L
#define SMALLEST_BLOCK 16

struct CommandLineWord {
    LPCSTR word;
    WORD command;
};
static const CommandLineWord commandWords[] = {
    {"/gpf", IDM_GPFAULT},   {"/stack", IDM_STACK},  {"/hang", IDM_HANG},      {"/alloc", IDM_EXHAUST},
    {"/divide", IDM_DIVIDE}, {"/fail", IDM_CASCADE}, {"/quit", IDM_EXITFAULT},
};

static HGLOBAL blocks[MAX_BLOCKS];
static INT blockCount;
static DWORD bytesHeld;
static WORD refusals;
static WORD startCommand;
static char status[128] = "Choose a misbehaviour from the menu.";
// Set when BADAPP gives up for want of memory: it then ends with exit code 1.
static BOOL gaveUp;
// Set when BADAPP quits without destroying its window, whose WM_DESTROY then writes through a bad
// pointer while the system ends the task.
static BOOL faultOnDestroy;

// A recursion without end; the frame is large so that the guard page is far behind each step.
static volatile INT depthLimit = 0x7FFF;
static volatile DWORD spins;
static INT Recurse(INT depth) {
    volatile char frame[2048];
    frame[0] = (char)depth;
    if (depth > depthLimit) return 0;
    return Recurse(depth + 1) + frame[0];
}

// The processor's own divide error (a C++ division by a zero constant would be caught before it runs).
static INT DivideByZero(void) {
#if defined(__x86_64__) || defined(__i386__)
    INT quotient = 1, remainder = 0;
    const INT divisor = 0;
    asm volatile("idivw %2" : "+a"(quotient), "+d"(remainder) : "r"(divisor));
    return quotient;
#else
    volatile INT divisor = 0;
    return 1 / divisor;
#endif
}

static void ShowStatus(HWND hwnd) {
    wsprintf(status, "Holding %ld KB in %d blocks; %u requests refused.", bytesHeld / 1024, blockCount,
             refusals);
    InvalidateRect(hwnd, NULL, TRUE);
}

// Takes blocks of `size` bytes while there is room; FALSE once one is refused.
static BOOL TakeBlocks(DWORD size) {
    HGLOBAL block;

    while (blockCount < MAX_BLOCKS) {
        block = GlobalAlloc(GMEM_MOVEABLE, size);
        if (!block) {
            refusals++;
            return FALSE;
        }
        blocks[blockCount++] = block;
        bytesHeld += size;
    }
    return TRUE;
}

static void FreeBlocks(void) {
    while (blockCount > 0)
        GlobalFree(blocks[--blockCount]);
    bytesHeld = 0;
}

static void GiveUp(HWND hwnd, LPCSTR text) {
    // The box needs memory of its own, so everything goes back first.
    FreeBlocks();
    gaveUp = TRUE;
    MessageBox(hwnd, text, "BADAPP", MB_OK | MB_ICONSTOP);
    DestroyWindow(hwnd);
}

// Every size from 64 KiB down to 16 bytes is asked for until it is refused: the cascade of failures a
// program meets when it tries to make do with less.
static void FailCascade(HWND hwnd) {
    char text[256];
    DWORD size;
    INT length;

    length = wsprintf(text, "GlobalAlloc failed for");
    for (size = BLOCK_SIZE; size >= SMALLEST_BLOCK; size /= 2) {
        TakeBlocks(size);
        if (length < (INT)sizeof(text) - 16) length += wsprintf(text + length, " %ld", size);
    }
    wsprintf(text + length, " bytes.\nBADAPP cannot go on.");
    GiveUp(hwnd, text);
}

static void Misbehave(HWND hwnd, WORD command) {
    switch (command) {
    case IDM_GPFAULT: *FarPtr<WORD>(MAKELP(0xFFF7, 0)) = 1; break;
    case IDM_STACK: Recurse(0); break;
    case IDM_HANG:
        // Never yields: only the system's watchdog ends this.
        for (;;)
            spins = spins + 1;
    case IDM_EXHAUST:
        TakeBlocks(BLOCK_SIZE);
        ShowStatus(hwnd);
        // Keeps asking, as a program that cannot do without would; each refusal makes the heap compact.
        SetTimer(hwnd, RETRY_TIMER, RETRY_DELAY, NULL);
        break;
    case IDM_DIVIDE: DivideByZero(); break;
    case IDM_CASCADE: FailCascade(hwnd); break;
    case IDM_EXITFAULT:
        faultOnDestroy = TRUE;
        PostQuitMessage(0);
        break;
    }
}

static void About(HWND hwnd) {
    MessageBox(hwnd, "Bad App misbehaves on request, for trying a spy and the system under faults.",
               "About Bad App", MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK BadAppWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    RECT rc;
    char text[160];
    HDC hdc;

    switch (message) {
    case WM_CREATE:
        if (startCommand) SetTimer(hwnd, START_TIMER, START_DELAY, NULL);
        return 0;
    case WM_TIMER:
        if (wParam == START_TIMER) {
            KillTimer(hwnd, START_TIMER);
            Misbehave(hwnd, startCommand);
        } else if (wParam == RETRY_TIMER) {
            TakeBlocks(BLOCK_SIZE);
            ShowStatus(hwnd);
        }
        return 0;
    case WM_COMPACTING:
        if (blockCount == 0) return 0;
        KillTimer(hwnd, RETRY_TIMER);
        wsprintf(text, "Out of memory: the system spends %d%% of its time compacting.\nBADAPP ends.",
                 (INT)(((DWORD)wParam * 100) >> 16));
        GiveUp(hwnd, text);
        return 0;
    case WM_COMMAND:
        if (wParam == IDM_EXIT)
            DestroyWindow(hwnd);
        else if (wParam == IDM_ABOUT)
            About(hwnd);
        else
            Misbehave(hwnd, wParam);
        return 0;
    case WM_PAINT:
        hdc = BeginPaint(hwnd, &ps);
        GetClientRect(hwnd, &rc);
        DrawText(hdc, status, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;
    case WM_DESTROY:
        if (faultOnDestroy) *FarPtr<WORD>(MAKELP(0xFFF7, 0)) = 1;
        KillTimer(hwnd, RETRY_TIMER);
        FreeBlocks();
        PostQuitMessage(gaveUp ? 1 : 0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

static WORD CommandFromLine(LPCSTR line) {
    INT i;

    for (i = 0; i < (INT)(sizeof(commandWords) / sizeof(commandWords[0])); i++)
        if (lstrcmpi(line, commandWords[i].word) == 0) return commandWords[i].command;
    return 0;
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;

    startCommand = CommandFromLine(lpCmdLine);
    if (!hPrevInstance) {
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = BadAppWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = hInstance;
        wc.hIcon = LoadIcon(0, IDI_HAND);
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszMenuName = "BadAppMenu";
        wc.lpszClassName = BADAPP_CLASS;
        if (!RegisterClass(&wc)) return 1;
    }
    hwnd = CreateWindow(BADAPP_CLASS, "Bad App", WS_OVERLAPPEDWINDOW, 200, 260, 360, 120, 0, 0, hInstance, 0);
    if (!hwnd) return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
