#include "kernel/module_loader.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win16::kernel {

namespace {
constexpr std::size_t kMaxModuleName = 64;
constexpr std::size_t kMaxDeclaredName = 256;
// A module file larger than this is not copied into memory.
constexpr off_t kMaxCopyBytes = off_t{256} << 20;
constexpr int kMaxPathTries = 64;

// Reads the descriptor of a freshly mapped object; closes the object when it is no module of that name.
std::optional<OpenedModule> checked(void* object, const std::string& name, const std::filesystem::path& file,
                                    OpenError& error, std::string& detail) {
    using DescriptorProc = const ModuleDescriptor* (*)();
    auto proc = reinterpret_cast<DescriptorProc>(dlsym(object, "win16_module_descriptor"));
    const ModuleDescriptor* d = proc ? proc() : nullptr;
    std::string bad;
    if (!d || d->magic != kModuleMagic || d->version != kModuleVersion) {
        bad = "no module descriptor";
    } else if (!d->name || strnlen(d->name, kMaxDeclaredName) == kMaxDeclaredName ||
               NormalizeModuleName(d->name) != name) {
        bad = "the file holds another module";
    } else if (d->kind != ModuleKind::Program && d->kind != ModuleKind::Library) {
        bad = "unknown module kind";
    } else if (d->kind == ModuleKind::Program && !d->winMain) {
        bad = "a program without WinMain";
    }
    if (!bad.empty()) {
        dlclose(object);
        error = OpenError::BadFormat;
        detail = bad;
        return std::nullopt;
    }
    error = OpenError::None;
    return OpenedModule{object, d, file};
}

// A file descriptor closed when it goes out of scope.
struct FileDescriptor {
    int fd;
    explicit FileDescriptor(int value) : fd(value) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
};

// Copies the whole of `from` into the memory file `to`; false when it is too large or a read fails.
bool copyWhole(int from, int to) {
    struct stat st {};
    if (fstat(from, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxCopyBytes) return false;
    off_t done = 0;
    while (done < st.st_size) {
        ssize_t n = sendfile(to, from, &done, static_cast<std::size_t>(st.st_size - done));
        if (n <= 0) return false;
    }
    return true;
}

link_map* linkMapOf(void* object) {
    link_map* map = nullptr;
    if (!object || dlinfo(object, RTLD_DI_LINKMAP, &map) != 0) return nullptr;
    return map;
}

} // namespace

std::string NormalizeModuleName(std::string_view text) {
    std::size_t slash = text.find_last_of("\\/:");
    if (slash != std::string_view::npos) text.remove_prefix(slash + 1);
    std::size_t dot = text.find('.');
    if (dot != std::string_view::npos) text = text.substr(0, dot);
    if (text.empty() || text.size() > kMaxModuleName) return {};
    std::string name;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '_') return {};
        name += static_cast<char>(std::toupper(u));
    }
    return name;
}

ModuleLoader::ModuleLoader() {
    if (const char* env = std::getenv("WIN16_MODULE_PATH")) {
        std::string_view rest(env);
        while (!rest.empty()) {
            std::size_t colon = rest.find(':');
            std::string_view dir = rest.substr(0, colon);
            if (!dir.empty()) path_.emplace_back(dir);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    if (path_.empty()) path_.emplace_back(".");
}

std::optional<OpenedModule> ModuleLoader::open(const std::string& name, OpenError& error,
                                               std::string& detail) const {
    std::string fileName;
    for (char c : name)
        fileName += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    fileName += ".so";
    for (const auto& dir : path_) {
        std::filesystem::path file = dir / fileName;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // Local: each module's symbols stay its own; imports are filled in through the descriptor.
        void* object = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!object) {
            error = OpenError::BadFormat;
            const char* why = dlerror();
            detail = why ? why : "not a shared object";
            return std::nullopt;
        }
        return checked(object, name, file, error, detail);
    }
    error = OpenError::NotFound;
    detail = "not on the module path";
    return std::nullopt;
}

std::vector<std::string> ModuleLoader::available() const {
    std::set<std::string> names;
    for (const auto& dir : path_) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::filesystem::path& file = entry.path();
            if (file.extension() != ".so" || !entry.is_regular_file(ec)) continue;
            std::string stem = file.stem().string();
            std::string name = NormalizeModuleName(stem);
            // open() looks for the lower-case file name only.
            std::string lower = name;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!name.empty() && stem == lower) names.insert(name);
        }
    }
    return {names.begin(), names.end()};
}

std::optional<OpenedModule> ModuleLoader::openCopy(const std::string& name, const std::filesystem::path& file,
                                                   OpenError& error, std::string& detail) {
    error = OpenError::BadFormat;
    FileDescriptor source(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.fd < 0) {
        error = OpenError::NotFound;
        detail = "the module file is gone";
        return std::nullopt;
    }
    // A file of its own (another inode), so the system maps it anew rather than handing back the
    // mapping it has.
    FileDescriptor copy(memfd_create(name.c_str(), MFD_CLOEXEC));
    if (copy.fd < 0 || !copyWhole(source.fd, copy.fd)) {
        detail = "no memory for another instance";
        return std::nullopt;
    }
    // An object that could not be unmapped (a leftover) keeps its path: move to a free one.
    std::string path = "/proc/self/fd/" + std::to_string(copy.fd);
    for (int tries = 0; tries < kMaxPathTries; ++tries) {
        void* taken = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (!taken) break;
        dlclose(taken);
        int moved = fcntl(copy.fd, F_DUPFD_CLOEXEC, copy.fd + 1);
        if (moved < 0) break;
        ::close(copy.fd);
        copy.fd = moved;
        path = "/proc/self/fd/" + std::to_string(copy.fd);
    }
    void* object = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!object) {
        const char* why = dlerror();
        detail = why ? why : "not a shared object";
        return std::nullopt;
    }
    std::optional<OpenedModule> opened = checked(object, name, file, error, detail);
    if (opened) {
        copyFiles_[object] = copy.fd;
        copy.fd = -1;
    }
    return opened;
}

void ModuleLoader::close(void* object) {
    if (!object) return;
    dlclose(object);
    auto file = copyFiles_.find(object);
    if (file == copyFiles_.end()) return;
    ::close(file->second);
    copyFiles_.erase(file);
}

bool ModuleLoader::holds(void* object, const void* address) {
    Dl_info info{};
    link_map* map = nullptr;
    if (!object || !address || !dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP))
        return false;
    return map && map == linkMapOf(object);
}

const void* ModuleLoader::translate(void* from, void* to, const void* address) {
    link_map* a = linkMapOf(from);
    link_map* b = linkMapOf(to);
    if (!a || !b) return address;
    auto offset = reinterpret_cast<uintptr_t>(address) - a->l_addr;
    return reinterpret_cast<const void*>(b->l_addr + offset);
}

} // namespace win16::kernel
