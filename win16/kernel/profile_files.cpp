#include "kernel/profile_files.h"

#include "kernel/dos_files.h"

namespace win16::kernel {

bool ProfileFiles::isWindowsDirectory(std::string_view dosPath) {
    if (dosPath.size() < 3 || dosPath[1] != ':' || (dosPath[2] != '\\' && dosPath[2] != '/')) return false;
    auto parsed = ParseDosPath(dosPath, DosPath{});
    // Longer names would not leave room for the file names below it.
    return parsed && !parsed->isRoot() && parsed->text().size() <= 64;
}

bool ProfileFiles::setWindowsDirectory(std::string_view dosPath) {
    if (!isWindowsDirectory(dosPath)) return false;
    windowsDirectory_ = ParseDosPath(dosPath, DosPath{})->text();
    return true;
}

bool ProfileFiles::ensureDirectories() {
    return files_.makeDirectory(0, windowsDirectory_) == DosError::None &&
           files_.makeDirectory(0, systemDirectory()) == DosError::None;
}

std::string ProfileFiles::pathOf(std::string_view fileName) const {
    if (fileName.find_first_of(":\\/") != std::string_view::npos) return std::string(fileName);
    return windowsDirectory_ + "\\" + std::string(fileName);
}

std::optional<std::string> ProfileFiles::load(HTASK task, std::string_view dosPath) const {
    auto opened = files_.open(task, dosPath, FileAccess::Read, FileOpen::Existing);
    if (!opened.handle) return std::nullopt;
    std::string bytes(ProfileText::kMaxBytes + 1, '\0');
    std::size_t got = 0;
    if (DosFile* file = files_.files().get(*opened.handle)) {
        while (got < bytes.size()) {
            long n = file->read(bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
    }
    files_.files().close(*opened.handle);
    bytes.resize(got);
    return bytes;
}

ProfileText ProfileFiles::read(HTASK task, std::string_view dosPath) const {
    auto bytes = load(task, dosPath);
    return bytes ? ProfileText(*bytes) : ProfileText();
}

bool ProfileFiles::write(HTASK task, std::string_view dosPath, const ProfileText& text) {
    if (auto old = load(task, dosPath); old && old->size() > ProfileText::kMaxBytes) return false;
    if (dosPath.rfind(windowsDirectory_, 0) == 0) ensureDirectories();
    const std::string bytes = text.text();
    if (bytes.size() > ProfileText::kMaxBytes) return false;
    auto opened = files_.open(task, dosPath, FileAccess::ReadWrite, FileOpen::CreateOrEmpty);
    if (!opened.handle) return false;
    DosFile* file = files_.files().get(*opened.handle);
    bool ok = file && file->write(bytes.data(), bytes.size()) == static_cast<long>(bytes.size());
    files_.files().close(*opened.handle);
    return ok;
}

} // namespace win16::kernel
