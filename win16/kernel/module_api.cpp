// The task and module functions of the Windows interface, answered by the current kernel.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "kernel/kernel.h"
#include "win16/tasks.h"

using win16::kernel::Kernel;

namespace {

// Module names and command lines from programs are read up to a bound, never past it.
constexpr std::size_t kMaxNameText = 260;
constexpr std::size_t kMaxCommandLine = 1024;

std::string_view boundedText(LPCSTR text, std::size_t limit) {
    if (!text) return {};
    return std::string_view(text, strnlen(text, limit));
}

// MAKEINTRESOURCE values are small numbers, not texts.
bool isNumber(LPCSTR text) {
    return reinterpret_cast<uintptr_t>(text) >> 16 == 0;
}

} // namespace

HTASK GetCurrentTask() {
    return Kernel::current().scheduler().current();
}

void Yield() {
    auto& scheduler = Kernel::current().scheduler();
    // Only a task yields; the host has its own loop.
    if (scheduler.current()) scheduler.yield();
}

BOOL IsTask(HTASK hTask) {
    return Kernel::current().scheduler().isTask(hTask);
}

UINT GetNumTasks() {
    return static_cast<UINT>(Kernel::current().scheduler().taskCount());
}

int GetModuleUsage(HINSTANCE hInstance) {
    const win16::kernel::Module* m = Kernel::current().modules().module(hInstance);
    return m ? m->uses : 0;
}

HMODULE GetModuleHandle(LPCSTR lpModuleName) {
    if (isNumber(lpModuleName)) return 0;
    return Kernel::current().modules().find(boundedText(lpModuleName, kMaxNameText));
}

int GetModuleFileName(HINSTANCE hInstance, LPSTR lpFilename, int nSize) {
    if (!lpFilename || nSize <= 0) return 0;
    std::string name = Kernel::current().modules().fileName(hInstance);
    if (name.empty()) {
        lpFilename[0] = '\0';
        return 0;
    }
    std::size_t n = std::min<std::size_t>(name.size(), static_cast<std::size_t>(nSize - 1));
    std::memcpy(lpFilename, name.data(), n);
    lpFilename[n] = '\0';
    return static_cast<int>(n);
}

FARPROC GetProcAddress(HINSTANCE hModule, LPCSTR lpProcName) {
    if (isNumber(lpProcName)) return nullptr;
    auto proc = Kernel::current().modules().procAddress(hModule, boundedText(lpProcName, kMaxNameText));
    return reinterpret_cast<FARPROC>(proc);
}

HINSTANCE LoadLibrary(LPCSTR lpLibFileName) {
    if (isNumber(lpLibFileName)) return static_cast<HINSTANCE>(win16::kernel::LoadError::NotFound);
    return Kernel::current().modules().loadLibrary(boundedText(lpLibFileName, kMaxNameText));
}

void FreeLibrary(HINSTANCE hLibModule) {
    Kernel::current().modules().freeLibrary(hLibModule);
}

int GetModulePathNames(LPSTR lpBuffer, int cbBuffer) {
    if (!lpBuffer || cbBuffer <= 0) return 0;
    std::size_t size = static_cast<std::size_t>(cbBuffer), at = 0;
    for (const std::string& name : Kernel::current().modules().loader().available()) {
        // Room for this name's end and the list's.
        if (at + name.size() + 2 > size) break;
        std::memcpy(lpBuffer + at, name.c_str(), name.size() + 1);
        at += name.size() + 1;
    }
    if (at < size) lpBuffer[at] = '\0';
    if (at == 0 && size >= 2) lpBuffer[1] = '\0';
    return static_cast<int>(at);
}

HINSTANCE WinExec(LPCSTR lpCmdLine, UINT nCmdShow) {
    if (isNumber(lpCmdLine)) return static_cast<HINSTANCE>(win16::kernel::LoadError::NotFound);
    std::string_view line = boundedText(lpCmdLine, kMaxCommandLine);
    std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return static_cast<HINSTANCE>(win16::kernel::LoadError::NotFound);
    line.remove_prefix(start);
    std::size_t end = line.find(' ');
    std::string_view program = line.substr(0, end);
    std::string_view arguments;
    if (end != std::string_view::npos) {
        arguments = line.substr(end + 1);
        std::size_t first = arguments.find_first_not_of(' ');
        arguments = first == std::string_view::npos ? std::string_view{} : arguments.substr(first);
    }
    return Kernel::current().modules().startProgram(program, arguments, nCmdShow);
}
