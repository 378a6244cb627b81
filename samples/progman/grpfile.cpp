#include "samples/progman/grpfile.h"

#define GROUP_LINE_MAX 256

enum Section { SECTION_NONE, SECTION_GROUP, SECTION_ITEMS };

// Copies at most size - 1 characters of text[0..length) and ends the copy; a text cut short loses the
// blanks it then ends with, as the file's next reading would.
static void CopyField(char* field, UINT size, const char* text, UINT length) {
    UINT i;
    if (length > size - 1) length = size - 1;
    while (length && (text[length - 1] == ' ' || text[length - 1] == '\t'))
        length--;
    for (i = 0; i < length; i++)
        field[i] = text[i];
    field[length] = '\0';
}

static char Upper(char c) {
    return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
}

static BOOL SameName(const char* text, UINT length, const char* name) {
    UINT i;
    for (i = 0; i < length && name[i]; i++)
        if (Upper(text[i]) != Upper(name[i])) return FALSE;
    return i == length && !name[i];
}

static void Trim(const char** text, UINT* length) {
    while (*length && (**text == ' ' || **text == '\t')) {
        (*text)++;
        (*length)--;
    }
    while (*length && ((*text)[*length - 1] == ' ' || (*text)[*length - 1] == '\t'))
        (*length)--;
}

// "Title12" and "Command3": the number after the prefix, 0 when there is none or it is out of range.
static int ItemNumber(const char* key, UINT length, const char* prefix) {
    UINT n = 0, i = 0, number = 0;
    while (prefix[n])
        n++;
    if (length <= n || length > n + 2 || !SameName(key, n, prefix)) return 0;
    for (i = n; i < length; i++) {
        if (key[i] < '0' || key[i] > '9') return 0;
        number = number * 10 + (UINT)(key[i] - '0');
    }
    return number >= 1 && number <= MAX_ITEMS ? (int)number : 0;
}

static void ReadLine(const char* line, UINT length, enum Section* section, PROGITEM* items, GROUP* group,
                     BOOL* named) {
    UINT eq, keyLength, valueLength;
    const char *key, *value;
    int number;

    // A text ends at a NUL, as it would in the item's field.
    for (eq = 0; eq < length && line[eq]; eq++)
        ;
    length = eq;
    Trim(&line, &length);
    if (length == 0 || line[0] == ';') return;
    if (line[0] == '[') {
        UINT close = 1;
        while (close < length && line[close] != ']')
            close++;
        // A header without its bracket names no section: what follows belongs to none.
        if (close == length) {
            *section = SECTION_NONE;
            return;
        }
        key = line + 1;
        keyLength = close - 1;
        Trim(&key, &keyLength);
        *section = SameName(key, keyLength, "Group")   ? SECTION_GROUP
                   : SameName(key, keyLength, "Items") ? SECTION_ITEMS
                                                       : SECTION_NONE;
        if (*section == SECTION_GROUP) *named = TRUE;
        return;
    }
    for (eq = 0; eq < length && line[eq] != '='; eq++)
        ;
    if (eq == length) return;
    key = line;
    keyLength = eq;
    value = line + eq + 1;
    valueLength = length - eq - 1;
    Trim(&key, &keyLength);
    Trim(&value, &valueLength);
    if (*section == SECTION_GROUP && SameName(key, keyLength, "Name")) {
        CopyField(group->name, GROUP_NAME_MAX, value, valueLength);
    } else if (*section == SECTION_ITEMS) {
        if ((number = ItemNumber(key, keyLength, "Title")) != 0)
            CopyField(items[number - 1].title, ITEM_TITLE_MAX, value, valueLength);
        else if ((number = ItemNumber(key, keyLength, "Command")) != 0)
            CopyField(items[number - 1].command, ITEM_COMMAND_MAX, value, valueLength);
    }
}

BOOL ReadGroupText(const char* text, UINT length, GROUP* group) {
    static PROGITEM items[MAX_ITEMS];
    enum Section section = SECTION_NONE;
    BOOL named = FALSE;
    UINT start = 0;
    int n;

    group->name[0] = '\0';
    group->count = 0;
    if (length > GROUP_FILE_MAX) return FALSE;
    for (n = 0; n < MAX_ITEMS; n++)
        items[n].title[0] = items[n].command[0] = '\0';
    while (start < length) {
        UINT end = start;
        while (end < length && text[end] != '\n' && text[end] != '\r')
            end++;
        // A line past the longest one a group file holds is no item: it is passed over whole.
        if (end - start <= GROUP_LINE_MAX)
            ReadLine(text + start, end - start, &section, items, group, &named);
        start = end + 1;
    }
    if (!named) return FALSE;
    for (n = 0; n < MAX_ITEMS; n++) {
        if (!items[n].command[0]) continue;
        if (!items[n].title[0])
            CopyField(items[n].title, ITEM_TITLE_MAX, items[n].command, ITEM_TITLE_MAX - 1);
        group->items[group->count++] = items[n];
    }
    return TRUE;
}

// Appends text to buffer at *at; FALSE when it does not fit (with room left for the end).
static BOOL Append(char* buffer, UINT size, UINT* at, const char* text) {
    while (*text) {
        if (*at + 1 >= size) return FALSE;
        buffer[(*at)++] = *text++;
    }
    buffer[*at] = '\0';
    return TRUE;
}

// A text without line breaks, as one line of the file holds it.
static BOOL AppendValue(char* buffer, UINT size, UINT* at, const char* text) {
    char one[2] = {0, 0};
    for (; *text; text++) {
        one[0] = *text == '\r' || *text == '\n' ? ' ' : *text;
        if (!Append(buffer, size, at, one)) return FALSE;
    }
    return TRUE;
}

static BOOL AppendNumber(char* buffer, UINT size, UINT* at, int number) {
    char digits[4];
    digits[0] = (char)('0' + number / 10);
    digits[1] = (char)('0' + number % 10);
    digits[2] = '\0';
    return Append(buffer, size, at, number < 10 ? digits + 1 : digits);
}

UINT WriteGroupText(const GROUP* group, char* buffer, UINT size) {
    UINT at = 0;
    int i;
    BOOL fits;

    if (size == 0) return 0;
    buffer[0] = '\0';
    fits = Append(buffer, size, &at, "[Group]\r\nName=") && AppendValue(buffer, size, &at, group->name) &&
           Append(buffer, size, &at, "\r\n[Items]\r\n");
    for (i = 0; fits && i < group->count && i < MAX_ITEMS; i++)
        fits = Append(buffer, size, &at, "Title") && AppendNumber(buffer, size, &at, i + 1) &&
               Append(buffer, size, &at, "=") && AppendValue(buffer, size, &at, group->items[i].title) &&
               Append(buffer, size, &at, "\r\nCommand") && AppendNumber(buffer, size, &at, i + 1) &&
               Append(buffer, size, &at, "=") && AppendValue(buffer, size, &at, group->items[i].command) &&
               Append(buffer, size, &at, "\r\n");
    return fits ? at : 0;
}
