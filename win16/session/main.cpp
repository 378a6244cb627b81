// The `win16` command: the desktop session host.
#include <iostream>
#include <string>
#include <vector>

#include "session/options.h"
#include "session/session.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = win16::session::ParseOptions(args);
    if (auto* error = std::get_if<win16::session::OptionsError>(&parsed)) {
        std::cerr << "win16: " << error->message << "\n";
        return win16::session::kSessionBadInput;
    }
    const auto& options = std::get<win16::session::SessionOptions>(parsed);
    if (options.help) {
        std::cout << win16::session::UsageText();
        return 0;
    }
    return win16::session::RunSession(options, std::cerr);
}
