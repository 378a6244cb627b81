// Names defined with #define, and the integer expressions of a script: numbers, earlier names, the
// operators | & + - ~ and parentheses, and in style lists NOT, which clears bits instead of setting them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "rc_lexer.h"

namespace win16::rc {

class SymbolTable {
  public:
    void define(const std::string& name, int64_t value) { values_[name] = value; }
    std::optional<int64_t> lookup(const std::string& name) const {
        auto it = values_.find(name);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }

  private:
    std::map<std::string, int64_t> values_;
};

class ExpressionReader {
  public:
    ExpressionReader(Lexer& lexer, const SymbolTable& symbols) : lexer_(lexer), symbols_(symbols) {}

    // A full expression, 32 bits wide.
    int64_t expression();
    // A style list: starts from `defaults`; each '|'-separated term sets its bits, "NOT term" clears them.
    uint32_t style(uint32_t defaults);

  private:
    int64_t orExpression();
    int64_t andExpression();
    int64_t additive();
    int64_t unary();
    int64_t primary();

    Lexer& lexer_;
    const SymbolTable& symbols_;
    int depth_ = 0;
};

// Reads the #define lines of a header: names whose value is an integer expression of earlier names
// are defined; every other line is skipped. `include` is called with the text inside the quotes or
// angle brackets of each #include line.
void ReadHeaderDefines(std::string_view text, SymbolTable& symbols,
                       const std::function<void(const std::string&)>& include);

// Takes "#define NAME rest" apart; false for other lines and for macros with parameters.
bool SplitDefine(std::string_view line, std::string& name, std::string& value);
// The file named by "#include "x"" or "#include <x>"; nothing for a malformed line.
std::optional<std::string> IncludedFile(std::string_view line);
// The directive word of a preprocessor line ("define" for "#  define X 1").
std::string DirectiveWord(std::string_view line);

} // namespace win16::rc
