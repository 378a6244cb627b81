#include "samples/terminal/trmfile.h"

#define COUNT(a) (sizeof(a) / sizeof((a)[0]))

static const char* const portTexts[] = {"COM1", "COM2", "COM3", "COM4"};
static const char* const baudTexts[] = {"110",  "150",  "300",   "600",   "1200",  "2400",
                                        "4800", "9600", "14400", "19200", "38400", "56000"};
static const UINT baudRates[] = {110, 150, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000};
static const char* const dataTexts[] = {"5", "6", "7", "8"};
static const char* const parityTexts[] = {"None", "Odd", "Even", "Mark", "Space"};
static const char* const stopTexts[] = {"1", "1.5", "2"};
static const char* const switchTexts[] = {"0", "1"};

enum Key { KEY_PORT, KEY_BAUD, KEY_DATABITS, KEY_PARITY, KEY_STOPBITS, KEY_ECHO, KEY_WRAP, KEY_SOUND };

struct KeyValues {
    const char* name;
    const char* const* values;
    UINT count;
};
// In the order of enum Key, which is also the order they are written in.
static const KeyValues keys[] = {
    {"Port", portTexts, COUNT(portTexts)},         {"Baud", baudTexts, COUNT(baudTexts)},
    {"DataBits", dataTexts, COUNT(dataTexts)},     {"Parity", parityTexts, COUNT(parityTexts)},
    {"StopBits", stopTexts, COUNT(stopTexts)},     {"LocalEcho", switchTexts, COUNT(switchTexts)},
    {"LineWrap", switchTexts, COUNT(switchTexts)}, {"Sound", switchTexts, COUNT(switchTexts)},
};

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

// The index of value in the key's list, -1 when it is not there.
static int ValueIndex(const KeyValues* key, const char* value, UINT length) {
    UINT i;
    for (i = 0; i < key->count; i++)
        if (SameName(value, length, key->values[i])) return (int)i;
    return -1;
}

static void SetField(TERMSETTINGS* s, enum Key key, int index) {
    switch (key) {
    case KEY_PORT: s->port = (BYTE)(index + 1); break;
    case KEY_BAUD: s->baudRate = baudRates[index]; break;
    case KEY_DATABITS: s->byteSize = (BYTE)(index + 5); break;
    case KEY_PARITY: s->parity = (BYTE)index; break;
    case KEY_STOPBITS: s->stopBits = (BYTE)index; break;
    case KEY_ECHO: s->localEcho = index; break;
    case KEY_WRAP: s->lineWrap = index; break;
    case KEY_SOUND: s->sound = index; break;
    }
}

// The index of the field's value in its key's list, -1 when the field is out of range.
static int FieldIndex(const TERMSETTINGS* s, enum Key key) {
    UINT i;
    switch (key) {
    case KEY_PORT: return s->port >= 1 && s->port <= COUNT(portTexts) ? s->port - 1 : -1;
    case KEY_BAUD:
        for (i = 0; i < COUNT(baudRates); i++)
            if (baudRates[i] == s->baudRate) return (int)i;
        return -1;
    case KEY_DATABITS: return s->byteSize >= 5 && s->byteSize <= 8 ? s->byteSize - 5 : -1;
    case KEY_PARITY: return s->parity < COUNT(parityTexts) ? s->parity : -1;
    case KEY_STOPBITS: return s->stopBits < COUNT(stopTexts) ? s->stopBits : -1;
    case KEY_ECHO: return s->localEcho ? 1 : 0;
    case KEY_WRAP: return s->lineWrap ? 1 : 0;
    case KEY_SOUND: return s->sound ? 1 : 0;
    }
    return -1;
}

void DefaultTermSettings(TERMSETTINGS* s) {
    s->port = 1;
    s->baudRate = 9600;
    s->byteSize = 8;
    s->parity = NOPARITY;
    s->stopBits = ONESTOPBIT;
    s->localEcho = FALSE;
    s->lineWrap = TRUE;
    s->sound = TRUE;
}

enum LineResult { LINE_OK, LINE_BAD };

static enum LineResult ReadLine(const char* line, UINT length, BOOL* inSection, BOOL* named,
                                TERMSETTINGS* s) {
    const char *key, *value;
    UINT eq, keyLength, valueLength, k;
    int index;

    Trim(&line, &length);
    if (length == 0 || line[0] == ';') return LINE_OK;
    if (line[0] == '[') {
        if (line[length - 1] != ']') return LINE_BAD;
        key = line + 1;
        keyLength = length - 2;
        Trim(&key, &keyLength);
        *inSection = SameName(key, keyLength, "Terminal");
        if (*inSection) *named = TRUE;
        return LINE_OK;
    }
    if (!*inSection) return LINE_OK;
    for (eq = 0; eq < length && line[eq] != '='; eq++)
        ;
    if (eq == length) return LINE_BAD;
    key = line;
    keyLength = eq;
    value = line + eq + 1;
    valueLength = length - eq - 1;
    Trim(&key, &keyLength);
    Trim(&value, &valueLength);
    for (k = 0; k < COUNT(keys); k++)
        if (SameName(key, keyLength, keys[k].name)) {
            if ((index = ValueIndex(&keys[k], value, valueLength)) < 0) return LINE_BAD;
            SetField(s, (enum Key)k, index);
            return LINE_OK;
        }
    return LINE_OK;
}

BOOL ReadTermText(const char* text, UINT length, TERMSETTINGS* settings) {
    TERMSETTINGS s;
    BOOL inSection = FALSE, named = FALSE;
    UINT start = 0, end, i;

    DefaultTermSettings(settings);
    if (length > TRM_FILE_MAX) return FALSE;
    for (i = 0; i < length; i++)
        if (text[i] == '\0') return FALSE;
    DefaultTermSettings(&s);
    while (start < length) {
        for (end = start; end < length && text[end] != '\n' && text[end] != '\r'; end++)
            ;
        if (end - start > TRM_LINE_MAX) return FALSE;
        if (ReadLine(text + start, end - start, &inSection, &named, &s) != LINE_OK) return FALSE;
        start = end + 1;
    }
    // The 1.5 stop bits a UART sends only after five data bits.
    if (!named || (s.stopBits == ONE5STOPBITS && s.byteSize != 5)) return FALSE;
    *settings = s;
    return TRUE;
}

static BOOL Append(char* buffer, UINT size, UINT* at, const char* text) {
    while (*text) {
        if (*at + 1 >= size) return FALSE;
        buffer[(*at)++] = *text++;
    }
    buffer[*at] = '\0';
    return TRUE;
}

UINT WriteTermText(const TERMSETTINGS* settings, char* buffer, UINT size) {
    UINT at = 0, k;
    int index;
    BOOL fits;

    if (size == 0) return 0;
    buffer[0] = '\0';
    fits = Append(buffer, size, &at, "[Terminal]\r\n");
    for (k = 0; fits && k < COUNT(keys); k++) {
        if ((index = FieldIndex(settings, (enum Key)k)) < 0) return 0;
        fits = Append(buffer, size, &at, keys[k].name) && Append(buffer, size, &at, "=") &&
               Append(buffer, size, &at, keys[k].values[index]) && Append(buffer, size, &at, "\r\n");
    }
    return fits ? at : 0;
}
