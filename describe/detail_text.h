// Bounded builders for the summary and detail texts, and the conventions every detail text follows:
// code names from small tables, flag lists, TRUE/FALSE.
//
// Texts are built in host buffers whose size the caller passes (DETAIL_SIZE for a detail, NAME_SIZE for
// the small texts that go into one); the pipeline then copies a finished detail into its far block with
// StoreDetail. A text that does not fit is cut at its buffer's end: nothing is ever written past a
// buffer, and every buffer is left terminated.
#pragma once

#include <windows.h>

#define DETAIL_SIZE 512 // the detail block: 511 characters and a NUL
#define SUMMARY_SIZE 80 // the summary block: 79 characters and a NUL
#define NAME_SIZE 80    // catalogue texts, code names and flag lists

// One argument of a format, kept with the width and signedness the 16-bit caller gives it. Handles,
// WORD, UINT, INT and BOOL are 16-bit; LONG, LPARAM and DWORD 32-bit. A 16-bit result of arithmetic
// (which C++ makes an int, 32 bits) is cast back to INT or WORD by the caller.
struct TEXTARG {
    enum Kind : BYTE { Short, Word, Long, Dword, Text, Character };
    Kind kind;
    LONG number;
    LPCSTR text;

    TEXTARG(int16_t v) : kind(Short), number(v), text(nullptr) {}
    TEXTARG(uint16_t v) : kind(Word), number(v), text(nullptr) {}
    TEXTARG(int32_t v) : kind(Long), number(v), text(nullptr) {}
    TEXTARG(uint32_t v) : kind(Dword), number(static_cast<LONG>(v)), text(nullptr) {}
    TEXTARG(char c) : kind(Character), number(static_cast<BYTE>(c)), text(nullptr) {}
    TEXTARG(LPCSTR s) : kind(Text), number(0), text(s) {}
    TEXTARG(LPSTR s) : kind(Text), number(0), text(s) {}
    TEXTARG(long) = delete; // a 64-bit host value has no 16-bit meaning
    TEXTARG(unsigned long) = delete;
};

// The formatter is the program's own, not wsprintf: the 3.1 wsprintf takes no size and may store up to
// 1024 bytes, more than a detail (512) or a name (80) holds, so it cannot bound a text that a header
// name or a far text makes long; and the formats were written for a C library's directives, where %d of
// a 32-bit style prints it whole, "% d" is the blank flag and a null text prints nothing, all of which
// wsprintf reads otherwise.
//
// The format directives, as the program's formats use them:
//   %d    a 16-bit value as a signed decimal; a 32-bit value (a window style) is shown whole, signed
//   %u    an unsigned decimal of the value's own width
//   %ld   a 32-bit signed decimal; a 16-bit value is widened by its own signedness
//   %l    with no type letter after it: taken as %ld; the character after "%l" is kept as text
//   % d   the blank flag as C has it: a blank in front of a value that is not negative
//   %x %X %lx %lX  hexadecimal; a width and a 0 flag may precede any number (%04X)
//   %s    a host text; a null text prints nothing
//   %c    one character; a NUL character adds nothing, so the rest of the text stays readable
//   %%    a percent sign
// A directive without an argument left prints nothing; any other character after % is copied as text.
// Returns the length of the text written into dst (size bytes, size > 0), cut at size - 1.
int FormatTextArgs(LPSTR dst, int size, LPCSTR format, const TEXTARG* args, int count);

template <class... Args> int FormatText(LPSTR dst, int size, LPCSTR format, Args... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatTextArgs(dst, size, format, nullptr, 0);
    } else {
        const TEXTARG list[] = {TEXTARG(args)...};
        return FormatTextArgs(dst, size, format, list, static_cast<int>(sizeof...(Args)));
    }
}

// A detail text into a host buffer of DETAIL_SIZE bytes.
template <class... Args> int FormatDetailLine(LPSTR detail, LPCSTR format, Args... args) {
    return FormatText(detail, DETAIL_SIZE, format, args...);
}

// Appends text to the terminated text in dst (size bytes), cut at size - 1. Returns the new length.
int AppendText(LPSTR dst, int size, LPCSTR text);

// A code and its name, for the small tables that turn a number into words.
struct CODENAME {
    WORD code;
    LPCSTR name;
};
// The name of code in table, or otherwise (usually "", an empty name) when the table does not list it.
LPCSTR CodeName(const CODENAME* table, int count, WORD code, LPCSTR otherwise = "");

template <int N> LPCSTR CodeName(const CODENAME (&table)[N], WORD code, LPCSTR otherwise = "") {
    return CodeName(table, N, code, otherwise);
}

// The lookup that ends a family, after the messages it formats case by case: a message fixed lists
// gets its text as it stands; one withWParam lists gets that format of wParam. TRUE when either table
// listed message (its text written into detail, DETAIL_SIZE bytes), FALSE with nothing written.
BOOL FormatTabledDetail(LPSTR detail, UINT message, WPARAM wParam, const CODENAME* fixed, int fixedCount,
                        const CODENAME* withWParam = nullptr, int withWParamCount = 0);

template <int F> BOOL FormatTabledDetail(LPSTR detail, UINT message, const CODENAME (&fixed)[F]) {
    return FormatTabledDetail(detail, message, 0, fixed, F);
}
template <int F, int W>
BOOL FormatTabledDetail(LPSTR detail, UINT message, WPARAM wParam, const CODENAME (&fixed)[F],
                        const CODENAME (&withWParam)[W]) {
    return FormatTabledDetail(detail, message, wParam, fixed, F, withWParam, W);
}

// A flag bit and its name; each name carries its own trailing separator.
struct FLAGNAME {
    WORD flag;
    LPCSTR name;
};
enum class FlagListEnd { Keep, DropLast };
// The names of the bits of flags that table lists, run together in the table's order, into dst (size
// bytes); bits the table does not list are left out. With DropLast, a list longer than one character
// loses its last character.
void BuildFlagList(LPSTR dst, int size, const FLAGNAME* table, int count, WORD flags,
                   FlagListEnd end = FlagListEnd::Keep);

template <int N>
void BuildFlagList(LPSTR dst, int size, const FLAGNAME (&table)[N], WORD flags,
                   FlagListEnd end = FlagListEnd::Keep) {
    BuildFlagList(dst, size, table, N, flags, end);
}

// "TRUE" when value is nonzero, else "FALSE".
inline LPCSTR TruthText(LONG value) {
    return value ? "TRUE" : "FALSE";
}

// Copies a finished detail (or any text) into the far block that detail points to, cut to DETAIL_SIZE
// bytes and to what is left of the block's segment, and terminated. A block that cannot be written
// receives nothing.
void StoreDetail(LPFARSTR detail, LPCSTR text);
// As StoreDetail, cut to size bytes (SUMMARY_SIZE for a summary block).
void StoreText(LPFARSTR block, int size, LPCSTR text);
