// Module names and command lines as programs pass them to LoadLibrary, GetModuleHandle and WinExec,
// and the module path from the environment.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kernel/kernel.h"
#include "win16/tasks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static win16::kernel::Kernel kernel;
    static bool once = [] {
        // Nothing is ever found: only the reading of names is under test.
        kernel.modules().loader().setSearchPath({"/nonexistent/win16-fuzz"});
        kernel.scheduler().setReporter([](const char*, const char*) {});
        return true;
    }();
    (void)once;

    std::string text(reinterpret_cast<const char*>(data), size); // NUL-terminated, may hold NULs
    std::string name = win16::kernel::NormalizeModuleName(text);
    if (name.size() > 64) std::abort();
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) std::abort();

    if (GetModuleHandle(text.c_str()) != 0) std::abort();
    if (LoadLibrary(text.c_str()) >= 32) std::abort();
    if (WinExec(text.c_str(), 1) >= 32) std::abort();
    // The module path is read from the environment the same way.
    setenv("WIN16_MODULE_PATH", text.c_str(), 1);
    win16::kernel::ModuleLoader loader;
    if (loader.searchPath().empty()) std::abort();
    char file[16];
    GetModuleFileName(static_cast<HINSTANCE>(size), file, sizeof file);
    return 0;
}
