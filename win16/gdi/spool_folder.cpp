#include "gdi/spool_folder.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "gdi/png_writer.h"
#include "kernel/kernel.h"

namespace win16::gdi {

namespace {

kernel::DriveTable* Drives() {
    kernel::Kernel* k = kernel::Kernel::tryCurrent();
    return k ? &k->dosFiles().drives() : nullptr;
}

std::optional<kernel::HostEntry> Locate(const std::string& dosPath) {
    kernel::DriveTable* drives = Drives();
    if (!drives) return std::nullopt;
    auto path = drives->resolve(0, dosPath);
    return path ? drives->locate(*path) : std::nullopt;
}

// Makes one directory below an existing one of the drive.
bool MakeDirectory(const std::string& parentDos, const std::string& name) {
    auto parent = Locate(parentDos);
    if (!parent) return false;
    kernel::HostFd dir = parent->root->openBeneath(parent->relative, O_RDONLY | O_DIRECTORY);
    if (!dir) return false;
    return ::mkdirat(dir.get(), name.c_str(), 0755) == 0 || errno == EEXIST;
}

} // namespace

std::string SpoolFolder::PagePath(WORD job, int page) {
    char name[40];
    std::snprintf(name, sizeof name, "\\~SPL%04u-%d.PNG", static_cast<unsigned>(job), page);
    return std::string(kFolder) + name;
}

bool SpoolFolder::prepare() {
    kernel::DriveTable* drives = Drives();
    if (!drives) return false;
    for (const char* dir : {"C:\\WINDOWS", kFolder}) {
        auto path = drives->resolve(0, dir);
        if (!path) return false;
        if (drives->isDirectory(*path)) continue;
        const std::string text = path->text();
        const std::size_t slash = text.rfind('\\');
        std::string parent = text.substr(0, slash);
        if (parent.size() == 2) parent += '\\';
        // What is there already must be a directory below the root: a link out of the drive is not.
        if (!MakeDirectory(parent, text.substr(slash + 1)) || !drives->isDirectory(*path)) return false;
    }
    return true;
}

bool SpoolFolder::jobFree(WORD job) const {
    auto entry = Locate(PagePath(job, 1));
    if (!entry) return false;
    kernel::HostFd fd = entry->root->openBeneath(entry->relative, O_PATH);
    return !fd && errno == ENOENT;
}

std::optional<std::string> SpoolFolder::writePage(WORD job, int page, const Surface& surface) {
    const std::string dosPath = PagePath(job, page);
    auto entry = Locate(dosPath);
    if (!entry) return std::nullopt;
    kernel::HostFd fd = entry->root->openBeneath(entry->relative, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (!fd) return std::nullopt;
    std::FILE* file = ::fdopen(fd.get(), "wb");
    if (!file) return std::nullopt;
    fd.release();
    const bool written = WritePng(surface, file);
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return dosPath;
    remove({dosPath});
    return std::nullopt;
}

void SpoolFolder::remove(const std::vector<std::string>& dosPaths) {
    for (const std::string& dosPath : dosPaths) {
        auto entry = Locate(dosPath);
        if (!entry) continue;
        const std::size_t slash = entry->relative.rfind('/');
        const std::string dir = slash == std::string::npos ? "" : entry->relative.substr(0, slash);
        const std::string name =
            slash == std::string::npos ? entry->relative : entry->relative.substr(slash + 1);
        kernel::HostFd parent = entry->root->openBeneath(dir, O_RDONLY | O_DIRECTORY);
        if (parent) ::unlinkat(parent.get(), name.c_str(), 0);
    }
}

} // namespace win16::gdi
