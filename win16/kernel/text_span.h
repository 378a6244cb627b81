// Host or far texts as bounded byte ranges, so one implementation serves every string function.
#pragma once

#include <cstddef>
#include <cstring>
#include <limits>

#include "win16/farptr.h"

namespace win16::kernel {

// A text to read: its first byte and how many bytes may be read. Host texts are unbounded.
struct TextSource {
    const char* p;
    size_t room;
    SEGPTR far; // for the fault's address; 0 for host texts

    static TextSource host(const char* text) {
        if (!text) throw GeneralProtectionFault(0, 1, Access::Read);
        return {text, std::numeric_limits<size_t>::max(), 0};
    }
    static TextSource farText(SEGPTR text) {
        DWORD room = FarBytesLeft(text);
        const BYTE* p = room ? FarTryResolve(text, room, Access::Read) : nullptr;
        if (!p) throw GeneralProtectionFault(text, 1, Access::Read);
        return {reinterpret_cast<const char*>(p), room, text};
    }

    // The length up to the NUL; faults when the segment ends first.
    size_t length() const {
        if (!far) return std::strlen(p);
        const void* nul = std::memchr(p, 0, room);
        if (!nul) throw GeneralProtectionFault(far + static_cast<SEGPTR>(room), 1, Access::Read);
        return static_cast<size_t>(static_cast<const char*>(nul) - p);
    }
    // The length up to the NUL or max, whichever comes first, reading no more than that.
    size_t lengthUpTo(size_t max) const {
        size_t limit = max < room ? max : room;
        const void* nul = std::memchr(p, 0, limit);
        if (nul) return static_cast<size_t>(static_cast<const char*>(nul) - p);
        if (limit < max) throw GeneralProtectionFault(far + static_cast<SEGPTR>(room), 1, Access::Read);
        return max;
    }
};

// A destination: its first byte and how many bytes may be written. Host buffers are trusted.
struct TextTarget {
    char* p;
    size_t room;
    SEGPTR far;

    static TextTarget host(char* buffer) {
        if (!buffer) throw GeneralProtectionFault(0, 1, Access::Write);
        return {buffer, std::numeric_limits<size_t>::max(), 0};
    }
    static TextTarget farText(SEGPTR buffer) {
        DWORD room = FarBytesLeft(buffer);
        BYTE* p = room ? FarTryResolve(buffer, room, Access::Write) : nullptr;
        if (!p) throw GeneralProtectionFault(buffer, 1, Access::Write);
        return {reinterpret_cast<char*>(p), room, buffer};
    }
    // Faults unless bytes bytes from offset fit.
    void require(size_t offset, size_t bytes) const {
        if (far && (offset > room || bytes > room - offset)) {
            throw GeneralProtectionFault(far + static_cast<SEGPTR>(offset), static_cast<DWORD>(bytes),
                                         Access::Write);
        }
    }
};

} // namespace win16::kernel
