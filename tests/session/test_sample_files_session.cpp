// TERMINAL's settings files and CLIPVIEW's clipboard files on a drive, through the file dialogs and real
// input: saved, opened again, opened from the command line, refused with a box when they are bad, and
// changes asked about before they go. The two readers on their own refuse what a file must not hold.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "samples/clipview/clpfile.h"
#include "samples/clock/clockplace.h"
#include "samples/terminal/trmfile.h"
#include "session/script_runner.h"
#include "session/system.h"
#include "windows.h"

using namespace win16::session;

namespace {

std::string ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteHostFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A clipboard file from its formats: id, name, data.
struct ClipFormat {
    UINT id;
    std::string name, data;
};
std::string ClipFile(const std::vector<ClipFormat>& formats) {
    auto word = [](UINT v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    std::string f = "CLPF" + word(1) + word(static_cast<UINT>(formats.size()));
    for (const ClipFormat& c : formats) {
        const auto size = static_cast<UINT>(c.data.size());
        f += word(c.id) + char(c.name.size()) + c.name + word(size & 0xFFFF) + word(0) + c.data;
    }
    return f;
}

class SampleFilesSession : public ::testing::Test {
  protected:
    SampleFilesSession()
        : root(std::filesystem::temp_directory_path() / ("sample-files-" + std::to_string(getpid()))),
          system(Config(root)) {}
    ~SampleFilesSession() override { std::filesystem::remove_all(root); }

    static SystemConfig Config(const std::filesystem::path& root) {
        std::filesystem::create_directories(root / "c");
        SystemConfig config;
        config.drives = {{'C', root / "c"}};
        return config;
    }

    bool Run(const std::string& text) {
        auto parsed = ParseScript(text, "files.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return false;
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed)).wentWell();
    }

    static std::string ClickCaption(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return "wait 300\nmove " + std::to_string(r.left + 60) + " " + std::to_string(r.top + 10) +
               "\nclick\n";
    }

    // A file dialog's path typed in, and the item of File (its key) that opens it.
    static std::string TypePath(const char* title, const std::string& path) {
        return std::string("wait 100\nexpect window \"") + title + "\"\ntype \"" + path +
               "\"\nkey Enter\nwait 100\n";
    }
    static std::string FileDialog(const char* key, const char* title, const std::string& path) {
        return std::string("key Alt+F\nkey ") + key + "\n" + TypePath(title, path);
    }

    static std::string ClipboardBytes(UINT format) {
        std::string bytes;
        if (!OpenClipboard(0)) return "(not open)";
        if (HANDLE block = GetClipboardData(format)) {
            FarPtr<char> p = GlobalLock(block);
            for (DWORD i = 0, size = GlobalSize(block); p && i < size; ++i)
                bytes += p[i];
            GlobalUnlock(block);
        }
        CloseClipboard();
        return bytes;
    }

    static void SetClipboard(const std::vector<std::pair<UINT, std::string>>& formats) {
        ASSERT_TRUE(OpenClipboard(0));
        EmptyClipboard();
        for (const auto& [format, bytes] : formats) {
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(bytes.size()));
            FarPtr<char> p = GlobalLock(block);
            for (std::size_t i = 0; i < bytes.size(); ++i)
                p[static_cast<DWORD>(i)] = bytes[i];
            GlobalUnlock(block);
            SetClipboardData(format, block);
        }
        CloseClipboard();
    }

    std::filesystem::path drive(const char* name) const { return root / "c" / name; }

    std::filesystem::path root;
    System system;
    std::ostringstream report;
};

const char kEchoFile[] = "[Terminal]\r\nPort=COM1\r\nBaud=9600\r\nDataBits=8\r\nParity=None\r\nStopBits=1\r\n"
                         "LocalEcho=1\r\nLineWrap=1\r\nSound=1\r\n";

TEST_F(SampleFilesSession, TerminalSavesItsSettingsAndAsksBeforeChangesGo) {
    ASSERT_TRUE(Run("run terminal\nwait 100\nexpect window \"Terminal - COM1\"\n")) << report.str();
    HWND terminal = FindWindow("TerminalWindow", nullptr);
    ASSERT_NE(terminal, 0);

    // Local Echo on in the preferences, then Save As names the file in the title.
    ASSERT_TRUE(Run(ClickCaption(terminal) +
                    "key Alt+S\nkey T\nwait 100\nexpect window \"Terminal Preferences\"\nkey Space\n"
                    "key Enter\nwait 100\n" +
                    FileDialog("A", "Save As", "C:\\\\ONE.TRM") + "expect window \"Terminal - ONE.TRM\"\n"))
        << report.str();
    EXPECT_EQ(ReadHostFile(drive("ONE.TRM")), kEchoFile);

    // 4800 baud marks the settings changed: New asks, and Cancel keeps them.
    ASSERT_TRUE(Run("key Alt+S\nkey C\nwait 100\nkey Tab\nkey Up\nkey Enter\nwait 100\n"
                    "key Alt+F\nkey N\nwait 100\nexpect window \"Terminal\"\nkey Esc\nwait 100\n"
                    "expect window \"Terminal - ONE.TRM\"\n"))
        << report.str();
    DCB dcb{};
    ASSERT_EQ(GetCommState(0, &dcb), 0);
    EXPECT_EQ(UINT(dcb.BaudRate), 4800);

    // Open asks too; No lets the change go and the file's 9600 comes back, and its echo shows typing.
    ASSERT_TRUE(Run("key Alt+F\nkey O\nwait 100\nexpect window \"Terminal\"\nkey N\nwait 100\n" +
                    TypePath("Open", "C:\\\\ONE.TRM") + "expect window \"Terminal - ONE.TRM\"\n"))
        << report.str();
    ASSERT_EQ(GetCommState(0, &dcb), 0);
    EXPECT_EQ(UINT(dcb.BaudRate), 9600);
    ASSERT_TRUE(Run("type \"ab\"\nkey Ctrl+Ins\nwait 100\n")) << report.str();
    EXPECT_EQ(ClipboardBytes(CF_TEXT).c_str(), std::string("ab"));

    // New is the defaults without a file, unchanged: Exit asks nothing.
    ASSERT_TRUE(
        Run("key Alt+F\nkey N\nwait 100\nexpect window \"Terminal - COM1\"\nkey Alt+F\nkey X\nwait 100\n"
            "expect no window \"Terminal - COM1\"\n"))
        << report.str();
    EXPECT_FALSE(IsWindow(terminal));
    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(SampleFilesSession, TerminalOpensTheCommandLinesFileAndRefusesABadOne) {
    WriteHostFile(drive("TWO.TRM"),
                  "[terminal]\r\nport = com2\r\nbaud=2400\r\nparity=even\r\ndatabits=7\r\n");
    WriteHostFile(drive("BAD.TRM"), "[Terminal]\r\nBaud=12345\r\n");
    ASSERT_TRUE(Run("run terminal C:\\TWO.TRM\nwait 100\nexpect window \"Terminal - TWO.TRM\"\n"))
        << report.str();
    HWND terminal = FindWindow("TerminalWindow", nullptr);
    DCB dcb{};
    ASSERT_EQ(GetCommState(1, &dcb), 0);
    EXPECT_EQ(UINT(dcb.BaudRate), 2400);
    EXPECT_EQ(BYTE(dcb.ByteSize), 7);
    EXPECT_EQ(BYTE(dcb.Parity), EVENPARITY);

    ASSERT_TRUE(
        Run(ClickCaption(terminal) + FileDialog("O", "Open", "C:\\\\BAD.TRM") +
            "expect window \"Terminal\"\nkey Enter\nwait 100\nexpect window \"Terminal - TWO.TRM\"\n"))
        << report.str();
    ASSERT_EQ(GetCommState(1, &dcb), 0);
    EXPECT_EQ(UINT(dcb.BaudRate), 2400);

    // A bad file on the command line is refused too, and the first free port is used.
    ASSERT_TRUE(Run("run terminal C:\\BAD.TRM\nwait 100\nexpect window \"Terminal\"\nkey Enter\nwait 100\n"
                    "expect window \"Terminal - COM1\"\n"))
        << report.str();
    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(SampleFilesSession, ClipboardViewerSavesAFileAndOpensItBackOnceAllowed) {
    const UINT registered = RegisterClipboardFormat("Test Data");
    const std::string data("\x01\x00\x02 binary", 9);
    SetClipboard(
        {{CF_TEXT, std::string("hello", 6)}, {registered, data}, {CF_OEMTEXT, std::string("oem", 4)}});
    const std::string text = ClipboardBytes(CF_TEXT), kept = ClipboardBytes(registered),
                      oem = ClipboardBytes(CF_OEMTEXT);
    ASSERT_TRUE(Run("run clipview\nwait 100\n")) << report.str();
    HWND viewer = FindWindow("ClipViewWindow", nullptr);
    ASSERT_NE(viewer, 0);

    ASSERT_TRUE(Run(ClickCaption(viewer) + FileDialog("A", "Save As", "C:\\\\SAVED.CLP"))) << report.str();
    EXPECT_EQ(
        ReadHostFile(drive("SAVED.CLP")),
        ClipFile({{CF_TEXT, "Text", text}, {registered, "Test Data", kept}, {CF_OEMTEXT, "OEM Text", oem}}));

    // Open asks first: No keeps what is there, Yes puts the file's formats in its place.
    SetClipboard({{CF_TEXT, std::string("other", 6)}});
    const std::string other = ClipboardBytes(CF_TEXT);
    ASSERT_TRUE(Run(FileDialog("O", "Open", "C:\\\\SAVED.CLP") +
                    "expect window \"Clear Clipboard\"\nkey N\nwait 100\n"))
        << report.str();
    EXPECT_EQ(ClipboardBytes(CF_TEXT), other);
    EXPECT_FALSE(IsClipboardFormatAvailable(registered));
    ASSERT_TRUE(Run(FileDialog("O", "Open", "C:\\\\SAVED.CLP") +
                    "expect window \"Clear Clipboard\"\nkey Y\nwait 100\n"))
        << report.str();
    EXPECT_EQ(CountClipboardFormats(), 3);
    EXPECT_EQ(ClipboardBytes(CF_TEXT), text);
    EXPECT_EQ(ClipboardBytes(registered), kept);
    EXPECT_EQ(ClipboardBytes(CF_OEMTEXT), oem);

    // A file cut short is refused with a box before anything is asked or changed.
    const std::string saved = ReadHostFile(drive("SAVED.CLP"));
    WriteHostFile(drive("SHORT.CLP"), saved.substr(0, saved.size() - 1));
    ASSERT_TRUE(Run(FileDialog("O", "Open", "C:\\\\SHORT.CLP") +
                    "expect window \"Clipboard Viewer\"\nexpect no window \"Clear Clipboard\"\nkey Enter\n"
                    "wait 100\n"))
        << report.str();
    EXPECT_EQ(CountClipboardFormats(), 3);
    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST(TerminalSettingsFile, RefusesWhatAFileMustNotHold) {
    struct Case {
        const char* text;
        bool read;
    };
    const Case cases[] = {
        {"[Terminal]\nPort=COM4\nStopBits=2\n", true},
        {"; comment\n[Other]\nanything\n[Terminal]\nColour=blue\n", true},
        {"Port=COM2\n", false},                            // no section
        {"[Terminal]\nPort=COM5\n", false},                // no such port
        {"[Terminal]\nBaud=9600x\n", false},               // not a rate
        {"[Terminal]\nDataBits=8\nStopBits=1.5\n", false}, // 1.5 only after five bits
        {"[Terminal\nPort=COM1\n", false},                 // unclosed header
        {"[Terminal]\nPort\n", false},                     // no value
    };
    for (const Case& c : cases) {
        TERMSETTINGS s;
        EXPECT_EQ(ReadTermText(c.text, static_cast<UINT>(strlen(c.text)), &s) != FALSE, c.read) << c.text;
    }
    std::string line = "[Terminal]\n;" + std::string(TRM_LINE_MAX, 'x') + "\n";
    TERMSETTINGS s;
    EXPECT_FALSE(ReadTermText(line.data(), static_cast<UINT>(line.size()), &s));
    std::string nul("[Terminal]\nPort=COM2\0\n", 22);
    EXPECT_FALSE(ReadTermText(nul.data(), static_cast<UINT>(nul.size()), &s));
}

TEST(ClockPlace, TakesFourSixteenBitNumbersAndNothingElse) {
    const struct {
        const char* text;
        bool read;
    } cases[] = {
        {"100,60,260,220", true}, {"-4,-4,644,484", true}, {"-32768,0,32767,1", true}, {"", false},
        {"1,2,3", false},         {"1,2,3,4,", false},     {"1,2,3,4 ", false},        {"1,,3,4", false},
        {"32768,0,1,1", false},   {"123456,0,1,1", false}, {"-,1,2,3", false},         {"1;2;3;4", false},
    };
    for (const auto& c : cases) {
        RECT rc{};
        EXPECT_EQ(ReadPlaceText(c.text, &rc) != FALSE, c.read) << c.text;
    }
    RECT rc{};
    ASSERT_TRUE(ReadPlaceText("-4,-4,644,484", &rc));
    EXPECT_EQ(rc.left, -4);
    EXPECT_EQ(rc.bottom, 484);
}

TEST(ClipboardFile, RefusesWhatAFileMustNotHold) {
    const std::string good = ClipFile({{CF_TEXT, "Text", "hi"}, {0xC123, "Mine", "x"}});
    const std::vector<std::string> bad = {
        good.substr(0, good.size() - 1),                            // cut short
        good + "!",                                                 // bytes after the last format
        ClipFile({}),                                               // no format
        ClipFile({{CF_BITMAP, "Bitmap", "hh"}}),                    // a handle, not bytes
        ClipFile({{CF_TEXT, "Text", "a"}, {CF_TEXT, "Text", "b"}}), // twice
        ClipFile({{0xC123, "", "x"}}),                              // registered without a name
        ClipFile({{0xC123, "a\nb", "x"}}),                          // a control character in the name
        ClipFile({{CF_TEXT, std::string(CLP_NAME_MAX, 'n'), "x"}}), // a name too long
        "CLPF" + good.substr(4, 2) + std::string("\x21\x00", 2),    // more formats than a file holds
    };
    CLPDIR dir;
    ASSERT_TRUE(
        ReadClipFile(reinterpret_cast<const BYTE*>(good.data()), static_cast<DWORD>(good.size()), &dir));
    EXPECT_EQ(dir.count, 2);
    for (const std::string& b : bad) {
        EXPECT_FALSE(
            ReadClipFile(reinterpret_cast<const BYTE*>(b.data()), static_cast<DWORD>(b.size()), &dir));
        EXPECT_EQ(dir.count, 0);
    }
    // A length past its end, though the file's size would hold it.
    std::string longer = ClipFile({{CF_TEXT, "Text", "hi"}});
    longer[8 + 3 + 4] = 3;
    EXPECT_FALSE(
        ReadClipFile(reinterpret_cast<const BYTE*>(longer.data()), static_cast<DWORD>(longer.size()), &dir));
}

} // namespace
