// Finds module files by module name on the module path and opens them.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win16/module.h"

namespace win16::kernel {

// A module name as programs write it ("taphook", "TAPHOOK.DLL", "C:\\WIN\\TAPHOOK.DLL"): the file part
// without its extension, in upper case. Empty when what is left is no module name (1 to 64 letters,
// digits and underscores).
std::string NormalizeModuleName(std::string_view text);

enum class OpenError : BYTE { None, NotFound, BadFormat };

struct OpenedModule {
    void* object = nullptr; // the dlopen handle
    const ModuleDescriptor* descriptor = nullptr;
    std::filesystem::path file;
};

class ModuleLoader {
  public:
    // The path comes from WIN16_MODULE_PATH (directories separated by ':'), else the current directory.
    ModuleLoader();

    void setSearchPath(std::vector<std::filesystem::path> directories) { path_ = std::move(directories); }
    const std::vector<std::filesystem::path>& searchPath() const { return path_; }
    // The names of the modules open() could find on the path (files named <name in lower case>.so),
    // sorted, each once. Their files are not opened.
    std::vector<std::string> available() const;

    // Opens <name in lower case>.so from the first directory that has it, and checks its descriptor:
    // the magic and version, the module name it declares (it must be `name`) and its kind.
    std::optional<OpenedModule> open(const std::string& name, OpenError& error, std::string& detail) const;
    // Maps a private copy of an opened module's file, with data of its own in their load-time state
    // (the system maps one file only once). Checked as open() checks.
    std::optional<OpenedModule> openCopy(const std::string& name, const std::filesystem::path& file,
                                         OpenError& error, std::string& detail);
    void close(void* object);
    // Whether address lies in the code or data of object.
    static bool holds(void* object, const void* address);
    // The same place in `to` as `address` is in `from`, two mappings of one file.
    static const void* translate(void* from, void* to, const void* address);

  private:
    std::vector<std::filesystem::path> path_;
    // The memory file behind each copy stays open while the copy is mapped: the system knows a mapped
    // object by the path it was opened by, and a path naming a closed descriptor would come again.
    std::map<void*, int> copyFiles_;
};

} // namespace win16::kernel
