#include "help/help_file_loader.h"

#include <vector>

#include "help/format/help_file.h"
#include "kernel/kernel.h"
#include "windows.h"

namespace win16::help {

namespace {

std::string FullPath(const std::string& path) {
    kernel::Kernel* k = kernel::Kernel::tryCurrent();
    if (!k || path.empty()) return {};
    kernel::OpenResult parsed = k->dosFiles().parse(k->currentTask(), path);
    return parsed.error == kernel::DosError::None ? parsed.fullPath : std::string();
}

} // namespace

std::string HelpFileKey(const std::string& path) {
    std::string full = FullPath(path);
    for (char& c : full)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return full;
}

LoadedHelpFile LoadHelpFile(const std::string& path) {
    LoadedHelpFile out;
    out.fullPath = FullPath(path);
    const std::string& shown = out.fullPath.empty() ? path : out.fullPath;
    HFILE file = out.fullPath.empty() ? HFILE_ERROR : _lopen(out.fullPath.c_str(), OF_READ);
    if (file == HFILE_ERROR) {
        out.problem = shown.empty() ? "No help file was named." : "Cannot find the help file " + shown + ".";
        return out;
    }
    std::vector<std::uint8_t> bytes;
    LONG size = _llseek(file, 0, 2);
    if (size < 0 || static_cast<std::size_t>(size) > kMaxHelpFileSize) {
        _lclose(file);
        out.problem = shown + " is not a help file.";
        return out;
    }
    _llseek(file, 0, 0);
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        UINT chunk = static_cast<UINT>(std::min<std::size_t>(bytes.size() - got, 0x8000));
        UINT n = _lread(file, bytes.data() + got, chunk);
        if (n == 0 || n == static_cast<UINT>(HFILE_ERROR)) break;
        got += n;
    }
    _lclose(file);
    if (got != bytes.size()) {
        out.problem = "The help file " + shown + " cannot be read.";
        return out;
    }
    HelpFileRead read = ReadHelpFile(bytes);
    switch (read.error) {
    case HelpFileError::None:
        out.document = std::make_shared<const HelpDocument>(std::move(*read.document));
        break;
    case HelpFileError::NotHelpFile: out.problem = shown + " is not a help file."; break;
    case HelpFileError::WrongVersion:
        out.problem = "The help file " + shown + " was made for another version of Help.";
        break;
    case HelpFileError::Damaged: out.problem = "The help file " + shown + " is damaged."; break;
    }
    return out;
}

} // namespace win16::help
