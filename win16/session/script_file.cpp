#include "session/script_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/host_fd.h"

namespace win16::session {
namespace {

// A script is a small text; anything bigger is not one.
constexpr std::size_t kMaxScriptBytes = 1u << 20;

} // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit, std::string& why) {
    kernel::HostFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "a directory" : "not a regular file";
        return std::nullopt;
    }
    std::string text(std::min<std::size_t>(limit, static_cast<std::size_t>(st.st_size)), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t got = ::read(fd.get(), text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    text.resize(done);
    return text;
}

std::variant<Script, ScriptError> LoadScriptFile(const std::string& file) {
    std::string why;
    auto text = ReadRegularFile(file, kMaxScriptBytes + 1, why);
    if (!text) return ScriptError{file + ": cannot read the script (" + why + ")"};
    if (text->size() > kMaxScriptBytes) return ScriptError{file + ": longer than a script may be (1 MB)"};
    return ParseScript(*text, file);
}

} // namespace win16::session
