// wsprintf and its relatives. Each argument travels with its width and signedness, so a directive never
// reads past its argument, and directives and arguments of different widths meet the way they would on
// the 16-bit stack:
//
//   %d %i %u %x %X %c   take the low 16 bits of any integer argument (%d of 0x8000 prints -32768).
//   %ld %li %lu %lx %lX take 32 bits; a 16-bit argument is widened by its own signedness first.
//   %s                  a host text, or a far text given as a 32-bit value (FarPtr, SEGPTR, LPARAM) and
//                       read no further than its segment; a null text prints "(null)"; a far text that
//                       is not readable, or runs off its segment within the precision, raises
//                       GeneralProtectionFault as the 16-bit system would. A nonzero 16-bit argument
//                       cannot be a far pointer and faults the same way.
//   flags - # 0, a width and a .precision (minimum digits for numbers, maximum characters for %s).
//
// A character after % that starts no directive is copied as it stands, without using an argument: "%%"
// prints "%", "% d" prints " d" (no space flag), "%l" followed by no type letter prints what follows the
// l. A directive with no argument left prints 0 or "(null)"; a host text under a numeric directive
// prints as 0. A long counts as 32 bits, as on the 16-bit platform; host pointers other than texts and
// long long are refused at compile time.
//
// Output is capped as on Windows: at most 1024 bytes are stored, the terminating NUL included, so at most
// 1023 characters. The functions return the characters stored, not counting the NUL.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "win16/farptr.h"
#include "win16/types.h"

namespace win16 {

class FormatArg {
  public:
    enum class Kind : BYTE { Signed16, Unsigned16, Signed32, Unsigned32, HostText };

    constexpr FormatArg(Kind kind, DWORD bits, const char* text = nullptr)
        : kind(kind), bits(bits), text(text) {}

    Kind kind;
    DWORD bits;
    const char* text;
};

template <class T> constexpr bool kAlwaysFalse = false;
template <class T> constexpr bool kIsFarPtr = false;
template <class T> constexpr bool kIsFarPtr<FarPtr<T>> = true;

template <class T> constexpr FormatArg MakeFormatArg(const T& v) {
    using U = std::remove_cv_t<T>;
    using K = FormatArg::Kind;
    if constexpr (std::is_enum_v<U>) {
        return MakeFormatArg(static_cast<std::underlying_type_t<U>>(v));
    } else if constexpr (std::is_same_v<U, bool>) {
        return FormatArg(K::Unsigned16, v ? 1u : 0u);
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return FormatArg(K::HostText, 0, nullptr);
    } else if constexpr (std::is_same_v<U, char*> || std::is_same_v<U, const char*>) {
        return FormatArg(K::HostText, 0, v);
    } else if constexpr (std::is_array_v<U> &&
                         std::is_same_v<std::remove_cv_t<std::remove_extent_t<U>>, char>) {
        return FormatArg(K::HostText, 0, v);
    } else if constexpr (kIsFarPtr<U>) {
        return FormatArg(K::Unsigned32, v.value());
    } else if constexpr (std::is_integral_v<U> && sizeof(U) <= 2) {
        // char and signed types promote with their sign, as a 16-bit compiler pushes them.
        if constexpr (std::is_signed_v<U>) {
            return FormatArg(K::Signed16, static_cast<DWORD>(static_cast<int32_t>(v)) & 0xFFFF);
        } else {
            return FormatArg(K::Unsigned16, static_cast<DWORD>(v));
        }
    } else if constexpr (std::is_integral_v<U> &&
                         (sizeof(U) == 4 || std::is_same_v<U, long> || std::is_same_v<U, unsigned long>)) {
        // long is 32 bits on the 16-bit platform, so 0L and 1UL keep the meaning they have there.
        return FormatArg(std::is_signed_v<U> ? K::Signed32 : K::Unsigned32, static_cast<DWORD>(v));
    } else {
        static_assert(kAlwaysFalse<U>, "wsprintf takes 16- and 32-bit integers, texts and far pointers");
        return FormatArg(K::Unsigned16, 0);
    }
}

// An argument list for wvsprintf: auto args = MakeFormatArgs(a, b); wvsprintf(buf, fmt, args);
struct FormatArgs {
    const FormatArg* items = nullptr;
    size_t count = 0;
};

template <size_t N> struct FormatArgArray {
    std::array<FormatArg, N> items;
    operator FormatArgs() const { return {items.data(), N}; }
};
template <> struct FormatArgArray<0> {
    operator FormatArgs() const { return {}; }
};

template <class... A> FormatArgArray<sizeof...(A)> MakeFormatArgs(const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return {};
    } else {
        return {{MakeFormatArg(args)...}};
    }
}

inline constexpr size_t kWsprintfCap = 1024; // bytes, the NUL included

// The formatter: writes at most room - 1 characters and a NUL into dst (room >= 1).
int FormatInto(char* dst, size_t room, const char* format, FormatArgs args);
// Into far memory: bounded by the segment's end and by cap; faults if dst is not writable at all.
int FormatIntoFar(SEGPTR dst, size_t cap, const char* format, FormatArgs args);

} // namespace win16

// Host destinations are matched exactly (D is char*), so that an array argument takes its bounded overload.
template <class D>
requires std::is_same_v<D, char*>
int wvsprintf(D lpszOut, LPCSTR lpszFormat, win16::FormatArgs args) {
    return win16::FormatInto(lpszOut, win16::kWsprintfCap, lpszFormat, args);
}
template <size_t N> int wvsprintf(char (&lpszOut)[N], LPCSTR lpszFormat, win16::FormatArgs args) {
    return win16::FormatInto(lpszOut, N < win16::kWsprintfCap ? N : win16::kWsprintfCap, lpszFormat, args);
}
inline int wvsprintf(FarPtr<char> lpszOut, LPCSTR lpszFormat, win16::FormatArgs args) {
    return win16::FormatIntoFar(lpszOut.value(), win16::kWsprintfCap, lpszFormat, args);
}

// Into a host buffer the caller vouches for (up to 1024 bytes); arrays are bounded by their size.
template <class D, class... A>
requires std::is_same_v<D, char*>
int wsprintf(D lpszOut, LPCSTR lpszFormat, const A&... args) {
    return wvsprintf(lpszOut, lpszFormat, win16::MakeFormatArgs(args...));
}
template <size_t N, class... A> int wsprintf(char (&lpszOut)[N], LPCSTR lpszFormat, const A&... args) {
    return wvsprintf(lpszOut, lpszFormat, win16::MakeFormatArgs(args...));
}
template <class... A> int wsprintf(FarPtr<char> lpszOut, LPCSTR lpszFormat, const A&... args) {
    return wvsprintf(lpszOut, lpszFormat, win16::MakeFormatArgs(args...));
}

// Bounded by cch bytes, the NUL included (and by the 1024-byte cap); cch <= 0 stores nothing.
template <class... A> int wnsprintf(LPSTR lpszOut, int cch, LPCSTR lpszFormat, const A&... args) {
    if (cch <= 0) return 0;
    size_t room =
        static_cast<size_t>(cch) < win16::kWsprintfCap ? static_cast<size_t>(cch) : win16::kWsprintfCap;
    return win16::FormatInto(lpszOut, room, lpszFormat, win16::MakeFormatArgs(args...));
}
template <class... A> int wnsprintf(FarPtr<char> lpszOut, int cch, LPCSTR lpszFormat, const A&... args) {
    if (cch <= 0) return 0;
    size_t cap =
        static_cast<size_t>(cch) < win16::kWsprintfCap ? static_cast<size_t>(cch) : win16::kWsprintfCap;
    return win16::FormatIntoFar(lpszOut.value(), cap, lpszFormat, win16::MakeFormatArgs(args...));
}
