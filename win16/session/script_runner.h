// Runs an input script against a running system: the commands become raw input in the system queue,
// waits let time pass, and the checks look at the windows, the screen and files.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "session/script.h"
#include "session/system.h"

namespace win16::session {

struct ScriptResult {
    bool completed = true; // false: a line could not be carried out and the script stopped there
    bool quit = false;     // the script said quit, or the session is over (see System::over)
    int failedChecks = 0;  // expects that did not hold
    bool wentWell() const { return completed && failedChecks == 0; }
};

class ScriptRunner {
  public:
    // Problems go to `report`, one "FILE:LINE: message" each.
    ScriptRunner(System& system, std::ostream& report) : system_(system), report_(report) {}

    ScriptResult run(const Script& script);

  private:
    // Each answers false when the line could not be carried out; failed checks count in result_.
    bool perform(const ScriptAction& action);
    bool perform(const RunCommand& c);
    bool perform(const MoveCommand& c);
    bool perform(const ButtonCommand& c);
    bool perform(const ClickCommand& c);
    bool perform(const DragCommand& c);
    bool perform(const KeyCommand& c);
    bool perform(const TypeCommand& c);
    bool perform(const WaitCommand& c);
    bool perform(const SnapshotCommand& c);
    bool perform(const ExpectWindowCommand& c);
    bool perform(const ExpectFileCommand& c);
    bool perform(const PowerCommand& c);
    bool perform(const QuitCommand& c);

    std::optional<std::string> readDosFile(const std::string& path, std::string& why);
    void button(MouseButton b, bool down);
    void moveTo(int x, int y);
    void fail(const std::string& message);
    void problem(const std::string& message);

    System& system_;
    std::ostream& report_;
    std::string where_;
    ScriptResult result_;
};

// The titles of the visible top-level windows, topmost first.
std::vector<std::string> VisibleWindowTitles(user::User& u);

} // namespace win16::session
