// msgscope-decode end to end: the real pipeline's output for messages given on the command line, in
// traces and with far memory and class names, the reasons for messages not shown, and the errors for
// bad input, special files, exhausted selectors and an output that cannot be written.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

Result Decode(const std::string& args, const std::string& input = "") {
    // CTest runs the cases of this suite side by side: each process keeps to files of its own.
    std::string dir = ::testing::TempDir() + "/decode_" + std::to_string(getpid());
    std::string in = dir + "_in.txt", out = dir + "_out.txt", err = dir + "_err.txt";
    std::ofstream(in, std::ios::binary) << input;
    std::string command = std::string(MSGSCOPE_DECODE) + " " + args + " < " + ShellQuote(in) + " > " +
                          ShellQuote(out) + " 2> " + ShellQuote(err);
    int status = std::system(command.c_str());
    auto slurp = [](const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    // A sanitized build's runtime notes about fiber stacks are not the tool's output.
    std::string errors, line;
    std::istringstream lines(slurp(err));
    while (std::getline(lines, line))
        if (line.rfind("==", 0) != 0 && line.rfind("False positive error reports", 0) != 0 &&
            line.rfind("For details see https://github.com/google/sanitizers", 0) != 0)
            errors += line + "\n";
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), errors};
}

// A file of --mem arguments that take every selector from the second on (too many for one shell line).
std::string SelectorFills() {
    std::string path = ::testing::TempDir() + "/decode_selectors_" + std::to_string(getpid());
    std::ofstream out(path);
    for (int index = 2; index < 8192; ++index) {
        char fill[32];
        std::snprintf(fill, sizeof fill, "--mem 0x%X:0=00\n", (index << 3) | 7);
        out << fill;
    }
    return path;
}

std::string Entry(const std::string& summary, const std::string& detail) {
    return summary + "\r\n" + detail + "\r\n\r\n";
}

TEST(DecoderTool, MessagesAndTheirTexts) {
    struct {
        std::string args, input, out, err = "";
    } cases[] = {
        {"1234 WM_SIZE 2 0x01E00280", "",
         Entry("WM_SIZE", "Window Move width = 640 , height= 480 , type =SIZE_MAXIMIZED")},
        {"--show-handles 0x8000 15 0 0", "", Entry("-32768 WM_PAINT", "Start Paint")},
        {"1 0x400 -1 -1", "",
         Entry("WM_USER+0",
               "Wparam = -1 \r\n, lParam = -1 \r\n, HIWORD(lParam) = -1 \r\n, LOWORD(lParam) = -1 \r\n")},
        {"--options mouse 1 512 9 0x00050004", "",
         Entry("WM_MOUSEMOVE",
               " WParam = MK_LBUTTON MK_CONTROL  \r\n x Cursor Position = 4 \r\n y Cursor Position = 5")},
        {"--options all 1 512 9 0x00050004", "",
         Entry("WM_MOUSEMOVE",
               " WParam = MK_LBUTTON MK_CONTROL  \r\n x Cursor Position = 4 \r\n y Cursor Position = 5")},
        {"1 WM_COMMAND 1025 0", "", Entry("WM_COMMAND", "WM_COMMAND from Menu of Id 1025")},
        // Standard names and WM_USER+N name messages too; the texts stay the catalogue's.
        {"1 WM_CLOSE 0 0", "", Entry("CLOSE ", "Request of Window termination")},
        {"1 wm_user+0x10 0 0", "",
         Entry("WM_USER+16",
               "Wparam = 0 \r\n, lParam = 0 \r\n, HIWORD(lParam) = 0 \r\n, LOWORD(lParam) = 0 \r\n")},
        {"--mem '0x107:0=\"a\\011b\\351\"' 1 WM_SETTEXT 0 0x01070000", "",
         Entry("WM_SETTEXT ", "Text Set: a\tb\351")},
        // The longest line, with its CR LF.
        {"--trace -", "1 15 0 0" + std::string(4088, ' ') + "\r\n", Entry("WM_PAINT", "Start Paint")},
        {"--trace -", "# idle run\n1 289 0 0\n1 289 0 0\n\n1 WM_PAINT 0 0\n0 1 289 2 5\n",
         Entry("WM_ENTERIDLE", "The Dialog Box of HWND 0 is Entering idle state") +
             Entry("WM_PAINT", "Start Paint") +
             Entry("WM_ENTERIDLE", "The Menu of HWND 5 is Entering idle state"),
         "msgscope-decode: -:3: not shown: a WM_ENTERIDLE right after another is left out; --options "
         "allIdles "
         "shows it\n"},
        {"--mem '0x107:0=\"Hello\"' 1 WM_SETTEXT 0 0x01070000", "", Entry("WM_SETTEXT ", "Text Set: Hello")},
        {"--mem '0x107:0=\"Hel\"' --mem '0x107:2=\"y!\"' 1 12 0 0x01070000", "",
         Entry("WM_SETTEXT ", "Text Set: Hey!")},
        {"1 12 0 0x01070000", "", Entry("WM_SETTEXT ", "Text Set: (unreadable)")},
        // A handle in a message names the block whose selector it is.
        {"--options clipboard --mem 0x10F:0=0100020003000400 1 779 5 0x010F", "",
         Entry("WM_SIZECLIPBOARD", "Clipboard Handle 5, New Rect size = l 1 r 3 t 2 b 4")},
    };
    for (const auto& c : cases) {
        Result r = Decode(c.args, c.input);
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
    }
}

TEST(DecoderTool, AMessageNotShownSaysWhichOptionShowsIt) {
    struct {
        std::string args, input, err;
    } cases[] = {
        {"1 512 0 0", "",
         "msgscope-decode: not shown: the mouse category is off; --options mouse shows it\n"},
        {"--options none 1 15 0 0", "",
         "msgscope-decode: not shown: the window category is off; --options window shows it\n"},
        {"--trace -", "1 289 0 0\n1 289 0 0\n",
         "msgscope-decode: -:2: not shown: a WM_ENTERIDLE right after another is left out; --options "
         "allIdles "
         "shows it\n"},
        {"--options input,other --class 0x2010=Button 1 273 7 0x2010", "",
         "msgscope-decode: not shown: control notifications are off; --options notification shows it\n"},
        {"--options other 1 9 0 0", "",
         "msgscope-decode: not shown: the message is not in the catalogue and unknown is off; --options "
         "unknown "
         "shows it\n"},
    };
    for (const auto& c : cases) {
        Result r = Decode(c.args, c.input);
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
    }
}

TEST(DecoderTool, ClassNamesAndHeaderNames) {
    std::string header = ::testing::TempDir() + "/decode_names.h";
    std::ofstream(header) << "#define IDM_OPEN 100\n#define WM_MYSTART WM_USER+1\n";
    Result r = Decode("--options input,other,notification --class 0x2010=Button 1 273 7 0x2010", "");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              Entry("Notific. from 8208", "NOTIFICATION MESSAGE \n from Button of handle 8208 of ID 7 \n "
                                          "BN_CLICKED Indicates the user clicked a button "));
    // A class name of any length the runtime takes (up to 255 characters) is made.
    r = Decode("--options input,other,notification --class 0x2010=" + std::string(200, 'B') +
               " 1 273 7 0x2010");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Notific. from 8208\r\n", 0), 0u) << r.out;
    r = Decode("--commands " + header + " 1 273 100 0");
    EXPECT_EQ(r.out, Entry("WM_COMMAND-IDM_OPEN",
                           "wParam = 100 \r\n lParam = 0 \r\n HIWORD(lParam) = 0  \r\n LOWORD(lParam) = 0"))
        << r.err;
    // A later include empties the other list.
    r = Decode("--messages " + header + " --trace -", "1 1025 0 0\n1 273 100 0\n");
    EXPECT_EQ(r.out.substr(0, 12), "WM_MYSTART\r\n") << r.err;
    EXPECT_EQ(r.out.find("IDM_OPEN"), std::string::npos);
}

TEST(DecoderTool, BadInput) {
    struct {
        std::string args, input, err;
    } cases[] = {
        {"--bogus", "", "msgscope-decode: --bogus: unknown option\n"},
        {"1 2 3", "", "msgscope-decode: expected HWND MESSAGE WPARAM LPARAM, got 3 values\n"},
        {"1 WM_NOPE 0 0", "", "msgscope-decode: bad MESSAGE 'WM_NOPE'\n"},
        {"--trace -", "1 15 0 0\n1 15 zz 0\n", "msgscope-decode: -:2: bad WPARAM 'zz'\n"},
        {"--trace -", "1 15 0 0\n" + std::string(5000, ' ') + "\n",
         "msgscope-decode: -:2: line longer than 4096 characters\n"},
        {"--trace /nonexistent/trace.txt", "",
         "msgscope-decode: --trace /nonexistent/trace.txt: cannot be read\n"},
        {"--commands /nonexistent/x.h 1 15 0 0", "",
         "msgscope-decode: --commands /nonexistent/x.h: cannot be read\n"},
        {"--mem 0x100:0=00", "",
         "msgscope-decode: --mem '0x100:0=00': selector must have its low three bits set\n"},
        {"--class 5=Button 1 15 0 0", "", "msgscope-decode: --class 5: no window can have this handle\n"},
        {"--class 0x2010=mxdecodelog 1 15 0 0", "",
         "msgscope-decode: --class '0x2010=mxdecodelog': MXDecodeLog is the decoder's own window class\n"},
        {"--class 0x2010=" + std::string(256, 'A') + " 1 15 0 0", "",
         "msgscope-decode: --class '0x2010=" + std::string(53, 'A') +
             "...': a class name has at most 255 characters\n"},
        {"--commands /tmp 1 15 0 0", "", "msgscope-decode: --commands /tmp: cannot be read (a directory)\n"},
        {"--trace /dev/zero", "", "msgscope-decode: /dev/zero:1: line longer than 4096 characters\n"},
        // Every selector the kernel has not taken for itself: not one is left for the record.
        {"$(cat " + SelectorFills() + ") 1 15 0 0", "",
         "msgscope-decode: no far memory is left for the message's record (every selector is taken)\n"},
    };
    for (const auto& c : cases) {
        Result r = Decode(c.args, c.input);
        EXPECT_EQ(r.status, 2) << c.args.substr(0, 80);
        EXPECT_EQ(r.err, c.err) << c.args.substr(0, 80);
    }
    // A trace stops at its bad line; what came before it is printed.
    Result r = Decode("--trace -", "1 15 0 0\n1 15 zz 0\n");
    EXPECT_EQ(r.out, Entry("WM_PAINT", "Start Paint"));
    // A FIFO is refused at once, not waited on.
    std::string fifo = ::testing::TempDir() + "/decode_fifo_" + std::to_string(getpid());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    r = Decode("--commands " + fifo + " 1 15 0 0");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "msgscope-decode: --commands " + fifo + ": cannot be read (not a regular file)\n");
    std::remove(fifo.c_str());
    // A name a DOS path cannot hold is no header the Include command can read.
    std::string odd = ::testing::TempDir() + "/decode_names:" + std::to_string(getpid()) + ".h";
    std::ofstream(odd) << "#define IDM_OPEN 100\n";
    r = Decode("--commands '" + odd + "' 1 273 100 0");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "msgscope-decode: --commands " + odd + ": cannot be read through a DOS drive\n");
    std::remove(odd.c_str());
    // Without arguments: the usage, as bad input.
    Result bare = Decode("");
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.err.rfind("Usage: msgscope-decode", 0), 0u) << bare.err;
    Result help = Decode("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: msgscope-decode [OPTIONS] [HWND MESSAGE WPARAM LPARAM]"),
              std::string::npos);
}

TEST(DecoderTool, AnOutputThatCannotBeWrittenFails) {
    std::string err = ::testing::TempDir() + "/decode_full_" + std::to_string(getpid());
    std::string command = std::string(MSGSCOPE_DECODE) + " 1234 WM_SIZE 2 0x01E00280 > /dev/full 2> " + err;
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(err);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "msgscope-decode: standard output cannot be written: No space left on device");
    std::remove(err.c_str());
}

} // namespace
