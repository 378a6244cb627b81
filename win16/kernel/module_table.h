// The loaded modules and their instances: loading with imports resolved by name, LIBMAIN on a
// library's first load, use counts, WEP at the last unload, and one program instance per task. Each
// program instance has data of its own: after the first, an instance runs a private copy of the
// program's code and data. A library's data exists once for the whole system.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/module_loader.h"
#include "win16/module.h"
#include "win16/types.h"

namespace win16::kernel {

class Kernel;
class Task;

// The error codes LoadLibrary and WinExec answer (all below 32, as Windows' are).
enum class LoadError : WORD { NotFound = 2, BadFormat = 11, MissingImport = 14, InitFailed = 20 };

struct Module {
    HMODULE handle = 0;
    std::string name;
    ModuleKind kind = ModuleKind::Library;
    const ModuleDescriptor* descriptor = nullptr;
    std::filesystem::path file;
    // A library: LoadLibrary calls and importing modules. A program: running instances.
    int uses = 0;
    HINSTANCE libraryInstance = 0;     // a library's one instance (one copy of its data for all)
    std::vector<HMODULE> dependencies; // libraries it imports from, one use of each
};

struct Instance {
    HINSTANCE handle = 0;
    HMODULE module = 0;
    HTASK task = 0; // a program's task; 0 for a library
    std::string commandLine;
};

class ModuleTable {
  public:
    // Shows the box that names what is missing; the scheduler's reporter by default.
    using Reporter = std::function<void(const char* caption, const char* text)>;
    // Told after a module's last use is gone (WEP has run): the upper layers drop what the module's
    // code or instance left registered (hooks, classes).
    using UnloadHandler = std::function<void(const Module&, HINSTANCE)>;

    explicit ModuleTable(Kernel& kernel);
    ~ModuleTable();
    ModuleTable(const ModuleTable&) = delete;
    ModuleTable& operator=(const ModuleTable&) = delete;

    ModuleLoader& loader() { return loader_; }

    // The instance handle (32 and up) or a LoadError.
    HINSTANCE loadLibrary(std::string_view name);
    bool freeLibrary(HINSTANCE instance);
    // Loads the program and the libraries it imports, then starts its task; the new instance or a
    // LoadError. Nothing of the program runs when something it needs is missing.
    HINSTANCE startProgram(std::string_view name, std::string_view commandLine, UINT showCommand);

    // Lookups accept a module's handle or any of its instances' handles.
    const Module* module(HANDLE moduleOrInstance) const;
    const Instance* instance(HINSTANCE instance) const;
    HMODULE find(std::string_view name) const;
    ExportedProc procAddress(HANDLE moduleOrInstance, std::string_view name) const;
    // The procedure at `code` as `instance` runs it: a procedure of one instance of a program (a class's
    // window procedure, registered by the first instance) becomes the same procedure of the instance's
    // own copy. Anything else comes back unchanged.
    const void* instanceCode(const void* code, HINSTANCE instance) const;
    // The name GetModuleFileName gives: the module's file on drive C's root ("C:\\TAPHOOK.DLL"), since
    // module files live outside every DOS drive.
    std::string fileName(HANDLE moduleOrInstance) const;
    // A copy of a module's compiled resources, read without starting it: a loaded module's own, else
    // its file on the path is mapped for the read alone, none of its entry points run. Empty when the
    // name is no module on the path, the file is no module, or it has no resources.
    std::vector<BYTE> resourceBytes(std::string_view name);

    void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }
    // The layer that adds a handler removes it before it goes away.
    unsigned addUnloadHandler(UnloadHandler handler) {
        unloadHandlers_.push_back({nextUnloadId_, std::move(handler)});
        return nextUnloadId_++;
    }
    void removeUnloadHandler(unsigned id) {
        std::erase_if(unloadHandlers_, [id](const auto& h) { return h.first == id; });
    }

    // Whether address lies in the code that runs for a module or an instance: a program instance's own
    // mapping, or the module's. For the unload handlers, which drop what points into code that goes.
    bool holdsCode(HANDLE moduleOrInstance, const void* address) const;
    // The module whose code (its own mapping or an instance's copy) holds address; 0 for code that is
    // no module's, such as the runtime's.
    HMODULE moduleOfCode(const void* address) const;
    // Asked whether code (an address test) may still be running on some task's stack, as a hook
    // procedure that has not returned yet; an ended instance's copy is unmapped only when none says so.
    using CodeTest = std::function<bool(const void*)>;
    using CodeInUse = std::function<bool(const CodeTest&)>;
    unsigned addCodeInUseCheck(CodeInUse check) {
        codeInUseChecks_.push_back({nextUnloadId_, std::move(check)});
        return nextUnloadId_++;
    }
    void removeCodeInUseCheck(unsigned id) {
        std::erase_if(codeInUseChecks_, [id](const auto& c) { return c.first == id; });
    }

    // Ends every task, then unloads every library still loaded (WEP with WEP_SYSTEM_EXIT).
    void shutdown();

  private:
    struct Loaded {
        Module module;
        void* object = nullptr;
        bool spent = false; // a program instance has run in `object`: its data is no longer as loaded
    };
    // A program instance's own mapping of the module file.
    struct PrivateCopy {
        void* object = nullptr;
        const ModuleDescriptor* descriptor = nullptr;
    };

    // Loads (or counts one more use of) a module; `starter` names the program or library whose start
    // needs it, for the message box.
    Module* acquire(const std::string& name, ModuleKind kind, const std::string& starter, LoadError& error);
    void release(HMODULE handle, int wepCode);
    bool resolveImports(Module& module, const ModuleDescriptor& descriptor, LoadError& error);
    // The mapping a new instance of the program runs in, with its imports filled in.
    std::optional<PrivateCopy> instanceCopy(Loaded& program, LoadError& error);
    void retire(PrivateCopy copy);
    // Closes the retired copies no code runs in any more, or every one (when the table goes).
    enum class Retired : bool { Idle, All };
    void closeRetired(Retired which);
    bool codeInUse(void* object) const;
    WORD allocateHandle();
    HINSTANCE newInstance(const Module& module, HTASK task, std::string_view commandLine);
    void dropInstance(HINSTANCE handle);
    void taskEnded(Task& task);
    void notifyUnload(const Module& module, HINSTANCE instance);
    void complain(const std::string& caption, const std::string& text) const;
    Loaded* loaded(HANDLE moduleOrInstance);
    const Loaded* loaded(HANDLE moduleOrInstance) const;

    Kernel& kernel_;
    ModuleLoader loader_;
    std::map<HMODULE, std::unique_ptr<Loaded>> modules_;
    std::map<HINSTANCE, Instance> instances_;
    // Files stay mapped until shutdown even after their last use: code of an unloaded module may still
    // be on a suspended task's stack.
    std::vector<void*> unmapped_;
    std::map<HINSTANCE, PrivateCopy> copies_;
    // Copies of ended instances whose code was still in use when they ended.
    std::vector<PrivateCopy> retired_;
    std::vector<std::pair<unsigned, CodeInUse>> codeInUseChecks_;
    std::vector<WORD> lowSelectors_;
    std::vector<std::pair<unsigned, UnloadHandler>> unloadHandlers_;
    unsigned nextUnloadId_ = 1;
    Reporter reporter_;
    unsigned exitHandler_ = 0;
    bool shutDown_ = false;
};

} // namespace win16::kernel
