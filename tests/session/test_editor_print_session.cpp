// EDITOR printing in whole headless sessions, driven by real keys: File Print sends a long file to the
// printer as two pages while the Print Manager watches the queue through WM_SPOOLERSTATUS, and the
// pages land in the spool folder as PNG files with the text on them; Print Setup's orientation reaches
// the next print; and with a printer that cannot be opened both commands are greyed.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include <png.h>

#include "session/script_runner.h"
#include "session/system.h"
#include "windows.h"

using namespace win16::session;

namespace {

namespace fs = std::filesystem;

// EDITOR's File menu items.
constexpr UINT kPrintItem = 106;
constexpr UINT kPrintSetupItem = 107;

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> retrieved;
std::vector<std::string> dialogsOpened; // captions, at their WM_INITDIALOG
HHOOK sendHook = 0, getHook = 0;

LRESULT CALLBACK RecordSent(INT code, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT cwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
    if (cwp.message == WM_INITDIALOG) {
        char caption[64] = "";
        GetWindowText(cwp.hwnd, caption, sizeof caption);
        dialogsOpened.push_back(caption);
    }
    return CallNextHookEx(sendHook, code, wParam, lParam);
}

LRESULT CALLBACK RecordRetrieved(INT code, WPARAM wParam, LPARAM lParam) {
    MSG m = FarPtr<MSG>(static_cast<SEGPTR>(lParam)).read();
    if (m.message == WM_SPOOLERSTATUS) retrieved.push_back({m.hwnd, m.message, m.wParam, m.lParam});
    return CallNextHookEx(getHook, code, wParam, lParam);
}

// A page read back from its PNG file, one grey byte a dot.
struct Page {
    unsigned width = 0, height = 0;
    std::vector<png_byte> grey;
    // Dots darker than the paper in the rows [top, bottom).
    int inkBetween(unsigned top, unsigned bottom) const {
        int ink = 0;
        for (unsigned y = top; y < bottom && y < height; ++y)
            for (unsigned x = 0; x < width; ++x)
                ink += grey[y * width + x] < 128;
        return ink;
    }
};

bool ReadPage(const fs::path& file, Page& page) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_GRAY;
    page.grey.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, page.grey.data(), 0, nullptr);
    page.width = image.width;
    page.height = image.height;
    png_image_free(&image);
    return ok;
}

class EditorPrintSession : public ::testing::Test {
  protected:
    explicit EditorPrintSession(const char* winIni = "")
        : root(fs::temp_directory_path() / ("editor-print-" + std::to_string(getpid()))),
          system(Config(root, winIni)) {
        retrieved.clear();
        dialogsOpened.clear();
        sendHook = SetWindowsHookEx(WH_CALLWNDPROC, RecordSent, 0, 0);
        getHook = SetWindowsHookEx(WH_GETMESSAGE, RecordRetrieved, 0, 0);
    }
    ~EditorPrintSession() override {
        UnhookWindowsHookEx(sendHook);
        UnhookWindowsHookEx(getHook);
        system.shutdown();
        fs::remove_all(root);
    }

    static SystemConfig Config(const fs::path& root, const char* winIni) {
        fs::create_directories(root / "WINDOWS");
        fs::create_directories(root / "DOCS");
        std::ofstream(root / "WINDOWS" / "WIN.INI", std::ios::binary) << winIni;
        SystemConfig config;
        config.drives = {{'C', root}};
        return config;
    }

    // 150 numbered lines: one and a half pages at the printer's default font, whose lines are 16 dots
    // high (93 lines a page between the margins).
    void WriteLongFile() {
        std::ofstream out(root / "DOCS" / "LONG.TXT", std::ios::binary);
        for (int i = 1; i <= 150; ++i)
            out << "Line " << i << " of the long file\r\n";
    }

    bool Run(const std::string& text) {
        auto parsed = ParseScript(text, "editor-print.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return false;
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed)).wentWell();
    }
    static std::string ClickCaption(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return "wait 600\nmove " + std::to_string(r.left + 60) + " " + std::to_string(r.top + 10) +
               "\nclick\n";
    }
    fs::path Spooled(int job, int page) const {
        return root / "WINDOWS" / "SPOOL" /
               ("~SPL000" + std::to_string(job) + "-" + std::to_string(page) + ".PNG");
    }

    fs::path root;
    System system;
    std::ostringstream report;
};

TEST_F(EditorPrintSession, FilePrintSendsTwoPagesToThePrintManager) {
    WriteLongFile();
    ASSERT_TRUE(Run("run printman\nwait 100\nrun editor C:\\DOCS\\LONG.TXT\nwait 100\n"
                    "expect window \"Editor - LONG.TXT\"\n"))
        << report.str();
    HWND manager = FindWindow(PRINTMANAGER_CLASS, nullptr);
    HWND editor = FindWindow(nullptr, "Editor - LONG.TXT");
    ASSERT_NE(manager, 0);
    ASSERT_NE(editor, 0);
    ASSERT_TRUE(Run(ClickCaption(editor) + "key Alt+F\nkey P\nwait 100\nexpect window \"Print\"\n"))
        << report.str();
    ASSERT_TRUE(Run("key Enter\nwait 300\n")) << report.str();

    EXPECT_EQ(dialogsOpened, (std::vector<std::string>{"Print", "Printing"}));
    EXPECT_EQ(FindWindow(nullptr, "Printing"), 0) << "the box goes with the job";
    EXPECT_TRUE(IsWindowEnabled(editor));
    ASSERT_EQ(retrieved.size(), 2u) << "one as the job came, one as it went";
    for (const Seen& s : retrieved) {
        EXPECT_EQ(s.hwnd, manager);
        EXPECT_EQ(s.wParam, PR_JOBSTATUS);
    }
    EXPECT_EQ(retrieved[0].lParam, MAKELPARAM(1, 0));
    EXPECT_EQ(retrieved[1].lParam, MAKELPARAM(0, 0));

    Page first, second;
    ASSERT_TRUE(ReadPage(Spooled(1, 1), first)) << Spooled(1, 1);
    ASSERT_TRUE(ReadPage(Spooled(1, 2), second)) << Spooled(1, 2);
    EXPECT_FALSE(fs::exists(Spooled(1, 3)));
    EXPECT_EQ(first.width, 1275u);
    EXPECT_EQ(first.height, 1650u);
    const unsigned margin = 75, line = 16;
    EXPECT_EQ(first.inkBetween(0, margin), 0) << "half an inch of paper above the text";
    EXPECT_GT(first.inkBetween(margin, margin + line), 0) << "the first line";
    EXPECT_GT(first.inkBetween(1650 - margin - 2 * line, 1650 - margin), 0) << "full to the bottom margin";
    EXPECT_EQ(first.inkBetween(1650 - margin, 1650), 0) << "and no further";
    EXPECT_GT(second.inkBetween(margin, margin + line), 0) << "the page goes on with the next line";
    EXPECT_EQ(second.inkBetween(margin + 60 * line, 1650), 0) << "the last 57 lines fill half of it";
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(EditorPrintSession, PrintSetupsLandscapeReachesTheNextPrint) {
    WriteLongFile();
    ASSERT_TRUE(Run("run editor C:\\DOCS\\LONG.TXT\nwait 100\n")) << report.str();
    HWND editor = FindWindow(nullptr, "Editor - LONG.TXT");
    ASSERT_NE(editor, 0);
    ASSERT_TRUE(Run(ClickCaption(editor) + "key Alt+F\nkey R\nwait 100\nexpect window \"Print Setup\"\n"
                                           "key Alt+L\nkey Enter\nwait 100\n"))
        << report.str();
    ASSERT_TRUE(Run("key Alt+F\nkey P\nwait 100\nexpect window \"Print\"\nkey Alt+P\nkey Alt+T\ntype \"1\"\n"
                    "key Enter\nwait 300\n"))
        << report.str();
    Page page;
    ASSERT_TRUE(ReadPage(Spooled(1, 1), page)) << Spooled(1, 1);
    EXPECT_EQ(page.width, 1650u);
    EXPECT_EQ(page.height, 1275u);
    EXPECT_FALSE(fs::exists(Spooled(1, 2))) << "pages 1 to 1 only";
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

class EditorWithoutPrinter : public EditorPrintSession {
  protected:
    EditorWithoutPrinter() : EditorPrintSession("[windows]\r\ndevice=Generic / Text Only,TTY,LPT1:\r\n") {}
};

TEST_F(EditorWithoutPrinter, PrintAndPrintSetupAreGreyed) {
    ASSERT_TRUE(Run("run editor\nwait 100\n")) << report.str();
    HWND editor = FindWindow(nullptr, "Editor - (Untitled)");
    ASSERT_NE(editor, 0);
    ASSERT_TRUE(Run(ClickCaption(editor) + "key Alt+F\nwait 100\n")) << report.str();
    HMENU file = GetSubMenu(GetMenu(editor), 0);
    EXPECT_TRUE(GetMenuState(file, kPrintItem, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(file, kPrintSetupItem, MF_BYCOMMAND) & MF_GRAYED);
    ASSERT_TRUE(Run("key P\nwait 100\n")) << report.str();
    EXPECT_EQ(FindWindow(nullptr, "Print"), 0) << "a greyed item does nothing";
    ASSERT_TRUE(Run("key Esc\nkey Esc\nwait 50\n")) << report.str();
}

} // namespace
