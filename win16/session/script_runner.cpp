#include "session/script_runner.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/keystrokes.h"
#include "session/script_file.h"
#include "win16/constants.h"
#include "win16/user.h"

namespace win16::session {
namespace {

// A drag moves the pointer on its way, as a hand would, so that tracking loops see it travel.
constexpr int kDragSteps = 8;
// What `expect file` reads of a file at most.
constexpr std::size_t kMaxCheckedFileBytes = 16u << 20;

display::MouseButton ToDisplay(MouseButton b) {
    switch (b) {
    case MouseButton::Left: return display::MouseButton::Left;
    case MouseButton::Right: return display::MouseButton::Right;
    case MouseButton::Middle: return display::MouseButton::Middle;
    }
    return display::MouseButton::Left;
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// A name with a drive letter or a backslash is a DOS path on the session's drives; any other is the
// host's, relative to the current directory.
bool IsDosPath(const std::string& name) {
    return (name.size() >= 2 && name[1] == ':') || name.find('\\') != std::string::npos;
}

} // namespace

std::vector<std::string> VisibleWindowTitles(user::User& u) {
    std::vector<std::string> titles;
    user::Window* desktop = u.windows().find(u.desktop());
    if (!desktop) return titles;
    for (HWND h : desktop->children)
        if (user::Window* w = u.windows().find(h);
            w && w->visibleFlag() && w->life == user::WindowLife::Alive)
            titles.push_back(w->text);
    return titles;
}

ScriptResult ScriptRunner::run(const Script& script) {
    result_ = {};
    for (const ScriptLine& line : script.lines) {
        where_ = script.fileName + ":" + std::to_string(line.line) + ": ";
        if (!perform(line.action)) {
            result_.completed = false;
            break;
        }
        if (result_.quit) break;
        if (system_.over() != SessionOver::No) {
            result_.quit = true;
            break;
        }
    }
    return result_;
}

bool ScriptRunner::perform(const ScriptAction& action) {
    return std::visit([this](const auto& c) { return perform(c); }, action);
}

void ScriptRunner::fail(const std::string& message) {
    ++result_.failedChecks;
    report_ << where_ << message << "\n";
}

void ScriptRunner::problem(const std::string& message) {
    report_ << where_ << message << "\n";
}

bool ScriptRunner::perform(const RunCommand& c) {
    std::string error;
    if (!system_.start(c.module, c.arguments, error)) {
        problem(error);
        return false;
    }
    return true;
}

void ScriptRunner::moveTo(int x, int y) {
    system_.input().mouseMoved(x, y);
    system_.settle();
}

void ScriptRunner::button(MouseButton b, bool down) {
    POINT at = system_.user().input().cursor();
    system_.input().mouseButton(ToDisplay(b), down, at.x, at.y);
    system_.settle();
}

bool ScriptRunner::perform(const MoveCommand& c) {
    moveTo(c.x, c.y);
    return true;
}

bool ScriptRunner::perform(const ButtonCommand& c) {
    button(c.button, c.down);
    return true;
}

bool ScriptRunner::perform(const ClickCommand& c) {
    for (int i = 0; i < (c.twice ? 2 : 1); ++i) {
        button(c.button, true);
        button(c.button, false);
    }
    return true;
}

bool ScriptRunner::perform(const DragCommand& c) {
    moveTo(c.x1, c.y1);
    button(MouseButton::Left, true);
    for (int i = 1; i <= kDragSteps; ++i)
        moveTo(c.x1 + (c.x2 - c.x1) * i / kDragSteps, c.y1 + (c.y2 - c.y1) * i / kDragSteps);
    button(MouseButton::Left, false);
    return true;
}

bool ScriptRunner::perform(const KeyCommand& c) {
    for (const display::KeyEvent& e : KeyCombination(c.virtualKey, c.shift, c.control, c.alt)) {
        system_.input().key(e);
        system_.settle();
    }
    return true;
}

bool ScriptRunner::perform(const TypeCommand& c) {
    for (char ch : c.text)
        if (!StrokeForCharacter(ch)) {
            problem("type: no key types the character " + std::to_string(static_cast<unsigned char>(ch)));
            return false;
        }
    for (char ch : c.text) {
        Stroke s = *StrokeForCharacter(ch);
        for (const display::KeyEvent& e : KeyCombination(s.virtualKey, s.shift, false, false)) {
            system_.input().key(e);
            system_.settle();
        }
    }
    return true;
}

bool ScriptRunner::perform(const WaitCommand& c) {
    system_.pass(c.milliseconds);
    return true;
}

bool ScriptRunner::perform(const SnapshotCommand& c) {
    std::error_code ec;
    std::filesystem::path path(c.path);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::string error;
    system_.settle();
    if (!system_.backend().snapshot(c.path, error)) {
        problem("snapshot " + c.path + ": " + error);
        return false;
    }
    return true;
}

bool ScriptRunner::perform(const ExpectWindowCommand& c) {
    std::vector<std::string> titles = VisibleWindowTitles(system_.user());
    bool found = std::find(titles.begin(), titles.end(), c.title) != titles.end();
    if (found == c.present) return true;
    std::string seen;
    for (const std::string& t : titles)
        seen += (seen.empty() ? "" : ", ") + Quoted(t);
    fail(std::string(c.present ? "expect window " : "expect no window ") + Quoted(c.title) + ": " +
         (c.present ? "not there" : "it is there") + "; the windows are " +
         (seen.empty() ? std::string("none") : seen));
    return true;
}

bool ScriptRunner::perform(const ExpectFileCommand& c) {
    std::string why;
    auto read =
        IsDosPath(c.path) ? readDosFile(c.path, why) : ReadRegularFile(c.path, kMaxCheckedFileBytes, why);
    if (!read) {
        fail("expect file " + c.path + ": " + why);
        return true;
    }
    const std::string& text = *read;
    if (text.find(c.text) != std::string::npos) return true;
    std::string start = text.substr(0, 60);
    for (char& ch : start)
        if (static_cast<unsigned char>(ch) < 32) ch = ' ';
    fail("expect file " + c.path + " contains " + Quoted(c.text) + ": not in its " +
         std::to_string(text.size()) + " bytes, which begin " + Quoted(start));
    return true;
}

// A DOS path is read as a program would read it: through the session's drives, never outside a
// drive's root, and only when it is a regular file.
std::optional<std::string> ScriptRunner::readDosFile(const std::string& path, std::string& why) {
    kernel::DosFiles& files = system_.kernel().dosFiles();
    kernel::OpenResult opened = files.open(0, path, kernel::FileAccess::Read, kernel::FileOpen::Existing);
    if (!opened.handle) {
        why = opened.error == kernel::DosError::AccessDenied ? "cannot read it"
                                                             : "no such file on the session's drives";
        return std::nullopt;
    }
    kernel::DosFile* file = files.files().get(*opened.handle);
    std::string text;
    char chunk[4096];
    long got = 0;
    while (text.size() < kMaxCheckedFileBytes &&
           (got = file->read(chunk, std::min(sizeof chunk, kMaxCheckedFileBytes - text.size()))) > 0)
        text.append(chunk, static_cast<std::size_t>(got));
    files.files().close(*opened.handle);
    if (got < 0) {
        why = "cannot read it";
        return std::nullopt;
    }
    return text;
}

bool ScriptRunner::perform(const PowerCommand& c) {
    system_.power(c.event);
    return true;
}

bool ScriptRunner::perform(const QuitCommand&) {
    result_.quit = true;
    return true;
}

} // namespace win16::session
