// Detail texts of the clipboard messages, to editing controls, to the clipboard owner and to the
// clipboard viewers.
#include "clipboard_details.h"

#include <windows.h>

#include "detail_text.h"
#include "far_reads.h"
#include "menu_details.h"

namespace {

const CODENAME clipboardFormats[] = {
    {CF_TEXT, "CF_TEXT"},
    {CF_BITMAP, "CF_BITMAP"},
    {CF_METAFILEPICT, "CF_METAFILEPICT"},
    {CF_SYLK, "CF_SYLK"},
    {CF_DIF, "CF_DIF"},
    {CF_TIFF, "CF_TIFF"},
    {CF_OEMTEXT, "CF_OEMTEXT"},
    {CF_DIB, "CF_DIB"},
    {CF_PALETTE, "CF_PALETTE"},
    {CF_PENDATA, "CF_PENDATA"},
    {CF_RIFF, "CF_RIFF"},
    {CF_WAVE, "CF_WAVE"},
    {CF_OWNERDISPLAY, "CF_OWNERDISPLAY"},
    {CF_DSPTEXT, "CF_DSPTEXT"},
    {CF_DSPBITMAP, "CF_DSPBITMAP"},
    {CF_DSPMETAFILEPICT, "CF_DSPMETAFILEPICT"},
};

// Texts that are the same whatever the parameters.
const CODENAME fixedTexts[] = {
    {WM_CUT, "Cut Message"},
    {WM_COPY, "Copy Message"},
    {WM_PASTE, "Paste Message"},
    {WM_CLEAR, "Clear Message"},
    {WM_UNDO, "Undo Message"},
    {WM_RENDERALLFORMATS, "Destroying"},
    {WM_DESTROYCLIPBOARD, "Clipboard Emptied"},
    {WM_DRAWCLIPBOARD, "Clipboard Changed"},
    {WM_PAINTCLIPBOARD, "Clipboard Data to be repainted"},
};

void FormatSizeClipboard(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    // The rectangle lies in a global block whose handle is LOWORD; a handle that names no block, or a
    // block too small for a RECT, is not read.
    HGLOBAL block = LOWORD(lParam);
    FarPtr<RECT> rect = GlobalLock(block);
    RECT r;
    BOOL read = rect.value() && ReadFarRecord(rect.value(), &r);
    if (rect.value()) GlobalUnlock(block);
    if (!read) {
        WriteUnreadableRecord(detail, lParam);
        return;
    }
    FormatDetailLine(detail, "Clipboard Handle %d, New Rect size = l %d r %d t %d b %d", wParam, r.left,
                     r.right, r.top, r.bottom);
}

void FormatAskFormatName(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    // The receiver fills the buffer only after the message is seen: what it holds now is shown as far
    // as its size (wParam) reaches, terminated or not.
    char name[DETAIL_SIZE];
    ReadFarText(lParam, name, sizeof name, wParam);
    FormatDetailLine(detail, "Bytes to copy: %d \r\n Format Name: %s", wParam, name);
}

} // namespace

BOOL FormatClipboardDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_RENDERFORMAT:
        FormatDetailLine(detail, "Clipboard Format: %s",
                         CodeName(clipboardFormats, wParam, "Non Standard format"));
        return TRUE;
    case WM_VSCROLLCLIPBOARD:
        FormatDetailLine(detail, "Cursor Position: %d \r\n message %s: Handle %d", HIWORD(lParam),
                         VertScrollName(LOWORD(lParam)), wParam);
        return TRUE;
    case WM_HSCROLLCLIPBOARD:
        FormatDetailLine(detail, "Cursor Position: %d \r\n message %s: Handle %d", HIWORD(lParam),
                         HorzScrollName(LOWORD(lParam)), wParam);
        return TRUE;
    case WM_SIZECLIPBOARD: FormatSizeClipboard(detail, wParam, lParam); return TRUE;
    case WM_ASKCBFORMATNAME: FormatAskFormatName(detail, wParam, lParam); return TRUE;
    case WM_CHANGECBCHAIN:
        FormatDetailLine(detail, "Handle of removed window: %d \r\n Handle of next window: %d", wParam,
                         LOWORD(lParam));
        return TRUE;
    }
    return FormatTabledDetail(detail, message, fixedTexts);
}
