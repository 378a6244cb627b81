// The seven labelled lines the picker shows about the window under the cursor.
#include "inspect.h"

#define INFO_BUFFER_SIZE 128
#define INFO_TEXT_COUNT 127 // GetWindowText and GetClassName leave room for the zero
#define INFO_LINES 7

static const LPCSTR infoLabels[INFO_LINES] = {
    "Caption:", "Client Area:", "Position:", "HWND:", "Class Name:", "Parent Name:", "Parent Class:",
};

void PaintWindowInfo(HDC dc, INT step, INT labelX, INT valueX, HWND window) {
    char buffer[INFO_BUFFER_SIZE];
    RECT rect;
    BOOL valid;
    BOOL parentValid;
    HWND parent;
    INT line;
    INT y;

    valid = IsWindow(window);
    for (line = 0; line < INFO_BUFFER_SIZE; line++)
        buffer[line] = 0;
    // Nothing else writes the buffer for a window that is gone, so every line repeats this.
    if (!valid) lstrcpy(buffer, "<undefined>");
    parent = GetParent(window);
    parentValid = IsWindow(parent);

    for (line = 0; line < INFO_LINES; line++) {
        y = (INT)((line + 1) * step);
        TextOut(dc, labelX, y, infoLabels[line], lstrlen(infoLabels[line]));
        switch (line) {
        case 0:
            if (valid) GetWindowText(window, buffer, INFO_TEXT_COUNT);
            break;
        case 1:
            if (valid) {
                GetClientRect(window, &rect);
                wsprintf(buffer, "Width: %d , Depth: %d", rect.right, rect.bottom);
            }
            break;
        case 2:
            if (valid) {
                GetWindowRect(window, &rect);
                wsprintf(buffer, "top: %d , left: %d , bottom :%d , right :%d ", rect.top, rect.left,
                         rect.bottom, rect.right);
            }
            break;
        case 3:
            if (valid) wsprintf(buffer, "%d , %#X ", window, window);
            break;
        case 4:
            if (valid) GetClassName(window, buffer, INFO_TEXT_COUNT);
            break;
        case 5:
            if (valid) lstrcpy(buffer, "NO PARENT");
            if (parentValid) GetWindowText(parent, buffer, INFO_TEXT_COUNT);
            break;
        case 6:
            // Without a parent the buffer still holds line 6's text.
            if (parentValid) GetClassName(parent, buffer, INFO_TEXT_COUNT);
            break;
        }
        TextOut(dc, valueX, y, buffer, lstrlen(buffer));
    }
}
