// msgscope-decode's command line and trace lines: numbers of both widths, memory fills, class names,
// option lists, and the errors that name the bad argument.
#include <gtest/gtest.h>

#include "decode_options.h"

namespace {

using namespace msgscope::decode;

TEST(DecodeOptions, Numbers) {
    struct {
        const char* text;
        int bits;
        std::optional<uint32_t> value;
    } cases[] = {
        {"0", 16, 0u},
        {"65535", 16, 65535u},
        {"65536", 16, std::nullopt},
        {"-1", 16, 0xFFFFu},
        {"-32768", 16, 0x8000u},
        {"-32769", 16, std::nullopt},
        {"0x8400", 16, 0x8400u},
        {"0X1f", 16, 0x1Fu},
        {"0x10000", 16, std::nullopt},
        {"-1", 32, 0xFFFFFFFFu},
        {"4294967295", 32, 0xFFFFFFFFu},
        {"4294967296", 32, std::nullopt},
        {"-2147483648", 32, 0x80000000u},
        {"-2147483649", 32, std::nullopt},
        {"", 16, std::nullopt},
        {"-", 16, std::nullopt},
        {"0x", 16, std::nullopt},
        {"12a", 16, std::nullopt},
        {"+5", 16, std::nullopt},
        {"99999999999999999999999", 32, std::nullopt},
        {"0x000000000001", 16, 1u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(c.text, c.bits), c.value) << c.text << "/" << c.bits;
}

TEST(DecodeOptions, MemoryFills) {
    std::string error;
    auto hex = ParseMemoryFill("0x107:4=0a00ff", &error);
    ASSERT_TRUE(hex) << error;
    EXPECT_EQ(hex->selector, 0x107);
    EXPECT_EQ(hex->offset, 4);
    EXPECT_EQ(hex->bytes, (std::vector<uint8_t>{0x0a, 0x00, 0xff}));

    auto text = ParseMemoryFill("263:0=\"a\\r\\n\\\"\\x41\\0z\"", &error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(text->selector, 263);
    EXPECT_EQ(text->bytes, (std::vector<uint8_t>{'a', '\r', '\n', '"', 'A', 0, 'z', 0}));

    for (const char* bad :
         {"0x107=00", "0x107:0", "0x100:0=00", "0x107:0=0", "0x107:0=zz", "0x107:0=\"abc", "0x107:0=\"a\"b\"",
          "0x107:0=\"\\q\"", "0x107:0xFFFF=0000", "0x7:0=00", "x:0=00", "0x107:0=", "0x107:0=\"\\\""}) {
        error.clear();
        EXPECT_FALSE(ParseMemoryFill(bad, &error)) << bad;
        EXPECT_NE(error.find("--mem"), std::string::npos) << bad;
    }
    EXPECT_TRUE(ParseMemoryFill("0x107:0xFFFF=00", &error)); // the segment's last byte

    // Octal escapes take one to three digits, as in C.
    auto octal = ParseMemoryFill("0x107:0=\"\\011\\351\\1234\\7\"", &error);
    ASSERT_TRUE(octal) << error;
    EXPECT_EQ(octal->bytes, (std::vector<uint8_t>{9, 0xE9, 0123, '4', 7, 0}));
    for (const char* bad : {"0x107:0=\"\\400\"", "0x107:0=\"\\8\""})
        EXPECT_FALSE(ParseMemoryFill(bad, &error)) << bad;
}

TEST(DecodeOptions, UserMessageNames) {
    struct {
        const char* text;
        std::optional<uint32_t> value;
    } cases[] = {
        {"WM_USER", 0x400},         {"WM_USER+0", 0x400},        {"wm_user+100", 0x464},
        {"WM_USER+0x10", 0x410},    {"WM_USER+64511", 0xFFFF},   {"WM_USER+64512", std::nullopt},
        {"WM_USER+", std::nullopt}, {"WM_USER-1", std::nullopt}, {"WM_USER+-1", std::nullopt},
        {"WM_USERS", std::nullopt}, {"WM_USE", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseUserMessage(c.text), c.value) << c.text;
}

TEST(DecodeOptions, ClassNamesAndOptionLists) {
    std::string error;
    auto name = ParseClassName("0x234=Button", &error);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->hwnd, 0x234);
    EXPECT_EQ(name->name, "Button");
    for (const std::string& bad :
         std::vector<std::string>{"Button", "0x234=", "0=Button", "x=Button", "0x234=MXDecodeLog",
                                  "0x234=mxdecodefiller", "0x234=a\tb", "0x234=" + std::string(256, 'x')})
        EXPECT_FALSE(ParseClassName(bad, &error)) << bad;
    EXPECT_TRUE(ParseClassName("0x234=" + std::string(255, 'x'), &error));

    EXPECT_EQ(ParseOptionList("none", &error), 0u);
    EXPECT_EQ(ParseOptionList("all", &error), 0x1FFFFu);
    EXPECT_EQ(ParseOptionList("mouse", &error), 1u);
    EXPECT_EQ(ParseOptionList("allIdles,notification,mouse", &error), (1u << 16) | (1u << 14) | 1u);
    for (const char* bad : {"", "mouse,", "Mouse", "none,mouse", "mouse,,input"}) {
        EXPECT_FALSE(ParseOptionList(bad, &error)) << bad;
    }
}

TEST(DecodeOptions, TraceLines) {
    MessageNames names = [](std::string_view name) -> std::optional<uint16_t> {
        if (name == "WM_SIZE") return 5;
        return std::nullopt;
    };
    struct {
        const char* line;
        bool message;
        uint16_t kind, hwnd, number, wParam;
        uint32_t lParam;
    } cases[] = {
        {"  # only a comment", false, 0, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0, 0},
        {"1234 WM_SIZE 2 0x01E00280", true, 1, 1234, 5, 2, 0x01E00280},
        {"0 -1 0x400 -1 -1 # trailing comment", true, 0, 0xFFFF, 0x400, 0xFFFF, 0xFFFFFFFF},
        {"1\t5\t15\t0\t0", true, 1, 5, 15, 0, 0},
    };
    for (const auto& c : cases) {
        TraceLine t = ParseTraceLine(c.line, 1, names);
        EXPECT_EQ(t.error, "") << c.line;
        ASSERT_EQ(t.message.has_value(), c.message) << c.line;
        if (!c.message) continue;
        EXPECT_EQ(t.message->kind, c.kind);
        EXPECT_EQ(t.message->hwnd, c.hwnd);
        EXPECT_EQ(t.message->message, c.number);
        EXPECT_EQ(t.message->wParam, c.wParam);
        EXPECT_EQ(t.message->lParam, c.lParam);
    }
    struct {
        const char* line;
        const char* error;
    } bad[] = {
        {"1 2 3", "expected HWND MESSAGE WPARAM LPARAM"},
        {"2 1 15 0 0", "bad KIND '2' (0 or 1)"},
        {"1 WM_NOPE 0 0", "bad MESSAGE 'WM_NOPE'"},
        {"1 15 65536 0", "bad WPARAM '65536'"},
        {"70000 15 0 0", "bad HWND '70000'"},
        {"1 15 0 0 0 0", "expected HWND MESSAGE WPARAM LPARAM"},
    };
    for (const auto& b : bad) {
        TraceLine t = ParseTraceLine(b.line, 1, names);
        EXPECT_FALSE(t.message) << b.line;
        EXPECT_EQ(t.error, b.error) << b.line;
    }
}

TEST(DecodeOptions, CommandLine) {
    auto parsed = ParseCommandLine({"--options", "mouse,input", "--show-handles", "--kind", "0", "--commands",
                                    "A.H", "--messages", "B.H", "--class", "5=edit", "--mem", "0x107:0=00",
                                    "--trace", "-", "5", "WM_SIZE", "2", "-1"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& o = std::get<Options>(parsed);
    EXPECT_TRUE(o.optionsGiven && o.showHandles);
    EXPECT_EQ(o.optionFlags, 3u);
    EXPECT_EQ(o.kind, 0);
    ASSERT_EQ(o.includes.size(), 2u);
    EXPECT_TRUE(o.includes[0].commands && !o.includes[1].commands);
    EXPECT_EQ(o.includes[1].path, "B.H");
    EXPECT_EQ(o.message.size(), 4u);
    EXPECT_EQ(o.traces, std::vector<std::string>{"-"});

    struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--bogus"}, "--bogus: unknown option"},
        {{"--kind"}, "--kind: missing value"},
        {{"--kind", "2"}, "--kind '2': expected 0 or 1"},
        {{"1", "2"}, "expected HWND MESSAGE WPARAM LPARAM, got 2 values"},
        {{"--options", "fast"}, "--options: unknown option 'fast'"},
    };
    for (const auto& b : bad) {
        auto result = ParseCommandLine(b.args);
        ASSERT_TRUE(std::holds_alternative<OptionsError>(result)) << b.error;
        EXPECT_EQ(std::get<OptionsError>(result).message, b.error);
    }
}

} // namespace
