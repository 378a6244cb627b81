// msgscope-decode: Msgscope's message description on messages given as numbers. It boots the runtime
// headless, makes a receiver window whose log is in file mode writing to standard output, and runs the
// real capture pipeline on each message as if the hook library had captured it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <windows.h>

#include "catalogue.h"
#include "category_filter.h"
#include "decode_options.h"
#include "detail_text.h"
#include "header_names.h"
#include "name_list.h"
#include "pipeline.h"
#include "session/host_runtime.h"
#include "spy_state.h"

namespace {

using namespace msgscope::decode;

constexpr HINSTANCE kInstance = 0x0101;
constexpr size_t kMaxTraceLine = 4096;

// Texts the log received, so that a message the pipeline did not show can be told apart.
long textsLogged;

// The log in file mode: summary, CR LF, detail, CR LF CR LF, then the block is freed.
LRESULT LogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != UM_LOGTEXT) return DefWindowProc(hwnd, message, wParam, lParam);
    char text[DETAIL_SIZE + 1];
    int n = win16::FarReadText(static_cast<SEGPTR>(lParam), text, DETAIL_SIZE);
    if (n > 0) std::fwrite(text, 1, static_cast<size_t>(n), stdout);
    std::fputs(wParam ? "\r\n\r\n" : "\r\n", stdout);
    FreeTextBlock(LPFARSTR(static_cast<SEGPTR>(lParam)));
    ++textsLogged;
    return 0;
}

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int Fail(const std::string& line) {
    std::fprintf(stderr, "msgscope-decode: %s\n", line.c_str());
    return 2;
}

// The real file behind an input name (links resolved, so that a drive mapped to its folder holds it)
// when it is a regular file; opening it never blocks on a FIFO. Otherwise nothing, and `why`.
std::optional<std::filesystem::path> RegularInputFile(const std::string& name, std::string* why) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::canonical(name, ec);
    int fd = ec ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *why = "cannot be read";
        return std::nullopt;
    }
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular) {
        *why = S_ISDIR(st.st_mode) ? "cannot be read (a directory)" : "cannot be read (not a regular file)";
        return std::nullopt;
    }
    return path;
}

// The standard names of the messages below WM_USER, for those the catalogue spells otherwise or lacks.
#define MESSAGE_NAME(m)                                                                                      \
    { #m, m }
const struct {
    const char* name;
    UINT number;
} standardMessages[] = {
    MESSAGE_NAME(WM_NULL),
    MESSAGE_NAME(WM_CREATE),
    MESSAGE_NAME(WM_DESTROY),
    MESSAGE_NAME(WM_MOVE),
    MESSAGE_NAME(WM_SIZE),
    MESSAGE_NAME(WM_ACTIVATE),
    MESSAGE_NAME(WM_SETFOCUS),
    MESSAGE_NAME(WM_KILLFOCUS),
    MESSAGE_NAME(WM_ENABLE),
    MESSAGE_NAME(WM_SETREDRAW),
    MESSAGE_NAME(WM_SETTEXT),
    MESSAGE_NAME(WM_GETTEXT),
    MESSAGE_NAME(WM_GETTEXTLENGTH),
    MESSAGE_NAME(WM_PAINT),
    MESSAGE_NAME(WM_CLOSE),
    MESSAGE_NAME(WM_QUERYENDSESSION),
    MESSAGE_NAME(WM_QUIT),
    MESSAGE_NAME(WM_QUERYOPEN),
    MESSAGE_NAME(WM_ERASEBKGND),
    MESSAGE_NAME(WM_SYSCOLORCHANGE),
    MESSAGE_NAME(WM_ENDSESSION),
    MESSAGE_NAME(WM_SYSTEMERROR),
    MESSAGE_NAME(WM_SHOWWINDOW),
    MESSAGE_NAME(WM_CTLCOLOR),
    MESSAGE_NAME(WM_WININICHANGE),
    MESSAGE_NAME(WM_DEVMODECHANGE),
    MESSAGE_NAME(WM_ACTIVATEAPP),
    MESSAGE_NAME(WM_FONTCHANGE),
    MESSAGE_NAME(WM_TIMECHANGE),
    MESSAGE_NAME(WM_CANCELMODE),
    MESSAGE_NAME(WM_SETCURSOR),
    MESSAGE_NAME(WM_MOUSEACTIVATE),
    MESSAGE_NAME(WM_CHILDACTIVATE),
    MESSAGE_NAME(WM_QUEUESYNC),
    MESSAGE_NAME(WM_GETMINMAXINFO),
    MESSAGE_NAME(WM_PAINTICON),
    MESSAGE_NAME(WM_ICONERASEBKGND),
    MESSAGE_NAME(WM_NEXTDLGCTL),
    MESSAGE_NAME(WM_SPOOLERSTATUS),
    MESSAGE_NAME(WM_DRAWITEM),
    MESSAGE_NAME(WM_MEASUREITEM),
    MESSAGE_NAME(WM_DELETEITEM),
    MESSAGE_NAME(WM_VKEYTOITEM),
    MESSAGE_NAME(WM_CHARTOITEM),
    MESSAGE_NAME(WM_SETFONT),
    MESSAGE_NAME(WM_GETFONT),
    MESSAGE_NAME(WM_QUERYDRAGICON),
    MESSAGE_NAME(WM_COMPAREITEM),
    MESSAGE_NAME(WM_COMPACTING),
    MESSAGE_NAME(WM_COMMNOTIFY),
    MESSAGE_NAME(WM_WINDOWPOSCHANGING),
    MESSAGE_NAME(WM_WINDOWPOSCHANGED),
    MESSAGE_NAME(WM_POWER),
    MESSAGE_NAME(WM_NCCREATE),
    MESSAGE_NAME(WM_NCDESTROY),
    MESSAGE_NAME(WM_NCCALCSIZE),
    MESSAGE_NAME(WM_NCHITTEST),
    MESSAGE_NAME(WM_NCPAINT),
    MESSAGE_NAME(WM_NCACTIVATE),
    MESSAGE_NAME(WM_GETDLGCODE),
    MESSAGE_NAME(WM_NCMOUSEMOVE),
    MESSAGE_NAME(WM_NCLBUTTONDOWN),
    MESSAGE_NAME(WM_NCLBUTTONUP),
    MESSAGE_NAME(WM_NCLBUTTONDBLCLK),
    MESSAGE_NAME(WM_NCRBUTTONDOWN),
    MESSAGE_NAME(WM_NCRBUTTONUP),
    MESSAGE_NAME(WM_NCRBUTTONDBLCLK),
    MESSAGE_NAME(WM_NCMBUTTONDOWN),
    MESSAGE_NAME(WM_NCMBUTTONUP),
    MESSAGE_NAME(WM_NCMBUTTONDBLCLK),
    MESSAGE_NAME(WM_KEYDOWN),
    MESSAGE_NAME(WM_KEYUP),
    MESSAGE_NAME(WM_CHAR),
    MESSAGE_NAME(WM_DEADCHAR),
    MESSAGE_NAME(WM_SYSKEYDOWN),
    MESSAGE_NAME(WM_SYSKEYUP),
    MESSAGE_NAME(WM_SYSCHAR),
    MESSAGE_NAME(WM_SYSDEADCHAR),
    MESSAGE_NAME(WM_INITDIALOG),
    MESSAGE_NAME(WM_COMMAND),
    MESSAGE_NAME(WM_SYSCOMMAND),
    MESSAGE_NAME(WM_TIMER),
    MESSAGE_NAME(WM_HSCROLL),
    MESSAGE_NAME(WM_VSCROLL),
    MESSAGE_NAME(WM_INITMENU),
    MESSAGE_NAME(WM_INITMENUPOPUP),
    MESSAGE_NAME(WM_MENUSELECT),
    MESSAGE_NAME(WM_MENUCHAR),
    MESSAGE_NAME(WM_ENTERIDLE),
    MESSAGE_NAME(WM_MOUSEMOVE),
    MESSAGE_NAME(WM_LBUTTONDOWN),
    MESSAGE_NAME(WM_LBUTTONUP),
    MESSAGE_NAME(WM_LBUTTONDBLCLK),
    MESSAGE_NAME(WM_RBUTTONDOWN),
    MESSAGE_NAME(WM_RBUTTONUP),
    MESSAGE_NAME(WM_RBUTTONDBLCLK),
    MESSAGE_NAME(WM_MBUTTONDOWN),
    MESSAGE_NAME(WM_MBUTTONUP),
    MESSAGE_NAME(WM_MBUTTONDBLCLK),
    MESSAGE_NAME(WM_PARENTNOTIFY),
    MESSAGE_NAME(WM_MDICREATE),
    MESSAGE_NAME(WM_MDIDESTROY),
    MESSAGE_NAME(WM_MDIACTIVATE),
    MESSAGE_NAME(WM_MDIRESTORE),
    MESSAGE_NAME(WM_MDINEXT),
    MESSAGE_NAME(WM_MDIMAXIMIZE),
    MESSAGE_NAME(WM_MDITILE),
    MESSAGE_NAME(WM_MDICASCADE),
    MESSAGE_NAME(WM_MDIICONARRANGE),
    MESSAGE_NAME(WM_MDIGETACTIVE),
    MESSAGE_NAME(WM_MDISETMENU),
    MESSAGE_NAME(WM_DROPFILES),
    MESSAGE_NAME(WM_CUT),
    MESSAGE_NAME(WM_COPY),
    MESSAGE_NAME(WM_PASTE),
    MESSAGE_NAME(WM_CLEAR),
    MESSAGE_NAME(WM_UNDO),
    MESSAGE_NAME(WM_RENDERFORMAT),
    MESSAGE_NAME(WM_RENDERALLFORMATS),
    MESSAGE_NAME(WM_DESTROYCLIPBOARD),
    MESSAGE_NAME(WM_DRAWCLIPBOARD),
    MESSAGE_NAME(WM_PAINTCLIPBOARD),
    MESSAGE_NAME(WM_VSCROLLCLIPBOARD),
    MESSAGE_NAME(WM_SIZECLIPBOARD),
    MESSAGE_NAME(WM_ASKCBFORMATNAME),
    MESSAGE_NAME(WM_CHANGECBCHAIN),
    MESSAGE_NAME(WM_HSCROLLCLIPBOARD),
    MESSAGE_NAME(WM_QUERYNEWPALETTE),
    MESSAGE_NAME(WM_PALETTEISCHANGING),
    MESSAGE_NAME(WM_PALETTECHANGED),
    MESSAGE_NAME(WM_DDE_INITIATE),
    MESSAGE_NAME(WM_DDE_TERMINATE),
    MESSAGE_NAME(WM_DDE_ADVISE),
    MESSAGE_NAME(WM_DDE_UNADVISE),
    MESSAGE_NAME(WM_DDE_ACK),
    MESSAGE_NAME(WM_DDE_DATA),
    MESSAGE_NAME(WM_DDE_REQUEST),
    MESSAGE_NAME(WM_DDE_POKE),
    MESSAGE_NAME(WM_DDE_EXECUTE),
};
#undef MESSAGE_NAME

// A message name to its number: a standard name, or a name of the catalogue, without its trailing
// blanks; either without regard to case.
std::optional<uint16_t> MessageByName(std::string_view name) {
    std::string text(name);
    for (const auto& m : standardMessages)
        if (lstrcmpi(m.name, text.c_str()) == 0) return static_cast<uint16_t>(m.number);
    char entry[NAME_SIZE];
    for (UINT id = 1; id < WM_USER; ++id) {
        int n = LoadCatalogueText(id, entry);
        while (n > 0 && entry[n - 1] == ' ')
            entry[--n] = '\0';
        if (n > 0 && static_cast<size_t>(n) == name.size() && lstrcmpi(entry, text.c_str()) == 0)
            return static_cast<uint16_t>(id);
    }
    return std::nullopt;
}

// The option field that switches each category on, in MessageCategory's order.
const char* const categoryOption[] = {
    "other",         "window", "system", "ctlcolor", "nonClient", "mdi",       "printer",
    "communication", "mouse",  "input",  "init",     "timer",     "clipboard", "dde",
};

// Why the pipeline showed nothing for a message, asked in the order it decides; nothing when the
// options would have shown it, so that only its text blocks can have been missing.
std::optional<std::string> NotShownReason(const TraceMessage& m, UINT lastShownBefore) {
    if (!PassesCategoryFilter(m.message)) {
        const char* option = categoryOption[static_cast<size_t>(CategoryOfMessage(m.message))];
        return std::string("the ") + option + " category is off; --options " + option + " shows it";
    }
    if (m.message == WM_ENTERIDLE && lastShownBefore == WM_ENTERIDLE && !SpyOptions.allIdles)
        return "a WM_ENTERIDLE right after another is left out; --options allIdles shows it";
    if (m.message == WM_COMMAND && !SpyOptions.notification)
        return "control notifications are off; --options notification shows it";
    char entry[NAME_SIZE];
    if (m.message < WM_USER && m.message != WM_COMMAND && LoadCatalogueText(m.message, entry) == 0 &&
        !SpyOptions.unknown)
        return "the message is not in the catalogue and unknown is off; --options unknown shows it";
    return std::nullopt;
}

// Fills far memory as --mem says: one writable segment per selector, ending after its last byte. A
// segment made as a global block answers GlobalLock with its selector as the handle.
std::optional<std::string> PlaceMemory(win16::session::HostRuntime& runtime,
                                       const std::vector<MemoryFill>& fills) {
    std::map<uint16_t, std::vector<uint8_t>> segments;
    for (const MemoryFill& fill : fills) {
        std::vector<uint8_t>& bytes = segments[fill.selector];
        size_t end = fill.offset + fill.bytes.size();
        if (bytes.size() < end) bytes.resize(end);
        std::copy(fill.bytes.begin(), fill.bytes.end(), bytes.begin() + fill.offset);
    }
    for (const auto& [selector, bytes] : segments) {
        char name[16];
        std::snprintf(name, sizeof name, "0x%04X", selector);
        if (bytes.empty()) continue;
        if (!runtime.placeSegment(selector, bytes.data(), bytes.size()))
            return std::string("--mem ") + name + ": selector already in use";
    }
    return std::nullopt;
}

// Makes a window of each --class at its handle. Handles come from the window table in order, so the
// windows in between are made too and destroyed once every asked-for handle is taken.
std::optional<std::string> MakeClassWindows(std::vector<ClassName> classes) {
    std::sort(classes.begin(), classes.end(),
              [](const ClassName& a, const ClassName& b) { return a.hwnd < b.hwnd; });
    std::vector<HWND> fillers;
    std::optional<std::string> error;
    for (const ClassName& c : classes) {
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = kInstance;
        wc.lpszClassName = c.name.c_str();
        RegisterClass(&wc); // a class that exists already (a control's) is used as it is
        if (IsWindow(c.hwnd)) {
            error = "--class " + std::to_string(c.hwnd) + ": handle given twice";
            break;
        }
        HWND made = 0;
        while (!error) {
            made = CreateWindow(c.name.c_str(), "", WS_POPUP, 0, 0, 10, 10, 0, 0, kInstance, 0);
            if (!made)
                error = "--class " + c.name + ": no window of this class can be made";
            else if (made > c.hwnd)
                error = "--class " + std::to_string(c.hwnd) + ": no window can have this handle";
            if (made == c.hwnd || error) break;
            fillers.push_back(made);
        }
        if (made && made != c.hwnd) DestroyWindow(made);
        if (!error) {
            char name[kMaxClassName + 1];
            GetClassName(c.hwnd, name, sizeof name);
            if (lstrcmpi(name, c.name.c_str()) != 0) error = "--class " + c.name + ": class cannot be made";
        }
    }
    for (HWND h : fillers)
        DestroyWindow(h);
    return error;
}

// Set once standard output has failed: nothing more is worth describing.
bool outputFailed;

// One message as the hook library hands it over: its record in far memory for the length of the call.
// `where` starts a line on standard error about this message. Answers an exit status.
int Describe(const TraceMessage& m, const std::string& where) {
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, sizeof(MSG));
    FarPtr<void> record = block ? GlobalLock(block) : FarPtr<void>();
    if (record.isNull()) {
        if (block) GlobalFree(block);
        return Fail(where + "no far memory is left for the message's record (every selector is taken)");
    }
    if (m.kind == 0)
        FarPtr<MSG>(record).write(MSG{m.hwnd, m.message, m.wParam, static_cast<LPARAM>(m.lParam), 0, {0, 0}});
    else
        FarPtr<CWPSTRUCT>(record).write(
            CWPSTRUCT{static_cast<LPARAM>(m.lParam), m.wParam, m.message, m.hwnd});
    long before = textsLogged;
    UINT lastShownBefore = lastShownMessage;
    DescribeMessage(m.kind, static_cast<LPARAM>(record.value()));
    GlobalUnlock(block);
    GlobalFree(block);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        outputFailed = true;
        return Fail(std::string("standard output cannot be written: ") + std::strerror(errno));
    }
    if (textsLogged != before) return 0;
    auto reason = NotShownReason(m, lastShownBefore);
    if (!reason)
        return Fail(where + "no far memory is left for the message's texts (every selector is taken)");
    std::fprintf(stderr, "msgscope-decode: %snot shown: %s\n", where.c_str(), reason->c_str());
    return 0;
}

// Reads one line; false at the end of the input. A line of more than kMaxTraceLine characters (its
// CR LF not counted) sets tooLong at once, without reading on: the input may never end.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    int c;
    while ((c = in.get()) != EOF && c != '\n') {
        if (line.size() == kMaxTraceLine && !(c == '\r' && in.peek() == '\n')) {
            tooLong = true;
            return true;
        }
        line += static_cast<char>(c);
    }
    return c != EOF || !line.empty();
}

int RunTrace(std::istream& in, const std::string& name, uint16_t kind) {
    std::string line;
    bool tooLong;
    for (long number = 1; ReadLine(in, line, tooLong); ++number) {
        std::string where = name + ":" + std::to_string(number);
        if (tooLong)
            return Fail(where + ": line longer than " + std::to_string(kMaxTraceLine) + " characters");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        TraceLine t = ParseTraceLine(line, kind, MessageByName);
        if (!t.error.empty()) return Fail(where + ": " + t.error);
        if (t.message)
            if (int status = Describe(*t.message, where + ": ")) return status;
    }
    if (in.bad()) return Fail(name + ": cannot be read");
    return 0;
}

int Run(const Options& options) {
    win16::session::HostRuntime runtime;
    // The user's segments come first, while almost every selector is still free.
    if (auto error = PlaceMemory(runtime, options.memory)) return Fail(*error);
    runtime.startWindows();
    std::size_t size = 0;
    const unsigned char* image = win16_module_resources(&size);
    if (!win16::AttachResources(kInstance, image, size))
        return Fail("the message catalogue cannot be loaded");
    hInst = kInstance;

    if (auto error = MakeClassWindows(options.classes)) return Fail(*error);

    WNDCLASS log{};
    log.lpfnWndProc = LogProc;
    log.hInstance = kInstance;
    log.lpszClassName = kLogClass;
    RegisterClass(&log);
    mainWindow = CreateWindow(kLogClass, "Msgscope", WS_POPUP, 0, 0, 10, 10, 0, 0, kInstance, 0);
    if (!mainWindow) return Fail("the receiver window cannot be made");

    SpyOptions = {};
    WORD* flags = &SpyOptions.mouse;
    uint32_t on =
        options.optionsGiven ? options.optionFlags : 0x805Eu; // input, other, window, init, system, unknown
    for (int i = 0; i < 17; ++i)
        flags[i] = (on >> i) & 1;
    showHandles = options.showHandles;

    // Each include runs as its menu command does, on a drive mapped to the real file's folder.
    for (const Options::Include& include : options.includes) {
        std::string option = std::string(include.commands ? "--commands " : "--messages ") + include.path;
        std::string why;
        auto path = RegularInputFile(include.path, &why);
        if (!path) return Fail(option + ": " + why);
        std::string dosName = "H:\\" + path->filename().string();
        if (!win16::MapDrive('H', path->parent_path().string().c_str()) || dosName.size() > 127)
            return Fail(option + ": cannot be read");
        HFILE probe = _lopen(dosName.c_str(), OF_READ);
        if (probe == HFILE_ERROR) return Fail(option + ": cannot be read through a DOS drive");
        _lclose(probe);
        IncludeHeaderFile(dosName.c_str(), include.commands ? &commandNames : &userMessageNames);
    }

    if (!options.message.empty()) {
        std::vector<std::string_view> fields(options.message.begin(), options.message.end());
        std::string error;
        auto m = ParseMessageFields(fields, options.kind, MessageByName, &error);
        if (!m) return Fail(error);
        if (int status = Describe(*m, "")) return status;
    }
    for (const std::string& trace : options.traces) {
        int status;
        if (trace == "-") {
            status = RunTrace(std::cin, "-", options.kind);
        } else {
            std::ifstream file(trace, std::ios::binary);
            std::error_code ec;
            if (!file || std::filesystem::is_directory(trace, ec))
                return Fail("--trace " + trace + ": cannot be read");
            status = RunTrace(file, trace, options.kind);
        }
        if (status) return status;
    }

    DestroyWindow(mainWindow);
    FreeNameList(&commandNames);
    FreeNameList(&userMessageNames);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(kHelpText, stderr);
        return 2;
    }
    auto parsed = ParseCommandLine(args);
    if (auto* error = std::get_if<OptionsError>(&parsed)) return Fail(error->message);
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::fputs(kHelpText, stdout);
        return std::fflush(stdout) == 0 ? 0 : Fail("standard output cannot be written");
    }
    // Nothing may end the tool but its exit status: a fault of the runtime is reported as one.
    try {
        return Run(options);
    } catch (const std::exception& e) {
        return Fail(std::string("internal error: ") + e.what());
    }
}
