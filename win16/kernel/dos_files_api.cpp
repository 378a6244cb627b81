// The DOS file functions over the kernel's DosFiles, for the current task.
#include <cstring>

#include "kernel/kernel.h"
#include "win16/constants.h"
#include "win16/files.h"

using win16::kernel::DosError;
using win16::kernel::DosFiles;
using win16::kernel::FileAccess;
using win16::kernel::FileOpen;
using win16::kernel::Kernel;

namespace {

constexpr UINT kAccessMask = 0x0003;

std::optional<FileAccess> AccessFrom(UINT mode) {
    switch (mode & kAccessMask) {
    case OF_READ: return FileAccess::Read;
    case OF_WRITE: return FileAccess::Write;
    case OF_READWRITE: return FileAccess::ReadWrite;
    default: return std::nullopt;
    }
}

DosFiles& Files() {
    return Kernel::current().dosFiles();
}
HTASK Task() {
    return Kernel::current().currentTask();
}

win16::kernel::DosFile* FileOf(HFILE h) {
    return Files().files().get(h);
}

UINT Transferred(long n) {
    return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

} // namespace

HFILE _lopen(LPCSTR lpPathName, INT iReadWrite) {
    auto access = AccessFrom(static_cast<UINT>(iReadWrite));
    if (!lpPathName || !access) return HFILE_ERROR;
    auto r = Files().open(Task(), lpPathName, *access, FileOpen::Existing);
    return r.handle ? *r.handle : HFILE_ERROR;
}

HFILE _lcreat(LPCSTR lpPathName, INT) {
    if (!lpPathName) return HFILE_ERROR;
    auto r = Files().open(Task(), lpPathName, FileAccess::ReadWrite, FileOpen::CreateOrEmpty);
    return r.handle ? *r.handle : HFILE_ERROR;
}

UINT _lread(HFILE hFile, LPVOID lpBuffer, UINT uBytes) {
    auto* file = FileOf(hFile);
    if (!file || (!lpBuffer && uBytes)) return HFILE_ERROR;
    return Transferred(file->read(lpBuffer, uBytes));
}

UINT _lwrite(HFILE hFile, LPCVOID lpBuffer, UINT uBytes) {
    auto* file = FileOf(hFile);
    if (!file || (!lpBuffer && uBytes)) return HFILE_ERROR;
    return Transferred(file->write(lpBuffer, uBytes));
}

UINT _lread(HFILE hFile, FarPtr<void> lpBuffer, UINT uBytes) {
    auto* file = FileOf(hFile);
    BYTE* host = win16::FarTryResolve(lpBuffer.value(), uBytes, win16::Access::Write);
    if (!file || !host) return HFILE_ERROR;
    return Transferred(file->read(host, uBytes));
}

UINT _lwrite(HFILE hFile, FarPtr<void> lpBuffer, UINT uBytes) {
    auto* file = FileOf(hFile);
    BYTE* host = win16::FarTryResolve(lpBuffer.value(), uBytes, win16::Access::Read);
    if (!file || !host) return HFILE_ERROR;
    return Transferred(file->write(host, uBytes));
}

LONG _llseek(HFILE hFile, LONG lOffset, INT iOrigin) {
    auto* file = FileOf(hFile);
    return file ? file->seek(lOffset, iOrigin) : -1;
}

HFILE _lclose(HFILE hFile) {
    return Files().files().close(hFile) ? 0 : HFILE_ERROR;
}

HFILE OpenFile(LPCSTR lpFileName, OFSTRUCT* lpReOpenBuff, UINT uStyle) {
    if (!lpFileName || !lpReOpenBuff) return HFILE_ERROR;
    OFSTRUCT& ofs = *lpReOpenBuff;
    ofs.cBytes = sizeof(OFSTRUCT);
    ofs.fFixedDisk = 1;
    ofs.nErrCode = 0;
    std::memset(ofs.reserved, 0, sizeof ofs.reserved);
    auto fail = [&](DosError e) {
        ofs.nErrCode = static_cast<UINT>(e);
        return HFILE_ERROR;
    };
    auto setPath = [&](const std::string& path) {
        std::size_t n = std::min(path.size(), sizeof ofs.szPathName - 1);
        std::memcpy(ofs.szPathName, path.data(), n);
        ofs.szPathName[n] = 0;
    };
    auto parsed = Files().parse(Task(), lpFileName);
    setPath(parsed.fullPath);
    if (parsed.error != DosError::None) return fail(parsed.error);
    if (uStyle & OF_PARSE) return 0;
    if (uStyle & OF_DELETE) {
        DosError e = Files().remove(Task(), lpFileName);
        return e == DosError::None ? 1 : fail(e);
    }
    auto access = AccessFrom(uStyle);
    if (!access) return fail(DosError::InvalidAccess);
    FileOpen how = (uStyle & OF_CREATE) ? FileOpen::CreateOrEmpty : FileOpen::Existing;
    if (how == FileOpen::CreateOrEmpty && *access == FileAccess::Read) access = FileAccess::ReadWrite;
    auto r = Files().open(Task(), lpFileName, *access, how);
    if (!r.handle) return fail(r.error);
    if (uStyle & OF_EXIST) Files().files().close(*r.handle);
    return *r.handle;
}

namespace win16 {

bool MapDrive(char letter, const char* hostDirectory) {
    return hostDirectory && Files().drives().map(letter, hostDirectory);
}

UINT GetCurrentDirectory(char* buffer, UINT size) {
    std::string text = Files().drives().current(Task()).text();
    if (!buffer || text.size() + 1 > size) return 0;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<UINT>(text.size());
}

bool SetCurrentDirectory(const char* dosPath) {
    return dosPath && Files().drives().setCurrent(Task(), dosPath);
}

} // namespace win16
