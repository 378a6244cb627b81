#include <SDL.h>
#include <gtest/gtest.h>

#include "support/case_name.h"

#include "display/key_map.h"
#include "win16/constants.h"

using win16::display::MapSdlScancode;

namespace {

struct KeyCase {
    SDL_Scancode sdl;
    bool numLock;
    BYTE vk;
    BYTE scan;
    bool extended;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << SDL_GetScancodeName(c.sdl) << (c.numLock ? " with Num Lock" : "");
}

class KeyMap : public ::testing::TestWithParam<KeyCase> {};

} // namespace

TEST_P(KeyMap, GivesWindowsCodes) {
    const KeyCase c = GetParam();
    auto code = MapSdlScancode(c.sdl, c.numLock);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->virtualKey, c.vk);
    EXPECT_EQ(code->scanCode, c.scan);
    EXPECT_EQ(code->extended, c.extended);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMap,
    ::testing::Values(
        // Modifiers: both Shifts are VK_SHIFT, the right Ctrl and Alt are extended.
        KeyCase{SDL_SCANCODE_LSHIFT, false, VK_SHIFT, 0x2A, false},
        KeyCase{SDL_SCANCODE_RSHIFT, false, VK_SHIFT, 0x36, false},
        KeyCase{SDL_SCANCODE_LCTRL, false, VK_CONTROL, 0x1D, false},
        KeyCase{SDL_SCANCODE_RCTRL, false, VK_CONTROL, 0x1D, true},
        KeyCase{SDL_SCANCODE_LALT, false, VK_MENU, 0x38, false},
        KeyCase{SDL_SCANCODE_RALT, false, VK_MENU, 0x38, true},
        // Function keys, including the two that are not in sequence.
        KeyCase{SDL_SCANCODE_F1, false, VK_F1, 0x3B, false},
        KeyCase{SDL_SCANCODE_F10, false, VK_F10, 0x44, false},
        KeyCase{SDL_SCANCODE_F11, false, VK_F11, 0x57, false},
        KeyCase{SDL_SCANCODE_F12, false, VK_F12, 0x58, false},
        // Arrows and editing keys carry the extended bit.
        KeyCase{SDL_SCANCODE_UP, false, VK_UP, 0x48, true},
        KeyCase{SDL_SCANCODE_LEFT, false, VK_LEFT, 0x4B, true},
        KeyCase{SDL_SCANCODE_DELETE, false, VK_DELETE, 0x53, true},
        KeyCase{SDL_SCANCODE_PAGEDOWN, false, VK_NEXT, 0x51, true},
        // The numeric pad: digits with Num Lock, caret keys without, never extended; Enter and / are.
        KeyCase{SDL_SCANCODE_KP_7, true, VK_NUMPAD7, 0x47, false},
        KeyCase{SDL_SCANCODE_KP_7, false, VK_HOME, 0x47, false},
        KeyCase{SDL_SCANCODE_KP_PERIOD, true, VK_DECIMAL, 0x53, false},
        KeyCase{SDL_SCANCODE_KP_PERIOD, false, VK_DELETE, 0x53, false},
        KeyCase{SDL_SCANCODE_KP_ENTER, true, VK_RETURN, 0x1C, true},
        KeyCase{SDL_SCANCODE_KP_DIVIDE, true, VK_DIVIDE, 0x35, true},
        KeyCase{SDL_SCANCODE_KP_PLUS, false, VK_ADD, 0x4E, false},
        // Letters, digits and punctuation on a US layout.
        KeyCase{SDL_SCANCODE_A, false, 'A', 0x1E, false}, KeyCase{SDL_SCANCODE_0, false, '0', 0x0B, false},
        KeyCase{SDL_SCANCODE_SEMICOLON, false, 0xBA, 0x27, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        return win16::testing::CaseName(info.index, std::string(SDL_GetScancodeName(info.param.sdl)) +
                                                        (info.param.numLock ? " NumLock" : ""));
    });

TEST(KeyMapUnknown, KeysWindowsDoesNotKnowAreLeftOut) {
    EXPECT_FALSE(MapSdlScancode(SDL_SCANCODE_APPLICATION, false).has_value());
    EXPECT_FALSE(MapSdlScancode(SDL_SCANCODE_UNKNOWN, false).has_value());
}

TEST(Utf8ToAnsi, KeepsWhatTheAnsiSetHas) {
    struct Case {
        const char* utf8;
        const char* ansi;
    } cases[] = {
        {"abc", "abc"},
        {"caf\xC3\xA9", "caf\xE9"}, // Latin-1 range
        {"\xE2\x82\xAC", "\x80"},   // the euro sign's 1252 place
        {"a\xE4\xB8\xAD"
         "b",
         "ab"},         // no place for CJK
        {"\xC3", ""},   // cut short
        {"\x80x", "x"}, // stray continuation byte
        {"\xC3(", "("}, // bad continuation
    };
    for (const Case& c : cases)
        EXPECT_EQ(win16::display::Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
}

TEST(AnsiToUtf8, GivesEachAnsiCharacterItsUtf8) {
    struct Case {
        const char* ansi;
        const char* utf8;
    } cases[] = {
        {"win16 - Hello", "win16 - Hello"},
        {"caf\xE9", "caf\xC3\xA9"},                 // Latin-1 range: two bytes
        {"\x80 \x99", "\xE2\x82\xAC \xE2\x84\xA2"}, // the euro and trade mark signs' 1252 places: three
        {"a\x81"
         "b",
         "ab"}, // a place the set leaves empty
    };
    for (const Case& c : cases)
        EXPECT_EQ(win16::display::AnsiToUtf8(c.ansi), c.utf8) << c.ansi;
}
