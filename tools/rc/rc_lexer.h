// Tokens of a resource script, read on demand so that a caller can take a raw word (an unquoted file
// name) where the script has one. Comments (// and /* */) are skipped; preprocessor lines are handed
// back whole as Directive tokens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rc_error.h"

namespace win16::rc {

enum class TokenKind { End, Identifier, Number, String, Punct, Directive };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text; // identifier, decoded string, punctuation character, or directive line
    int64_t value = 0;
    int line = 0;

    bool is(char punct) const { return kind == TokenKind::Punct && text.size() == 1 && text[0] == punct; }
    // Keywords compare without regard to case.
    bool isKeyword(std::string_view word) const;
};

// Longest string literal accepted (before decoding).
inline constexpr std::size_t kMaxLiteral = 4096;

class Lexer {
  public:
    Lexer(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {}

    const Token& peek();
    Token next();
    // The non-blank characters from here (a quoted string is decoded), for an unquoted file name.
    std::string rawWord();
    int line() const { return line_; }
    const std::string& file() const { return file_; }
    [[noreturn]] void fail(int line, const std::string& message) const {
        throw RcError(file_, line, message);
    }

  private:
    Token scan();
    void skipBlanks();
    Token scanNumber();
    Token scanString();

    std::string_view text_;
    std::string file_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool atLineStart_ = true;
    bool peeked_ = false;
    Token peekToken_;
};

// Reads a C integer literal (decimal, 0x hex, leading-0 octal, with U/L suffixes) at the start of
// `text`; answers the characters used, 0 when there is no number there or it does not fit 32 bits
// (then *tooWide, when given, is set).
std::size_t ReadInteger(std::string_view text, int64_t& value, bool* tooWide = nullptr);

} // namespace win16::rc
