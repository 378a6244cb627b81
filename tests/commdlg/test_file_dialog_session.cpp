// The Open and Save As dialogs in whole headless sessions: CDLGTEST opens one as its command line asks,
// a script works it with the keyboard or the mouse, and the program writes what GetOpenFileName or
// GetSaveFileName gave back to C:\RESULT.TXT.
#include <filesystem>
#include <fstream>
#include <iterator>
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

class FileDialogSession : public ::testing::Test {
  protected:
    FileDialogSession()
        : root(std::filesystem::temp_directory_path() / ("commdlg-session-" + std::to_string(getpid()))),
          system(Config(root)) {}
    ~FileDialogSession() override { std::filesystem::remove_all(root); }

    static SystemConfig Config(const std::filesystem::path& root) {
        for (const char* dir : {"c/SRC/INCLUDE", "c/DOCS", "d/DATA"})
            std::filesystem::create_directories(root / dir);
        for (const char* file : {"c/SRC/MAIN.C", "c/SRC/MAIN.H", "c/SRC/UTIL.H", "c/SRC/NOTES.TXT",
                                 "c/SRC/INCLUDE/WINDOWS.H", "c/README.TXT", "d/DATA/TABLE.DAT"})
            std::ofstream(root / file) << "x";
        SystemConfig config;
        config.drives = {{'C', root / "c"}, {'D', root / "d"}};
        return config;
    }

    bool Run(const std::string& text) {
        auto parsed = ParseScript(text, "commdlg.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return false;
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed)).wentWell();
    }
    // Runs CDLGTEST with this command line, C:\RESULT.TXT removed first, then the script lines `then`.
    bool RunCdlgtest(const std::string& commandLine, const std::string& then = "") {
        std::filesystem::remove(root / "c" / "RESULT.TXT");
        return Run("run cdlgtest " + commandLine + "\nwait 100\n" + then);
    }
    // Starts CDLGTEST with these arguments and waits for its dialog.
    HWND Open(const std::string& arguments, const char* caption = "Open") {
        std::string mode = std::string(caption) == "Save As" ? "save " : "open ";
        EXPECT_TRUE(RunCdlgtest(mode + arguments)) << report.str();
        HWND dialog = FindWindow(nullptr, caption);
        EXPECT_NE(dialog, 0) << "no dialog \"" << caption << "\" for " << arguments;
        return dialog;
    }

    // Expects the result to hold `pair`, written "key=value".
    static void ExpectPair(std::map<std::string, std::string>& result, const std::string& pair) {
        auto eq = pair.find('=');
        EXPECT_EQ(result[pair.substr(0, eq)], pair.substr(eq + 1)) << pair;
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

    // The centre of a dialog control, or of item `item` of a list box control, on the screen.
    std::string At(HWND dialog, int id, int item = -1) {
        RECT rc;
        GetWindowRect(GetDlgItem(dialog, id), &rc);
        int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
        if (item >= 0) {
            LRESULT height = SendDlgItemMessage(dialog, id, LB_GETITEMHEIGHT, 0, 0);
            x = rc.left + 20;
            y = rc.top + 1 + static_cast<int>(height) * item + static_cast<int>(height) / 2;
        }
        return "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }

    // The centre of item `item` of the combo box list that is down.
    static std::string DroppedItem(int item) {
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            char name[32] = {};
            GetClassName(w, name, sizeof name);
            if (!IsWindowVisible(w) || std::string(name) != "ComboLBox") continue;
            // Where the list itself says the item is, in its client area.
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(RECT));
            FarPtr<RECT> far = GlobalLock(block);
            SendMessage(w, LB_GETITEMRECT, static_cast<WPARAM>(item), static_cast<LPARAM>(far.value()));
            RECT rc = far.read();
            GlobalUnlock(block);
            GlobalFree(block);
            POINT pt{static_cast<INT>(rc.left + 20), static_cast<INT>((rc.top + rc.bottom) / 2)};
            ClientToScreen(w, &pt);
            return "move " + std::to_string(pt.x) + " " + std::to_string(pt.y) + "\n";
        }
        ADD_FAILURE() << "no list is down";
        return "";
    }

    // The texts of the active window (a message box) and its children, one line.
    static std::string ActiveBoxText() {
        std::string text;
        HWND box = GetActiveWindow();
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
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
    const std::string headers = "filter=Header_Files_(*.h*)|*.h*|All_Files_(*.*)|*.*| dir=C:\\SRC";
};

TEST_F(FileDialogSession, OpenByKeyboardGivesPathTitleOffsetsAndPassesTheHooks) {
    HWND dialog = Open(headers + " pathmustexist");
    ASSERT_NE(dialog, 0);
    char text[64] = {};
    GetDlgItemText(dialog, edt1, text, sizeof text);
    EXPECT_STREQ(text, "*.h*") << "the filter's pattern stands in the File Name field";
    GetDlgItemText(dialog, stc1, text, sizeof text);
    EXPECT_STREQ(text, "c:\\src");
    EXPECT_EQ(SendDlgItemMessage(dialog, lst1, LB_GETCOUNT, 0, 0), 2) << "main.h and util.h";
    EXPECT_EQ(SendDlgItemMessage(dialog, lst2, LB_GETCOUNT, 0, 0), 3) << "c:\\, src and include";

    ASSERT_TRUE(Run("type \"main.h\"\nkey Enter\nwait 100\n")) << report.str();
    auto r = Result();
    EXPECT_EQ(r["returned"], "1");
    EXPECT_EQ(r["error"], "0x0000");
    EXPECT_EQ(r["file"], "C:\\SRC\\MAIN.H");
    EXPECT_EQ(r["title"], "MAIN.H");
    EXPECT_EQ(r["offset"], "7");
    EXPECT_EQ(r["extension"], "12");
    EXPECT_EQ(r["index"], "1");
    EXPECT_EQ(r["cwd"], "C:\\SRC") << "without OFN_NOCHANGEDIR the task stays where the dialog went";
    // An ordinary modal dialog of the calling task: its messages pass the task's hooks.
    EXPECT_EQ(r["initdialogs"], "1");
    EXPECT_NE(r["ctlcolors"], "0");
    EXPECT_NE(r["commands"], "0");
}

TEST_F(FileDialogSession, ASystemWideSpySeesTheDialogWhileItRuns) {
    // SPYLOG hooks every other task: the dialog is CDLGTEST's own, so its traffic is logged as it runs.
    ASSERT_TRUE(Run("run spylog C:\\SPY.TXT\n")) << report.str();
    HWND dialog = Open(headers);
    ASSERT_NE(dialog, 0);
    const HWND field = GetDlgItem(dialog, edt1);
    ASSERT_TRUE(Run("type \"util.h\"\nkey Enter\nwait 100\n")) << report.str();
    EXPECT_EQ(Result()["file"], "C:\\SRC\\UTIL.H");
    std::ifstream in(root / "c" / "SPY.TXT", std::ios::binary);
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string h = std::to_string(dialog);
    EXPECT_NE(log.find(h + " WM_INITDIALOG"), std::string::npos) << log.substr(0, 2000);
    // The keys typed into the File Name field, retrieved by the dialog's own message loop.
    EXPECT_NE(log.find(std::to_string(field) + " WM_CHAR"), std::string::npos);
}

TEST_F(FileDialogSession, ATaskThatFaultsInItsDialogLeavesTheNextDialogWorking) {
    HWND first = Open(headers + " showhelp faultinhook");
    ASSERT_NE(first, 0);
    ASSERT_TRUE(Run("key Alt+H\nwait 100\n")) << report.str();
    EXPECT_NE(ActiveBoxText().find("General Protection Fault"), std::string::npos) << ActiveBoxText();
    ASSERT_TRUE(Run("key Enter\nwait 100\n")) << report.str();
    EXPECT_FALSE(IsWindow(first));
    // The next call's dialog may get the same window handle and the same stack segment.
    HWND second = Open(headers);
    ASSERT_NE(second, 0);
    ASSERT_TRUE(Run("type \"util.h\"\nkey Enter\nwait 100\n")) << report.str();
    EXPECT_EQ(Result()["file"], "C:\\SRC\\UTIL.H");
}

TEST_F(FileDialogSession, ProgramsOwnTemplate) {
    HWND dialog = Open(headers + " template=PICKHEADER", "Pick a Header");
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, lst1, LB_GETCOUNT, 0, 0), 2) << "filled like COMMDLG's own";
    ASSERT_TRUE(Run("type \"util.h\"\nkey Enter\nwait 100\n")) << report.str();
    EXPECT_EQ(Result()["file"], "C:\\SRC\\UTIL.H");

    ASSERT_TRUE(RunCdlgtest("open " + headers + " template=NOSUCH")) << report.str();
    EXPECT_EQ(Result()["error"], "0x0006") << "CDERR_FINDRESFAILURE";
}

struct KeyboardCase {
    const char* name;
    const char* arguments; // after the headers filter
    const char* keys;      // script lines
    const char* file;      // what lpstrFile holds afterwards
    const char* extra;     // "key=value" also expected, or ""
};

const KeyboardCase kKeyboard[] = {
    // A typed pattern lists anew; the next name is taken from there.
    {"PatternRefilters", "", "type \"*.c\"\nkey Enter\ntype \"main.c\"\nkey Enter\n", "C:\\SRC\\MAIN.C", ""},
    // Patterns separated by ";" list what either matches: main.c, then notes.txt.
    {"TwoPatterns", "", "type \"*.c;*.txt\"\nkey Enter\nkey Tab\nkey Down\nkey Down\nkey Enter\n",
     "C:\\SRC\\NOTES.TXT", ""},
    {"PathChangesDirectory", "", "type \"C:\\\\SRC\\\\INCLUDE\"\nkey Enter\ntype \"windows.h\"\nkey Enter\n",
     "C:\\SRC\\INCLUDE\\WINDOWS.H", "cwd=C:\\SRC\\INCLUDE"},
    {"DriveByName", "", "type \"d:\\\\data\"\nkey Enter\ntype \"table.dat\"\nkey Enter\n",
     "D:\\DATA\\TABLE.DAT", "cwd=D:\\DATA"},
    {"NeverAboveTheRoot", "", "type \"..\\\\..\\\\..\\\\..\\\\readme.txt\"\nkey Enter\n", "C:\\README.TXT",
     ""},
    // Tab from the field to the files; Down picks the first, Enter opens it.
    {"TabToTheFilesAndDown", "", "key Tab\nkey Down\nkey Down\nkey Enter\n", "C:\\SRC\\UTIL.H", ""},
    // Alt+D to the folders, Up to c:\, Enter goes there and the focus stays; Alt+N back to the field.
    {"MnemonicToTheFolders", "",
     "key Alt+D\nkey Up\nkey Up\nkey Enter\nkey Alt+N\ntype \"readme.txt\"\nkey Enter\n", "C:\\README.TXT",
     "cwd=C:\\"},
    // Alt+T to the types, Down to All Files: the index comes back as 2.
    {"TypeByKeyboard", "", "key Alt+T\nkey Down\nkey Alt+N\ntype \"notes.txt\"\nkey Enter\n",
     "C:\\SRC\\NOTES.TXT", "index=2"},
    // Alt+V to the drives, Down to d:.
    {"DriveByKeyboard", "", "key Alt+V\nkey Down\nkey Alt+N\ntype \"data\\\\table.dat\"\nkey Enter\n",
     "D:\\DATA\\TABLE.DAT", ""},
    {"NoChangeDirKeepsTheTasksDirectory", "nochangedir", "type \"include\\\\windows.h\"\nkey Enter\n",
     "C:\\SRC\\INCLUDE\\WINDOWS.H", "cwd=C:\\"},
    {"ReadOnlyByMnemonic", "", "key Alt+R\nkey Alt+N\ntype \"main.h\"\nkey Enter\n", "C:\\SRC\\MAIN.H",
     "readonly=1"},
    {"DefaultExtension", "ext=txt", "type \"notes\"\nkey Enter\n", "C:\\SRC\\NOTES.TXT",
     "extensiondifferent=0"},
    {"OtherExtensionThanTheDefault", "ext=txt", "type \"main.h\"\nkey Enter\n", "C:\\SRC\\MAIN.H",
     "extensiondifferent=1"},
    {"WithoutPathMustExistAMissingPathIsTaken", "", "type \"nowhere\\\\x.h\"\nkey Enter\n",
     "C:\\SRC\\NOWHERE\\X.H", ""},
    {"HookSeesTheRecord", "hook", "type \"main.h\"\nkey Enter\n", "C:\\SRC\\MAIN.H", "hookinits=1"},
    // The Help button by its mnemonic reaches the hook; the dialog stays open.
    {"HelpReachesTheHook", "hook showhelp", "key Alt+H\nkey Alt+N\ntype \"main.h\"\nkey Enter\n",
     "C:\\SRC\\MAIN.H", "hookhelps=1"},
};

class KeyboardCases : public FileDialogSession, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(KeyboardCases, Choose) {
    const KeyboardCase& c = GetParam();
    ASSERT_NE(Open(headers + " " + c.arguments), 0);
    ASSERT_TRUE(Run(std::string(c.keys) + "wait 100\n")) << report.str();
    auto r = Result();
    EXPECT_EQ(r["returned"], "1") << "error " << r["error"];
    EXPECT_EQ(r["file"], c.file);
    if (*c.extra) ExpectPair(r, c.extra);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyboardCases, ::testing::ValuesIn(kKeyboard),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogSession, OpenByMouse) {
    // A double click on a folder goes there, a double click on a file opens it.
    HWND dialog = Open(headers);
    ASSERT_NE(dialog, 0);
    ASSERT_TRUE(
        Run(At(dialog, lst2, 2) + "dblclick\nwait 600\n" + At(dialog, lst1, 0) + "dblclick\nwait 100\n"))
        << report.str();
    auto r = Result();
    EXPECT_EQ(r["returned"], "1");
    EXPECT_EQ(r["file"], "C:\\SRC\\INCLUDE\\WINDOWS.H");

    // A click on a file puts its name in the field; OK takes it.
    dialog = Open(headers);
    ASSERT_NE(dialog, 0);
    ASSERT_TRUE(Run(At(dialog, lst1, 1) + "click\nwait 600\n" + At(dialog, IDOK) + "click\nwait 100\n"))
        << report.str();
    EXPECT_EQ(Result()["file"], "C:\\SRC\\UTIL.H");

    // The drives list: open it, click d:, then the folder data, All Files and the file.
    dialog = Open(headers);
    ASSERT_NE(dialog, 0);
    ASSERT_TRUE(Run(At(dialog, cmb2) + "click\nwait 600\n"));
    ASSERT_TRUE(Run(DroppedItem(1) + "click\nwait 600\n")) << report.str();
    char path[64] = {};
    GetDlgItemText(dialog, stc1, path, sizeof path);
    EXPECT_STREQ(path, "d:\\");
    ASSERT_TRUE(Run(At(dialog, lst2, 1) + "dblclick\nwait 600\n" + At(dialog, cmb1) + "click\nwait 600\n"));
    ASSERT_TRUE(Run(DroppedItem(1) + "click\nwait 600\n" + At(dialog, lst1, 0) + "dblclick\nwait 100\n"))
        << report.str();
    r = Result();
    EXPECT_EQ(r["file"], "D:\\DATA\\TABLE.DAT");
    EXPECT_EQ(r["index"], "2");
}

TEST_F(FileDialogSession, CancelByEscAndByButtonGivesZero) {
    ASSERT_NE(Open(headers), 0);
    ASSERT_TRUE(Run("type \"main.h\"\nkey Esc\nwait 100\n")) << report.str();
    auto r = Result();
    EXPECT_EQ(r["returned"], "0");
    EXPECT_EQ(r["error"], "0x0000");
    EXPECT_EQ(r["file"], "") << "Cancel leaves the buffer as it was";

    HWND dialog = Open(headers);
    ASSERT_NE(dialog, 0);
    ASSERT_TRUE(Run(At(dialog, IDCANCEL) + "click\nwait 100\n")) << report.str();
    EXPECT_EQ(Result()["returned"], "0");
    EXPECT_EQ(Result()["error"], "0x0000");
}

TEST_F(FileDialogSession, ReadOnlyAndHelpFollowTheirFlags) {
    HWND dialog = Open(headers);
    ASSERT_NE(dialog, 0);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, chx1)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, pshHelp)));
    ASSERT_TRUE(Run("key Esc\n"));

    dialog = Open(headers + " hidereadonly showhelp readonly");
    ASSERT_NE(dialog, 0);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, chx1)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, pshHelp)));
    // A click on Help tells the owner, with the dialog and its record, and leaves the dialog open.
    ASSERT_TRUE(Run(At(dialog, pshHelp) + "click\nwait 100\n")) << report.str();
    EXPECT_TRUE(IsWindow(dialog));
    ASSERT_TRUE(Run("key Alt+N\ntype \"main.h\"\nkey Enter\nwait 100\n"));
    auto r = Result();
    EXPECT_EQ(r["readonly"], "1") << "OFN_READONLY given stays with the box hidden";
    EXPECT_EQ(r["ownerhelps"], "1");
    EXPECT_EQ(r["helpsfromdialog"], "1") << "wParam is the dialog";
    EXPECT_EQ(r["helpswithrecord"], "1") << "lParam is the far record the hook would see";
}

struct NoticeCase {
    const char* name;
    const char* arguments;
    const char* typed;
    const char* box;   // a piece of the message box's text
    const char* reply; // the key that answers it
    const char* returned;
    const char* file;
};

const NoticeCase kNotices[] = {
    {"FileMustExist", "filemustexist", "nothere.h", "C:\\SRC\\NOTHERE.H\nFile not found.", "Enter", "0", ""},
    {"PathMustExist", "pathmustexist", "nowhere\\x.h", "C:\\SRC\\NOWHERE\\X.H\nPath does not exist.", "Enter",
     "0", ""},
    {"PathMustExistForAPattern", "pathmustexist", "nowhere\\*.h", "NOWHERE\\*.H\nPath does not exist.",
     "Enter", "0", ""},
    {"BadName", "", "a<b.h", "a<b.h\nThis filename is not valid.", "Enter", "0", ""},
    {"CreatePromptYes", "createprompt", "new.h",
     "C:\\SRC\\NEW.H\nThis file does not exist.\nCreate the file?", "Y", "1", "C:\\SRC\\NEW.H"},
    {"CreatePromptNo", "createprompt", "new.h", "Create the file?", "N", "0", ""},
};

class NoticeCases : public FileDialogSession, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeCases, AskOverTheDialog) {
    const NoticeCase& c = GetParam();
    ASSERT_NE(Open(headers + " " + c.arguments), 0);
    std::string typed;
    for (char ch : std::string(c.typed))
        typed += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
    ASSERT_TRUE(Run("type \"" + typed + "\"\nkey Enter\nwait 100\n")) << report.str();
    EXPECT_NE(ActiveBoxText().find(c.box), std::string::npos) << ActiveBoxText();
    // After the answer, a refused name leaves the dialog open; Esc ends it.
    ASSERT_TRUE(Run(std::string("key ") + c.reply + "\nwait 100\nkey Esc\nwait 100\n")) << report.str();
    auto r = Result();
    EXPECT_EQ(r["returned"], c.returned);
    EXPECT_EQ(r["file"], c.file);
    EXPECT_EQ(r["error"], "0x0000");
}

INSTANTIATE_TEST_SUITE_P(Table, NoticeCases, ::testing::ValuesIn(kNotices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogSession, SaveAsAsksBeforeReplacing) {
    HWND dialog = Open(headers + " overwriteprompt", "Save As");
    ASSERT_NE(dialog, 0);
    char label[32] = {};
    GetDlgItemText(dialog, stc2, label, sizeof label);
    EXPECT_STREQ(label, "Save File as &Type:");
    ASSERT_TRUE(Run("type \"main.h\"\nkey Enter\nwait 100\n"));
    EXPECT_NE(ActiveBoxText().find("C:\\SRC\\MAIN.H already exists.\nDo you want to replace it?"),
              std::string::npos)
        << ActiveBoxText();
    // No: back in the dialog; a new name is taken without a question, by the mouse on OK.
    ASSERT_TRUE(Run("key N\nwait 100\ntype \"fresh.h\"\n" + At(dialog, IDOK) + "click\nwait 100\n"))
        << report.str();
    auto r = Result();
    EXPECT_EQ(r["returned"], "1");
    EXPECT_EQ(r["file"], "C:\\SRC\\FRESH.H");

    // Yes replaces.
    ASSERT_NE(Open(headers + " overwriteprompt", "Save As"), 0);
    ASSERT_TRUE(Run("type \"main.h\"\nkey Enter\nwait 100\nkey Y\nwait 100\n"));
    EXPECT_EQ(Result()["file"], "C:\\SRC\\MAIN.H");
    // Without the flag, no question.
    ASSERT_NE(Open(headers, "Save As"), 0);
    ASSERT_TRUE(Run("type \"util.h\"\nkey Enter\nwait 100\n"));
    EXPECT_EQ(Result()["file"], "C:\\SRC\\UTIL.H");
}

struct ErrorCase {
    const char* name;
    const char* arguments;
    const char* keys; // "" when no dialog opens
    const char* error;
    const char* check; // "key=value" or ""
};

const ErrorCase kErrors[] = {
    {"StructSize", "size=76", "", "0x0001", "initdialogs=0"},
    {"NoFileBuffer", "nullfile", "", "0x0002", "initdialogs=0"},
    {"InvalidInitialName", "file=a<b.h", "", "0x3002", "initdialogs=0"},
    // The path needs 14 bytes: only its size is written, nothing past the buffer.
    {"BufferTooSmall", "max=10", "type \"main.h\"\nkey Enter\n", "0x3003", "needed=14"},
    {"BufferTooSmallTouchesNothingElse", "max=10", "type \"main.h\"\nkey Enter\n", "0x3003", "pastfile=0"},
    {"TitleIsCutToItsBuffer", "titlemax=4", "type \"main.h\"\nkey Enter\n", "0x0000", "title=MAI"},
};

class ErrorCases : public FileDialogSession, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorCases, Report) {
    const ErrorCase& c = GetParam();
    ASSERT_TRUE(RunCdlgtest("open " + headers + " " + c.arguments, std::string(c.keys) + "wait 100\n"))
        << report.str();
    auto r = Result();
    EXPECT_EQ(r["error"], c.error);
    ExpectPair(r, c.check);
    EXPECT_FALSE(FindWindow(nullptr, "Open")) << "the call has ended";
}

INSTANTIATE_TEST_SUITE_P(Table, ErrorCases, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogSession, InitialFileNameStartsInItsDirectory) {
    HWND dialog = Open("file=C:\\SRC\\INCLUDE\\WINDOWS.H");
    ASSERT_NE(dialog, 0);
    char text[64] = {};
    GetDlgItemText(dialog, edt1, text, sizeof text);
    EXPECT_STREQ(text, "windows.h");
    GetDlgItemText(dialog, stc1, text, sizeof text);
    EXPECT_STREQ(text, "c:\\src\\include");
    EXPECT_EQ(SendDlgItemMessage(dialog, cmb1, CB_GETCOUNT, 0, 0), 0) << "no filter, no types";
    ASSERT_TRUE(Run("key Enter\nwait 100\n"));
    EXPECT_EQ(Result()["file"], "C:\\SRC\\INCLUDE\\WINDOWS.H");
    EXPECT_EQ(Result()["index"], "1") << "nFilterIndex comes back as given when there is no filter";
}

} // namespace
