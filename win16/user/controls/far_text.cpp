#include "user/controls/far_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "windows.h"

namespace win16::user::controls {

std::optional<std::string> ReadFarText(SEGPTR address, std::size_t maxChars) {
    maxChars = std::min<std::size_t>(maxChars, 0xFFFF);
    std::vector<char> buffer(maxChars + 1);
    int n = FarReadText(address, buffer.data(), static_cast<int>(maxChars));
    if (n < 0) return std::nullopt;
    return std::string(buffer.data(), static_cast<std::size_t>(n));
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
