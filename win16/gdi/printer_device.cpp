#include "gdi/printer_device.h"

#include "gdi/spooler.h"

#include <algorithm>

namespace win16::gdi {

namespace {

constexpr Pixel kPaper = 0x00FFFFFF;

} // namespace

void PrinterDevice::clearPage() {
    Surface& page = *document_->page;
    for (int y = 0; y < page.height(); ++y)
        std::fill(page.row(y), page.row(y) + page.width(), kPaper);
    page.touch();
    document_->cleanGeneration = page.generation();
    document_->pageStarted = false;
}

bool PrinterDevice::pageHasContent() const {
    return document_->pageStarted || document_->page->generation() != document_->cleanGeneration;
}

INT PrinterDevice::startDoc(Spooler& spooler, std::string name) {
    if (infoOnly_ || document_) return SP_ERROR;
    auto job = spooler.open(std::move(name), entry_);
    if (!job) return SP_ERROR;
    document_.emplace();
    document_->job = *job;
    document_->page = std::make_unique<Surface>(format_.width, format_.height, kPaper);
    clearPage();
    return static_cast<INT>(*job);
}

INT PrinterDevice::startPage() {
    if (!document_) return SP_ERROR;
    document_->pageStarted = true;
    return 1;
}

INT PrinterDevice::endPage(Spooler& spooler) {
    if (!document_) return SP_ERROR;
    // Copies of a page follow each other, as a printer that makes them itself delivers them.
    for (int copy = 0; copy < copies_; ++copy) {
        switch (spooler.writePage(document_->job, *document_->page)) {
        case PageOutcome::Written: break;
        case PageOutcome::Refused: abortDoc(spooler); return SP_OUTOFDISK;
        case PageOutcome::Deleted: abortDoc(spooler); return SP_USERABORT;
        }
    }
    clearPage();
    return 1;
}

INT PrinterDevice::endDoc(Spooler& spooler) {
    if (!document_) return SP_ERROR;
    const bool queued = spooler.end(document_->job);
    document_.reset();
    return queued ? 1 : SP_USERABORT;
}

INT PrinterDevice::abortDoc(Spooler& spooler) {
    if (!document_) return SP_ERROR;
    spooler.abort(document_->job);
    document_.reset();
    return 1;
}

} // namespace win16::gdi
