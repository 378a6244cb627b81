#include "session/options.h"

#include <cctype>
#include <charconv>
#include <filesystem>

#include "kernel/profile_files.h"

namespace win16::session {
namespace {

bool ParseInt(const std::string& s, int lo, int hi, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}

// Seconds with up to three decimals ("5", "0.25"), as milliseconds.
bool ParseSeconds(const std::string& s, int maxSeconds, int& ms) {
    std::size_t dot = s.find('.');
    int whole = 0;
    if (!ParseInt(s.substr(0, dot), 0, maxSeconds, whole)) return false;
    int fraction = 0;
    if (dot != std::string::npos) {
        std::string digits = s.substr(dot + 1);
        if (digits.empty() || digits.size() > 3 || !ParseInt(digits, 0, 999, fraction)) return false;
        for (std::size_t n = digits.size(); n < 3; ++n)
            fraction *= 10;
    }
    ms = whole * 1000 + fraction;
    return ms <= maxSeconds * 1000;
}

bool IsOption(const std::string& s) {
    return s.size() > 2 && s[0] == '-' && s[1] == '-';
}

} // namespace

const char* UsageText() {
    return "usage: win16 [OPTIONS]\n"
           "Starts the win16 desktop, loads the programs asked for and runs until the last program ends,\n"
           "the shell ends, a program ends the session, the window is closed or the script ends. The\n"
           "exit status is 0 when every program and every check of the script went well.\n"
           "\n"
           "  --run MODULE [ARGS...]  load and start the program MODULE (several allowed); the words up to\n"
           "                          the next option are its command line (a program gets at\n"
           "                          most 127 characters of it, as on Windows)\n"
           "  --shell MODULE [ARGS...]\n"
           "                          start MODULE first as the session's shell: the session ends\n"
           "                          when it does (without one, a session on a display ends once no\n"
           "                          program shows a window)\n"
           "  --script FILE           drive the session with an input script (see docs/scripts.md)\n"
           "  --headless              no window: draw into memory (snapshots go to PNG files)\n"
           "                          (the default when no display is there)\n"
           "  --screen WxH            screen size in pixels (default 640x480)\n"
           "  --scale N|auto          window scale on a display, 1 to 4 (default 1); auto: the\n"
           "                          largest that fits the display\n"
           "  --colors 256|true       a 256-colour palette screen, on which programs realize palettes,\n"
           "                          or a true-colour one (the default)\n"
           "  --drive X=DIR           map DOS drive X: to the host directory DIR, which must exist\n"
           "                          (default C: = the current directory)\n"
           "  --com N=DEVICE          COMN (1 to 4) leads to the host device DEVICE (a serial port such as\n"
           "                          /dev/ttyUSB0), or to a new pseudo-terminal for 'pty', whose name is\n"
           "                          printed at start (default: COM1 and COM2 are joined to each other\n"
           "                          by a null-modem cable; COM3 and COM4 have nothing)\n"
           "  --windows X:\\DIR        the Windows directory, where WIN.INI and the other initialization\n"
           "                          files are (default C:\\WINDOWS; made when a program needs it)\n"
           "  --module-path DIR       look for modules in DIR first (several allowed), then in the\n"
           "                          runtime's own modules folder\n"
           "  --watchdog SECONDS      end a program that runs this long without yielding, with the box\n"
           "                          for a program that stopped responding (default 5; 0: never;\n"
           "                          decimals allowed, as in 0.5)\n"
           "  --help                  this text\n";
}

std::variant<SessionOptions, OptionsError> ParseOptions(const std::vector<std::string>& args) {
    SessionOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            (void)what;
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.backend = BackendChoice::Headless;
        } else if (a == "--run" || a == "--shell") {
            auto module = value("MODULE");
            if (!module || IsOption(*module)) return OptionsError{a + " needs a module name"};
            ProgramToRun p{*module, ""};
            while (i + 1 < args.size() && !IsOption(args[i + 1])) {
                if (!p.arguments.empty()) p.arguments += ' ';
                p.arguments += args[++i];
            }
            if (a == "--run")
                o.programs.push_back(p);
            else if (o.shell)
                return OptionsError{"--shell is given twice"};
            else
                o.shell = p;
        } else if (a == "--script") {
            auto file = value("FILE");
            if (!file) return OptionsError{"--script needs a file name"};
            o.script = *file;
        } else if (a == "--screen") {
            auto size = value("WxH");
            size_t x = size ? size->find_first_of("xX") : std::string::npos;
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(size->substr(0, x), 160, 4096, w) ||
                !ParseInt(size->substr(x + 1), 120, 4096, h))
                return OptionsError{"--screen needs WIDTHxHEIGHT, each from 160x120 to 4096x4096"};
            o.screenWidth = w;
            o.screenHeight = h;
        } else if (a == "--scale") {
            auto s = value("1|2|3|4|auto");
            int scale = 0;
            if (s && *s == "auto")
                o.scale = display::kAutoScale;
            else if (s && ParseInt(*s, 1, display::kMaxScale, scale))
                o.scale = scale;
            else
                return OptionsError{"--scale takes 1, 2, 3, 4 or auto"};
        } else if (a == "--colors") {
            auto c = value("256|true");
            if (!c || (*c != "256" && *c != "true")) return OptionsError{"--colors takes 256 or true"};
            o.paletteScreen = *c == "256";
        } else if (a == "--drive") {
            auto d = value("X=DIR");
            if (!d || d->size() < 3 || (*d)[1] != '=' || !std::isalpha(static_cast<unsigned char>((*d)[0])))
                return OptionsError{"--drive needs X=DIR"};
            // Checked here so that a bad drive stops the session before anything runs.
            std::error_code ec;
            if (!std::filesystem::is_directory(d->substr(2), ec))
                return OptionsError{"--drive " + *d + ": '" + d->substr(2) + "' is not a directory"};
            o.drives.push_back(
                {static_cast<char>(std::toupper(static_cast<unsigned char>((*d)[0]))), d->substr(2)});
        } else if (a == "--com") {
            auto c = value("N=DEVICE");
            int port = 0;
            std::size_t eq = c ? c->find('=') : std::string::npos;
            if (eq == std::string::npos || eq + 1 >= c->size() || !ParseInt(c->substr(0, eq), 1, 4, port))
                return OptionsError{"--com needs N=DEVICE, N from 1 to 4 and DEVICE a device or 'pty'"};
            for (const ComPortMapping& m : o.comPorts)
                if (m.port == port) return OptionsError{"--com " + std::to_string(port) + " is given twice"};
            o.comPorts.push_back({port, c->substr(eq + 1)});
        } else if (a == "--windows") {
            auto dir = value("X:\\DIR");
            if (!dir || !win16::kernel::ProfileFiles::isWindowsDirectory(*dir))
                return OptionsError{"--windows needs a DOS path with its drive, such as D:\\WIN"};
            o.windowsDirectory = *dir;
        } else if (a == "--watchdog") {
            auto seconds = value("SECONDS");
            int ms = 0;
            if (!seconds || !ParseSeconds(*seconds, 3600, ms))
                return OptionsError{"--watchdog needs SECONDS from 0 (never) to 3600"};
            o.watchdogMs = ms;
        } else if (a == "--module-path") {
            auto dir = value("DIR");
            if (!dir) return OptionsError{"--module-path needs a directory"};
            o.modulePath.push_back(*dir);
        } else {
            return OptionsError{"unknown option '" + a + "' (see --help)"};
        }
    }
    return o;
}

} // namespace win16::session
