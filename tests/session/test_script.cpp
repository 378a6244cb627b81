#include "session/script.h"

#include <gtest/gtest.h>

using namespace win16::session;

namespace {

Script Parse(const std::string& text) {
    auto result = ParseScript(text, "demo.txt");
    if (auto* error = std::get_if<ScriptError>(&result)) ADD_FAILURE() << error->message;
    return std::get_if<Script>(&result) ? std::get<Script>(result) : Script{};
}

std::string ErrorOf(const std::string& text) {
    auto result = ParseScript(text, "demo.txt");
    auto* error = std::get_if<ScriptError>(&result);
    return error ? error->message : "(no error)";
}

} // namespace

TEST(Script, ParsesEveryCommand) {
    Script s = Parse("# a demo\n"
                     "run hello Some args\r\n"
                     "\n"
                     "move 10 -20\n"
                     "down right\n"
                     "up\n"
                     "click\n"
                     "dblclick middle\n"
                     "drag 1 2 3 4\n"
                     "key Alt+F4\n"
                     "type \"a \\\"b\\\"\\n\"\n"
                     "wait 250\n"
                     "snapshot out.png\n"
                     "expect window \"Msgscope\"\n"
                     "expect no window \"Hello\"\n"
                     "expect file log.txt contains \"WM_PAINT\"\n"
                     "quit\n");
    ASSERT_EQ(s.lines.size(), 15u);
    EXPECT_EQ(s.lines[0].line, 2);
    auto run = std::get<RunCommand>(s.lines[0].action);
    EXPECT_EQ(run.module, "HELLO");
    EXPECT_EQ(run.arguments, "Some args");
    auto move = std::get<MoveCommand>(s.lines[1].action);
    EXPECT_EQ(move.x, 10);
    EXPECT_EQ(move.y, -20);
    EXPECT_EQ(std::get<ButtonCommand>(s.lines[2].action).button, MouseButton::Right);
    EXPECT_TRUE(std::get<ButtonCommand>(s.lines[2].action).down);
    EXPECT_EQ(std::get<ButtonCommand>(s.lines[3].action).button, MouseButton::Left);
    EXPECT_TRUE(std::get<ClickCommand>(s.lines[5].action).twice);
    auto key = std::get<KeyCommand>(s.lines[7].action);
    EXPECT_EQ(key.virtualKey, 0x73);
    EXPECT_TRUE(key.alt);
    EXPECT_FALSE(key.shift || key.control);
    EXPECT_EQ(std::get<TypeCommand>(s.lines[8].action).text, "a \"b\"\n");
    EXPECT_EQ(std::get<WaitCommand>(s.lines[9].action).milliseconds, 250u);
    EXPECT_FALSE(std::get<ExpectWindowCommand>(s.lines[12].action).present);
    EXPECT_EQ(std::get<ExpectFileCommand>(s.lines[13].action).text, "WM_PAINT");
    EXPECT_TRUE(std::holds_alternative<QuitCommand>(s.lines[14].action));
}

TEST(Script, PowerEvents) {
    struct Case {
        const char* line;
        win16::user::PowerEvent event;
    } cases[] = {{"power suspend", win16::user::PowerEvent::Suspend},
                 {"POWER Resume", win16::user::PowerEvent::Resume},
                 {"power critical", win16::user::PowerEvent::Critical}};
    for (const Case& c : cases) {
        Script s = Parse(c.line);
        ASSERT_EQ(s.lines.size(), 1u) << c.line;
        EXPECT_EQ(std::get<PowerCommand>(s.lines[0].action).event, c.event) << c.line;
    }
}

TEST(Script, KeyNames) {
    struct Case {
        const char* name;
        int code;
    } cases[] = {{"a", 'A'},         {"7", '7'},       {"F1", 0x70},  {"f12", 0x7B},
                 {"Enter", 0x0D},    {"VK_TAB", 0x09}, {"Esc", 0x1B}, {"NumPad5", 0x65},
                 {"PageDown", 0x22}, {"F25", -1},      {"Nope", -1},  {"", -1}};
    for (const Case& c : cases) {
        auto vk = VirtualKeyFromName(c.name);
        EXPECT_EQ(vk ? int(*vk) : -1, c.code) << c.name;
    }
}

TEST(Script, BadLinesNameTheirPlace) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"jump 1 2", "demo.txt:1: unknown command 'JUMP'"},
        {"\n\nmove 1", "demo.txt:3: move needs two coordinates"},
        {"move 1 99999", "demo.txt:1: move needs two coordinates"},
        {"click sideways", "demo.txt:1: unknown mouse button 'sideways'"},
        {"key Ctrl+", "demo.txt:1: unknown key 'Ctrl+'"},
        {"key Hyper+A", "demo.txt:1: unknown key 'Hyper+A'"},
        {"type \"open", "demo.txt:1: type: unterminated text"},
        {"type bare", "demo.txt:1: type: expected a double-quoted text"},
        {"wait -1", "demo.txt:1: wait needs milliseconds from 0 to 86400000"},
        {"expect file x.txt has \"y\"", "demo.txt:1: expected 'contains' after the file"},
        {"quit now", "demo.txt:1: unexpected text after the command"},
        {"run", "demo.txt:1: run needs a module name"},
        {"power", "demo.txt:1: power takes 'suspend', 'resume' or 'critical'"},
        {"power off", "demo.txt:1: power takes 'suspend', 'resume' or 'critical'"},
        {"power resume now", "demo.txt:1: unexpected text after the command"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
    EXPECT_NE(ErrorOf(std::string(5000, 'x')).find("longer than"), std::string::npos);
}
