// A program that prints the way a word processor does, a key at a time: its window opens a document
// and prints a first page; "p" prints another, "e" ends the document and "a" aborts it.
#include <windows.h>

namespace {

HDC printer = 0;

void Open() {
    printer = CreateDC("PAGEPRN", "Page Printer", "LPT1:", nullptr);
    if (!printer || Escape(printer, STARTDOC, 6, "Letter", nullptr) <= 0) return;
    TextOut(printer, 100, 100, "Dear reader,", 12);
    Escape(printer, NEWFRAME, 0, nullptr, nullptr);
}

void Close(INT how) {
    if (!printer) return;
    Escape(printer, how, 0, nullptr, nullptr);
    DeleteDC(printer);
    printer = 0;
}

LRESULT CALLBACK PrintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: Open(); return 0;
    case WM_CHAR:
        if (wParam == 'p' && printer) {
            TextOut(printer, 100, 100, "More", 4);
            Escape(printer, NEWFRAME, 0, nullptr, nullptr);
        }
        if (wParam == 'e') Close(ENDDOC);
        if (wParam == 'a') Close(ABORTDOC);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASS wc{};
    wc.lpfnWndProc = PrintProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "TsPrint";
    RegisterClass(&wc);
    HWND hwnd =
        CreateWindow("TsPrint", "Printing", WS_OVERLAPPEDWINDOW, 300, 300, 200, 100, 0, 0, instance, 0);
    ShowWindow(hwnd, show);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}
