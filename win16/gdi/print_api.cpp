// Printer DCs, documents and pages, and the print queue. A program's abort procedure may yield, and so
// may end the DC or the document meanwhile: after calling it the DC is looked up again.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <optional>

#include "gdi/dc_access.h"
#include "gdi/printer_device.h"
#include "win16/farptr.h"

namespace gdi = win16::gdi;
using gdi::Gdi;

namespace {

// Longest document name kept; the Print Manager shows no more.
constexpr int kMaxDocumentName = 31;

bool SameName(LPCSTR a, std::string_view b) {
    if (!a) return false;
    std::string_view s(a, strnlen(a, 64));
    return s.size() == b.size() && std::equal(s.begin(), s.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

HDC MakeDeviceDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODE* mode, bool informationOnly) {
    Gdi* g = Gdi::tryCurrent();
    if (!g) return 0;
    auto dc = std::make_unique<gdi::DeviceContext>();
    dc->attr.pen = g->stockObject(BLACK_PEN);
    dc->attr.brush = g->stockObject(WHITE_BRUSH);
    dc->attr.font = g->stockObject(SYSTEM_FONT);
    dc->attr.palette = g->stockObject(DEFAULT_PALETTE);
    if (SameName(driver, "DISPLAY")) {
        dc->kind = informationOnly ? gdi::DcKind::Information : gdi::DcKind::Screen;
        return g->handles().add(std::move(dc));
    }
    // The one printer there is, under the name WIN.INI gives it.
    gdi::DeviceEntry entry = gdi::DefaultPrinter();
    if (!SameName(driver, gdi::kPrinterDriver)) return 0;
    if (device && *device) entry.device.assign(device, strnlen(device, 31));
    if (output && *output) entry.port.assign(output, strnlen(output, 15));
    // What the caller's DEVMODE names goes over what the printer's own WIN.INI section keeps.
    std::optional<gdi::PrinterSettings> settings = gdi::SavedSettings(entry);
    if (mode) settings = gdi::WithDevMode(*settings, *mode);
    if (!settings) return 0;
    dc->kind = gdi::DcKind::Printer;
    dc->printer = std::make_unique<gdi::PrinterDevice>(std::move(entry), *settings, informationOnly);
    return g->handles().add(std::move(dc));
}

gdi::PrinterDevice* PrinterOf(HDC hdc) {
    Gdi* g = Gdi::tryCurrent();
    gdi::DeviceContext* dc = g ? g->dc(hdc) : nullptr;
    return dc && dc->kind == gdi::DcKind::Printer ? dc->printer.get() : nullptr;
}

// The page appeared or went: the DC's drawing area follows.
void PageChanged(HDC hdc) {
    if (gdi::DeviceContext* dc = Gdi::current().dc(hdc)) dc->visGeneration = ~0ull;
}

INT BeginDocument(HDC hdc, std::string name) {
    gdi::PrinterDevice* printer = PrinterOf(hdc);
    if (!printer) return SP_ERROR;
    const INT result = printer->startDoc(Gdi::current().spooler(), std::move(name));
    PageChanged(hdc);
    return result;
}

// Asks the abort procedure whether to go on; false also when the DC or its document went meanwhile.
bool AbortProcSaysGoOn(HDC hdc, INT error) {
    gdi::PrinterDevice* printer = PrinterOf(hdc);
    if (!printer) return false;
    if (ABORTPROC proc = printer->abortProc(); proc && !proc(hdc, error)) return false;
    printer = PrinterOf(hdc);
    return printer && printer->printing();
}

INT FinishPage(HDC hdc) {
    gdi::PrinterDevice* printer = PrinterOf(hdc);
    if (!printer || !printer->printing()) return SP_ERROR;
    if (!AbortProcSaysGoOn(hdc, 0)) {
        if ((printer = PrinterOf(hdc))) printer->abortDoc(Gdi::current().spooler());
        return SP_APPABORT;
    }
    printer = PrinterOf(hdc);
    const INT result = printer->endPage(Gdi::current().spooler());
    // Told, so that it can say so; the document is over either way.
    if (result == SP_OUTOFDISK) AbortProcSaysGoOn(hdc, SP_OUTOFDISK);
    PageChanged(hdc);
    return result;
}

INT FinishDocument(HDC hdc) {
    gdi::PrinterDevice* printer = PrinterOf(hdc);
    if (!printer || !printer->printing()) return SP_ERROR;
    // A page drawn but never ended is printed rather than lost.
    if (printer->pageHasContent()) {
        const INT ended = FinishPage(hdc);
        if (ended < 0) return ended;
        if (!(printer = PrinterOf(hdc)) || !printer->printing()) return SP_ERROR;
    }
    const INT result = printer->endDoc(Gdi::current().spooler());
    PageChanged(hdc);
    return result;
}

INT CancelDocument(HDC hdc) {
    gdi::PrinterDevice* printer = PrinterOf(hdc);
    if (!printer) return SP_ERROR;
    const INT result = printer->abortDoc(Gdi::current().spooler());
    PageChanged(hdc);
    return result;
}

void CopyText(char* dst, std::size_t size, const std::string& text) {
    const std::size_t n = std::min(size - 1, text.size());
    std::memcpy(dst, text.data(), n);
    dst[n] = '\0';
}

} // namespace

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, LPCVOID initData) {
    return MakeDeviceDC(driver, device, output, static_cast<const DEVMODE*>(initData), false);
}

HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, LPCVOID initData) {
    return MakeDeviceDC(driver, device, output, static_cast<const DEVMODE*>(initData), true);
}

INT StartDoc(HDC hdc, const DOCINFO* info) {
    if (!info || info->cbSize < static_cast<INT>(sizeof(DOCINFO))) return SP_ERROR;
    // Output to a file is not offered: such a document would silently go elsewhere.
    if (info->lpszOutput != 0) return SP_ERROR;
    char name[kMaxDocumentName + 1] = "";
    if (info->lpszDocName != 0 && win16::FarReadText(info->lpszDocName, name, kMaxDocumentName) < 0)
        return SP_ERROR;
    return BeginDocument(hdc, name);
}

INT EndDoc(HDC hdc) {
    return FinishDocument(hdc);
}

INT AbortDoc(HDC hdc) {
    return CancelDocument(hdc);
}

INT StartPage(HDC hdc) {
    gdi::PrinterDevice* printer = PrinterOf(hdc);
    return printer ? printer->startPage() : SP_ERROR;
}

INT EndPage(HDC hdc) {
    return FinishPage(hdc);
}

INT SetAbortProc(HDC hdc, ABORTPROC proc) {
    gdi::PrinterDevice* printer = PrinterOf(hdc);
    if (!printer) return SP_ERROR;
    printer->setAbortProc(proc);
    return 1;
}

INT Escape(HDC hdc, INT escape, INT inCount, LPCSTR inData, LPVOID outData) {
    gdi::PrinterDevice* printer = PrinterOf(hdc);
    if (!printer) return 0;
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (!inData || inCount < static_cast<INT>(sizeof(INT))) return 0;
        INT asked = 0;
        std::memcpy(&asked, inData, sizeof asked);
        switch (asked) {
        case QUERYESCSUPPORT:
        case NEWFRAME:
        case ABORTDOC:
        case SETABORTPROC:
        case STARTDOC:
        case ENDDOC:
        case GETPHYSPAGESIZE:
        case GETPRINTINGOFFSET: return 1;
        default: return 0;
        }
    }
    case STARTDOC: {
        std::string name;
        if (inData) name.assign(inData, strnlen(inData, std::clamp<int>(inCount, 0, kMaxDocumentName)));
        return BeginDocument(hdc, name) > 0 ? 1 : SP_ERROR;
    }
    case NEWFRAME: return FinishPage(hdc);
    case ENDDOC: return FinishDocument(hdc);
    case ABORTDOC: return CancelDocument(hdc);
    case SETABORTPROC:
        printer->setAbortProc(reinterpret_cast<ABORTPROC>(const_cast<char*>(inData)));
        return 1;
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET: {
        if (!outData) return 0;
        const POINT p = escape == GETPHYSPAGESIZE ? POINT{static_cast<INT>(printer->format().width),
                                                          static_cast<INT>(printer->format().height)}
                                                  : POINT{0, 0};
        std::memcpy(outData, &p, sizeof p);
        return 1;
    }
    default: return 0;
    }
}

INT GetPrintJobs(LPPRINTJOB jobs, INT count) {
    Gdi* g = Gdi::tryCurrent();
    if (!g) return 0;
    const auto& queue = g->spooler().jobs();
    for (INT i = 0; jobs && i < count && static_cast<std::size_t>(i) < queue.size(); ++i) {
        const gdi::SpoolJob& j = queue[static_cast<std::size_t>(i)];
        PRINTJOB& out = jobs[i];
        out.wJobId = j.id;
        out.wStatus = g->spooler().paused() || !j.held.empty() ? JOB_PAUSED : JOB_SPOOLING;
        out.wPages = j.pages;
        CopyText(out.szDocument, sizeof out.szDocument, j.document);
        CopyText(out.szDevice, sizeof out.szDevice, j.device.device);
        CopyText(out.szPort, sizeof out.szPort, j.device.port);
    }
    return static_cast<INT>(queue.size());
}

BOOL PausePrintQueue() {
    Gdi* g = Gdi::tryCurrent();
    if (!g) return FALSE;
    g->spooler().pause();
    return TRUE;
}

BOOL ResumePrintQueue() {
    Gdi* g = Gdi::tryCurrent();
    if (!g) return FALSE;
    g->spooler().resume();
    return TRUE;
}

BOOL IsPrintQueuePaused() {
    Gdi* g = Gdi::tryCurrent();
    return g && g->spooler().paused();
}

BOOL DeletePrintJob(WORD jobId) {
    Gdi* g = Gdi::tryCurrent();
    return g && g->spooler().remove(jobId);
}

INT GetDefaultPrinterEntry(LPSTR buffer, INT size) {
    const std::string text = gdi::FormatDeviceEntry(gdi::DefaultPrinter());
    if (!buffer || size <= 0 || text.size() >= static_cast<std::size_t>(size)) return 0;
    CopyText(buffer, static_cast<std::size_t>(size), text);
    return static_cast<INT>(text.size());
}
