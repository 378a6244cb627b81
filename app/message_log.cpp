// The message log. Texts arrive as UM_LOGTEXT, summary first and its detail right after; in list mode
// the detail block stays with its line until the line limit or Clear Window drops the line.
#include "message_log.h"

#include "describe/pipeline.h"
#include "describe/spy_state.h"
#include "resource.h"

HWND logList;
INT lineLimit;
INT lastLineIndex;
HFILE outputFile;
char outputFileName[OUTPUT_NAME_LEN];

HWND CreateLogList(HWND parent) {
    RECT client;

    GetClientRect(parent, &client);
    logList = CreateWindow("listBox", "", WS_CHILD | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0,
                           client.right, client.bottom, parent, ID_LOGLIST, hInst, 0L);
    ShowWindow(logList, SW_SHOW);
    UpdateWindow(logList);
    return logList;
}

// The detail popup paints a copy of its text (inspect.h), so a line's block can go while it is shown.
static void FreeLineDetail(LPARAM detail) {
    if (!detail || detail == LB_ERR) return;
    FreeTextBlock(LPFARSTR(static_cast<SEGPTR>(detail)));
}

static void WriteText(WPARAM kind, LPARAM text) {
    LPFARSTR chars(static_cast<SEGPTR>(text));

    _lwrite(outputFile, chars, lstrlen(chars));
    if (kind == 0)
        _lwrite(outputFile, "\r\n", 2);
    else
        _lwrite(outputFile, "\r\n\r\n", 4);
}

void logText(WPARAM kind, LPARAM text) {
    LPARAM oldest;

    if (outputFile) {
        WriteText(kind, text);
        FreeTextBlock(LPFARSTR(static_cast<SEGPTR>(text)));
        return;
    }
    if (kind == 0) {
        lastLineIndex = (INT)SendMessage(logList, LB_ADDSTRING, 0, text);
        FreeTextBlock(LPFARSTR(static_cast<SEGPTR>(text)));
        return;
    }
    // A summary the list refused (LB_ERR, LB_ERRSPACE) left no line for its detail: the detail goes
    // too, silently, as every failure of the log does.
    if (lastLineIndex < 0) {
        FreeTextBlock(LPFARSTR(static_cast<SEGPTR>(text)));
        return;
    }
    SendMessage(logList, LB_SETITEMDATA, lastLineIndex, text);
    if (lastLineIndex > lineLimit) {
        oldest = SendMessage(logList, LB_GETITEMDATA, 0, 0L);
        FreeLineDetail(oldest);
        SendMessage(logList, LB_DELETESTRING, 0, 0L);
        lastLineIndex--;
    }
    SendMessage(logList, LB_SETCURSEL, lastLineIndex, 0L);
}

void clearLog(void) {
    INT count;
    INT line;

    count = (INT)SendMessage(logList, LB_GETCOUNT, 0, 0L);
    for (line = 0; line < count; line++)
        FreeLineDetail(SendMessage(logList, LB_GETITEMDATA, line, 0L));
    SendMessage(logList, LB_RESETCONTENT, 0, 0L);
}

void stopFileOutput(void) {
    if (outputFile) {
        _lclose(outputFile);
        outputFile = 0;
    }
    outputFileName[0] = '\0';
}
