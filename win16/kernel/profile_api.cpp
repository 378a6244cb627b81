// The profile functions over the kernel's ProfileFiles, for the current task.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "kernel/kernel.h"
#include "win16/profile.h"

using win16::kernel::Kernel;
using win16::kernel::ProfileFiles;
using win16::kernel::ProfileText;

namespace {

constexpr const char* kWinIni = "WIN.INI";

ProfileFiles& Profiles() {
    return Kernel::current().profiles();
}
HTASK Task() {
    return Kernel::current().currentTask();
}

// Copies at most size - 1 characters and a NUL; the number copied.
INT CopyText(std::string_view text, LPSTR buffer, INT size) {
    if (!buffer || size <= 0) return 0;
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<INT>(n);
}

// Names each ended by a NUL and the list by one more. A list that does not fit is cut so that it still
// ends in two NULs, and answers size - 2 as Windows does.
INT CopyList(const std::vector<std::string>& names, LPSTR buffer, INT size) {
    if (!buffer || size <= 0) return 0;
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t room = static_cast<std::size_t>(size);
    std::size_t at = 0;
    for (const std::string& name : names) {
        if (at + name.size() + 2 > room) {
            std::size_t part = room - 2 - at;
            std::memcpy(buffer + at, name.data(), part);
            buffer[room - 2] = '\0';
            buffer[room - 1] = '\0';
            return static_cast<INT>(size - 2);
        }
        std::memcpy(buffer + at, name.data(), name.size());
        at += name.size();
        buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    if (at == 0) buffer[1] = '\0';
    return static_cast<INT>(at);
}

INT ReadString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, INT size, std::string_view file) {
    const std::string_view fallback = def ? def : "";
    if (!section) return CopyText(fallback, buffer, size);
    ProfileText text = Profiles().read(Task(), Profiles().pathOf(file));
    if (!key) {
        if (!text.hasSection(section)) return CopyText(fallback, buffer, size);
        return CopyList(text.keys(section), buffer, size);
    }
    auto value = text.value(section, key);
    return CopyText(value ? std::string_view(*value) : fallback, buffer, size);
}

UINT ReadInt(LPCSTR section, LPCSTR key, INT def, std::string_view file) {
    if (!section || !key) return static_cast<UINT>(def);
    auto value = Profiles().read(Task(), Profiles().pathOf(file)).value(section, key);
    if (!value) return static_cast<UINT>(def);
    unsigned long n = 0;
    for (char c : *value) {
        if (c < '0' || c > '9') break;
        n = (n * 10 + static_cast<unsigned long>(c - '0')) & 0xFFFF;
    }
    return static_cast<UINT>(n);
}

// A line break would end the line early and make the rest a line of its own (another key, even another
// section), so the file would not read back what was written.
bool OneLine(LPCSTR text) {
    return !text || std::strpbrk(text, "\r\n") == nullptr;
}

BOOL WriteString(LPCSTR section, LPCSTR key, LPCSTR value, std::string_view file) {
    if (!section || !OneLine(section) || !OneLine(key) || !OneLine(value)) return FALSE;
    const std::string path = Profiles().pathOf(file);
    ProfileText text = Profiles().read(Task(), path);
    if (!key)
        text.removeSection(section);
    else if (!value)
        text.removeKey(section, key);
    else
        text.set(section, key, value);
    return Profiles().write(Task(), path, text) ? TRUE : FALSE;
}

UINT CopyDirectory(const std::string& path, LPSTR buffer, UINT size) {
    Profiles().ensureDirectories();
    if (!buffer || size <= path.size()) return static_cast<UINT>(path.size() + 1);
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<UINT>(path.size());
}

} // namespace

INT GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                     INT cbReturnBuffer) {
    return ReadString(lpszSection, lpszEntry, lpszDefault, lpszReturnBuffer, cbReturnBuffer, kWinIni);
}

UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, INT nDefault) {
    return ReadInt(lpszSection, lpszEntry, nDefault, kWinIni);
}

BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString) {
    return WriteString(lpszSection, lpszEntry, lpszString, kWinIni);
}

INT GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                            INT cbReturnBuffer, LPCSTR lpszFilename) {
    if (!lpszFilename) return CopyText(lpszDefault ? lpszDefault : "", lpszReturnBuffer, cbReturnBuffer);
    return ReadString(lpszSection, lpszEntry, lpszDefault, lpszReturnBuffer, cbReturnBuffer, lpszFilename);
}

UINT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, INT nDefault, LPCSTR lpszFilename) {
    if (!lpszFilename) return static_cast<UINT>(nDefault);
    return ReadInt(lpszSection, lpszEntry, nDefault, lpszFilename);
}

BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString, LPCSTR lpszFilename) {
    if (!lpszFilename) return FALSE;
    return WriteString(lpszSection, lpszEntry, lpszString, lpszFilename);
}

UINT GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath) {
    return CopyDirectory(Profiles().windowsDirectory(), lpszSysPath, cbSysPath);
}

UINT GetSystemDirectory(LPSTR lpszSysPath, UINT cbSysPath) {
    return CopyDirectory(Profiles().systemDirectory(), lpszSysPath, cbSysPath);
}
