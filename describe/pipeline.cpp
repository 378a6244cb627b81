// DescribeMessage, from the captured record to the two UM_LOGTEXT messages.
#include "pipeline.h"

#include "catalogue.h"
#include "category_filter.h"
#include "detail_text.h"
#include "families.h"
#include "far_reads.h"
#include "name_list.h"
#include "spy_state.h"

LPFARSTR AllocTextBlock(UINT size) {
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, size);
    if (!block) return LPFARSTR();
    LPFARSTR text = GlobalLock(block);
    if (!text) GlobalFree(block);
    return text;
}

void FreeTextBlock(LPFARSTR block) {
    HGLOBAL handle = LOWORD(GlobalHandle(SELECTOROF(block.value())));
    GlobalUnlock(handle);
    GlobalFree(handle);
}

namespace {

// The four values the pipeline works on, from either record kind.
struct CAPTURED {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

BOOL ReadCapturedRecord(WPARAM kind, LPARAM record, CAPTURED* captured) {
    if (kind == 0) {
        MSG msg;
        if (!ReadFarRecord(record, &msg)) return FALSE;
        *captured = {msg.hwnd, msg.message, msg.wParam, msg.lParam};
        return TRUE;
    }
    if (kind == 1) {
        CWPSTRUCT cwp;
        if (!ReadFarRecord(record, &cwp)) return FALSE;
        *captured = {cwp.hwnd, cwp.message, cwp.wParam, cwp.lParam};
        return TRUE;
    }
    return FALSE;
}

} // namespace

void DescribeMessage(WPARAM kind, LPARAM record) {
    CAPTURED m;
    // Another record kind, or a record that cannot be read, is not a captured message.
    if (!ReadCapturedRecord(kind, record, &m)) return;
    if (!PassesCategoryFilter(m.message)) return;
    if (lastShownMessage == WM_ENTERIDLE && m.message == WM_ENTERIDLE && !SpyOptions.allIdles) return;
    lastShownMessage = m.message;

    // A message whose blocks cannot be had is dropped without a word: nothing half-made is sent.
    LPFARSTR detail = AllocTextBlock(DETAIL_SIZE);
    if (!detail) return;
    LPFARSTR summary = AllocTextBlock(SUMMARY_SIZE);
    if (!summary) {
        FreeTextBlock(detail);
        return;
    }

    // Both texts are built here and copied into their blocks once; each is cut at its block's end, so a
    // long header name loses its tail, and the handle prefix always stays whole.
    char name[SUMMARY_SIZE];
    char text[DETAIL_SIZE];
    BOOL detailInBlock = FALSE;
    name[0] = text[0] = '\0';
    WORD high = HIWORD(m.lParam);
    WORD low = LOWORD(m.lParam);
    if (m.message >= WM_USER) {
        if (const NameEntry* entry = FindNameByValue(&userMessageNames, static_cast<WORD>(m.message)))
            FormatText(name, sizeof name, "%s", entry->name);
        else
            FormatText(name, sizeof name, "WM_USER+%d", static_cast<INT>(m.message - WM_USER));
        FormatGeneralDetail(text, m.wParam, m.lParam);
    } else if (m.message == WM_COMMAND) {
        if (const NameEntry* entry = FindNameByValue(&commandNames, m.wParam)) {
            FormatText(name, sizeof name, "WM_COMMAND-%s", entry->name);
            FormatDetailLine(
                text, "wParam = %d \r\n lParam = %ld \r\n HIWORD(lParam) = %d  \r\n LOWORD(lParam) = %d",
                m.wParam, m.lParam, high, low);
        } else if (!DecodeCommand(detail, m.message, m.wParam, m.lParam)) {
            FormatText(name, sizeof name, "WM_COMMAND");
            detailInBlock = TRUE;
        } else if (SpyOptions.notification) {
            FormatText(name, sizeof name, "Notific. from %d", low);
            detailInBlock = TRUE;
        } else {
            FreeTextBlock(summary);
            FreeTextBlock(detail);
            return;
        }
    } else {
        FormatDetailText(text, m.message, m.wParam, m.lParam);
        if (LoadCatalogueText(m.message, name) == 0) {
            if (!SpyOptions.unknown) {
                FreeTextBlock(summary);
                FreeTextBlock(detail);
                return;
            }
            FormatText(name, sizeof name, "Undef. message of # %d", static_cast<INT>(m.message));
        }
    }

    if (detailInBlock) {
        if (detail.read() == '\0') FormatDetailLine(text, "%d", static_cast<INT>(m.message));
    } else if (text[0] == '\0') {
        FormatDetailLine(text, "%d", static_cast<INT>(m.message));
    }
    if (text[0] != '\0') StoreDetail(detail, text);

    if (showHandles) {
        char prefixed[SUMMARY_SIZE];
        FormatText(prefixed, sizeof prefixed, "%d %s", m.hwnd, name);
        StoreText(summary, SUMMARY_SIZE, prefixed);
    } else {
        StoreText(summary, SUMMARY_SIZE, name);
    }

    SendMessage(mainWindow, UM_LOGTEXT, 0, static_cast<LPARAM>(summary.value()));
    SendMessage(mainWindow, UM_LOGTEXT, 1, static_cast<LPARAM>(detail.value()));
}
