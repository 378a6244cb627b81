// PRINTMAN and PALETTE in whole headless sessions, watched through system-wide hooks as a spy sees
// them: the spooler's WM_SPOOLERSTATUS reaching the Print Manager as its own and another program's jobs
// come and go, the page as a PNG file, a paused printer holding pages until it resumes, a job deleted
// once the user agrees, and the palette messages passing between two PALETTEs on a 256-colour screen.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include <png.h>

#include "session/script_runner.h"
#include "session/system.h"
#include "windows.h"

using namespace win16::session;

namespace {

namespace fs = std::filesystem;

struct Seen {
    bool sent;
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> seen;
HHOOK sendHook = 0, getHook = 0;

LRESULT CALLBACK RecordSent(INT code, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT cwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
    seen.push_back({true, cwp.hwnd, cwp.message, cwp.wParam, cwp.lParam});
    return CallNextHookEx(sendHook, code, wParam, lParam);
}

LRESULT CALLBACK RecordRetrieved(INT code, WPARAM wParam, LPARAM lParam) {
    MSG m = FarPtr<MSG>(static_cast<SEGPTR>(lParam)).read();
    seen.push_back({false, m.hwnd, m.message, m.wParam, m.lParam});
    return CallNextHookEx(getHook, code, wParam, lParam);
}

class PrintPaletteSession : public ::testing::Test {
  protected:
    explicit PrintPaletteSession(bool paletteScreen = false)
        : drive(fs::temp_directory_path() / ("print-palette-" + std::to_string(getpid()))),
          system(Config(drive, paletteScreen)) {
        seen.clear();
        sendHook = SetWindowsHookEx(WH_CALLWNDPROC, RecordSent, 0, 0);
        getHook = SetWindowsHookEx(WH_GETMESSAGE, RecordRetrieved, 0, 0);
    }
    ~PrintPaletteSession() override {
        UnhookWindowsHookEx(sendHook);
        UnhookWindowsHookEx(getHook);
        system.shutdown();
        fs::remove_all(drive);
    }

    static SystemConfig Config(const fs::path& dir, bool paletteScreen) {
        fs::create_directories(dir);
        SystemConfig config;
        config.drives = {{'C', dir}};
        config.paletteScreen = paletteScreen;
        return config;
    }

    ScriptResult Run(const std::string& text) {
        auto parsed = ParseScript(text, "session.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return ScriptResult{false};
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed));
    }

    std::vector<Seen> Messages(UINT message) {
        std::vector<Seen> out;
        for (const Seen& s : seen)
            if (s.message == message) out.push_back(s);
        return out;
    }
    COLORREF Pixel(int x, int y) { return win16::gdi::ColorFromPixel(system.gdi().screen().at(x, y)); }

    fs::path drive;
    System system;
    std::ostringstream report;
};

TEST_F(PrintPaletteSession, ThePrintManagerHearsOfTheJobItPrintsAndThePageIsAPng) {
    ASSERT_TRUE(Run("run printman\n").wentWell()) << report.str();
    HWND manager = FindWindow(PRINTMANAGER_CLASS, nullptr);
    ASSERT_NE(manager, 0);
    // Printer / Print Test Page, from the keyboard.
    ASSERT_TRUE(Run("key Alt+P\nkey T\nwait 200\n").wentWell()) << report.str();

    const auto notices = Messages(WM_SPOOLERSTATUS);
    ASSERT_EQ(notices.size(), 2u) << "one as the job came, one as it went";
    for (const Seen& s : notices) {
        EXPECT_FALSE(s.sent) << "posted, and retrieved from the queue";
        EXPECT_EQ(s.hwnd, manager);
        EXPECT_EQ(s.wParam, PR_JOBSTATUS);
    }
    EXPECT_EQ(notices[0].lParam, MAKELPARAM(1, 0));
    EXPECT_EQ(notices[1].lParam, MAKELPARAM(0, 0));
    EXPECT_EQ(GetPrintJobs(nullptr, 0), 0);

    const fs::path page = drive / "WINDOWS" / "SPOOL" / "~SPL0001-1.PNG";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, page.c_str())) << page;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 1275u);
    EXPECT_EQ(image.height, 1650u);
    auto at = [&](int x, int y) { return rgb[(static_cast<std::size_t>(y) * image.width + x) * 3]; };
    // The title bar is black from half an inch to an inch down; the paper above it is white.
    EXPECT_EQ(at(600, 100), 0);
    EXPECT_EQ(at(600, 40), 255);
    EXPECT_EQ(at(75, 800), 0) << "the frame's left side";
    EXPECT_EQ(at(600, 800), 255);
    // Three lines of text under the bar, at the left margin and no wider than their words.
    auto inked = [&](int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += at(x, y) < 128;
        return n;
    };
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        const int top = 150 + 20 + 40 * line;
        EXPECT_GT(inked(150, top, 450, top + 20), 100);
        EXPECT_EQ(inked(700, top, 1100, top + 20), 0);
    }
    EXPECT_EQ(inked(150, 290, 1100, 700), 0) << "nothing further down";
    png_image_free(&image);
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(PrintPaletteSession, ThePrintManagerPrintsOnThePrinterControlSetsUp) {
    fs::create_directories(drive / "WINDOWS");
    std::ofstream(drive / "WINDOWS" / "WIN.INI", std::ios::binary)
        << "[windows]\r\ndevice=Office Printer,PAGEPRN,LPT2:\r\n";
    ASSERT_TRUE(Run("run printman\nrun control\nexpect window \"Control Panel\"\n"
                    // Printers: the Page Printer turned to landscape and made the default.
                    "key Alt+S\nkey R\nexpect window \"Printers\"\nkey Alt+L\nkey Alt+D\nkey Enter\n"
                    "expect no window \"Printers\"\n")
                    .wentWell())
        << report.str();
    HWND manager = FindWindow(PRINTMANAGER_CLASS, nullptr);
    ASSERT_NE(manager, 0);
    RECT r;
    GetWindowRect(manager, &r);
    // A point of its caption that CONTROL does not cover.
    POINT caption{0, static_cast<INT>(r.top + 8)};
    for (caption.x = static_cast<INT>(r.left + 24); caption.x < r.right - 40; caption.x += 4)
        if (WindowFromPoint(caption) == manager) break;
    ASSERT_EQ(WindowFromPoint(caption), manager);
    ASSERT_TRUE(Run("move " + std::to_string(caption.x) + " " + std::to_string(caption.y) +
                    "\nclick\nkey Alt+P\nkey T\nwait 200\n")
                    .wentWell())
        << report.str();

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const fs::path page = drive / "WINDOWS" / "SPOOL" / "~SPL0001-1.PNG";
    ASSERT_TRUE(png_image_begin_read_from_file(&image, page.c_str())) << page;
    EXPECT_EQ(image.width, 1650u);
    EXPECT_EQ(image.height, 1275u);
    png_image_free(&image);
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(PrintPaletteSession, AnotherProgramsJobsComeAndGoInThePrintManager) {
    ASSERT_TRUE(Run("run printman\nrun tsprint\n").wentWell()) << report.str();
    HWND manager = FindWindow(PRINTMANAGER_CLASS, nullptr);
    ASSERT_NE(manager, 0);
    PRINTJOB job{};
    ASSERT_EQ(GetPrintJobs(&job, 1), 1);
    EXPECT_STREQ(job.szDocument, "Letter");
    EXPECT_EQ(job.wPages, 1);
    // A second page, then the end; another document, aborted.
    ASSERT_TRUE(Run("type \"pe\"\n").wentWell()) << report.str();
    EXPECT_EQ(GetPrintJobs(nullptr, 0), 0);
    const fs::path spool = drive / "WINDOWS" / "SPOOL";
    EXPECT_TRUE(fs::exists(spool / "~SPL0001-1.PNG"));
    EXPECT_TRUE(fs::exists(spool / "~SPL0001-2.PNG"));
    ASSERT_TRUE(Run("run tsprint\ntype \"a\"\n").wentWell()) << report.str();
    EXPECT_FALSE(fs::exists(spool / "~SPL0002-1.PNG")) << "aborted";

    std::vector<LPARAM> left;
    for (const Seen& s : Messages(WM_SPOOLERSTATUS)) {
        EXPECT_EQ(s.hwnd, manager);
        EXPECT_EQ(s.wParam, PR_JOBSTATUS);
        left.push_back(s.lParam);
    }
    EXPECT_EQ(left, (std::vector<LPARAM>{1, 0, 1, 0}));
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

// PRINTMAN's buttons, and its list of the printer and then the jobs.
constexpr int IDM_PAUSE = 105, IDM_RESUME = 106, IDM_DELETE = 107, IDC_QUEUE = 201;

// A click in the middle of a window, or of a line of a list box; apart from the clicks before it.
std::string ClickOn(HWND hwnd, int line = -1) {
    RECT r;
    GetClientRect(hwnd, &r);
    POINT p{static_cast<INT>(r.right / 2), static_cast<INT>(r.bottom / 2)};
    if (line >= 0) {
        p.x = 20;
        p.y = static_cast<INT>(SendMessage(hwnd, LB_GETITEMHEIGHT, 0, 0) * line + 4);
    }
    ClientToScreen(hwnd, &p);
    return "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nclick\nwait 600\n";
}

std::vector<LPARAM> JobsLeftTold(const std::vector<Seen>& notices) {
    std::vector<LPARAM> left;
    for (const Seen& s : notices)
        left.push_back(s.lParam);
    return left;
}

TEST_F(PrintPaletteSession, APausedPrinterHoldsThePagesUntilItIsResumed) {
    ASSERT_TRUE(Run("run printman\n").wentWell()) << report.str();
    HWND manager = FindWindow(PRINTMANAGER_CLASS, nullptr);
    ASSERT_NE(manager, 0);
    const HWND pause = GetDlgItem(manager, IDM_PAUSE), resume = GetDlgItem(manager, IDM_RESUME);
    EXPECT_FALSE(IsWindowEnabled(resume));
    ASSERT_TRUE(Run(ClickOn(pause)).wentWell()) << report.str();
    EXPECT_FALSE(IsWindowEnabled(pause));
    EXPECT_TRUE(IsWindowEnabled(resume));

    // Two pages and the end, all held: the job stays, and nothing is printed.
    ASSERT_TRUE(Run("run tsprint\ntype \"pe\"\n").wentWell()) << report.str();
    PRINTJOB job{};
    ASSERT_EQ(GetPrintJobs(&job, 1), 1);
    EXPECT_EQ(job.wStatus, JOB_PAUSED);
    EXPECT_EQ(job.wPages, 2);
    const fs::path spool = drive / "WINDOWS" / "SPOOL";
    for (const char* page : {"~SPL0001-1.PNG", "~SPL0001-2.PNG"})
        EXPECT_FALSE(fs::exists(spool / page)) << page;
    EXPECT_EQ(JobsLeftTold(Messages(WM_SPOOLERSTATUS)), (std::vector<LPARAM>{1}));

    // Resumed, both pages print in order and the job goes, with its notice.
    ASSERT_TRUE(Run(ClickOn(resume)).wentWell()) << report.str();
    EXPECT_EQ(GetPrintJobs(nullptr, 0), 0);
    EXPECT_TRUE(IsWindowEnabled(pause));
    for (const char* page : {"~SPL0001-1.PNG", "~SPL0001-2.PNG"})
        EXPECT_TRUE(fs::exists(spool / page)) << page;
    EXPECT_FALSE(fs::exists(spool / "~SPL0001-1.TMP"));
    EXPECT_EQ(JobsLeftTold(Messages(WM_SPOOLERSTATUS)), (std::vector<LPARAM>{1, 0}));
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(PrintPaletteSession, DeleteAsksFirstThenTakesTheJobAndItsPagesAway) {
    ASSERT_TRUE(Run("run printman\n").wentWell()) << report.str();
    HWND manager = FindWindow(PRINTMANAGER_CLASS, nullptr);
    ASSERT_NE(manager, 0);
    const HWND queue = GetDlgItem(manager, IDC_QUEUE), del = GetDlgItem(manager, IDM_DELETE);
    const fs::path spool = drive / "WINDOWS" / "SPOOL";
    // A job being printed, its first page out; and one held to its end by a paused printer.
    const struct {
        bool paused;
        const char* typed; // into TSPRINT before the delete
        const char* page;  // the file of its first page
    } cases[] = {
        {false, "", "~SPL0001-1.PNG"},
        {true, "pe", "~SPL0002-1.TMP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        if (c.paused) {
            ASSERT_TRUE(Run(ClickOn(GetDlgItem(manager, IDM_PAUSE))).wentWell()) << report.str();
        }
        ASSERT_TRUE(Run(std::string("run tsprint\ntype \"") + c.typed + "\"\n").wentWell()) << report.str();
        ASSERT_TRUE(fs::exists(spool / c.page));
        const HWND printing = GetActiveWindow();

        // The printer's line offers no Delete; the job's line does, and asks first.
        ASSERT_TRUE(Run(ClickOn(queue, 0)).wentWell()) << report.str();
        EXPECT_FALSE(IsWindowEnabled(del));
        ASSERT_TRUE(Run(ClickOn(queue, 1)).wentWell()) << report.str();
        ASSERT_TRUE(IsWindowEnabled(del));
        ASSERT_TRUE(Run(ClickOn(del)).wentWell()) << report.str();
        ASSERT_NE(GetLastActivePopup(manager), manager) << "asked";
        ASSERT_TRUE(Run("key Esc\nwait 100\n").wentWell()) << report.str();
        EXPECT_EQ(GetPrintJobs(nullptr, 0), 1) << "not when the answer is Cancel";
        ASSERT_TRUE(Run(ClickOn(del) + "key Enter\nwait 100\n").wentWell()) << report.str();
        EXPECT_EQ(GetPrintJobs(nullptr, 0), 0);
        EXPECT_FALSE(fs::exists(spool / c.page));

        // The program printing it goes on and ends; nothing more of the job reaches the folder.
        ASSERT_TRUE(Run(ClickOn(printing) + "type \"pe\"\n").wentWell()) << report.str();
        EXPECT_EQ(GetPrintJobs(nullptr, 0), 0);
        if (c.paused) {
            ASSERT_TRUE(Run(ClickOn(GetDlgItem(manager, IDM_RESUME))).wentWell()) << report.str();
        }
    }
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(spool))
        files += entry.path().filename().string().rfind("~SPL", 0) == 0;
    EXPECT_EQ(files, 0u);
    EXPECT_EQ(JobsLeftTold(Messages(WM_SPOOLERSTATUS)), (std::vector<LPARAM>{1, 0, 1, 0}));
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

class PaletteScreenSession : public PrintPaletteSession {
  protected:
    PaletteScreenSession() : PrintPaletteSession(true) {}
};

TEST_F(PaletteScreenSession, ThePaletteMessagesPassBetweenTwoPalettes) {
    ASSERT_TRUE(Run("run palette\nrun palette\nwait 100\n").wentWell()) << report.str();
    const auto queried = Messages(WM_QUERYNEWPALETTE);
    ASSERT_EQ(queried.size(), 2u) << "each as it became active";
    const HWND first = queried[0].hwnd, second = queried[1].hwnd;
    ASSERT_NE(first, second);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_TRUE(queried[1].sent);
    EXPECT_EQ(queried[1].wParam, 0);
    EXPECT_EQ(queried[1].lParam, 0);

    // The second one's realization changed the system palette: every top-level window hears of it,
    // first that it will, then that it did, with the window that realized.
    auto after = [&](std::size_t from, UINT message) {
        std::vector<HWND> to;
        for (std::size_t i = from; i < seen.size(); ++i)
            if (seen[i].message == message && seen[i].wParam == second) to.push_back(seen[i].hwnd);
        return to;
    };
    std::size_t at = 0;
    while (!(seen[at].message == WM_QUERYNEWPALETTE && seen[at].hwnd == second))
        ++at;
    const auto changing = after(at, WM_PALETTEISCHANGING), changed = after(at, WM_PALETTECHANGED);
    EXPECT_NE(std::find(changing.begin(), changing.end(), first), changing.end());
    EXPECT_NE(std::find(changed.begin(), changed.end(), first), changed.end());
    EXPECT_NE(std::find(changed.begin(), changed.end(), second), changed.end());
    for (const Seen& s : Messages(WM_PALETTECHANGED))
        EXPECT_TRUE(s.sent);

    // Clicking the first brings it forward: now it realizes and the second hears.
    seen.clear();
    ASSERT_TRUE(Run("move 100 330\nclick\nwait 50\n").wentWell()) << report.str();
    EXPECT_EQ(GetActiveWindow(), first);
    const auto requeried = Messages(WM_QUERYNEWPALETTE);
    ASSERT_EQ(requeried.size(), 1u);
    EXPECT_EQ(requeried[0].hwnd, first);
    bool secondHeard = false;
    for (const Seen& s : Messages(WM_PALETTECHANGED))
        secondHeard |= s.hwnd == second && s.wParam == first;
    EXPECT_TRUE(secondHeard);

    // The timer turns the colours round without anything drawn.
    const COLORREF before = Pixel(100, 330);
    const std::size_t paintsBefore = Messages(WM_PAINT).size();
    ASSERT_TRUE(Run("wait 250\n").wentWell());
    EXPECT_NE(Pixel(100, 330), before);
    EXPECT_EQ(Messages(WM_PAINT).size(), paintsBefore);
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(PrintPaletteSession, ATrueColourScreenSendsNoPaletteMessages) {
    ASSERT_TRUE(Run("run palette\nrun palette\nmove 100 330\nclick\nwait 250\n").wentWell()) << report.str();
    EXPECT_TRUE(Messages(WM_QUERYNEWPALETTE).empty());
    EXPECT_TRUE(Messages(WM_PALETTECHANGED).empty());
    EXPECT_TRUE(Messages(WM_PALETTEISCHANGING).empty());
    // It animates by painting again instead.
    EXPECT_FALSE(Messages(WM_TIMER).empty());
    EXPECT_GT(Messages(WM_PAINT).size(), 2u);
}

} // namespace
