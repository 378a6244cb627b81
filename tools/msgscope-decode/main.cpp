// msgscope-decode: Msgscope's message description on messages given as numbers. It boots the runtime
// headless, makes a receiver window whose log is in file mode writing to standard output, and runs the
// real capture pipeline on each message as if the hook library had captured it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <windows.h>

#include "catalogue.h"
#include "decode_options.h"
#include "detail_text.h"
#include "header_names.h"
#include "kernel/kernel.h"
#include "name_list.h"
#include "pipeline.h"
#include "spy_state.h"
#include "user/user_layer.h"

namespace {

using namespace msgscope::decode;

constexpr HINSTANCE kInstance = 0x0101;
constexpr size_t kMaxTraceLine = 4096;

// The log in file mode: summary, CR LF, detail, CR LF CR LF, then the block is freed.
LRESULT LogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != UM_LOGTEXT) return DefWindowProc(hwnd, message, wParam, lParam);
    char text[DETAIL_SIZE + 1];
    int n = win16::FarReadText(static_cast<SEGPTR>(lParam), text, DETAIL_SIZE);
    if (n > 0) std::fwrite(text, 1, static_cast<size_t>(n), stdout);
    std::fputs(wParam ? "\r\n\r\n" : "\r\n", stdout);
    FreeTextBlock(LPFARSTR(static_cast<SEGPTR>(lParam)));
    return 0;
}

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int Fail(const std::string& line) {
    std::fprintf(stderr, "msgscope-decode: %s\n", line.c_str());
    return 2;
}

std::optional<uint16_t> CatalogueMessage(std::string_view name) {
    // Catalogue names compare without their trailing blanks and without regard to case.
    char text[NAME_SIZE];
    for (UINT id = 1; id < WM_USER; ++id) {
        int n = LoadCatalogueText(id, text);
        while (n > 0 && text[n - 1] == ' ')
            text[--n] = '\0';
        if (n > 0 && static_cast<size_t>(n) == name.size() && lstrcmpi(text, std::string(name).c_str()) == 0)
            return static_cast<uint16_t>(id);
    }
    return std::nullopt;
}

// Fills far memory as --mem says: one writable segment per selector, ending after its last byte. A
// segment made as a global block answers GlobalLock with its selector as the handle.
std::optional<std::string> PlaceMemory(const std::vector<MemoryFill>& fills) {
    std::map<uint16_t, std::vector<uint8_t>> segments;
    for (const MemoryFill& fill : fills) {
        std::vector<uint8_t>& bytes = segments[fill.selector];
        size_t end = fill.offset + fill.bytes.size();
        if (bytes.size() < end) bytes.resize(end);
        std::copy(fill.bytes.begin(), fill.bytes.end(), bytes.begin() + fill.offset);
    }
    auto& table = win16::kernel::Kernel::current().selectors();
    for (const auto& [selector, bytes] : segments) {
        char name[16];
        std::snprintf(name, sizeof name, "0x%04X", selector);
        if (bytes.empty()) continue;
        if (!table.allocateAt(selector, static_cast<DWORD>(bytes.size()),
                              win16::kernel::SegmentKind::GlobalBlock))
            return std::string("--mem ") + name + ": selector already in use";
        std::copy(
            bytes.begin(), bytes.end(),
            win16::FarResolve(MAKELP(selector, 0), static_cast<DWORD>(bytes.size()), win16::Access::Write));
    }
    return std::nullopt;
}

// Makes a window of each --class at its handle. Handles come from the window table in order, so the
// windows in between are made too and destroyed once every asked-for handle is taken.
std::optional<std::string> MakeClassWindows(std::vector<ClassName> classes) {
    std::sort(classes.begin(), classes.end(),
              [](const ClassName& a, const ClassName& b) { return a.hwnd < b.hwnd; });
    WNDCLASS filler{};
    filler.lpfnWndProc = PlainProc;
    filler.hInstance = kInstance;
    filler.lpszClassName = "MXDecodeFiller";
    RegisterClass(&filler);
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
            if (!made) made = CreateWindow("MXDecodeFiller", "", WS_POPUP, 0, 0, 10, 10, 0, 0, kInstance, 0);
            if (!made || made > c.hwnd)
                error = "--class " + std::to_string(c.hwnd) + ": no window can have this handle";
            if (made == c.hwnd || error) break;
            fillers.push_back(made);
        }
        if (made && made != c.hwnd) DestroyWindow(made);
        if (!error) {
            char name[64];
            GetClassName(c.hwnd, name, sizeof name);
            if (lstrcmpi(name, c.name.c_str()) != 0) error = "--class " + c.name + ": class cannot be made";
        }
    }
    for (HWND h : fillers)
        DestroyWindow(h);
    return error;
}

// One message as the hook library hands it over: its record in far memory for the length of the call.
void Describe(const TraceMessage& m) {
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, sizeof(MSG));
    FarPtr<void> record = GlobalLock(block);
    if (m.kind == 0)
        FarPtr<MSG>(record).write(MSG{m.hwnd, m.message, m.wParam, static_cast<LPARAM>(m.lParam), 0, {0, 0}});
    else
        FarPtr<CWPSTRUCT>(record).write(
            CWPSTRUCT{static_cast<LPARAM>(m.lParam), m.wParam, m.message, m.hwnd});
    DescribeMessage(m.kind, static_cast<LPARAM>(record.value()));
    std::fflush(stdout);
    GlobalUnlock(block);
    GlobalFree(block);
}

// Reads one line of at most kMaxTraceLine characters; false at the end of the input. A longer line
// sets tooLong and is not kept.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    int c;
    while ((c = in.get()) != EOF && c != '\n') {
        if (line.size() == kMaxTraceLine) {
            tooLong = true;
            continue;
        }
        line += static_cast<char>(c);
    }
    return c != EOF || !line.empty() || tooLong;
}

int RunTrace(std::istream& in, const std::string& name, uint16_t kind) {
    std::string line;
    bool tooLong;
    for (long number = 1; ReadLine(in, line, tooLong); ++number) {
        std::string where = name + ":" + std::to_string(number);
        if (tooLong)
            return Fail(where + ": line longer than " + std::to_string(kMaxTraceLine) + " characters");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        TraceLine t = ParseTraceLine(line, kind, CatalogueMessage);
        if (!t.error.empty()) return Fail(where + ": " + t.error);
        if (t.message) Describe(*t.message);
    }
    if (in.bad()) return Fail(name + ": cannot be read");
    return 0;
}

int Run(const Options& options) {
    win16::kernel::Kernel kernel;
    // The user's segments come first, while almost every selector is still free.
    if (auto error = PlaceMemory(options.memory)) return Fail(*error);
    win16::user::User user(kernel);
    std::size_t size = 0;
    const unsigned char* image = win16_module_resources(&size);
    if (!win16::AttachResources(kInstance, image, size))
        return Fail("the message catalogue cannot be loaded");
    hInst = kInstance;

    if (auto error = MakeClassWindows(options.classes)) return Fail(*error);

    WNDCLASS log{};
    log.lpfnWndProc = LogProc;
    log.hInstance = kInstance;
    log.lpszClassName = "MXDecodeLog";
    RegisterClass(&log);
    mainWindow = CreateWindow("MXDecodeLog", "Msgscope", WS_POPUP, 0, 0, 10, 10, 0, 0, kInstance, 0);
    if (!mainWindow) return Fail("the receiver window cannot be made");

    SpyOptions = {};
    WORD* flags = &SpyOptions.mouse;
    uint32_t on =
        options.optionsGiven ? options.optionFlags : 0x805Eu; // input, other, window, init, system, unknown
    for (int i = 0; i < 17; ++i)
        flags[i] = (on >> i) & 1;
    showHandles = options.showHandles;

    // Each include runs as its menu command does, on a drive mapped to the file's folder.
    for (const Options::Include& include : options.includes) {
        std::error_code ec;
        std::filesystem::path path = std::filesystem::absolute(include.path, ec);
        std::ifstream probe(path, std::ios::binary);
        const char* option = include.commands ? "--commands " : "--messages ";
        if (ec || !probe) return Fail(option + include.path + ": cannot be read");
        std::string dosName = "H:\\" + path.filename().string();
        if (!win16::MapDrive('H', path.parent_path().string().c_str()) || dosName.size() > 127)
            return Fail(option + include.path + ": cannot be read");
        IncludeHeaderFile(dosName.c_str(), include.commands ? &commandNames : &userMessageNames);
    }

    if (!options.message.empty()) {
        std::vector<std::string_view> fields(options.message.begin(), options.message.end());
        std::string error;
        auto m = ParseMessageFields(fields, options.kind, CatalogueMessage, &error);
        if (!m) return Fail(error);
        Describe(*m);
    }
    for (const std::string& trace : options.traces) {
        int status;
        if (trace == "-") {
            status = RunTrace(std::cin, "-", options.kind);
        } else {
            std::ifstream file(trace, std::ios::binary);
            if (!file) return Fail("--trace " + trace + ": cannot be read");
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
    auto parsed = ParseCommandLine(args);
    if (auto* error = std::get_if<OptionsError>(&parsed)) return Fail(error->message);
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::fputs(kHelpText, stdout);
        return 0;
    }
    return Run(options);
}
