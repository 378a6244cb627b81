#include "user/controls/far_text.h"

#include <algorithm>
#include <cstring>

#include "windows.h"

namespace win16::user::controls {

std::optional<std::string> ReadFarText(SEGPTR address, std::size_t maxChars) {
    maxChars = std::min<std::size_t>(maxChars, 0xFFFF);
    // Only as far as the segment goes, and no further than the longest text wanted and its NUL.
    DWORD span = std::min<DWORD>(FarBytesLeft(address), static_cast<DWORD>(maxChars + 1));
    const BYTE* bytes = span ? FarTryResolve(address, span, Access::Read) : nullptr;
    if (!bytes) return std::nullopt;
    const void* nul = std::memchr(bytes, 0, span);
    std::size_t length = nul ? static_cast<std::size_t>(static_cast<const BYTE*>(nul) - bytes)
                             : std::min<std::size_t>(span, maxChars);
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

namespace {

INT Write(SEGPTR address, const std::string& text, long room, bool terminate) {
    long left = static_cast<long>(FarBytesLeft(address));
    if (room < 0 || room > left) room = left;
    if (room <= 0) return -1;
    long chars = std::min<long>(static_cast<long>(text.size()), terminate ? room - 1 : room);
    BYTE* dst = FarTryResolve(address, static_cast<DWORD>(chars + (terminate ? 1 : 0)), Access::Write);
    if (!dst) return -1;
    std::memcpy(dst, text.data(), static_cast<std::size_t>(chars));
    if (terminate) dst[chars] = 0;
    return static_cast<INT>(chars);
}

} // namespace

INT WriteFarText(SEGPTR address, const std::string& text, long bufferSize) {
    return Write(address, text, bufferSize, true);
}

INT WriteFarBytes(SEGPTR address, const std::string& bytes, long bufferSize) {
    return Write(address, bytes, bufferSize, false);
}

} // namespace win16::user::controls
