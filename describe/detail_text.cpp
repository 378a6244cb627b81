// The bounded formatter and the small builders all detail texts share.
#include "detail_text.h"

#include <cstring>

namespace {

// Output that stops at its buffer's last byte; everything past it is dropped, never written.
struct Sink {
    LPSTR dst;
    int size;
    int length;

    void put(char c) {
        if (length < size - 1) dst[length++] = c;
    }
    void put(LPCSTR text, int n) {
        int room = size - 1 - length;
        if (n > room) n = room;
        if (n > 0) {
            std::memcpy(dst + length, text, static_cast<size_t>(n));
            length += n;
        }
    }
};

// The value of a numeric argument as a directive of the given width takes it.
LONG SignedValue(const TEXTARG& arg, bool wide) {
    switch (arg.kind) {
    case TEXTARG::Short: return static_cast<INT>(arg.number);
    case TEXTARG::Word: return wide ? arg.number : static_cast<INT>(static_cast<WORD>(arg.number));
    default: return arg.number;
    }
}

DWORD UnsignedValue(const TEXTARG& arg, bool wide) {
    switch (arg.kind) {
    case TEXTARG::Short:
    case TEXTARG::Word:
    case TEXTARG::Character: return wide ? static_cast<DWORD>(arg.number) : static_cast<WORD>(arg.number);
    default: return static_cast<DWORD>(arg.number);
    }
}

struct FieldFormat {
    bool blank = false;
    bool zero = false;
    bool left = false;
    int width = 0;
};

void PutPadded(Sink& out, const FieldFormat& field, LPCSTR digits, int n) {
    int pad = field.width - n;
    if (!field.left)
        for (; pad > 0; --pad)
            out.put(field.zero ? '0' : ' ');
    out.put(digits, n);
    for (; pad > 0; --pad)
        out.put(' ');
}

void PutDecimal(Sink& out, const FieldFormat& field, LONG value, bool isSigned) {
    char digits[16];
    char* end = digits + sizeof digits;
    char* p = end;
    bool negative = isSigned && value < 0;
    DWORD magnitude = negative ? 0u - static_cast<DWORD>(value) : static_cast<DWORD>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (negative) {
        if (field.zero && !field.left) {
            // The sign goes before the zeros of the padding.
            out.put('-');
            FieldFormat rest = field;
            rest.width = field.width > 0 ? field.width - 1 : 0;
            PutPadded(out, rest, p, static_cast<int>(end - p));
            return;
        }
        *--p = '-';
    } else if (field.blank && isSigned) {
        *--p = ' ';
    }
    PutPadded(out, field, p, static_cast<int>(end - p));
}

void PutHex(Sink& out, const FieldFormat& field, DWORD value, bool upper) {
    static const char lowerDigits[] = "0123456789abcdef";
    static const char upperDigits[] = "0123456789ABCDEF";
    const char* set = upper ? upperDigits : lowerDigits;
    char digits[8];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = set[value & 15];
        value >>= 4;
    } while (value);
    PutPadded(out, field, p, static_cast<int>(end - p));
}

} // namespace

int FormatTextArgs(LPSTR dst, int size, LPCSTR format, const TEXTARG* args, int count) {
    if (!dst || size <= 0) return 0;
    Sink out{dst, size, 0};
    int next = 0;
    const char* f = format ? format : "";
    while (*f) {
        const char* run = f;
        while (*f && *f != '%')
            ++f;
        out.put(run, static_cast<int>(f - run));
        if (!*f) break;
        const char* directive = f++; // at '%'
        FieldFormat field;
        for (;; ++f) {
            if (*f == ' ')
                field.blank = true;
            else if (*f == '0')
                field.zero = true;
            else if (*f == '-')
                field.left = true;
            else
                break;
        }
        while (*f >= '0' && *f <= '9' && field.width < 1000)
            field.width = field.width * 10 + (*f++ - '0');
        while (*f >= '0' && *f <= '9')
            ++f;
        bool wide = false;
        if (*f == 'l') {
            wide = true;
            ++f;
        }
        char type = *f;
        if (wide && type != 'd' && type != 'i' && type != 'u' && type != 'x' && type != 'X') {
            type = 'd'; // "%l" alone: a 32-bit signed decimal; what follows stays text
        } else if (type) {
            ++f;
        }
        if (type == '%') {
            out.put('%');
            continue;
        }
        if (type != 'd' && type != 'i' && type != 'u' && type != 'x' && type != 'X' && type != 's' &&
            type != 'c') {
            out.put(directive, static_cast<int>(f - directive));
            continue;
        }
        if (next >= count) continue;
        const TEXTARG& arg = args[next++];
        switch (type) {
        case 'd':
        case 'i':
            if (arg.kind == TEXTARG::Text) break;
            PutDecimal(out, field, SignedValue(arg, wide), true);
            break;
        case 'u':
            if (arg.kind == TEXTARG::Text) break;
            PutDecimal(out, field, static_cast<LONG>(UnsignedValue(arg, wide)), false);
            break;
        case 'x':
        case 'X':
            if (arg.kind == TEXTARG::Text) break;
            PutHex(out, field, UnsignedValue(arg, wide), type == 'X');
            break;
        case 's':
            if (arg.kind == TEXTARG::Text && arg.text) {
                int n = static_cast<int>(strnlen(arg.text, static_cast<size_t>(size)));
                int pad = field.width - n;
                if (!field.left)
                    for (; pad > 0; --pad)
                        out.put(' ');
                out.put(arg.text, n);
                for (; pad > 0; --pad)
                    out.put(' ');
            }
            break;
        case 'c':
            if (arg.kind != TEXTARG::Text && static_cast<BYTE>(arg.number) != 0)
                out.put(static_cast<char>(static_cast<BYTE>(arg.number)));
            break;
        }
    }
    dst[out.length] = '\0';
    return out.length;
}

int AppendText(LPSTR dst, int size, LPCSTR text) {
    if (!dst || size <= 0) return 0;
    int length = static_cast<int>(strnlen(dst, static_cast<size_t>(size - 1)));
    Sink out{dst, size, length};
    if (text) out.put(text, static_cast<int>(strnlen(text, static_cast<size_t>(size))));
    dst[out.length] = '\0';
    return out.length;
}

LPCSTR CodeName(const CODENAME* table, int count, WORD code, LPCSTR otherwise) {
    for (int i = 0; i < count; ++i)
        if (table[i].code == code) return table[i].name;
    return otherwise;
}

BOOL FormatTabledDetail(LPSTR detail, UINT message, WPARAM wParam, const CODENAME* fixed, int fixedCount,
                        const CODENAME* withWParam, int withWParamCount) {
    // A fixed text goes through the formatter too, as a format without arguments.
    if (LPCSTR text = CodeName(fixed, fixedCount, static_cast<WORD>(message), nullptr)) {
        FormatDetailLine(detail, text);
        return TRUE;
    }
    if (LPCSTR format = CodeName(withWParam, withWParamCount, static_cast<WORD>(message), nullptr)) {
        FormatDetailLine(detail, format, wParam);
        return TRUE;
    }
    return FALSE;
}

void BuildFlagList(LPSTR dst, int size, const FLAGNAME* table, int count, WORD flags, FlagListEnd end) {
    if (!dst || size <= 0) return;
    Sink out{dst, size, 0};
    for (int i = 0; i < count; ++i)
        if (flags & table[i].flag) out.put(table[i].name, static_cast<int>(std::strlen(table[i].name)));
    if (end == FlagListEnd::DropLast && out.length > 1) --out.length;
    dst[out.length] = '\0';
}

void StoreText(LPFARSTR block, int size, LPCSTR text) {
    if (size <= 0) return;
    DWORD room = win16::FarBytesLeft(block.value());
    if (room == 0) return;
    if (room > static_cast<DWORD>(size)) room = static_cast<DWORD>(size);
    size_t n = text ? strnlen(text, room - 1) : 0;
    BYTE* bytes = win16::FarTryResolve(block.value(), static_cast<DWORD>(n + 1), win16::Access::Write);
    if (!bytes) return;
    if (n) std::memcpy(bytes, text, n);
    bytes[n] = 0;
}

void StoreDetail(LPFARSTR detail, LPCSTR text) {
    StoreText(detail, DETAIL_SIZE, text);
}
