// A fault in a resource script, reported as "file:line: message".
#pragma once

#include <stdexcept>
#include <string>

namespace win16::rc {

class RcError : public std::runtime_error {
  public:
    RcError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

} // namespace win16::rc
