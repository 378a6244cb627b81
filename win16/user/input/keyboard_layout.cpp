#include "user/input/keyboard_layout.h"

#include <cctype>
#include <utility>

#include "win16/constants.h"
#include "win16/user.h"

namespace win16::user {

namespace {

struct Oem {
    BYTE vk;
    char plain, shifted;
};
constexpr Oem kOem[] = {{0xBA, ';', ':'},  {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
                        {0xBE, '.', '>'},  {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
                        {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'}};

// Set 1 scan codes of the 101-key keyboard. Where two keys share a code (an arrow and its number-pad
// twin), the first entry is the one a scan code maps back to.
constexpr std::pair<BYTE, BYTE> kScanCodes[] = {
    {VK_ESCAPE, 0x01},  {'1', 0x02},        {'2', 0x03},         {'3', 0x04},         {'4', 0x05},
    {'5', 0x06},        {'6', 0x07},        {'7', 0x08},         {'8', 0x09},         {'9', 0x0A},
    {'0', 0x0B},        {0xBD, 0x0C},       {0xBB, 0x0D},        {VK_BACK, 0x0E},     {VK_TAB, 0x0F},
    {'Q', 0x10},        {'W', 0x11},        {'E', 0x12},         {'R', 0x13},         {'T', 0x14},
    {'Y', 0x15},        {'U', 0x16},        {'I', 0x17},         {'O', 0x18},         {'P', 0x19},
    {0xDB, 0x1A},       {0xDD, 0x1B},       {VK_RETURN, 0x1C},   {VK_CONTROL, 0x1D},  {'A', 0x1E},
    {'S', 0x1F},        {'D', 0x20},        {'F', 0x21},         {'G', 0x22},         {'H', 0x23},
    {'J', 0x24},        {'K', 0x25},        {'L', 0x26},         {0xBA, 0x27},        {0xDE, 0x28},
    {0xC0, 0x29},       {VK_SHIFT, 0x2A},   {0xDC, 0x2B},        {'Z', 0x2C},         {'X', 0x2D},
    {'C', 0x2E},        {'V', 0x2F},        {'B', 0x30},         {'N', 0x31},         {'M', 0x32},
    {0xBC, 0x33},       {0xBE, 0x34},       {0xBF, 0x35},        {VK_MULTIPLY, 0x37}, {VK_MENU, 0x38},
    {VK_SPACE, 0x39},   {VK_CAPITAL, 0x3A}, {VK_F1, 0x3B},       {VK_F2, 0x3C},       {VK_F3, 0x3D},
    {VK_F4, 0x3E},      {VK_F5, 0x3F},      {VK_F6, 0x40},       {VK_F7, 0x41},       {VK_F8, 0x42},
    {VK_F9, 0x43},      {VK_F10, 0x44},     {VK_NUMLOCK, 0x45},  {VK_SCROLL, 0x46},   {VK_HOME, 0x47},
    {VK_UP, 0x48},      {VK_PRIOR, 0x49},   {VK_SUBTRACT, 0x4A}, {VK_LEFT, 0x4B},     {VK_CLEAR, 0x4C},
    {VK_RIGHT, 0x4D},   {VK_ADD, 0x4E},     {VK_END, 0x4F},      {VK_DOWN, 0x50},     {VK_NEXT, 0x51},
    {VK_INSERT, 0x52},  {VK_DELETE, 0x53},  {VK_F11, 0x57},      {VK_F12, 0x58},      {VK_NUMPAD7, 0x47},
    {VK_NUMPAD8, 0x48}, {VK_NUMPAD9, 0x49}, {VK_NUMPAD4, 0x4B},  {VK_NUMPAD5, 0x4C},  {VK_NUMPAD6, 0x4D},
    {VK_NUMPAD1, 0x4F}, {VK_NUMPAD2, 0x50}, {VK_NUMPAD3, 0x51},  {VK_NUMPAD0, 0x52},  {VK_DECIMAL, 0x53},
    {VK_DIVIDE, 0x35},
};

} // namespace

KeyShift KeyShift::now() {
    return KeyShift{(GetKeyState(VK_SHIFT) & 0x8000) != 0, (GetKeyState(VK_CONTROL) & 0x8000) != 0,
                    (GetKeyState(VK_CAPITAL) & 0x0001) != 0, (GetKeyState(VK_NUMLOCK) & 0x0001) != 0};
}

KeyShift KeyShift::from(const BYTE* keyState) {
    return KeyShift{(keyState[VK_SHIFT] & 0x80) != 0, (keyState[VK_CONTROL] & 0x80) != 0,
                    (keyState[VK_CAPITAL] & 0x01) != 0, (keyState[VK_NUMLOCK] & 0x01) != 0};
}

int KeyCharacter(BYTE vk, KeyShift s) {
    if (vk >= 'A' && vk <= 'Z') {
        if (s.ctrl) return vk - 'A' + 1;
        return (s.shift != s.capsLock) ? vk : std::tolower(vk);
    }
    if (vk >= '0' && vk <= '9') return s.shift ? ")!@#$%^&*("[vk - '0'] : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return s.numLock ? '0' + (vk - VK_NUMPAD0) : 0;
    for (const Oem& o : kOem)
        if (o.vk == vk) return s.shift ? o.shifted : o.plain;
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return s.ctrl ? '\n' : '\r';
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return s.numLock ? '.' : 0;
    case VK_DIVIDE: return '/';
    default: return 0;
    }
}

BYTE ScanCodeOf(BYTE vk) {
    for (auto [key, scan] : kScanCodes)
        if (key == vk) return scan;
    return 0;
}

BYTE KeyOfScanCode(BYTE scan) {
    for (auto [key, code] : kScanCodes)
        if (code == scan) return key;
    return 0;
}

} // namespace win16::user

using namespace win16::user;

INT ToAscii(UINT uVirtKey, UINT uScanCode, BYTE* lpbKeyState, DWORD* lpdwTransKey, UINT) {
    // The scan code's top bit marks a key going up, which makes no character.
    if (!lpbKeyState || !lpdwTransKey || uVirtKey > 0xFF || (uScanCode & 0x8000)) return 0;
    int ch = KeyCharacter(static_cast<BYTE>(uVirtKey), KeyShift::from(lpbKeyState));
    if (ch == 0) return 0;
    *lpdwTransKey = static_cast<DWORD>(ch & 0xFF);
    return 1;
}

UINT VkKeyScan(UINT uChar) {
    const BYTE wanted = static_cast<BYTE>(uChar);
    // Plain keys first, then with Shift, then with Ctrl: the simplest way to type the character.
    const KeyShift tries[] = {{}, {true, false, false, false}, {false, true, false, false}};
    const WORD states[] = {0x0000, 0x0100, 0x0200};
    for (std::size_t t = 0; t < 3; ++t)
        for (UINT vk = 1; vk < 0xFF; ++vk) {
            int ch = KeyCharacter(static_cast<BYTE>(vk), tries[t]);
            if (ch != 0 && static_cast<BYTE>(ch) == wanted) return states[t] | vk;
        }
    return 0xFFFF;
}

UINT MapVirtualKey(UINT uKeyCode, UINT fuMapType) {
    if (uKeyCode > 0xFF) return 0;
    const BYTE code = static_cast<BYTE>(uKeyCode);
    switch (fuMapType) {
    case 0: return ScanCodeOf(code);
    case 1: return KeyOfScanCode(code);
    case 2: {
        int ch = KeyCharacter(code, KeyShift{});
        return ch >= 'a' && ch <= 'z' ? static_cast<UINT>(std::toupper(ch)) : static_cast<UINT>(ch);
    }
    default: return 0;
    }
}
