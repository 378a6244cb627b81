// What a printer DC prints on: the device WIN.INI named, its settings, and the document being printed,
// from StartDoc through its pages to EndDoc or AbortDoc. Pages are drawn in memory and written to the
// spooler at each EndPage, once for every copy; aborting deletes what the document wrote.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/device_entry.h"
#include "gdi/page_format.h"
#include "gdi/printer_settings.h"
#include "gdi/surface.h"
#include "win16/print.h"

namespace win16::gdi {

class Spooler;

// A document being printed: its job and the page in memory.
struct PrintDocument {
    WORD job = 0;
    std::unique_ptr<Surface> page;
    bool pageStarted = false;
    uint64_t cleanGeneration = 0; // the page's generation when it was last cleared
};

class PrinterDevice {
  public:
    PrinterDevice(DeviceEntry entry, const PrinterSettings& settings, bool informationOnly)
        : entry_(std::move(entry)), format_(settings.page()), copies_(settings.copies),
          infoOnly_(informationOnly) {}

    const DeviceEntry& entry() const { return entry_; }
    const PageFormat& format() const { return format_; }
    int copies() const { return copies_; }
    bool informationOnly() const { return infoOnly_; }
    // The page drawing goes to; nullptr outside a document and for an information context.
    Surface* page() { return document_ ? document_->page.get() : nullptr; }
    bool printing() const { return document_.has_value(); }

    // The program's abort procedure, which the API functions call between pages (the procedure may
    // yield, so they look the DC up again after it).
    void setAbortProc(ABORTPROC proc) { abortProc_ = proc; }
    ABORTPROC abortProc() const { return abortProc_; }
    // Whether the page in memory has something to print: StartPage was called or it was drawn on.
    bool pageHasContent() const;

    // Each answers a positive value or an SP_ error, as the API functions do. endPage writes the page
    // (SP_OUTOFDISK, with the document aborted, when the disk refuses it); once the job was deleted in
    // the Print Manager, endPage and endDoc answer SP_USERABORT and the document is over.
    INT startDoc(Spooler& spooler, std::string name);
    INT startPage();
    INT endPage(Spooler& spooler);
    INT endDoc(Spooler& spooler);
    INT abortDoc(Spooler& spooler);

  private:
    void clearPage();

    DeviceEntry entry_;
    PageFormat format_;
    int copies_;
    bool infoOnly_;
    ABORTPROC abortProc_ = nullptr;
    std::optional<PrintDocument> document_;
};

} // namespace win16::gdi
