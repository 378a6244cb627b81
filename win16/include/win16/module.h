// How a program or library declares itself to the loader.
//
// Every module is a shared object built with win16_add_module(), which adds the module's descriptor:
// its name, whether it is a program or a library, its entry points (WinMain; LIBMAIN and WEP), the
// functions it exports and the ones it imports, and its resources. The loader reads the descriptor,
// loads the libraries named by the imports, fills every import in by name and only then runs any of
// the module's code.
//
// A library's header declares each exported function once, for both sides:
//
//     WIN16_LIBRARY_FUNCTION(TAPHOOK, BOOL, INSTALLHOOK, (HWND hwnd, HWND mainWindow));
//
// Inside TAPHOOK this is the function's declaration, and the function is exported by that name. In
// any other module it is an import: a function pointer named INSTALLHOOK that the loader fills in, so
// the program simply writes `INSTALLHOOK(hwnd, mainWindow);`. Functions exported without a header
// (hook procedures, callbacks) are exported with WIN16_EXPORT(name) after their definition.
#pragma once

#include <cstddef>
#include <cstring>

#include "win16/types.h"

#define WIN16_HIDDEN __attribute__((visibility("hidden")))
#define WIN16_VISIBLE __attribute__((visibility("default")))

namespace win16 {

enum class ModuleKind : WORD { Program = 1, Library = 2 };

typedef int (*WinMainProc)(HINSTANCE, HINSTANCE, LPSTR, int);
typedef int (*LibMainProc)(HINSTANCE, WORD, WORD, LPSTR);
typedef int (*WepProc)(int);
typedef void (*ExportedProc)();

struct ModuleExport {
    const char* name;
    ExportedProc address;
    ModuleExport* next;
};

struct ModuleImport {
    const char* module;
    const char* name;
    void* slot; // the importing module's function pointer, written by the loader
    ModuleImport* next;
};

inline constexpr DWORD kModuleMagic = 0x36314D57; // "WM16"
inline constexpr WORD kModuleVersion = 1;

struct ModuleDescriptor {
    DWORD magic;
    WORD version;
    const char* name;
    ModuleKind kind;
    WinMainProc winMain;
    LibMainProc libMain;
    WepProc wep;
    const unsigned char* (*resources)(std::size_t* size);
    ModuleExport* exports;
    ModuleImport* imports;
};

// This module's exports and imports, gathered as its static objects are made (before the loader reads
// the descriptor). Each module (and each program that is no module) has its own lists.
inline WIN16_HIDDEN ModuleExport* moduleExports = nullptr;
inline WIN16_HIDDEN ModuleImport* moduleImports = nullptr;

struct ExportRegistrar {
    ExportRegistrar(ModuleExport& node) {
        node.next = moduleExports;
        moduleExports = &node;
    }
};

struct ImportRegistrar {
    ImportRegistrar(ModuleImport& node) {
        node.next = moduleImports;
        moduleImports = &node;
    }
};

} // namespace win16

// The entry points the loader calls; a module defines those that fit its kind.
extern "C" WIN16_HIDDEN int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine,
                                    int nCmdShow);
extern "C" WIN16_HIDDEN int LIBMAIN(HINSTANCE hInstance, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine);
extern "C" WIN16_HIDDEN int WEP(int nParameter);

#define WIN16_CONCAT_(a, b) a##b
#define WIN16_CONCAT(a, b) WIN16_CONCAT_(a, b)

// Exports a function defined in this module under its own name.
#define WIN16_EXPORT(function)                                                                               \
    static ::win16::ModuleExport WIN16_CONCAT(win16_export_, function){                                      \
        #function, reinterpret_cast<::win16::ExportedProc>(&function), nullptr};                             \
    static ::win16::ExportRegistrar WIN16_CONCAT(win16_export_registrar_, function) {                        \
        WIN16_CONCAT(win16_export_, function)                                                                \
    }

// Imports `name` from `module` as a function pointer of the given type, filled in before the module
// runs.
#define WIN16_IMPORT(module, ret, name, params)                                                              \
    inline WIN16_HIDDEN ret(*name) params = nullptr;                                                         \
    inline WIN16_HIDDEN ::win16::ModuleImport WIN16_CONCAT(win16_import_, name){#module, #name,              \
                                                                                (void*)&name, nullptr};      \
    inline WIN16_HIDDEN ::win16::ImportRegistrar WIN16_CONCAT(win16_import_registrar_, name) {               \
        WIN16_CONCAT(win16_import_, name)                                                                    \
    }

// The one declaration of a library function, an export inside the library and an import elsewhere.
// win16_add_module defines WIN16_MODULE_IS_<NAME> as 1 while a module's sources compile.
#define WIN16_LIBRARY_FUNCTION(module, ret, name, params)                                                    \
    WIN16_CONCAT(WIN16_LIBRARY_FUNCTION_, WIN16_IS_ONE(WIN16_MODULE_IS_##module))(module, ret, name, params)
#define WIN16_LIBRARY_FUNCTION_1(module, ret, name, params)                                                  \
    ret name params;                                                                                         \
    inline WIN16_HIDDEN ::win16::ModuleExport WIN16_CONCAT(win16_export_, name){                             \
        #name, reinterpret_cast<::win16::ExportedProc>(&name), nullptr};                                     \
    inline WIN16_HIDDEN ::win16::ExportRegistrar WIN16_CONCAT(win16_export_registrar_, name) {               \
        WIN16_CONCAT(win16_export_, name)                                                                    \
    }
#define WIN16_LIBRARY_FUNCTION_0(module, ret, name, params) WIN16_IMPORT(module, ret, name, params)

// WIN16_IS_ONE(x) is 1 when x is a macro defined as 1, and 0 otherwise (x is any other identifier).
#define WIN16_PROBE_1 ~, 1
#define WIN16_SECOND_(a, b, ...) b
#define WIN16_SECOND(...) WIN16_SECOND_(__VA_ARGS__, 0, )
#define WIN16_IS_ONE(x) WIN16_IS_ONE_(x)
#define WIN16_IS_ONE_(x) WIN16_SECOND(WIN16_CONCAT(WIN16_PROBE_, x))

// The descriptor itself, written once per module by the generated source.
#define WIN16_MODULE_DESCRIPTOR(NAME, KIND, RESOURCES)                                                       \
    static ::win16::ModuleDescriptor win16_this_module = {::win16::kModuleMagic,                             \
                                                          ::win16::kModuleVersion,                           \
                                                          #NAME,                                             \
                                                          ::win16::ModuleKind::KIND,                         \
                                                          &WinMain,                                          \
                                                          &LIBMAIN,                                          \
                                                          &WEP,                                              \
                                                          RESOURCES,                                         \
                                                          nullptr,                                           \
                                                          nullptr};                                          \
    extern "C" WIN16_VISIBLE const ::win16::ModuleDescriptor* win16_module_descriptor() {                    \
        win16_this_module.exports = ::win16::moduleExports;                                                  \
        win16_this_module.imports = ::win16::moduleImports;                                                  \
        return &win16_this_module;                                                                           \
    }
