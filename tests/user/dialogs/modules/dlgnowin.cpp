// A program with no window that asks a question in a message box; its exit code is the answer's id.
#include <windows.h>

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return MessageBox(0, "Go on without a window?", "No Window", MB_YESNO | MB_ICONQUESTION);
}
