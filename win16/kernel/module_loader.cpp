#include "kernel/module_loader.h"

#include <cctype>
#include <cstdlib>

#include <dlfcn.h>

namespace win16::kernel {

namespace {
constexpr std::size_t kMaxModuleName = 64;
constexpr std::size_t kMaxDeclaredName = 256;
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
    error = OpenError::NotFound;
    detail = "not on the module path";
    return std::nullopt;
}

void ModuleLoader::close(void* object) {
    if (object) dlclose(object);
}

} // namespace win16::kernel
