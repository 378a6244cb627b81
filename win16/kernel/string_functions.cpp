// lstr* and Ansi* on host and far texts, written once over bounded spans.
#include "win16/strings.h"

#include "kernel/ansi_charset.h"
#include "kernel/text_span.h"

using win16::kernel::TextSource;
using win16::kernel::TextTarget;

namespace {

TextSource source(LPCSTR text) {
    return TextSource::host(text);
}
TextSource source(FarPtr<const char> text) {
    return TextSource::farText(text.value());
}
TextTarget target(LPSTR text) {
    return TextTarget::host(text);
}
TextTarget target(FarPtr<char> text) {
    return TextTarget::farText(text.value());
}

void copyInto(const TextTarget& dst, size_t at, const TextSource& src, size_t n) {
    dst.require(at, n + 1);
    std::memmove(dst.p + at, src.p, n);
    dst.p[at + n] = '\0';
}

template <class D, class S> D copy(D dst, S src) {
    TextSource s = source(src);
    copyInto(target(dst), 0, s, s.length());
    return dst;
}

template <class D, class S> D copyN(D dst, S src, int cchMax) {
    if (cchMax <= 0) return dst;
    TextSource s = source(src);
    copyInto(target(dst), 0, s, s.lengthUpTo(static_cast<size_t>(cchMax - 1)));
    return dst;
}

template <class D, class S> D concat(D dst, S src) {
    TextTarget d = target(dst);
    size_t at = TextSource{d.p, d.room, d.far}.length();
    TextSource s = source(src);
    copyInto(d, at, s, s.length());
    return dst;
}

int sign(int v) {
    return (v > 0) - (v < 0);
}

// Walks both texts together, so neither is read past its NUL or its segment.
enum class Case : bool { Sensitive, Ignored };

template <class A, class B> INT compare(A a, B b, Case letterCase) {
    TextSource sa = source(a), sb = source(b);
    int caseOrder = 0;
    for (size_t i = 0;; ++i) {
        if (i >= sa.room)
            throw win16::GeneralProtectionFault(sa.far + static_cast<SEGPTR>(i), 1, win16::Access::Read);
        if (i >= sb.room)
            throw win16::GeneralProtectionFault(sb.far + static_cast<SEGPTR>(i), 1, win16::Access::Read);
        BYTE ca = static_cast<BYTE>(sa.p[i]), cb = static_cast<BYTE>(sb.p[i]);
        BYTE la = win16::kernel::kAnsiLower[ca], lb = win16::kernel::kAnsiLower[cb];
        if (la != lb) return static_cast<INT>(sign(la - lb));
        // Same letter, other case: lower case sorts first, decided only if nothing else differs.
        if (caseOrder == 0 && ca != cb) caseOrder = ca == la ? -1 : 1;
        if (ca == 0) return letterCase == Case::Ignored ? 0 : static_cast<INT>(caseOrder);
    }
}

template <class P> void convertInPlace(P text, char (*convert)(char)) {
    TextSource s = source(text);
    size_t n = s.length();
    if (n == 0) return;
    TextTarget d = target(text);
    d.require(0, n);
    for (size_t i = 0; i < n; ++i)
        d.p[i] = convert(d.p[i]);
}

FarPtr<char> convertFar(FarPtr<char> text, char (*convert)(char)) {
    if (text.selector() == 0) {
        return FarPtr<char>(
            static_cast<SEGPTR>(static_cast<BYTE>(convert(static_cast<char>(text.offset() & 0xFF)))));
    }
    convertInPlace(text, convert);
    return text;
}

} // namespace

INT lstrlen(LPCSTR lpsz) {
    // Windows answers 0 for a null text rather than faulting.
    return lpsz ? static_cast<INT>(source(lpsz).length()) : 0;
}
INT lstrlen(FarPtr<const char> lpsz) {
    return lpsz.isNull() ? 0 : static_cast<INT>(source(lpsz).length());
}

LPSTR lstrcpy(LPSTR dst, LPCSTR src) {
    return copy(dst, src);
}
LPSTR lstrcpy(LPSTR dst, FarPtr<const char> src) {
    return copy(dst, src);
}
FarPtr<char> lstrcpy(FarPtr<char> dst, LPCSTR src) {
    return copy(dst, src);
}
FarPtr<char> lstrcpy(FarPtr<char> dst, FarPtr<const char> src) {
    return copy(dst, src);
}

LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int cchMax) {
    return copyN(dst, src, cchMax);
}
LPSTR lstrcpyn(LPSTR dst, FarPtr<const char> src, int cchMax) {
    return copyN(dst, src, cchMax);
}
FarPtr<char> lstrcpyn(FarPtr<char> dst, LPCSTR src, int cchMax) {
    return copyN(dst, src, cchMax);
}
FarPtr<char> lstrcpyn(FarPtr<char> dst, FarPtr<const char> src, int cchMax) {
    return copyN(dst, src, cchMax);
}

LPSTR lstrcat(LPSTR dst, LPCSTR src) {
    return concat(dst, src);
}
LPSTR lstrcat(LPSTR dst, FarPtr<const char> src) {
    return concat(dst, src);
}
FarPtr<char> lstrcat(FarPtr<char> dst, LPCSTR src) {
    return concat(dst, src);
}
FarPtr<char> lstrcat(FarPtr<char> dst, FarPtr<const char> src) {
    return concat(dst, src);
}

INT lstrcmp(LPCSTR a, LPCSTR b) {
    return compare(a, b, Case::Sensitive);
}
INT lstrcmp(LPCSTR a, FarPtr<const char> b) {
    return compare(a, b, Case::Sensitive);
}
INT lstrcmp(FarPtr<const char> a, LPCSTR b) {
    return compare(a, b, Case::Sensitive);
}
INT lstrcmp(FarPtr<const char> a, FarPtr<const char> b) {
    return compare(a, b, Case::Sensitive);
}

INT lstrcmpi(LPCSTR a, LPCSTR b) {
    return compare(a, b, Case::Ignored);
}
INT lstrcmpi(LPCSTR a, FarPtr<const char> b) {
    return compare(a, b, Case::Ignored);
}
INT lstrcmpi(FarPtr<const char> a, LPCSTR b) {
    return compare(a, b, Case::Ignored);
}
INT lstrcmpi(FarPtr<const char> a, FarPtr<const char> b) {
    return compare(a, b, Case::Ignored);
}

LPSTR AnsiUpper(LPSTR lpsz) {
    convertInPlace(lpsz, win16::kernel::ansiUpper);
    return lpsz;
}
FarPtr<char> AnsiUpper(FarPtr<char> lpsz) {
    return convertFar(lpsz, win16::kernel::ansiUpper);
}
LPSTR AnsiLower(LPSTR lpsz) {
    convertInPlace(lpsz, win16::kernel::ansiLower);
    return lpsz;
}
FarPtr<char> AnsiLower(FarPtr<char> lpsz) {
    return convertFar(lpsz, win16::kernel::ansiLower);
}

LPSTR AnsiNext(LPCSTR lpsz) {
    TextSource s = source(lpsz);
    return const_cast<LPSTR>(*s.p ? lpsz + 1 : lpsz);
}
FarPtr<char> AnsiNext(FarPtr<const char> lpsz) {
    TextSource s = source(lpsz);
    return FarPtr<char>((*s.p ? lpsz + 1 : lpsz).value());
}
LPSTR AnsiPrev(LPCSTR lpszStart, LPCSTR lpszCurrent) {
    return const_cast<LPSTR>(lpszCurrent > lpszStart ? lpszCurrent - 1 : lpszStart);
}
FarPtr<char> AnsiPrev(FarPtr<const char> lpszStart, FarPtr<const char> lpszCurrent) {
    bool after = lpszCurrent.selector() == lpszStart.selector() && lpszCurrent.offset() > lpszStart.offset();
    return FarPtr<char>((after ? lpszCurrent + -1 : lpszStart).value());
}
