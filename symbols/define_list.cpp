#include "define_list.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "entry_block.h"

// The reader's fixed buffers are the limits of the accepted input. Longer texts are cut to their
// buffer (the rest of a line, name or token is dropped), so nothing is ever written outside a field.
#define LINE_LEN 256
#define TOKEN_LEN 100
#define TOKEN_COUNT 15
#define OPERAND_COUNT 64

DefineEntry defineList;

DefineEntry* DefineEntryAt(SEGPTR link) {
    return reinterpret_cast<DefineEntry*>(win16::FarResolve(link, sizeof(DefineEntry), win16::Access::Write));
}

static DefineEntry* NextDefine(const DefineEntry* entry) {
    return entry->next != 0 ? DefineEntryAt(entry->next) : NULL;
}

// White space as the C library's scanf sees it.
static BOOL IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

static BOOL IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips white space, then takes the following run of other characters into field, keeping at most
// size - 1 of them. FALSE at the end of the text.
static BOOL ScanToken(const char** cursor, char* field, int size) {
    const char* p = *cursor;
    while (IsWhite(*p))
        p++;
    if (*p == '\0') return FALSE;
    int length = 0;
    for (; *p != '\0' && !IsWhite(*p); p++)
        if (length < size - 1) field[length++] = *p;
    field[length] = '\0';
    *cursor = p;
    return TRUE;
}

// Appends text to dst (a field of size chars), cutting it where the field is full.
static void AppendCut(char* dst, const char* text, int size) {
    int length = (int)strlen(dst);
    while (*text != '\0' && length < size - 1)
        dst[length++] = *text++;
    dst[length] = '\0';
}

// Matches "#define %s %s ... %s" (one name, fifteen value tokens) and fills entry from a line with a
// name and at least one value token. FALSE for any other line.
static BOOL ParseDefineLine(const char* line, DefineEntry* entry) {
    char name[TOKEN_LEN];
    char tokens[TOKEN_COUNT][TOKEN_LEN];
    memset(tokens, 0, sizeof(tokens));

    if (strncmp(line, "#define", 7) != 0) return FALSE;
    const char* cursor = line + 7;
    if (!ScanToken(&cursor, name, TOKEN_LEN)) return FALSE;
    int filled = 1;
    while (filled <= TOKEN_COUNT && ScanToken(&cursor, tokens[filled - 1], TOKEN_LEN))
        filled++;
    if (filled < 2) return FALSE;

    strcpy(entry->name, name);
    strcpy(entry->valueText, tokens[0]);
    // A comment, or anything after a free-standing '/', is not part of the value.
    for (int i = 1; i < TOKEN_COUNT && tokens[i][0] != '\0' && tokens[i][0] != '/'; i++)
        AppendCut(entry->valueText, tokens[i], DEFINE_TEXT_LEN);
    return TRUE;
}

// A zeroed entry linked after current, whose own far address is *link (0 for the built-in entry);
// *link moves on to the new entry. NULL when no memory is left.
static DefineEntry* AppendDefine(DefineEntry* current, SEGPTR* link) {
    SEGPTR next = AllocEntry(*link, sizeof(DefineEntry));
    if (next == 0) return NULL;
    current->next = next;
    *link = next;
    return DefineEntryAt(next);
}

// The entries in list order (the built-in entry is position 0) and their positions sorted by name, then
// position, so that a name in an expression is found without walking the list. Every lookup gives what
// the walk would: the earliest entry first, and only entries before the one evaluated. Twelve bytes an
// entry: the index of the biggest header stays small beside the entries themselves.
struct NameIndex {
    std::vector<DefineEntry*> entries;
    std::vector<DWORD> byName;

    std::string_view nameAt(DWORD position) const { return entries[position]->name; }
};

// Orders positions by the names they carry; a name is also compared with a position's name.
struct ByName {
    const NameIndex* index;
    bool operator()(DWORD a, DWORD b) const {
        std::string_view x = index->nameAt(a), y = index->nameAt(b);
        return x != y ? x < y : a < b;
    }
    bool operator()(DWORD a, std::string_view name) const { return index->nameAt(a) < name; }
    bool operator()(std::string_view name, DWORD a) const { return name < index->nameAt(a); }
};

static void Evaluate(DefineEntry* entry, const NameIndex* index, DWORD position);

void ReadHeaderFile(LPCSTR path) {
    HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR) return;
    _llseek(file, 0, 0);

    strcpy(defineList.name, "WM_USER");
    strcpy(defineList.valueText, "1024");

    // An entry that cannot be allocated ends the reading; what was read so far is kept and resolved.
    SEGPTR link = 0;
    DefineEntry* current = AppendDefine(&defineList, &link);
    char line[LINE_LEN];
    int length = 0;
    BYTE byte;
    while (current != NULL && _lread(file, &byte, 1) == 1) {
        if (byte != '\n') {
            if (length < LINE_LEN - 1) line[length++] = (char)byte;
            continue;
        }
        line[length] = '\0';
        length = 0;
        if (ParseDefineLine(line, current)) current = AppendDefine(current, &link);
    }
    _lclose(file);

    for (DefineEntry* entry = &defineList; entry != NULL; entry = NextDefine(entry)) {
        entry->value = ParseDecimalValue(entry->valueText);
        entry->resolved = entry->value != 0;
    }
    NameIndex index;
    for (DefineEntry* entry = &defineList; entry != NULL; entry = NextDefine(entry)) {
        index.byName.push_back((DWORD)index.entries.size());
        index.entries.push_back(entry);
    }
    std::sort(index.byName.begin(), index.byName.end(), ByName{&index});
    for (DWORD position = 0; position < index.entries.size(); position++)
        if (!index.entries[position]->resolved) Evaluate(index.entries[position], &index, position);
}

// Leading blanks and tabs, one optional sign, then digits up to the first other character; the sum is
// taken in 32 bits and cut to 16.
static WORD DecimalValue(const char* text) {
    while (*text == ' ' || *text == '\t')
        text++;
    BOOL negative = *text == '-';
    if (*text == '+' || *text == '-') text++;
    DWORD sum = 0;
    for (; IsDigit(*text); text++)
        sum = sum * 10 + (DWORD)(*text - '0');
    if (negative) sum = 0 - sum;
    return LOWORD(sum);
}

WORD ParseDecimalValue(LPCSTR text) {
    for (int i = 0; text[i] != '\0'; i++)
        if (!IsDigit(text[i]) && !(i == 0 && (text[i] == '+' || text[i] == '-'))) return 0;
    return DecimalValue(text);
}

// The value of the hexadecimal digits after "0x": other characters are passed over, and the weight is
// 16 bits wide, so only the last four digits count.
static WORD HexValue(const char* digits) {
    WORD sum = 0;
    WORD weight = 1;
    for (int i = (int)strlen(digits) - 1; i >= 0; i--) {
        char c = digits[i];
        int digit;
        if (IsDigit(c))
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            continue;
        sum = (WORD)(sum + digit * weight);
        weight = (WORD)(weight * 16);
    }
    return sum;
}

static BOOL IsOperator(char c) {
    return c == '+' || c == '-';
}

// Replaces a name by the value of the earliest entry before the one at position that carries it. The
// value text is then compared with the names of the entries after that one, as a walk of the list
// would compare it, so in effect the earliest definition wins.
static void ReplaceName(char (&operand)[DEFINE_TEXT_LEN], const DefineEntry* entry, const NameIndex* index,
                        DWORD position) {
    if (index == NULL) {
        for (DefineEntry* earlier = &defineList; earlier != entry && earlier != NULL;
             earlier = NextDefine(earlier))
            if (strcmp(earlier->name, operand) == 0) wsprintf(operand, "%d", (INT)earlier->value);
        return;
    }
    for (long after = -1;;) {
        auto [first, last] = std::equal_range(index->byName.begin(), index->byName.end(),
                                              std::string_view(operand), ByName{index});
        auto next = std::upper_bound(first, last, after, [](long a, DWORD p) { return a < (long)p; });
        if (next == last || *next >= position) return;
        after = (long)*next;
        wsprintf(operand, "%d", (INT)index->entries[after]->value);
    }
}

void EvaluateDefine(DefineEntry* entry) {
    Evaluate(entry, NULL, 0);
}

static void Evaluate(DefineEntry* entry, const NameIndex* index, DWORD position) {
    char work[DEFINE_TEXT_LEN];
    static char operands[OPERAND_COUNT][DEFINE_TEXT_LEN];
    int count = 0;

    strcpy(work, entry->valueText);
    for (const char* p = work; *p != '\0' && count < OPERAND_COUNT;) {
        while (IsOperator(*p))
            p++;
        if (*p == '\0') break;
        int length = 0;
        while (*p != '\0' && !IsOperator(*p))
            operands[count][length++] = *p++;
        operands[count][length] = '\0';
        count++;
    }

    for (int i = 0; i < count; i++)
        ReplaceName(operands[i], entry, index, position);

    for (int i = 0; i < count; i++)
        if (operands[i][0] == '0' && (operands[i][1] == 'x' || operands[i][1] == 'X'))
            wsprintf(operands[i], "%d", (INT)HexValue(operands[i] + 2));

    WORD result = count > 0 ? DecimalValue(operands[0]) : 0;
    int k = 1;
    for (const char* p = entry->valueText; *p != '\0' && count > 1; p++) {
        if (!IsOperator(*p) || k >= count) continue;
        WORD v = DecimalValue(operands[k++]);
        if (v == 0) {
            entry->resolved = 0;
            return;
        }
        result = *p == '+' ? (WORD)(result + v) : (WORD)(result - v);
    }
    entry->value = result;
    entry->resolved = result != 0;
}

void FreeDefineList(void) {
    SEGPTR link = defineList.next;
    while (link != 0) {
        SEGPTR next = DefineEntryAt(link)->next;
        FreeEntry(link, next);
        link = next;
    }
    defineList.next = 0;
}
