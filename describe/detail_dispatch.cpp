// FormatDetail: the one family that knows a message writes its text; every other message below
// WM_USER gets the general text.
#include <windows.h>

#include "detail_text.h"
#include "families.h"

namespace {

typedef BOOL (*FAMILYPROC)(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam);

const FAMILYPROC families[] = {
    FormatWindowDetail,
    FormatInputDetail,
    FormatMenuSystemDetail,
    FormatDialogControlDetail,
};

} // namespace

void FormatGeneralDetail(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    FormatDetailLine(
        detail, "Wparam = %d \r\n, lParam = %ld \r\n, HIWORD(lParam) = %d \r\n, LOWORD(lParam) = %d \r\n",
        wParam, lParam, HIWORD(lParam), LOWORD(lParam));
}

void FormatDetailText(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam) {
    detail[0] = '\0';
    if (message < WM_USER && message != WM_COMMAND)
        for (FAMILYPROC family : families)
            if (family(detail, message, wParam, lParam)) return;
    FormatGeneralDetail(detail, wParam, lParam);
}

void FormatDetail(LPFARSTR detail, UINT message, WPARAM wParam, LPARAM lParam) {
    char text[DETAIL_SIZE];
    FormatDetailText(text, message, wParam, lParam);
    StoreDetail(detail, text);
}
