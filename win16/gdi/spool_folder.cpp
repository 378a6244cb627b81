#include "gdi/spool_folder.h"

#include <cerrno>
#include <cstdio>
#include <utility>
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

// A path below the drive's root as its directory and its name.
std::pair<std::string, std::string> SplitRelative(const std::string& relative) {
    const std::size_t slash = relative.rfind('/');
    if (slash == std::string::npos) return {"", relative};
    return {relative.substr(0, slash), relative.substr(slash + 1)};
}

} // namespace

std::string SpoolFolder::PagePath(WORD job, int page, PageFile kind) {
    char name[40];
    std::snprintf(name, sizeof name, "\\~SPL%04u-%d.%s", static_cast<unsigned>(job), page,
                  kind == PageFile::Held ? "TMP" : "PNG");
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
    for (PageFile kind : {PageFile::Printed, PageFile::Held}) {
        auto entry = Locate(PagePath(job, 1, kind));
        if (!entry) return false;
        kernel::HostFd fd = entry->root->openBeneath(entry->relative, O_PATH);
        if (fd || errno != ENOENT) return false;
    }
    return true;
}

std::optional<std::string> SpoolFolder::writePage(WORD job, int page, const Surface& surface, PageFile kind) {
    const std::string dosPath = PagePath(job, page, kind);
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

std::optional<std::string> SpoolFolder::release(WORD job, int page) {
    const std::string held = PagePath(job, page, PageFile::Held);
    const std::string printed = PagePath(job, page, PageFile::Printed);
    auto from = Locate(held);
    auto to = Locate(printed);
    if (!from || !to) return std::nullopt;
    const auto [dir, heldName] = SplitRelative(from->relative);
    const std::string printedName = SplitRelative(to->relative).second;
    kernel::HostFd parent = from->root->openBeneath(dir, O_RDONLY | O_DIRECTORY);
    if (!parent) return std::nullopt;
    // A link then an unlink, since a link never replaces a file that has the name.
    if (::linkat(parent.get(), heldName.c_str(), parent.get(), printedName.c_str(), 0) != 0)
        return std::nullopt;
    ::unlinkat(parent.get(), heldName.c_str(), 0);
    return printed;
}

void SpoolFolder::remove(const std::vector<std::string>& dosPaths) {
    for (const std::string& dosPath : dosPaths) {
        auto entry = Locate(dosPath);
        if (!entry) continue;
        const auto [dir, name] = SplitRelative(entry->relative);
        kernel::HostFd parent = entry->root->openBeneath(dir, O_RDONLY | O_DIRECTORY);
        if (parent) ::unlinkat(parent.get(), name.c_str(), 0);
    }
}

} // namespace win16::gdi
