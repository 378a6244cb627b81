// The printer DC: what it says about its device, pages written to the spool folder as PNG files with
// what was drawn on them, aborted documents leaving nothing, the abort procedure, and the queue that
// the Print Manager is told about.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "png_file.h"
#include "windows.h"

namespace {

namespace fs = std::filesystem;
using gdi_test::ReadPng;
using gdi_test::RgbImage;

class RecordingNotices : public win16::gdi::SystemNotices {
  public:
    bool inForeground(HWND) const override { return false; }
    void paletteIsChanging(HWND) override {}
    void paletteChanged(HWND) override {}
    void spoolerStatus(WORD jobsLeft) override { statuses.push_back(jobsLeft); }
    void sysColorsChanged() override {}
    std::vector<WORD> statuses;
};

class PrinterTest : public ::testing::Test {
  protected:
    PrinterTest() : drive(fs::temp_directory_path() / ("printer-test-" + std::to_string(getpid()))) {
        fs::create_directories(drive);
        kernel.dosFiles().drives().map('C', drive);
        gdi.setSystemNotices(&notices);
    }
    ~PrinterTest() override { fs::remove_all(drive); }

    HDC Printer() { return CreateDC("PAGEPRN", "Page Printer", "LPT1:", nullptr); }
    fs::path PageFile(int job, int page) {
        char name[32];
        std::snprintf(name, sizeof name, "~SPL%04d-%d.PNG", job, page);
        return drive / "WINDOWS" / "SPOOL" / name;
    }
    std::vector<fs::path> SpoolFiles() {
        std::vector<fs::path> files;
        if (fs::exists(drive / "WINDOWS" / "SPOOL"))
            for (const auto& e : fs::directory_iterator(drive / "WINDOWS" / "SPOOL"))
                files.push_back(e.path());
        return files;
    }
    // A DOCINFO whose name lies in far memory, as a program passes it.
    DOCINFO Doc(const char* name) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
        LPFARSTR text = GlobalLock(block);
        for (int i = 0; name[i]; ++i)
            text[i] = name[i];
        return DOCINFO{sizeof(DOCINFO), text.value(), 0};
    }

    fs::path drive;
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{64, 48};
    RecordingNotices notices;
};

TEST_F(PrinterTest, DeviceCapsDescribeALetterPageAt150Dpi) {
    HDC hdc = Printer();
    ASSERT_NE(hdc, 0);
    const struct {
        INT index;
        INT value;
    } caps[] = {{TECHNOLOGY, DT_RASPRINTER},
                {HORZRES, 1275},
                {VERTRES, 1650},
                {LOGPIXELSX, 150},
                {LOGPIXELSY, 150},
                {HORZSIZE, 215},
                {VERTSIZE, 279},
                {BITSPIXEL, 24},
                {SIZEPALETTE, 0}};
    for (const auto& c : caps)
        EXPECT_EQ(GetDeviceCaps(hdc, c.index), c.value) << "index " << c.index;
    EXPECT_EQ(GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE, 0);

    POINT size{}, offset{1, 1};
    EXPECT_EQ(Escape(hdc, GETPHYSPAGESIZE, 0, nullptr, &size), 1);
    EXPECT_EQ(size.x, 1275);
    EXPECT_EQ(size.y, 1650);
    EXPECT_EQ(Escape(hdc, GETPRINTINGOFFSET, 0, nullptr, &offset), 1);
    EXPECT_EQ(offset.x, 0);
    for (INT asked : {NEWFRAME, ABORTDOC, SETABORTPROC, STARTDOC, ENDDOC, GETPHYSPAGESIZE, QUERYESCSUPPORT})
        EXPECT_EQ(Escape(hdc, QUERYESCSUPPORT, sizeof asked, reinterpret_cast<LPCSTR>(&asked), nullptr), 1)
            << asked;
    for (INT asked : {NEXTBAND, DRAFTMODE, 999})
        EXPECT_EQ(Escape(hdc, QUERYESCSUPPORT, sizeof asked, reinterpret_cast<LPCSTR>(&asked), nullptr), 0)
            << asked;
    EXPECT_TRUE(DeleteDC(hdc));

    // The screen is still the screen.
    HDC screen = GetDC(0);
    EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 64);
    ReleaseDC(0, screen);
}

TEST_F(PrinterTest, ThePrintersWinIniSectionTurnsThePageToLandscape) {
    fs::create_directories(drive / "WINDOWS");
    struct Case {
        const char* section; // what WIN.INI holds
        INT width, height;
    } cases[] = {
        {"[Page Printer,LPT1:]\r\nOrientation=2\r\n", 1650, 1275},
        {"[page printer,lpt1:]\r\nOrientation = 2\r\n", 1650, 1275},
        {"[Page Printer,LPT1:]\r\nOrientation=1\r\n", 1275, 1650},
        {"[Page Printer,LPT2:]\r\nOrientation=2\r\n", 1275, 1650},
        {"", 1275, 1650},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        std::ofstream(drive / "WINDOWS" / "WIN.INI", std::ios::binary | std::ios::trunc) << c.section;
        HDC hdc = Printer();
        ASSERT_NE(hdc, 0);
        EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), c.width);
        EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), c.height);
        EXPECT_EQ(GetDeviceCaps(hdc, HORZSIZE), c.width * 254 / 1500);
        POINT size{};
        Escape(hdc, GETPHYSPAGESIZE, 0, nullptr, &size);
        EXPECT_EQ(size.x, c.width);
        EXPECT_EQ(size.y, c.height);
        DOCINFO doc = Doc("Turned");
        ASSERT_GT(StartDoc(hdc, &doc), 0);
        ASSERT_GT(StartPage(hdc), 0);
        ASSERT_GT(EndPage(hdc), 0);
        ASSERT_GT(EndDoc(hdc), 0);
        DeleteDC(hdc);
    }
    // The page file has the page's shape.
    RgbImage image;
    ASSERT_TRUE(ReadPng(PageFile(1, 1).string(), image));
    EXPECT_EQ(image.width, 1650);
    EXPECT_EQ(image.height, 1275);
}

TEST_F(PrinterTest, ADevModeTurnsThePageAndAMalformedOneIsRefused) {
    DEVMODE mode{};
    mode.dmSpecVersion = DM_SPECVERSION;
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_ORIENTATION;
    const struct {
        const char* name;
        WORD size;
        DWORD fields;
        INT orientation;
        INT width; // HORZRES; 0: CreateDC fails
        INT height;
    } cases[] = {
        {"Portrait", sizeof(DEVMODE), DM_ORIENTATION, DMORIENT_PORTRAIT, 1275, 1650},
        {"Landscape", sizeof(DEVMODE), DM_ORIENTATION, DMORIENT_LANDSCAPE, 1650, 1275},
        {"OrientationNotInTheFields", sizeof(DEVMODE), 0, DMORIENT_LANDSCAPE, 1275, 1650},
        {"ShortRecordThroughTheOrientation", offsetof(DEVMODE, dmPaperSize), DM_ORIENTATION,
         DMORIENT_LANDSCAPE, 1650, 1275},
        {"TooShortToSay", offsetof(DEVMODE, dmOrientation), DM_ORIENTATION, DMORIENT_LANDSCAPE, 0, 0},
        {"NoSuchOrientation", sizeof(DEVMODE), DM_ORIENTATION, 3, 0, 0},
    };
    for (const auto& c : cases) {
        mode.dmSize = c.size;
        mode.dmFields = c.fields;
        mode.dmOrientation = c.orientation;
        HDC hdc = CreateDC("PAGEPRN", "Page Printer", "LPT1:", &mode);
        if (!c.width) {
            EXPECT_EQ(hdc, 0) << c.name;
            continue;
        }
        ASSERT_NE(hdc, 0) << c.name;
        EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), c.width) << c.name;
        EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), c.height) << c.name;
        EXPECT_EQ(GetDeviceCaps(hdc, HORZSIZE) > GetDeviceCaps(hdc, VERTSIZE), c.width > c.height) << c.name;
        DeleteDC(hdc);
    }
}

TEST_F(PrinterTest, ThePaperComesFromTheDevModeElseFromTheWinIniSection) {
    fs::create_directories(drive / "WINDOWS");
    struct Case {
        const char* section; // what WIN.INI holds
        DWORD fields;        // the DEVMODE's; ~0: no DEVMODE
        INT paper, orientation;
        INT width, height, widthMm, heightMm; // width 0: CreateDC fails
    } cases[] = {
        {"", DM_PAPERSIZE, DMPAPER_LETTER, 0, 1275, 1650, 215, 279},
        {"", DM_PAPERSIZE, DMPAPER_LEGAL, 0, 1275, 2100, 215, 355},
        {"", DM_PAPERSIZE, DMPAPER_A4, 0, 1240, 1754, 210, 297},
        {"", DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_A4, DMORIENT_LANDSCAPE, 1754, 1240, 297, 210},
        {"", DM_PAPERSIZE, 8, 0, 0, 0, 0, 0},
        {"", 0, 8, 0, 1275, 1650, 215, 279},
        {"[Page Printer,LPT1:]\r\nPaperSize=5\r\n", ~DWORD{0}, 0, 0, 1275, 2100, 215, 355},
        {"[Page Printer,LPT1:]\r\nPaperSize=9\r\nOrientation=2\r\n", DM_PAPERSIZE, DMPAPER_LETTER, 0, 1650,
         1275, 279, 215},
        {"[Page Printer,LPT1:]\r\nPaperSize=9\r\n", DM_ORIENTATION, 0, DMORIENT_LANDSCAPE, 1754, 1240, 297,
         210},
        {"[Page Printer,LPT1:]\r\nPaperSize=77\r\n", ~DWORD{0}, 0, 0, 1275, 1650, 215, 279},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << " fields " << c.fields << " paper " << c.paper);
        std::ofstream(drive / "WINDOWS" / "WIN.INI", std::ios::binary | std::ios::trunc) << c.section;
        DEVMODE mode{};
        mode.dmSpecVersion = DM_SPECVERSION;
        mode.dmSize = sizeof mode;
        mode.dmFields = c.fields;
        mode.dmPaperSize = c.paper;
        mode.dmOrientation = c.orientation;
        HDC hdc = CreateDC("PAGEPRN", "Page Printer", "LPT1:", c.fields == ~DWORD{0} ? nullptr : &mode);
        if (!c.width) {
            EXPECT_EQ(hdc, 0);
            continue;
        }
        ASSERT_NE(hdc, 0);
        EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), c.width);
        EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), c.height);
        EXPECT_EQ(GetDeviceCaps(hdc, HORZSIZE), c.widthMm);
        EXPECT_EQ(GetDeviceCaps(hdc, VERTSIZE), c.heightMm);
        POINT size{};
        Escape(hdc, GETPHYSPAGESIZE, 0, nullptr, &size);
        EXPECT_EQ(size.x, c.width);
        EXPECT_EQ(size.y, c.height);
        DeleteDC(hdc);
    }
    // A record too short to hold the paper size has not given one.
    DEVMODE shorter{};
    shorter.dmSize = offsetof(DEVMODE, dmPaperSize);
    shorter.dmFields = DM_PAPERSIZE;
    shorter.dmPaperSize = 8;
    HDC hdc = CreateDC("PAGEPRN", "Page Printer", "LPT1:", &shorter);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 1650);
    DeleteDC(hdc);
}

TEST_F(PrinterTest, EveryPageIsWrittenOnceForEachCopyOnItsOwnPaper) {
    fs::create_directories(drive / "WINDOWS");
    std::ofstream(drive / "WINDOWS" / "WIN.INI", std::ios::binary) << "[Page Printer,LPT1:]\r\nCopies=3\r\n";
    DEVMODE mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_COPIES | DM_PAPERSIZE;
    mode.dmCopies = 2;
    mode.dmPaperSize = DMPAPER_A4;
    HDC hdc = CreateDC("PAGEPRN", "Page Printer", "LPT1:", &mode);
    DOCINFO doc = Doc("Twice");
    const INT job = StartDoc(hdc, &doc);
    ASSERT_GT(job, 0);
    for (RECT box : {RECT{0, 0, 10, 10}, RECT{20, 0, 30, 10}}) {
        StartPage(hdc);
        FillRect(hdc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ASSERT_GT(EndPage(hdc), 0);
    }
    PRINTJOB queued{};
    GetPrintJobs(&queued, 1);
    EXPECT_EQ(queued.wPages, 4);
    ASSERT_GT(EndDoc(hdc), 0);
    DeleteDC(hdc);
    // The copies of a page follow each other.
    const COLORREF firstCorner[] = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)};
    for (int page = 1; page <= 4; ++page) {
        RgbImage image;
        ASSERT_TRUE(ReadPng(PageFile(job, page).string(), image)) << page;
        EXPECT_EQ(image.width, 1240);
        EXPECT_EQ(image.height, 1754);
        EXPECT_EQ(image.at(5, 5), firstCorner[page - 1]) << page;
    }
    EXPECT_EQ(SpoolFiles().size(), 4u);

    // Without a DEVMODE the section's count holds; fewer than one is one.
    const struct {
        DWORD fields;
        INT copies;
        std::size_t files;
    } counts[] = {{0, 0, 3}, {DM_COPIES, 0, 1}, {DM_COPIES, -5, 1}};
    for (const auto& c : counts) {
        for (const fs::path& f : SpoolFiles())
            fs::remove(f);
        mode.dmFields = c.fields;
        mode.dmCopies = c.copies;
        hdc = CreateDC("PAGEPRN", "Page Printer", "LPT1:", c.fields ? &mode : nullptr);
        doc = Doc("Counted");
        ASSERT_GT(StartDoc(hdc, &doc), 0);
        StartPage(hdc);
        EndPage(hdc);
        EndDoc(hdc);
        DeleteDC(hdc);
        EXPECT_EQ(SpoolFiles().size(), c.files) << c.copies;
    }
}

TEST_F(PrinterTest, OnlyTheRuntimesDriverOpensAndAnInformationContextDrawsNothing) {
    EXPECT_EQ(CreateDC("HPPCL", "LaserJet", "LPT1:", nullptr), 0);
    EXPECT_EQ(CreateDC(nullptr, nullptr, nullptr, nullptr), 0);
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(display, TECHNOLOGY), DT_RASDISPLAY);
    DeleteDC(display);

    HDC ic = CreateIC("pageprn", "Page Printer", "LPT1:", nullptr);
    ASSERT_NE(ic, 0);
    EXPECT_EQ(GetDeviceCaps(ic, HORZRES), 1275);
    DOCINFO doc = Doc("Nothing");
    EXPECT_EQ(StartDoc(ic, &doc), SP_ERROR);
    EXPECT_FALSE(Rectangle(ic, 0, 0, 10, 10));
    DeleteDC(ic);
    EXPECT_TRUE(SpoolFiles().empty());
    EXPECT_TRUE(notices.statuses.empty());
}

TEST_F(PrinterTest, APageIsWrittenAsAPngWithWhatWasDrawn) {
    HDC hdc = Printer();
    DOCINFO doc = Doc("Report");
    const INT job = StartDoc(hdc, &doc);
    ASSERT_GT(job, 0);
    ASSERT_GT(StartPage(hdc), 0);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RECT box{100, 200, 400, 300};
    FillRect(hdc, &box, black);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(hdc, red);
    MoveTo(hdc, 0, 1000);
    LineTo(hdc, 1275, 1000);
    ASSERT_GT(EndPage(hdc), 0);
    // The next page starts blank.
    ASSERT_GT(StartPage(hdc), 0);
    TextOut(hdc, 10, 10, "Two", 3);
    ASSERT_GT(EndPage(hdc), 0);
    ASSERT_GT(EndDoc(hdc), 0);
    DeleteDC(hdc);
    DeleteObject(red);

    RgbImage page;
    ASSERT_TRUE(ReadPng(PageFile(job, 1).string(), page)) << PageFile(job, 1);
    EXPECT_EQ(page.width, 1275);
    EXPECT_EQ(page.height, 1650);
    EXPECT_EQ(page.at(100, 200), RGB(0, 0, 0));
    EXPECT_EQ(page.at(399, 299), RGB(0, 0, 0));
    EXPECT_EQ(page.at(400, 300), RGB(255, 255, 255));
    EXPECT_EQ(page.at(99, 250), RGB(255, 255, 255));
    EXPECT_EQ(page.at(640, 1000), RGB(255, 0, 0));
    EXPECT_EQ(page.at(640, 1001), RGB(255, 255, 255));

    RgbImage second;
    ASSERT_TRUE(ReadPng(PageFile(job, 2).string(), second));
    EXPECT_EQ(second.at(150, 250), RGB(255, 255, 255)) << "the first page's drawing is gone";
    bool text = false;
    for (int y = 10; y < 30 && !text; ++y)
        for (int x = 10; x < 40 && !text; ++x)
            text = second.at(x, y) == RGB(0, 0, 0);
    EXPECT_TRUE(text);
    EXPECT_EQ(SpoolFiles().size(), 2u);
}

TEST_F(PrinterTest, TheEscapeFormsPrintTheSameWayAndNumbersSkipFilesAlreadyThere) {
    // A page left from an earlier session is never replaced.
    fs::create_directories(drive / "WINDOWS" / "SPOOL");
    std::ofstream(PageFile(1, 1)) << "old";
    HDC hdc = Printer();
    ASSERT_EQ(Escape(hdc, STARTDOC, 5, "Notes", nullptr), 1);
    ASSERT_EQ(GetPrintJobs(nullptr, 0), 1);
    PRINTJOB job{};
    GetPrintJobs(&job, 1);
    EXPECT_EQ(job.wJobId, 2);
    EXPECT_STREQ(job.szDocument, "Notes");
    EXPECT_STREQ(job.szDevice, "Page Printer");
    EXPECT_STREQ(job.szPort, "LPT1:");
    RECT box{0, 0, 10, 10};
    FillRect(hdc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ASSERT_EQ(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 1);
    GetPrintJobs(&job, 1);
    EXPECT_EQ(job.wPages, 1);
    // Drawn on but never ended: printed by ENDDOC rather than lost.
    FillRect(hdc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ASSERT_EQ(Escape(hdc, ENDDOC, 0, nullptr, nullptr), 1);
    DeleteDC(hdc);
    EXPECT_TRUE(fs::exists(PageFile(2, 1)));
    EXPECT_TRUE(fs::exists(PageFile(2, 2)));
    std::ifstream old(PageFile(1, 1));
    std::string text;
    old >> text;
    EXPECT_EQ(text, "old");
    EXPECT_EQ(notices.statuses, (std::vector<WORD>{1, 0}));
}

TEST_F(PrinterTest, AnAbortedDocumentLeavesNoFileAndLeavesTheQueue) {
    enum class Ending { AbortDoc, AbortEscape, DeleteDC };
    for (Ending ending : {Ending::AbortDoc, Ending::AbortEscape, Ending::DeleteDC}) {
        notices.statuses.clear();
        HDC hdc = Printer();
        DOCINFO doc = Doc("Draft");
        ASSERT_GT(StartDoc(hdc, &doc), 0);
        StartPage(hdc);
        ASSERT_GT(EndPage(hdc), 0);
        ASSERT_EQ(SpoolFiles().size(), 1u);
        switch (ending) {
        case Ending::AbortDoc: EXPECT_GT(AbortDoc(hdc), 0); break;
        case Ending::AbortEscape: EXPECT_GT(Escape(hdc, ABORTDOC, 0, nullptr, nullptr), 0); break;
        case Ending::DeleteDC: break;
        }
        DeleteDC(hdc);
        EXPECT_TRUE(SpoolFiles().empty()) << static_cast<int>(ending);
        EXPECT_EQ(GetPrintJobs(nullptr, 0), 0);
        EXPECT_EQ(notices.statuses, (std::vector<WORD>{1, 0}));
    }
    HDC hdc = Printer();
    EXPECT_EQ(EndPage(hdc), SP_ERROR) << "no document";
    EXPECT_EQ(AbortDoc(hdc), SP_ERROR);
    DeleteDC(hdc);
}

TEST_F(PrinterTest, APausedQueueHoldsPagesAndADeletedJobEndsItsDocument) {
    const fs::path spool = drive / "WINDOWS" / "SPOOL";
    ASSERT_TRUE(PausePrintQueue());
    HDC hdc = Printer();
    DOCINFO doc = Doc("Held");
    ASSERT_EQ(StartDoc(hdc, &doc), 1);
    ASSERT_GT(EndPage(hdc), 0);
    ASSERT_GT(EndPage(hdc), 0);
    ASSERT_GT(EndDoc(hdc), 0);
    EXPECT_TRUE(fs::exists(spool / "~SPL0001-1.TMP"));
    EXPECT_EQ(GetPrintJobs(nullptr, 0), 1) << "held to its end";
    // A file that took the second page's name meanwhile is never replaced: that page stays held.
    std::ofstream(PageFile(1, 2)) << "other";
    ASSERT_TRUE(ResumePrintQueue());
    EXPECT_TRUE(fs::exists(PageFile(1, 1)));
    EXPECT_TRUE(fs::exists(spool / "~SPL0001-2.TMP"));
    EXPECT_EQ(fs::file_size(PageFile(1, 2)), 5u);
    EXPECT_EQ(GetPrintJobs(nullptr, 0), 1);
    EXPECT_EQ(notices.statuses, (std::vector<WORD>{1}));
    // Deleting it takes what it wrote, held or printed.
    EXPECT_FALSE(DeletePrintJob(77));
    EXPECT_TRUE(DeletePrintJob(1));
    EXPECT_FALSE(fs::exists(PageFile(1, 1)));
    EXPECT_FALSE(fs::exists(spool / "~SPL0001-2.TMP"));
    EXPECT_EQ(GetPrintJobs(nullptr, 0), 0);

    // A job deleted while its program prints: the next page and the end say so.
    ASSERT_GT(StartDoc(hdc, &doc), 0);
    ASSERT_GT(EndPage(hdc), 0);
    PRINTJOB job{};
    GetPrintJobs(&job, 1);
    EXPECT_TRUE(DeletePrintJob(job.wJobId));
    EXPECT_EQ(EndPage(hdc), SP_USERABORT);
    EXPECT_EQ(EndDoc(hdc), SP_ERROR) << "the document is over";
    ASSERT_GT(StartDoc(hdc, &doc), 0);
    EXPECT_TRUE(DeletePrintJob(static_cast<WORD>(job.wJobId + 1)));
    EXPECT_EQ(EndDoc(hdc), SP_USERABORT);
    DeleteDC(hdc);
    EXPECT_EQ(notices.statuses, (std::vector<WORD>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(SpoolFiles().size(), 1u) << "only the other file";
}

// The abort procedure: how often it was called, with what, and what it answers.
struct AbortCalls {
    static inline std::vector<std::pair<HDC, INT>> calls;
    static inline int allow = 1000; // calls answered TRUE before it says stop
    static BOOL Proc(HDC hdc, INT error) {
        calls.emplace_back(hdc, error);
        return static_cast<int>(calls.size()) <= allow;
    }
};

TEST_F(PrinterTest, TheAbortProcIsAskedAtEveryPageAndCanCancel) {
    AbortCalls::calls.clear();
    AbortCalls::allow = 1;
    HDC hdc = Printer();
    ASSERT_EQ(Escape(hdc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(&AbortCalls::Proc), nullptr), 1);
    DOCINFO doc = Doc("Long");
    ASSERT_GT(StartDoc(hdc, &doc), 0);
    EXPECT_TRUE(AbortCalls::calls.empty()) << "not before the first page is done";
    StartPage(hdc);
    EXPECT_GT(EndPage(hdc), 0);
    ASSERT_EQ(AbortCalls::calls.size(), 1u);
    EXPECT_EQ(AbortCalls::calls[0], std::make_pair(hdc, INT{0}));
    StartPage(hdc);
    EXPECT_EQ(EndPage(hdc), SP_APPABORT);
    EXPECT_EQ(AbortCalls::calls.size(), 2u);
    // Cancelled: the page written before goes too, and the document is over.
    EXPECT_TRUE(SpoolFiles().empty());
    EXPECT_EQ(GetPrintJobs(nullptr, 0), 0);
    EXPECT_EQ(EndDoc(hdc), SP_ERROR);
    DeleteDC(hdc);
}

TEST_F(PrinterTest, DocumentNamesComeFromFarMemoryAndOutputFilesAreRefused) {
    HDC hdc = Printer();
    DOCINFO bad{sizeof(DOCINFO), MAKELP(0x7FF7, 0), 0};
    EXPECT_EQ(StartDoc(hdc, &bad), SP_ERROR);
    DOCINFO toFile = Doc("To file");
    toFile.lpszOutput = toFile.lpszDocName;
    EXPECT_EQ(StartDoc(hdc, &toFile), SP_ERROR);
    DOCINFO small = Doc("Small");
    small.cbSize = 4;
    EXPECT_EQ(StartDoc(hdc, &small), SP_ERROR);
    // A long name is cut to what the queue shows.
    DOCINFO longName = Doc("A document with a very long name indeed, longer than thirty-one");
    ASSERT_GT(StartDoc(hdc, &longName), 0);
    PRINTJOB job{};
    GetPrintJobs(&job, 1);
    EXPECT_EQ(std::string(job.szDocument), "A document with a very long nam");
    EXPECT_EQ(StartDoc(hdc, &longName), SP_ERROR) << "one document at a time";
    AbortDoc(hdc);
    DeleteDC(hdc);
}

TEST_F(PrinterTest, TheQueueHoldsAFewOpenDocumentsAtMost) {
    std::vector<HDC> dcs;
    for (std::size_t i = 0; i < win16::gdi::Spooler::kMaxJobs; ++i) {
        dcs.push_back(Printer());
        DOCINFO doc = Doc("Many");
        ASSERT_GT(StartDoc(dcs.back(), &doc), 0) << i;
    }
    HDC one = Printer();
    DOCINFO doc = Doc("One more");
    EXPECT_EQ(StartDoc(one, &doc), SP_ERROR);
    EXPECT_EQ(GetPrintJobs(nullptr, 0), static_cast<INT>(win16::gdi::Spooler::kMaxJobs));
    AbortDoc(dcs.front());
    EXPECT_GT(StartDoc(one, &doc), 0) << "a place came free";
    for (HDC hdc : dcs)
        DeleteDC(hdc);
    DeleteDC(one);
    EXPECT_EQ(GetPrintJobs(nullptr, 0), 0);
}

TEST_F(PrinterTest, ASpoolFolderThatLeadsOutOfTheDriveIsNotUsed) {
    const fs::path outside = fs::temp_directory_path() / ("printer-outside-" + std::to_string(getpid()));
    fs::create_directories(outside);
    fs::create_directories(drive / "WINDOWS");
    fs::create_directory_symlink(outside, drive / "WINDOWS" / "SPOOL");
    HDC hdc = Printer();
    DOCINFO doc = Doc("Escape");
    EXPECT_EQ(StartDoc(hdc, &doc), SP_ERROR);
    EXPECT_EQ(EndPage(hdc), SP_ERROR);
    DeleteDC(hdc);
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(notices.statuses.empty());
    fs::remove_all(outside);
}

TEST_F(PrinterTest, WinIniNamesThePrinter) {
    char entry[80];
    ASSERT_GT(GetDefaultPrinterEntry(entry, sizeof entry), 0);
    EXPECT_STREQ(entry, "Page Printer,PAGEPRN,LPT1:") << "none named: the runtime's own";
    fs::create_directories(drive / "windows");
    std::ofstream(drive / "windows" / "win.ini") << "[Desktop]\r\ndevice=x,y,z\r\n[windows]\r\nload=\r\n"
                                                    "Device = Office Printer , PAGEPRN, LPT2:,LPT3:\r\n";
    ASSERT_GT(GetDefaultPrinterEntry(entry, sizeof entry), 0);
    EXPECT_STREQ(entry, "Office Printer,PAGEPRN,LPT2:");
    EXPECT_EQ(GetDefaultPrinterEntry(entry, 10), 0) << "too small a buffer";

    HDC hdc = CreateDC("PAGEPRN", "Office Printer", "LPT2:", nullptr);
    DOCINFO doc = Doc("Memo");
    ASSERT_GT(StartDoc(hdc, &doc), 0);
    PRINTJOB job{};
    GetPrintJobs(&job, 1);
    EXPECT_STREQ(job.szDevice, "Office Printer");
    EXPECT_STREQ(job.szPort, "LPT2:");
    AbortDoc(hdc);
    DeleteDC(hdc);
}

TEST(DeviceEntry, ParsesTheThreePartsAndRefusesTheRest) {
    using win16::gdi::ParseDeviceEntry;
    const struct {
        const char* text;
        const char* formatted; // nullptr: refused
    } cases[] = {
        {"Page Printer,PAGEPRN,LPT1:", "Page Printer,PAGEPRN,LPT1:"},
        {" A , B , C ", "A,B,C"},
        {"A,B,LPT1:,LPT2:", "A,B,LPT1:"},
        {"A,B", nullptr},
        {"A,,C", nullptr},
        {",B,C", nullptr},
        {"A,B,", nullptr},
        {"A,TOOLONGNAME,C", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto e = ParseDeviceEntry(c.text);
        if (!c.formatted) {
            EXPECT_FALSE(e) << c.text;
            continue;
        }
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(win16::gdi::FormatDeviceEntry(*e), c.formatted);
    }
}

} // namespace
