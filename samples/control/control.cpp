// CONTROL: a Control Panel. Each command of its Settings menu opens a dialog that changes one group of
// settings, writes them to WIN.INI and tells every top-level window what Windows tells them: colours
// through SetSysColors (WM_SYSCOLORCHANGE), the date and time (WM_TIMECHANGE), fonts added and removed
// (WM_FONTCHANGE), desktop (through SystemParametersInfo), ports, international and default-printer
// settings (WM_WININICHANGE with the section's name) and a printer's own settings (WM_DEVMODECHANGE
// with the device's name).
#include <windows.h>
#include <dos.h>

#include "samples/control/control.h"

#define ELEMENT_COUNT 21
#define TEXT_MAX 128
#define LIST_MAX 1024
// A printer's orientation as its WIN.INI section keeps it.
#define ORIENT_PORTRAIT 1
#define ORIENT_LANDSCAPE 2

static HINSTANCE hInst;

// ---- texts in messages

// Sends a text to a control or to every top-level window in lParam: texts in messages are far, so it
// goes in a global block for the length of the call.
static LRESULT SendFarText(HWND hwnd, UINT message, WPARAM wParam, LPCSTR text) {
    LRESULT result;
    HGLOBAL block;
    FarPtr<char> far;

    block = GlobalAlloc(GMEM_MOVEABLE, lstrlen(text) + 1);
    if (!block) return 0;
    far = GlobalLock(block);
    lstrcpy(far, text);
    result = SendMessage(hwnd, message, wParam, (LPARAM)far.value());
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}

static void TellWinIniChanged(LPCSTR section) {
    SendFarText(HWND_BROADCAST, WM_WININICHANGE, 0, section);
}

static void FillCombo(HWND hDlg, INT id, const LPCSTR* items, INT count, INT selected) {
    INT i;

    SendDlgItemMessage(hDlg, id, CB_RESETCONTENT, 0, 0L);
    for (i = 0; i < count; i++)
        SendFarText(GetDlgItem(hDlg, id), CB_ADDSTRING, 0, items[i]);
    SendDlgItemMessage(hDlg, id, CB_SETCURSEL, selected, 0L);
}

static INT ComboSelection(HWND hDlg, INT id) {
    return (INT)SendDlgItemMessage(hDlg, id, CB_GETCURSEL, 0, 0L);
}

static INT IndexOf(const LPCSTR* items, INT count, LPCSTR text) {
    INT i;

    for (i = 0; i < count; i++)
        if (lstrcmpi(items[i], text) == 0) return i;
    return -1;
}

// ---- Color

struct ScreenElement {
    LPCSTR name; // as the list shows it
    LPCSTR key;  // in WIN.INI's [colors]
};
// In COLOR_ order: the position is the index SetSysColors takes.
static const ScreenElement elements[ELEMENT_COUNT] = {
    {"Scroll Bars", "Scrollbar"},
    {"Desktop", "Background"},
    {"Active Title Bar", "ActiveTitle"},
    {"Inactive Title Bar", "InactiveTitle"},
    {"Menu Bar", "Menu"},
    {"Window Background", "Window"},
    {"Window Frame", "WindowFrame"},
    {"Menu Text", "MenuText"},
    {"Window Text", "WindowText"},
    {"Title Bar Text", "TitleText"},
    {"Active Border", "ActiveBorder"},
    {"Inactive Border", "InactiveBorder"},
    {"Application Workspace", "AppWorkspace"},
    {"Highlight", "Hilight"},
    {"Highlighted Text", "HilightText"},
    {"Button Face", "ButtonFace"},
    {"Button Shadow", "ButtonShadow"},
    {"Disabled Text", "GrayText"},
    {"Button Text", "ButtonText"},
    {"Inactive Title Bar Text", "InactiveTitleText"},
    {"Button Highlight", "ButtonHilight"},
};

static const COLORREF defaultColors[ELEMENT_COUNT] = {
    RGB(192, 192, 192), RGB(192, 192, 192), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(192, 192, 192), RGB(255, 255, 255), RGB(0, 0, 128),     RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255),
};

struct SchemeColor {
    INT element;
    COLORREF color;
};
struct ColorScheme {
    LPCSTR name;
    const SchemeColor* changes; // from the default colours
    INT count;
};
static const SchemeColor oceanColors[] = {
    {COLOR_BACKGROUND, RGB(0, 64, 96)},          {COLOR_ACTIVECAPTION, RGB(0, 128, 128)},
    {COLOR_INACTIVECAPTION, RGB(192, 220, 220)}, {COLOR_HIGHLIGHT, RGB(0, 128, 128)},
    {COLOR_APPWORKSPACE, RGB(224, 240, 240)},
};
static const SchemeColor desertColors[] = {
    {COLOR_BACKGROUND, RGB(160, 128, 96)}, {COLOR_ACTIVECAPTION, RGB(128, 64, 0)},
    {COLOR_BTNFACE, RGB(224, 208, 176)},   {COLOR_WINDOW, RGB(255, 248, 232)},
    {COLOR_HIGHLIGHT, RGB(128, 64, 0)},
};
static const SchemeColor contrastColors[] = {
    {COLOR_BACKGROUND, RGB(0, 0, 0)},        {COLOR_WINDOW, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(255, 255, 255)},  {COLOR_MENU, RGB(0, 0, 0)},
    {COLOR_MENUTEXT, RGB(255, 255, 255)},    {COLOR_ACTIVECAPTION, RGB(128, 0, 128)},
    {COLOR_WINDOWFRAME, RGB(255, 255, 255)},
};
static const ColorScheme schemes[] = {
    {"Default", NULL, 0},
    {"Ocean", oceanColors, sizeof(oceanColors) / sizeof(oceanColors[0])},
    {"Desert", desertColors, sizeof(desertColors) / sizeof(desertColors[0])},
    {"High Contrast", contrastColors, sizeof(contrastColors) / sizeof(contrastColors[0])},
};
#define SCHEME_COUNT ((INT)(sizeof(schemes) / sizeof(schemes[0])))

static COLORREF pendingColors[ELEMENT_COUNT];
static COLORREF customColor;
static BOOL customSet;

static void ShowElementColor(HWND hDlg) {
    INT element = ComboSelection(hDlg, IDC_ELEMENT);
    COLORREF color;

    if (element < 0) return;
    color = pendingColors[element];
    SetDlgItemInt(hDlg, IDC_RED, GetRValue(color), FALSE);
    SetDlgItemInt(hDlg, IDC_GREEN, GetGValue(color), FALSE);
    SetDlgItemInt(hDlg, IDC_BLUE, GetBValue(color), FALSE);
}

static void TakeScheme(INT scheme) {
    INT i;

    for (i = 0; i < ELEMENT_COUNT; i++)
        pendingColors[i] = defaultColors[i];
    for (i = 0; i < schemes[scheme].count; i++)
        pendingColors[schemes[scheme].changes[i].element] = schemes[scheme].changes[i].color;
}

static BYTE ColorPart(HWND hDlg, INT id) {
    UINT value = GetDlgItemInt(hDlg, id, NULL, FALSE);
    return (BYTE)(value > 255 ? 255 : value);
}

static void ApplyColors(void) {
    INT indexes[ELEMENT_COUNT];
    char value[TEXT_MAX];
    INT i;

    for (i = 0; i < ELEMENT_COUNT; i++)
        indexes[i] = i;
    // SetSysColors itself tells every top-level window (WM_SYSCOLORCHANGE) and repaints them.
    SetSysColors(ELEMENT_COUNT, indexes, pendingColors);
    for (i = 0; i < ELEMENT_COUNT; i++) {
        wsprintf(value, "%d %d %d", GetRValue(pendingColors[i]), GetGValue(pendingColors[i]),
                 GetBValue(pendingColors[i]));
        WriteProfileString("colors", elements[i].key, value);
    }
    if (customSet) {
        wsprintf(value, "%02X%02X%02X", GetRValue(customColor), GetGValue(customColor),
                 GetBValue(customColor));
        WriteProfileString("Custom Colors", "ColorA", value);
    }
}

BOOL CALLBACK ColorDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    LPCSTR names[ELEMENT_COUNT];
    LPCSTR schemeNames[SCHEME_COUNT];
    INT i;

    switch (message) {
    case WM_INITDIALOG:
        for (i = 0; i < ELEMENT_COUNT; i++) {
            pendingColors[i] = GetSysColor(i);
            names[i] = elements[i].name;
        }
        for (i = 0; i < SCHEME_COUNT; i++)
            schemeNames[i] = schemes[i].name;
        customSet = FALSE;
        FillCombo(hDlg, IDC_SCHEME, schemeNames, SCHEME_COUNT, -1);
        FillCombo(hDlg, IDC_ELEMENT, names, ELEMENT_COUNT, COLOR_ACTIVECAPTION);
        ShowElementColor(hDlg);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_SCHEME:
            if (HIWORD(lParam) == CBN_SELCHANGE && ComboSelection(hDlg, IDC_SCHEME) >= 0) {
                TakeScheme(ComboSelection(hDlg, IDC_SCHEME));
                ShowElementColor(hDlg);
            }
            return TRUE;
        case IDC_ELEMENT:
            if (HIWORD(lParam) == CBN_SELCHANGE) ShowElementColor(hDlg);
            return TRUE;
        case IDC_SETCOLOR:
            i = ComboSelection(hDlg, IDC_ELEMENT);
            if (i < 0) return TRUE;
            customColor =
                RGB(ColorPart(hDlg, IDC_RED), ColorPart(hDlg, IDC_GREEN), ColorPart(hDlg, IDC_BLUE));
            customSet = TRUE;
            pendingColors[i] = customColor;
            ShowElementColor(hDlg);
            return TRUE;
        case IDOK:
            ApplyColors();
            EndDialog(hDlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
        }
        break;
    }
    return FALSE;
}

// ---- Date/Time

// Reads up to three numbers separated by `separator`; how many were read.
static INT ReadNumbers(LPCSTR text, char separator, UINT* numbers) {
    INT count = 0;
    BOOL digits = FALSE;

    numbers[0] = numbers[1] = numbers[2] = 0;
    for (; *text; text++) {
        if (*text >= '0' && *text <= '9') {
            if (numbers[count] > 9999) return 0;
            numbers[count] = numbers[count] * 10 + (UINT)(*text - '0');
            digits = TRUE;
        } else if (*text == separator && digits && count < 2) {
            count++;
            digits = FALSE;
        } else if (*text != ' ') {
            return 0;
        }
    }
    return digits ? count + 1 : 0;
}

static BOOL SetDateAndTime(HWND hDlg) {
    char text[TEXT_MAX];
    UINT date[3], time[3];
    struct _dosdate_t newDate;
    struct _dostime_t newTime;

    GetDlgItemText(hDlg, IDC_DATE, text, sizeof(text));
    if (ReadNumbers(text, '/', date) != 3) return FALSE;
    GetDlgItemText(hDlg, IDC_TIME, text, sizeof(text));
    if (ReadNumbers(text, ':', time) < 2) return FALSE;
    if (time[0] > 23 || time[1] > 59 || time[2] > 59) return FALSE;
    newDate.year = (WORD)date[2];
    newDate.month = (BYTE)date[0];
    newDate.day = (BYTE)date[1];
    newDate.dayofweek = 0;
    if (date[0] > 12 || date[1] > 31 || _dos_setdate(&newDate) != 0) return FALSE;
    newTime.hour = (BYTE)time[0];
    newTime.minute = (BYTE)time[1];
    newTime.second = (BYTE)time[2];
    newTime.hsecond = 0;
    _dos_settime(&newTime);
    // The clock is the system's: every top-level window hears that it changed.
    SendMessage(HWND_BROADCAST, WM_TIMECHANGE, 0, 0L);
    return TRUE;
}

BOOL CALLBACK DateTimeDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    char text[TEXT_MAX];
    struct _dosdate_t date;
    struct _dostime_t time;

    switch (message) {
    case WM_INITDIALOG:
        _dos_getdate(&date);
        _dos_gettime(&time);
        wsprintf(text, "%d/%d/%d", date.month, date.day, date.year);
        SetDlgItemText(hDlg, IDC_DATE, text);
        wsprintf(text, "%d:%02d:%02d", time.hour, time.minute, time.second);
        SetDlgItemText(hDlg, IDC_TIME, text);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            if (SetDateAndTime(hDlg))
                EndDialog(hDlg, IDOK);
            else
                MessageBox(hDlg, "Please enter a valid date and time.", "Date & Time",
                           MB_OK | MB_ICONEXCLAMATION);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// ---- Fonts

static void ListFonts(HWND hDlg) {
    char keys[LIST_MAX];
    LPSTR key;

    SendDlgItemMessage(hDlg, IDC_FONTLIST, LB_RESETCONTENT, 0, 0L);
    GetProfileString("fonts", NULL, "", keys, sizeof(keys));
    for (key = keys; *key; key += lstrlen(key) + 1)
        SendFarText(GetDlgItem(hDlg, IDC_FONTLIST), LB_ADDSTRING, 0, key);
}

// "C:\FONTS\DEJAVU.TTF" is listed as "DEJAVU (TrueType)".
static void FontKeyOf(LPCSTR file, LPSTR key) {
    LPCSTR name = file;
    LPCSTR p;
    INT length;

    for (p = file; *p; p++)
        if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    for (length = 0; name[length] && name[length] != '.' && length < 32; length++)
        key[length] = name[length];
    key[length] = '\0';
    AnsiUpper(key);
    lstrcat(key, " (TrueType)");
}

static void AddFont(HWND hDlg) {
    char file[TEXT_MAX];
    char key[TEXT_MAX];

    GetDlgItemText(hDlg, IDC_FONTFILE, file, sizeof(file));
    if (!file[0]) return;
    if (AddFontResource(file) == 0) {
        MessageBox(hDlg, "The file is not a font file that can be read.", "Fonts",
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    FontKeyOf(file, key);
    AnsiUpper(file);
    WriteProfileString("fonts", key, file);
    SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0L);
    ListFonts(hDlg);
}

static void RemoveFont(HWND hDlg) {
    char key[TEXT_MAX];
    char file[TEXT_MAX];
    INT selected;

    selected = (INT)SendDlgItemMessage(hDlg, IDC_FONTLIST, LB_GETCURSEL, 0, 0L);
    if (selected < 0) return;
    if (SendDlgItemMessage(hDlg, IDC_FONTLIST, LB_GETTEXTLEN, selected, 0L) >= (LRESULT)sizeof(key)) return;
    {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(key));
        FarPtr<char> far;
        if (!block) return;
        far = GlobalLock(block);
        SendDlgItemMessage(hDlg, IDC_FONTLIST, LB_GETTEXT, selected, (LPARAM)far.value());
        lstrcpyn(key, far, sizeof(key));
        GlobalUnlock(block);
        GlobalFree(block);
    }
    GetProfileString("fonts", key, "", file, sizeof(file));
    if (file[0]) RemoveFontResource(file);
    WriteProfileString("fonts", key, NULL);
    SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0L);
    ListFonts(hDlg);
}

BOOL CALLBACK FontsDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: ListFonts(hDlg); return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_ADDFONT: AddFont(hDlg); return TRUE;
        case IDC_REMOVEFONT: RemoveFont(hDlg); return TRUE;
        case IDOK:
        case IDCANCEL: EndDialog(hDlg, wParam); return TRUE;
        }
        break;
    }
    return FALSE;
}

// ---- Desktop

// What the page showed when it opened: only what the user changed is set again.
static char desktopPattern[TEXT_MAX];
static INT desktopGrid, desktopBorder;
static BOOL desktopWrap;

// The settings the system acts on go through SystemParametersInfo, which keeps them in WIN.INI as well.
static BOOL ApplyDesktop(HWND hDlg) {
    char text[TEXT_MAX];
    INT value;
    BOOL wrap;

    GetDlgItemText(hDlg, IDC_PATTERN, text, sizeof(text));
    if (lstrcmp(text, desktopPattern) != 0 &&
        !SystemParametersInfo(SPI_SETDESKPATTERN, 0, text, SPIF_UPDATEINIFILE)) {
        MessageBox(hDlg, "A pattern is (None) or eight numbers from 0 to 255.", "Pattern",
                   MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(hDlg, IDC_PATTERN));
        return FALSE;
    }
    GetDlgItemText(hDlg, IDC_WALLPAPER, text, sizeof(text));
    SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, text, SPIF_UPDATEINIFILE);
    WriteProfileString("Desktop", "TileWallpaper", IsDlgButtonChecked(hDlg, IDC_TILE) ? "1" : "0");
    SystemParametersInfo(SPI_ICONHORIZONTALSPACING, GetDlgItemInt(hDlg, IDC_SPACING, NULL, FALSE), NULL,
                         SPIF_UPDATEINIFILE);
    wrap = IsDlgButtonChecked(hDlg, IDC_WRAPTITLE) ? TRUE : FALSE;
    if (wrap != desktopWrap) SystemParametersInfo(SPI_SETICONTITLEWRAP, wrap, NULL, SPIF_UPDATEINIFILE);
    value = (INT)GetDlgItemInt(hDlg, IDC_GRID, NULL, FALSE);
    if (value != desktopGrid) SystemParametersInfo(SPI_SETGRIDGRANULARITY, value, NULL, SPIF_UPDATEINIFILE);
    TellWinIniChanged("Desktop");
    // The border width is kept in [windows], which hears of it on its own.
    value = (INT)GetDlgItemInt(hDlg, IDC_BORDER, NULL, FALSE);
    if (value != desktopBorder)
        SystemParametersInfo(SPI_SETBORDER, value, NULL, SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE);
    return TRUE;
}

BOOL CALLBACK DesktopDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    char text[TEXT_MAX];
    INT spacing;

    switch (message) {
    case WM_INITDIALOG:
        GetProfileString("Desktop", "Wallpaper", "(None)", text, sizeof(text));
        SetDlgItemText(hDlg, IDC_WALLPAPER, text);
        CheckDlgButton(hDlg, IDC_TILE, GetProfileInt("Desktop", "TileWallpaper", 0) ? 1 : 0);
        SystemParametersInfo(SPI_ICONHORIZONTALSPACING, 0, &spacing, 0);
        SetDlgItemInt(hDlg, IDC_SPACING, spacing, FALSE);
        SystemParametersInfo(SPI_GETICONTITLEWRAP, 0, &desktopWrap, 0);
        CheckDlgButton(hDlg, IDC_WRAPTITLE, desktopWrap ? 1 : 0);
        GetProfileString("Desktop", "Pattern", "(None)", desktopPattern, sizeof(desktopPattern));
        SetDlgItemText(hDlg, IDC_PATTERN, desktopPattern);
        SystemParametersInfo(SPI_GETGRIDGRANULARITY, 0, &desktopGrid, 0);
        SetDlgItemInt(hDlg, IDC_GRID, desktopGrid, FALSE);
        SystemParametersInfo(SPI_GETBORDER, 0, &desktopBorder, 0);
        SetDlgItemInt(hDlg, IDC_BORDER, desktopBorder, FALSE);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            if (ApplyDesktop(hDlg)) EndDialog(hDlg, IDOK);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// ---- Ports

static const LPCSTR portNames[] = {"COM1:", "COM2:", "COM3:", "COM4:"};
static const LPCSTR baudRates[] = {"110", "300", "600", "1200", "2400", "4800", "9600", "19200"};
static const LPCSTR dataBits[] = {"5", "6", "7", "8"};
static const LPCSTR parities[] = {"None", "Even", "Odd", "Mark", "Space"};
static const char parityLetters[] = {'n', 'e', 'o', 'm', 's'};
static const LPCSTR stopBits[] = {"1", "1.5", "2"};
// The last field of a port's entry; None writes none.
static const LPCSTR flows[] = {"Xon / Xoff", "Hardware", "None"};
static const LPCSTR flowFields[] = {",x", ",p", ""};
#define COUNT_OF(a) ((INT)(sizeof(a) / sizeof((a)[0])))

// Shows the port's "9600,n,8,1,x" from [ports]; what is missing or unknown shows as 9600, none, 8, 1
// and no flow control.
static void ShowPort(HWND hDlg) {
    char value[TEXT_MAX];
    char fields[5][16];
    INT field = 0, length = 0, i, parity = 0, flow = 2;
    LPCSTR p;

    GetProfileString("ports", portNames[ComboSelection(hDlg, IDC_PORT)], "9600,n,8,1", value, sizeof(value));
    for (i = 0; i < 5; i++)
        fields[i][0] = '\0';
    for (p = value; *p && field < 5; p++) {
        if (*p == ',') {
            fields[field++][length] = '\0';
            length = 0;
        } else if (length < 15) {
            fields[field][length++] = *p;
            fields[field][length] = '\0';
        }
    }
    for (i = 0; i < COUNT_OF(parityLetters); i++)
        if ((fields[1][0] | 0x20) == parityLetters[i]) parity = i;
    i = IndexOf(baudRates, COUNT_OF(baudRates), fields[0]);
    SendDlgItemMessage(hDlg, IDC_BAUD, CB_SETCURSEL, i < 0 ? 6 : i, 0L);
    SendDlgItemMessage(hDlg, IDC_PARITY, CB_SETCURSEL, parity, 0L);
    i = IndexOf(dataBits, COUNT_OF(dataBits), fields[2]);
    SendDlgItemMessage(hDlg, IDC_DATABITS, CB_SETCURSEL, i < 0 ? 3 : i, 0L);
    i = IndexOf(stopBits, COUNT_OF(stopBits), fields[3]);
    SendDlgItemMessage(hDlg, IDC_STOPBITS, CB_SETCURSEL, i < 0 ? 0 : i, 0L);
    for (i = 0; i < 2; i++)
        if (fields[4][0] && (fields[4][0] | 0x20) == flowFields[i][1]) flow = i;
    SendDlgItemMessage(hDlg, IDC_FLOW, CB_SETCURSEL, flow, 0L);
}

BOOL CALLBACK PortsDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    char value[TEXT_MAX];

    switch (message) {
    case WM_INITDIALOG:
        FillCombo(hDlg, IDC_PORT, portNames, COUNT_OF(portNames), 0);
        FillCombo(hDlg, IDC_BAUD, baudRates, COUNT_OF(baudRates), 6);
        FillCombo(hDlg, IDC_DATABITS, dataBits, COUNT_OF(dataBits), 3);
        FillCombo(hDlg, IDC_PARITY, parities, COUNT_OF(parities), 0);
        FillCombo(hDlg, IDC_STOPBITS, stopBits, COUNT_OF(stopBits), 0);
        FillCombo(hDlg, IDC_FLOW, flows, COUNT_OF(flows), 2);
        ShowPort(hDlg);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDC_PORT && HIWORD(lParam) == CBN_SELCHANGE) {
            ShowPort(hDlg);
            return TRUE;
        }
        if (wParam == IDOK) {
            wsprintf(
                value, "%s,%c,%s,%s%s", baudRates[ComboSelection(hDlg, IDC_BAUD)],
                parityLetters[ComboSelection(hDlg, IDC_PARITY)], dataBits[ComboSelection(hDlg, IDC_DATABITS)],
                stopBits[ComboSelection(hDlg, IDC_STOPBITS)], flowFields[ComboSelection(hDlg, IDC_FLOW)]);
            WriteProfileString("ports", portNames[ComboSelection(hDlg, IDC_PORT)], value);
            TellWinIniChanged("ports");
            EndDialog(hDlg, IDOK);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// ---- Printers

struct Printer {
    LPCSTR name;
    LPCSTR driver;
    LPCSTR port;
};
// Only the first has a driver in this system; the others stand for printers installed without one.
static const Printer printers[] = {
    {"Page Printer", "PAGEPRN", "LPT1:"},
    {"Generic / Text Only", "TTY", "LPT1:"},
    {"PostScript Printer", "PSCRIPT", "LPT1:"},
};
static INT shownOrientation;

// A printer's own settings live in the WIN.INI section named by the device and its port.
static void PrinterSection(INT printer, LPSTR section) {
    wsprintf(section, "%s,%s", printers[printer].name, printers[printer].port);
}

static INT SelectedPrinter(HWND hDlg) {
    INT selected = (INT)SendDlgItemMessage(hDlg, IDC_PRINTERLIST, LB_GETCURSEL, 0, 0L);
    return selected < 0 ? 0 : selected;
}

static void ShowPrinter(HWND hDlg) {
    char section[TEXT_MAX];

    PrinterSection(SelectedPrinter(hDlg), section);
    shownOrientation = GetProfileInt(section, "Orientation", ORIENT_PORTRAIT);
    CheckRadioButton(hDlg, IDC_PORTRAIT, IDC_LANDSCAPE,
                     shownOrientation == ORIENT_LANDSCAPE ? IDC_LANDSCAPE : IDC_PORTRAIT);
}

static void SetDefaultPrinter(HWND hDlg) {
    char value[TEXT_MAX];
    INT printer = SelectedPrinter(hDlg);

    wsprintf(value, "%s,%s", printers[printer].driver, printers[printer].port);
    WriteProfileString("devices", printers[printer].name, value);
    wsprintf(value, "%s,%s,%s", printers[printer].name, printers[printer].driver, printers[printer].port);
    WriteProfileString("windows", "device", value);
    SetDlgItemText(hDlg, IDC_DEFAULTNAME, printers[printer].name);
    TellWinIniChanged("windows");
}

static void SavePrinterSettings(HWND hDlg) {
    char section[TEXT_MAX];
    INT printer = SelectedPrinter(hDlg);
    INT orientation = IsDlgButtonChecked(hDlg, IDC_LANDSCAPE) ? ORIENT_LANDSCAPE : ORIENT_PORTRAIT;

    if (orientation == shownOrientation) return;
    PrinterSection(printer, section);
    WriteProfileString(section, "Orientation", orientation == ORIENT_LANDSCAPE ? "2" : "1");
    // Programs that print on this device learn that its settings changed.
    SendFarText(HWND_BROADCAST, WM_DEVMODECHANGE, 0, printers[printer].name);
}

BOOL CALLBACK PrintersDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    char device[TEXT_MAX];
    INT i, selected = 0;

    switch (message) {
    case WM_INITDIALOG:
        // WIN.INI's printer, or the one the system prints on when it names none.
        if (!GetDefaultPrinterEntry(device, sizeof(device))) device[0] = '\0';
        for (i = 0; device[i]; i++)
            if (device[i] == ',') device[i] = '\0';
        SetDlgItemText(hDlg, IDC_DEFAULTNAME, device[0] ? device : "(none)");
        for (i = 0; i < COUNT_OF(printers); i++) {
            wsprintf(device + 64, "%s on %s", printers[i].name, printers[i].port);
            SendFarText(GetDlgItem(hDlg, IDC_PRINTERLIST), LB_ADDSTRING, 0, device + 64);
            if (lstrcmpi(device, printers[i].name) == 0) selected = i;
        }
        SendDlgItemMessage(hDlg, IDC_PRINTERLIST, LB_SETCURSEL, selected, 0L);
        ShowPrinter(hDlg);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_PRINTERLIST:
            if (HIWORD(lParam) == LBN_SELCHANGE) ShowPrinter(hDlg);
            return TRUE;
        case IDC_SETDEFAULT: SetDefaultPrinter(hDlg); return TRUE;
        case IDOK:
            SavePrinterSettings(hDlg);
            EndDialog(hDlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
        }
        break;
    }
    return FALSE;
}

// ---- International

struct Country {
    LPCSTR name;
    INT code;
    LPCSTR decimal;
    LPCSTR thousand;
    LPCSTR list;
};
static const Country countries[] = {
    {"United States", 1, ".", ",", ","}, {"United Kingdom", 44, ".", ",", ","},
    {"Germany", 49, ",", ".", ";"},      {"France", 33, ",", " ", ";"},
    {"Sweden", 46, ",", " ", ";"},
};

static void ShowCountry(HWND hDlg, INT country) {
    SetDlgItemText(hDlg, IDC_DECIMAL, countries[country].decimal);
    SetDlgItemText(hDlg, IDC_THOUSAND, countries[country].thousand);
    SetDlgItemText(hDlg, IDC_LIST, countries[country].list);
}

BOOL CALLBACK IntlDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    LPCSTR names[COUNT_OF(countries)];
    char text[TEXT_MAX];
    INT i, current = 0;

    switch (message) {
    case WM_INITDIALOG:
        GetProfileString("intl", "sCountry", "United States", text, sizeof(text));
        for (i = 0; i < COUNT_OF(countries); i++) {
            names[i] = countries[i].name;
            if (lstrcmpi(text, countries[i].name) == 0) current = i;
        }
        FillCombo(hDlg, IDC_COUNTRY, names, COUNT_OF(countries), current);
        ShowCountry(hDlg, current);
        GetProfileString("intl", "sDecimal", countries[current].decimal, text, sizeof(text));
        SetDlgItemText(hDlg, IDC_DECIMAL, text);
        GetProfileString("intl", "sThousand", countries[current].thousand, text, sizeof(text));
        SetDlgItemText(hDlg, IDC_THOUSAND, text);
        GetProfileString("intl", "sList", countries[current].list, text, sizeof(text));
        SetDlgItemText(hDlg, IDC_LIST, text);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDC_COUNTRY && HIWORD(lParam) == CBN_SELCHANGE) {
            ShowCountry(hDlg, ComboSelection(hDlg, IDC_COUNTRY));
            return TRUE;
        }
        if (wParam == IDOK) {
            i = ComboSelection(hDlg, IDC_COUNTRY);
            WriteProfileString("intl", "sCountry", countries[i].name);
            wsprintf(text, "%d", countries[i].code);
            WriteProfileString("intl", "iCountry", text);
            GetDlgItemText(hDlg, IDC_DECIMAL, text, sizeof(text));
            WriteProfileString("intl", "sDecimal", text);
            GetDlgItemText(hDlg, IDC_THOUSAND, text, sizeof(text));
            WriteProfileString("intl", "sThousand", text);
            GetDlgItemText(hDlg, IDC_LIST, text, sizeof(text));
            WriteProfileString("intl", "sList", text);
            TellWinIniChanged("intl");
            EndDialog(hDlg, IDOK);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// ---- the main window

struct Applet {
    WORD command;
    LPCSTR dialog;
    DLGPROC proc;
    LPCSTR title; // under its icon in the window
};
static const Applet applets[] = {
    {IDM_COLOR, "ColorDlg", ColorDlgProc, "Color"},
    {IDM_FONTS, "FontsDlg", FontsDlgProc, "Fonts"},
    {IDM_PORTS, "PortsDlg", PortsDlgProc, "Ports"},
    {IDM_INTL, "IntlDlg", IntlDlgProc, "International"},
    {IDM_DATETIME, "DateTimeDlg", DateTimeDlgProc, "Date/Time"},
    {IDM_DESKTOP, "DesktopDlg", DesktopDlgProc, "Desktop"},
    {IDM_PRINTERS, "PrintersDlg", PrintersDlgProc, "Printers"},
};

// The applets stand as icons with their titles in rows of cells as wide as the window; one of them is
// selected, and a double click or Enter opens it.
#define CELL_WIDTH 104
#define CELL_HEIGHT 64
static INT selected;
static HICON appletIcon;

static INT Columns(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc.right / CELL_WIDTH > 0 ? rc.right / CELL_WIDTH : 1;
}

static void CellRect(HWND hwnd, INT i, RECT* rc) {
    INT columns = Columns(hwnd);
    SetRect(rc, i % columns * CELL_WIDTH, i / columns * CELL_HEIGHT, i % columns * CELL_WIDTH + CELL_WIDTH,
            i / columns * CELL_HEIGHT + CELL_HEIGHT);
}

// The applet under a point of the client area, or -1.
static INT AppletAt(HWND hwnd, INT x, INT y) {
    RECT rc;
    POINT pt;
    INT i;

    pt.x = x;
    pt.y = y;
    for (i = 0; i < COUNT_OF(applets); i++) {
        CellRect(hwnd, i, &rc);
        if (PtInRect(&rc, pt)) return i;
    }
    return -1;
}

static void Select(HWND hwnd, INT i) {
    RECT rc;

    if (i < 0) i = 0;
    if (i >= COUNT_OF(applets)) i = COUNT_OF(applets) - 1;
    if (i == selected) return;
    CellRect(hwnd, selected, &rc);
    InvalidateRect(hwnd, &rc, TRUE);
    selected = i;
    CellRect(hwnd, selected, &rc);
    InvalidateRect(hwnd, &rc, TRUE);
}

static void PaintApplets(HWND hwnd, HDC hdc) {
    RECT cell, text;
    INT i;

    SetBkMode(hdc, TRANSPARENT);
    for (i = 0; i < COUNT_OF(applets); i++) {
        CellRect(hwnd, i, &cell);
        DrawIcon(hdc, cell.left + (CELL_WIDTH - 32) / 2, cell.top + 4, appletIcon);
        SetRect(&text, cell.left + 2, cell.top + 40, cell.right - 2, cell.top + 56);
        if (i == selected) {
            FillRect(hdc, &text, (HBRUSH)(COLOR_HIGHLIGHT + 1));
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        }
        DrawText(hdc, applets[i].title, -1, &text, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

static void RunApplet(HWND hwnd, WORD command) {
    DLGPROC proc;
    INT i;

    for (i = 0; i < COUNT_OF(applets); i++) {
        if (applets[i].command != command) continue;
        proc = MakeProcInstance(applets[i].proc, hInst);
        DialogBox(hInst, applets[i].dialog, hwnd, proc);
        FreeProcInstance(proc);
        return;
    }
}

static void About(HWND hwnd) {
    MessageBox(hwnd, "Control Panel changes the settings of Windows.", "About Control Panel",
               MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK ControlWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    HDC hdc;
    INT i;

    switch (message) {
    case WM_COMMAND:
        if (wParam == IDM_EXIT)
            DestroyWindow(hwnd);
        else if (wParam == IDM_ABOUT)
            About(hwnd);
        else
            RunApplet(hwnd, wParam);
        return 0;
    case WM_PAINT:
        hdc = BeginPaint(hwnd, &ps);
        PaintApplets(hwnd, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    case WM_LBUTTONDOWN:
        if ((i = AppletAt(hwnd, LOWORD(lParam), HIWORD(lParam))) >= 0) Select(hwnd, i);
        return 0;
    case WM_LBUTTONDBLCLK:
        if ((i = AppletAt(hwnd, LOWORD(lParam), HIWORD(lParam))) >= 0) {
            Select(hwnd, i);
            RunApplet(hwnd, applets[i].command);
        }
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_LEFT: Select(hwnd, selected - 1); return 0;
        case VK_RIGHT: Select(hwnd, selected + 1); return 0;
        case VK_UP: Select(hwnd, selected - Columns(hwnd)); return 0;
        case VK_DOWN: Select(hwnd, selected + Columns(hwnd)); return 0;
        case VK_HOME: Select(hwnd, 0); return 0;
        case VK_END: Select(hwnd, COUNT_OF(applets) - 1); return 0;
        case VK_RETURN: RunApplet(hwnd, applets[selected].command); return 0;
        }
        break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Brings up the first instance's window, or the dialog it has open, which has the keys while it is
// there.
static void BringUp(HWND open) {
    HWND popup = GetLastActivePopup(open);

    if (popup == open && IsIconic(open)) ShowWindow(open, SW_RESTORE);
    BringWindowToTop(popup);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow) {
    WNDCLASS wc;
    HWND hwnd, open;
    MSG msg;

    hInst = hInstance;
    // One Control Panel: a second start brings the first one up.
    if (hPrevInstance) {
        if ((open = FindWindow(CONTROL_CLASS, NULL)) != 0) BringUp(open);
        return 0;
    }
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ControlWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszMenuName = "ControlMenu";
    wc.lpszClassName = CONTROL_CLASS;
    if (!RegisterClass(&wc)) return 1;
    appletIcon = LoadIcon(0, IDI_APPLICATION);
    hwnd = CreateWindow(CONTROL_CLASS, "Control Panel", WS_OVERLAPPEDWINDOW, 100, 60, 428, 196, 0, 0,
                        hInstance, 0);
    if (!hwnd) return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
