// Detail texts of the system-wide notifications.
#include "system_details.h"

#include <windows.h>

#include "detail_text.h"
#include "far_reads.h"

namespace {

#define COMPACTING_SCALE 0xF000 // wParam of WM_COMPACTING when all the time goes to compacting

// Texts that are the same whatever the parameters.
const CODENAME fixedTexts[] = {
    {WM_QUERYENDSESSION, "User want to end Window session"},
    {WM_SYSTEMERROR, "System Error"},
    {WM_SYSCOLORCHANGE, "System Color setting changed"},
    {WM_FONTCHANGE, "Pool of font resources changed"},
    {WM_TIMECHANGE, "System Time changed"},
    {WM_QUERYNEWPALETTE, "About to receive the imput focus, may realize the palette"},
};

// Texts that print wParam alone.
const CODENAME wParamTexts[] = {
    {WM_PALETTEISCHANGING, "The window %d is going to realize its own palette"},
    {WM_PALETTECHANGED, "The window %d has realized its own palette"},
};

// Texts that print the text lParam points to.
const CODENAME pointedTexts[] = {
    {WM_WININICHANGE, "Win.Ini changed; the changed section is:%s "},
    {WM_DEVMODECHANGE, "The Device Mode Setting has changed to: %s"},
};

const CODENAME powerNames[] = {
    {(WORD)PWR_FAIL, "PWR_FAIL"},
    {PWR_OK, "PWR_OK"},
    {PWR_SUSPENDRESUME, "PWR_SUSPENDRESUME"},
    {PWR_CRITICALRESUME, "PWR_CRITICALRESUME"},
};

// The event word is named whole: a combination of events has no name.
const CODENAME commEvents[] = {
    {CN_RECEIVE, "CN_RECEIVE"},
    {CN_TRANSMIT, "CN_TRANSMIT"},
    {CN_EVENT, "CN_EVENT"},
};

} // namespace

INT CompactingPercentage(WPARAM wParam) {
    // 100 / (scale / wParam) in unsigned 16-bit steps, rounding down. Both ends would divide by zero:
    // no time at all (0) reads 0 percent, and more than the scale reads 100, as the values just
    // below the scale do.
    if (wParam == 0) return 0;
    if (wParam > COMPACTING_SCALE) return 100;
    return static_cast<INT>(100u / (static_cast<WORD>(COMPACTING_SCALE) / wParam));
}

BOOL FormatSystemDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ENDSESSION:
        FormatDetailLine(detail, wParam ? "Session being ended" : "Session Not Being ended");
        return TRUE;
    case WM_SPOOLERSTATUS:
        FormatDetailLine(detail, "Job Added to spooler queue: \r\n SP_JOBSTATUS = %d \r\n Jobs in queue = %d",
                         wParam, LOWORD(lParam));
        return TRUE;
    case WM_COMPACTING:
        FormatDetailLine(detail, "Too much time spent in compatting; Percentage is: %d ",
                         CompactingPercentage(wParam));
        return TRUE;
    case WM_POWER:
        FormatDetailLine(detail, "The System is to enter/exit Power suspended mode \r\n the mode is %s",
                         CodeName(powerNames, wParam));
        return TRUE;
    case WM_COMMNOTIFY:
        FormatDetailLine(detail, "Notification from a Com Port: %d ; %s", wParam,
                         CodeName(commEvents, LOWORD(lParam)));
        return TRUE;
    }
    if (FormatTabledDetail(detail, message, wParam, fixedTexts, wParamTexts)) return TRUE;
    if (LPCSTR format = CodeName(pointedTexts, static_cast<WORD>(message), nullptr)) {
        // A null section (the whole file changed) shows the null marker; a long name is cut with the
        // detail.
        char text[DETAIL_SIZE];
        ReadFarText(lParam, text, sizeof text);
        FormatDetailLine(detail, format, text);
        return TRUE;
    }
    return FALSE;
}
