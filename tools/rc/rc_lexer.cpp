#include "rc_lexer.h"

#include <cctype>

namespace win16::rc {

namespace {

bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

bool Token::isKeyword(std::string_view word) const {
    if (kind != TokenKind::Identifier || text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

std::size_t ReadInteger(std::string_view text, int64_t& value, bool* tooWide) {
    if (tooWide) *tooWide = false;
    std::size_t i = 0;
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[0]))) return 0;
    uint64_t v = 0;
    int base = 10;
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        i = 2;
        if (i >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i]))) return 0;
    } else if (text[0] == '0') {
        base = 8;
    }
    for (; i < text.size(); ++i) {
        char c = text[i];
        int digit;
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = c - '0';
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            digit = std::tolower(c) - 'a' + 10;
        else
            break;
        if (digit >= base) return 0;
        v = v * base + digit;
        // Values are 32-bit, as the platform's; a wider literal is refused, never wrapped.
        if (v > 0xFFFFFFFFull) {
            if (tooWide) *tooWide = true;
            return 0;
        }
    }
    while (i < text.size() && (text[i] == 'L' || text[i] == 'l' || text[i] == 'U' || text[i] == 'u'))
        ++i;
    if (i < text.size() && IsIdentChar(text[i])) return 0;
    value = static_cast<int64_t>(v);
    return i;
}

void Lexer::skipBlanks() {
    while (pos_ < text_.size()) {
        char c = text_[pos_];
        if (c == '\n') {
            ++line_;
            ++pos_;
            atLineStart_ = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++pos_;
        } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
            while (pos_ < text_.size() && text_[pos_] != '\n')
                ++pos_;
        } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
            int startLine = line_;
            pos_ += 2;
            while (pos_ + 1 < text_.size() && !(text_[pos_] == '*' && text_[pos_ + 1] == '/')) {
                if (text_[pos_] == '\n') ++line_;
                ++pos_;
            }
            if (pos_ + 1 >= text_.size()) fail(startLine, "unterminated comment");
            pos_ += 2;
        } else {
            break;
        }
    }
}

const Token& Lexer::peek() {
    if (!peeked_) {
        peekToken_ = scan();
        peeked_ = true;
    }
    return peekToken_;
}

Token Lexer::next() {
    if (peeked_) {
        peeked_ = false;
        return std::move(peekToken_);
    }
    return scan();
}

std::string Lexer::rawWord() {
    if (peeked_) {
        // Only a quoted name or a plain word can be taken back as it was read.
        peeked_ = false;
        if (peekToken_.kind == TokenKind::String || peekToken_.kind == TokenKind::Identifier) {
            std::string word = peekToken_.text;
            while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) &&
                   peekToken_.kind == TokenKind::Identifier)
                word += text_[pos_++];
            return word;
        }
        fail(peekToken_.line, "expected a file name");
    }
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '"') return scanString().text;
    std::string word;
    while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])))
        word += text_[pos_++];
    if (word.empty()) fail(line_, "expected a file name");
    return word;
}

Token Lexer::scan() {
    skipBlanks();
    Token t;
    t.line = line_;
    if (pos_ >= text_.size()) return t;
    char c = text_[pos_];
    bool lineStart = atLineStart_;
    atLineStart_ = false;
    if (c == '#' && lineStart) {
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        t.kind = TokenKind::Directive;
        t.text = std::string(text_.substr(pos_, end - pos_));
        pos_ = end;
        return t;
    }
    if (IsIdentStart(c)) {
        std::size_t start = pos_;
        while (pos_ < text_.size() && IsIdentChar(text_[pos_]))
            ++pos_;
        t.kind = TokenKind::Identifier;
        t.text = std::string(text_.substr(start, pos_ - start));
        return t;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) return scanNumber();
    if (c == '"') return scanString();
    if (std::string_view(",|()+-~&{}").find(c) != std::string_view::npos) {
        ++pos_;
        t.kind = TokenKind::Punct;
        t.text = std::string(1, c);
        return t;
    }
    fail(line_, std::string("unexpected character '") +
                    (std::isprint(static_cast<unsigned char>(c)) ? std::string(1, c) : "?") + "'");
}

Token Lexer::scanNumber() {
    Token t;
    t.line = line_;
    bool tooWide = false;
    std::size_t used = ReadInteger(text_.substr(pos_), t.value, &tooWide);
    if (tooWide) fail(line_, "number wider than 32 bits");
    if (used == 0) fail(line_, "bad number");
    pos_ += used;
    t.kind = TokenKind::Number;
    return t;
}

Token Lexer::scanString() {
    Token t;
    t.line = line_;
    t.kind = TokenKind::String;
    std::size_t start = ++pos_;
    for (;;) {
        if (pos_ >= text_.size() || text_[pos_] == '\n') fail(t.line, "unterminated string");
        if (pos_ - start > kMaxLiteral) fail(t.line, "string too long");
        char c = text_[pos_++];
        if (c == '"') {
            if (pos_ < text_.size() && text_[pos_] == '"') { // "" is one quote
                t.text += '"';
                ++pos_;
                continue;
            }
            return t;
        }
        if (c != '\\') {
            t.text += c;
            continue;
        }
        if (pos_ >= text_.size()) fail(t.line, "unterminated string");
        char e = text_[pos_++];
        switch (e) {
        case 'n': t.text += '\n'; break;
        case 't': t.text += '\t'; break;
        case 'r': t.text += '\r'; break;
        case 'a': t.text += '\a'; break;
        case 'b': t.text += '\b'; break;
        case 'f': t.text += '\f'; break;
        case 'v': t.text += '\v'; break;
        case '\\': t.text += '\\'; break;
        case '"': t.text += '"'; break;
        case '\'': t.text += '\''; break;
        case 'x': {
            int v = 0, n = 0;
            while (n < 2 && pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) {
                char h = text_[pos_++];
                v = v * 16 +
                    (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : std::tolower(h) - 'a' + 10);
                ++n;
            }
            if (n == 0) fail(t.line, "bad \\x escape");
            t.text += static_cast<char>(v);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int v = e - '0', n = 1;
                while (n < 3 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7') {
                    v = v * 8 + (text_[pos_++] - '0');
                    ++n;
                }
                t.text += static_cast<char>(v & 0xFF);
            } else {
                fail(t.line, std::string("unknown escape \\") +
                                 (std::isprint(static_cast<unsigned char>(e)) ? std::string(1, e) : "?"));
            }
        }
    }
}

} // namespace win16::rc
