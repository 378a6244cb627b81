// The Print and Print Setup dialogs in whole headless sessions: PRTTEST calls PrintDlg as its command
// line asks, a script works the dialog with keys, and the program writes what came back (the record,
// its DEVNAMES and DEVMODE blocks, the DC's page) to C:\RESULT.TXT.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "session/script_runner.h"
#include "session/system.h"
#include "windows.h"

#include <commdlg.h>

using namespace win16::session;

namespace {

class PrintDialogSession : public ::testing::Test {
  protected:
    PrintDialogSession()
        : root(std::filesystem::temp_directory_path() / ("print-dialog-" + std::to_string(getpid()))),
          system(Config(root)) {}
    ~PrintDialogSession() override { std::filesystem::remove_all(root); }

    // Two printers on the runtime's driver, the first the default.
    static SystemConfig Config(const std::filesystem::path& root) {
        std::filesystem::create_directories(root / "c" / "WINDOWS");
        std::ofstream(root / "c" / "WINDOWS" / "WIN.INI")
            << "[windows]\r\ndevice=Page Printer,PAGEPRN,LPT1:\r\n"
               "[devices]\r\nPage Printer=PAGEPRN,LPT1:\r\nDraft Printer=PAGEPRN,LPT2:\r\n";
        SystemConfig config;
        config.drives = {{'C', root / "c"}};
        return config;
    }

    bool Run(const std::string& text) {
        auto parsed = ParseScript(text, "print.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return false;
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed)).wentWell();
    }
    // Runs PRTTEST with these arguments, C:\RESULT.TXT removed first.
    bool RunPrttest(const std::string& arguments) {
        std::filesystem::remove(root / "c" / "RESULT.TXT");
        return Run("run prttest " + arguments + "\nwait 100\n");
    }
    HWND Open(const std::string& arguments, const char* caption) {
        EXPECT_TRUE(RunPrttest(arguments)) << report.str();
        HWND dialog = FindWindow(nullptr, caption);
        EXPECT_NE(dialog, 0) << "no dialog \"" << caption << "\" for " << arguments;
        return dialog;
    }

    std::map<std::string, std::string> Result() {
        std::map<std::string, std::string> values;
        std::ifstream in(root / "c" / "RESULT.TXT");
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            auto eq = line.find('=');
            if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return values;
    }
    // Each "key=value" of the blank-separated list, against the result.
    void ExpectPairs(const std::string& pairs) {
        auto r = Result();
        std::istringstream in(pairs);
        std::string pair;
        while (std::getline(in, pair, ';')) {
            const auto eq = pair.find('=');
            EXPECT_EQ(r[pair.substr(0, eq)], pair.substr(eq + 1)) << pair << " (error " << r["error"] << ")";
        }
    }

    static std::string Text(HWND dialog, int id) {
        char text[128] = {};
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    static std::string ActiveBoxText() {
        std::string text;
        for (HWND child = GetWindow(GetActiveWindow(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            char piece[256] = {};
            GetWindowText(child, piece, sizeof piece);
            text += piece;
            text += '|';
        }
        return text;
    }

    std::filesystem::path root;
    System system;
    std::ostringstream report;
};

TEST_F(PrintDialogSession, PrintShowsTheDefaultPrinterAndTheRecordsRange) {
    HWND dialog = Open("returndc pagenums from=2 to=4 copies=2 noselection", "Print");
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(Text(dialog, stc1), "Default Printer (Page Printer on LPT1:)");
    EXPECT_EQ(IsDlgButtonChecked(dialog, rad3), 1u) << "PD_PAGENUMS chooses Pages";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, rad2))) << "PD_NOSELECTION";
    EXPECT_EQ(Text(dialog, edt1), "2");
    EXPECT_EQ(Text(dialog, edt2), "4");
    EXPECT_EQ(Text(dialog, edt3), "2");
    ASSERT_TRUE(Run("key Enter\nwait 100\n")) << report.str();
    EXPECT_FALSE(IsWindow(dialog));
    ExpectPairs("returned=1;error=0x0000;range=pages;from=2;to=4;copies=2;driver=PAGEPRN;device=Page Printer;"
                "output=LPT1:;default=1;modedevice=Page Printer;orientation=1;modesize=68;specversion=0x0300;"
                "dc=1;technology=2;horzres=1275;vertres=1650");
}

struct KeyCase {
    const char* name;
    const char* arguments;
    const char* caption; // the dialog the keys go to
    const char* keys;    // script lines
    const char* pairs;   // "key=value;..." expected in the result
};

const KeyCase kKeys[] = {
    {"EnterTakesAll", "", "Print", "key Enter\n", "returned=1;range=all;copies=1;dc=0"},
    {"EscapeCancels", "returndc", "Print", "key Escape\n", "returned=0;error=0x0000;dc=0"},
    // The focus starts on OK; Cancel is next.
    {"CancelByTabOrder", "", "Print", "key Tab\nkey Space\n", "returned=0;error=0x0000"},
    {"SelectionByMnemonic", "", "Print", "key Alt+E\nkey Enter\n", "returned=1;range=selection"},
    {"PagesByMnemonics", "", "Print", "key Alt+P\nkey Alt+F\ntype \"3\"\nkey Alt+T\ntype \"5\"\nkey Enter\n",
     "returned=1;range=pages;from=3;to=5"},
    // Typing a page number is choosing Pages.
    {"TypingAPageChoosesPages", "", "Print", "key Alt+T\ntype \"6\"\nkey Enter\n",
     "returned=1;range=pages;from=1;to=6"},
    // OK, Cancel, Setup..., the range, From, To, Copies; a field Tab reaches is selected whole.
    {"CopiesByTabOrder", "", "Print",
     "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\ntype \"7\"\nkey Enter\n",
     "returned=1;range=all;copies=7"},
    {"CopiesIntoTheDevmode", "devmodecopies", "Print", "key Alt+C\ntype \"4\"\nkey Enter\n",
     "returned=1;copies=1;modecopies=4"},
    // Setup... over Print: landscape there is the DC's page on its side.
    {"SetupFromPrint", "returndc", "Print", "key Alt+S\nwait 50\nkey Alt+L\nkey Enter\nwait 50\nkey Enter\n",
     "returned=1;orientation=2;horzres=1650;vertres=1275"},
    {"SetupSpecificPrinter", "setup", "Print Setup", "key Alt+P\nkey Tab\nkey Down\nkey Enter\n",
     "returned=1;device=Draft Printer;output=LPT2:;default=0;modedevice=Draft Printer;orientation=1"},
    {"SetupLandscapeOnTheDefault", "setup returnic", "Print Setup", "key Alt+L\nkey Enter\n",
     "returned=1;device=Page Printer;default=1;orientation=2;dc=1;horzres=1650"},
    // The paper sizes the printer takes, Letter first; the DC's page is the one chosen.
    {"SetupPaperSize", "setup returndc", "Print Setup", "key Alt+Z\nkey Down\nkey Down\nkey Enter\n",
     "returned=1;paper=9;horzres=1240;vertres=1754"},
    {"SetupCancel", "setup", "Print Setup", "key Alt+L\nkey Escape\n", "returned=0;error=0x0000"},
    // A DEVMODE the caller kept starts the dialog and makes the DC.
    {"CallersDevmode", "landscapemode returndc", "Print", "key Enter\n",
     "returned=1;orientation=2;horzres=1650"},
};

class KeyCases : public PrintDialogSession, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCases, Choose) {
    const KeyCase& c = GetParam();
    ASSERT_NE(Open(c.arguments, c.caption), 0);
    ASSERT_TRUE(Run(std::string(c.keys) + "wait 100\n")) << report.str();
    EXPECT_EQ(FindWindow(nullptr, c.caption), 0) << "the dialog is closed";
    ExpectPairs(c.pairs);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyCases, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintDialogSession, APageOutsideTheRangeIsRefusedAndTheDialogStays) {
    HWND dialog = Open("min=1 max=9", "Print");
    ASSERT_NE(dialog, 0);
    ASSERT_TRUE(Run("key Alt+T\ntype \"12\"\nkey Enter\nwait 50\n")) << report.str();
    EXPECT_NE(ActiveBoxText().find("not within the page range"), std::string::npos) << ActiveBoxText();
    ASSERT_TRUE(Run("key Enter\nwait 50\n")) << report.str();
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, edt2)) << "back at the field to mend";
    ASSERT_TRUE(Run("type \"8\"\nkey Enter\nwait 100\n")) << report.str();
    ExpectPairs("returned=1;range=pages;from=1;to=8");
}

TEST_F(PrintDialogSession, TheBlocksOfOneCallStartTheNext) {
    // Print Setup chooses the other printer on its side; Print then shows it and answers it again.
    ASSERT_NE(Open("setup again returndc", "Print Setup"), 0);
    ASSERT_TRUE(Run("key Alt+P\nkey Tab\nkey Down\nkey Alt+L\nkey Enter\nwait 100\n")) << report.str();
    HWND print = FindWindow(nullptr, "Print");
    ASSERT_NE(print, 0);
    EXPECT_EQ(Text(print, stc1), "Draft Printer on LPT2:");
    ASSERT_TRUE(Run("key Enter\nwait 100\n")) << report.str();
    ExpectPairs("returned=1;device=Draft Printer;output=LPT2:;orientation=2;dc=1;horzres=1650");
}

struct NoDialogCase {
    const char* name;
    const char* arguments;
    const char* pairs;
};

const NoDialogCase kNoDialog[] = {
    {"ReturnDefault", "returndefault returndc",
     "returned=1;error=0x0000;device=Page Printer;driver=PAGEPRN;output=LPT1:;default=1;orientation=1;dc=1"},
    {"ReturnDefaultWithBlocks", "returndefault landscapemode", "returned=0;error=0x1003"},
    {"WrongSize", "size=40", "returned=0;error=0x0001"},
    {"HooksAreRefused", "hook", "returned=0;error=0x000B"},
    {"DevnamesWithoutTheirEnd", "baddevnames", "returned=0;error=0x1006"},
    {"RangeTheWrongWayRound", "pagenums min=5 max=2", "returned=0;error=0x1006"},
};

class NoDialogCases : public PrintDialogSession, public ::testing::WithParamInterface<NoDialogCase> {};

TEST_P(NoDialogCases, AnswerAtOnce) {
    const NoDialogCase& c = GetParam();
    ASSERT_TRUE(RunPrttest(c.arguments)) << report.str();
    EXPECT_EQ(FindWindow(nullptr, "Print"), 0);
    ExpectPairs(c.pairs);
}

INSTANTIATE_TEST_SUITE_P(Table, NoDialogCases, ::testing::ValuesIn(kNoDialog),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
