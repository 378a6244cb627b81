// The wsprintf formatter. See win16/wsprintf.h for how directives meet arguments of other widths.
#include "win16/wsprintf.h"

#include <cstring>

namespace win16 {

namespace {

using Kind = FormatArg::Kind;

// A bounded output: characters beyond the room are dropped, and formatting stops once it is full.
class Output {
  public:
    Output(char* dst, size_t maxChars) : dst_(dst), max_(maxChars) {}
    bool full() const { return n_ >= max_; }
    void put(char c) {
        if (n_ < max_) dst_[n_++] = c;
    }
    void put(const char* s, size_t len) {
        size_t take = len < max_ - n_ ? len : max_ - n_;
        std::memmove(dst_ + n_, s, take); // the text may lie in the destination segment
        n_ += take;
    }
    void repeat(char c, size_t count) {
        size_t take = count < max_ - n_ ? count : max_ - n_;
        std::memset(dst_ + n_, c, take);
        n_ += take;
    }
    int finish() {
        dst_[n_] = '\0';
        return static_cast<int>(n_);
    }

  private:
    char* dst_;
    size_t max_;
    size_t n_ = 0;
};

struct FieldFormat {
    bool left = false;
    bool alternate = false;
    bool zeroPad = false;
    bool isLong = false;
    size_t width = 0;
    long precision = -1; // none
};

// Widths and precisions beyond the cap change nothing, so parsing stops growing them there.
size_t readCount(const char*& f) {
    size_t n = 0;
    while (*f >= '0' && *f <= '9') {
        if (n < kWsprintfCap) n = n * 10 + static_cast<size_t>(*f - '0');
        ++f;
    }
    return n;
}

void pad(Output& out, const FieldFormat& field, size_t used, const char* body, size_t len) {
    size_t fill = field.width > used ? field.width - used : 0;
    if (!field.left) out.repeat(' ', fill);
    out.put(body, len);
    if (field.left) out.repeat(' ', fill);
}

// The value a numeric directive sees: 16 bits unless l, a 16-bit argument widened by its signedness.
DWORD numericValue(const FormatArg* arg, const FieldFormat& field, bool signedDirective, bool& negative) {
    DWORD bits = 0;
    Kind kind = Kind::Unsigned16;
    if (arg && arg->kind != Kind::HostText) {
        bits = arg->bits;
        kind = arg->kind;
    }
    negative = false;
    if (field.isLong) {
        if (kind == Kind::Signed16)
            bits = static_cast<DWORD>(static_cast<int32_t>(static_cast<int16_t>(bits)));
        if (kind == Kind::Unsigned16) bits &= 0xFFFF;
        if (signedDirective && static_cast<int32_t>(bits) < 0) {
            negative = true;
            bits = 0u - bits;
        }
        return bits;
    }
    bits &= 0xFFFF;
    if (signedDirective && (bits & 0x8000)) {
        negative = true;
        bits = 0x10000 - bits;
    }
    return bits;
}

void formatNumber(Output& out, const FieldFormat& field, char type, const FormatArg* arg) {
    bool signedDirective = type == 'd' || type == 'i';
    bool negative;
    DWORD v = numericValue(arg, field, signedDirective, negative);

    char digits[16];
    size_t nd = 0;
    unsigned base = (type == 'x' || type == 'X') ? 16 : 10;
    const char* alphabet = type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    for (DWORD t = v; t != 0; t /= base)
        digits[nd++] = alphabet[t % base];
    size_t minDigits = field.precision < 0 ? 1 : static_cast<size_t>(field.precision);

    char prefix[3]; // a sign, or 0x: never both, but room for both
    size_t np = 0;
    if (negative) prefix[np++] = '-';
    if (field.alternate && base == 16 && v != 0) {
        prefix[np++] = '0';
        prefix[np++] = type;
    }
    size_t zeros = minDigits > nd ? minDigits - nd : 0;
    size_t used = np + zeros + nd;
    // The 0 flag fills the width with zeros after the sign, unless the field is left-justified or a
    // precision already fixes the digits.
    if (field.zeroPad && !field.left && field.precision < 0 && field.width > used) {
        zeros += field.width - used;
        used = field.width;
    }
    size_t fill = field.width > used ? field.width - used : 0;
    if (!field.left) out.repeat(' ', fill);
    out.put(prefix, np);
    out.repeat('0', zeros);
    for (size_t i = nd; i > 0; --i)
        out.put(digits[i - 1]);
    if (field.left) out.repeat(' ', fill);
}

void formatText(Output& out, const FieldFormat& field, const FormatArg* arg) {
    static const char kNull[] = "(null)";
    size_t max = field.precision < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(field.precision);
    const char* text = kNull;
    size_t len;
    if (!arg || arg->kind == Kind::HostText) {
        if (arg && arg->text) text = arg->text;
        len = ::strnlen(text, max);
    } else {
        SEGPTR lp = arg->bits;
        if (arg->kind == Kind::Signed16 || arg->kind == Kind::Unsigned16) lp &= 0xFFFF; // selector 0
        if (lp == 0) {
            len = ::strnlen(text, max);
        } else {
            // Read no further than the precision or the segment; running off the segment first faults.
            DWORD room = FarBytesLeft(lp);
            const BYTE* p = room ? FarTryResolve(lp, room, Access::Read) : nullptr;
            if (!p) throw GeneralProtectionFault(lp, 1, Access::Read);
            size_t limit = max < room ? max : room;
            const void* nul = std::memchr(p, 0, limit);
            if (nul) {
                len = static_cast<size_t>(static_cast<const BYTE*>(nul) - p);
            } else if (limit == max) {
                len = max;
            } else {
                throw GeneralProtectionFault(lp + room, 1, Access::Read);
            }
            text = reinterpret_cast<const char*>(p);
        }
    }
    pad(out, field, len, text, len);
}

int format(Output& out, const char* f, FormatArgs args) {
    size_t next = 0;
    auto take = [&]() -> const FormatArg* { return next < args.count ? &args.items[next++] : nullptr; };
    while (*f && !out.full()) {
        if (*f != '%') {
            const char* run = f;
            while (*f && *f != '%')
                ++f;
            out.put(run, static_cast<size_t>(f - run));
            continue;
        }
        ++f;
        FieldFormat field;
        for (;; ++f) {
            if (*f == '-')
                field.left = true;
            else if (*f == '#')
                field.alternate = true;
            else if (*f == '0')
                field.zeroPad = true;
            else
                break;
        }
        field.width = readCount(f);
        if (*f == '.') {
            ++f;
            field.precision = static_cast<long>(readCount(f));
        }
        if (*f == 'l' || *f == 'L') {
            field.isLong = true;
            ++f;
        }
        char type = *f;
        if (type == '\0') break;
        ++f;
        switch (type) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X': formatNumber(out, field, type, take()); break;
        case 'c': {
            const FormatArg* arg = take();
            char c = (arg && arg->kind != Kind::HostText) ? static_cast<char>(arg->bits & 0xFF) : '\0';
            pad(out, field, 1, &c, 1);
            break;
        }
        case 's': formatText(out, field, take()); break;
        default: out.put(type); break; // no directive: the character stands for itself
        }
    }
    return out.finish();
}

} // namespace

int FormatInto(char* dst, size_t room, const char* format, FormatArgs args) {
    if (!dst || !format) throw GeneralProtectionFault(0, 1, dst ? Access::Read : Access::Write);
    if (room == 0) return 0;
    Output out(dst, room - 1);
    return win16::format(out, format, args);
}

int FormatIntoFar(SEGPTR dst, size_t cap, const char* format, FormatArgs args) {
    if (cap == 0) return 0;
    DWORD room = FarBytesLeft(dst);
    BYTE* p = room ? FarTryResolve(dst, room, Access::Write) : nullptr;
    if (!p) throw GeneralProtectionFault(dst, 1, Access::Write);
    return FormatInto(reinterpret_cast<char*>(p), room < cap ? room : cap, format, args);
}

} // namespace win16
