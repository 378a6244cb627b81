#include "rc_symbols.h"

#include <cctype>

namespace win16::rc {

namespace {

constexpr int kMaxDepth = 64;

int64_t Wrap(int64_t v) {
    return static_cast<int64_t>(static_cast<uint32_t>(v));
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text with comments replaced by blanks, line breaks kept so that lines still count.
std::string StripComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"' || c == '\'') { // literals may hold comment-like text
            char quote = c;
            out += c;
            for (++i; i < text.size() && text[i] != quote && text[i] != '\n'; ++i) {
                out += text[i];
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] != '\n') out += text[++i];
            }
            if (i < text.size()) out += text[i];
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            if (i < text.size()) out += '\n';
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2; i < text.size() && !(text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/');
                 ++i)
                if (text[i] == '\n') out += '\n';
            ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

int64_t ExpressionReader::expression() {
    return Wrap(orExpression());
}

int64_t ExpressionReader::orExpression() {
    int64_t v = andExpression();
    while (lexer_.peek().is('|')) {
        lexer_.next();
        v = Wrap(v | andExpression());
    }
    return v;
}

int64_t ExpressionReader::andExpression() {
    int64_t v = additive();
    while (lexer_.peek().is('&')) {
        lexer_.next();
        v = Wrap(v & additive());
    }
    return v;
}

int64_t ExpressionReader::additive() {
    int64_t v = unary();
    for (;;) {
        const Token& t = lexer_.peek();
        if (t.is('+')) {
            lexer_.next();
            v = Wrap(v + unary());
        } else if (t.is('-')) {
            lexer_.next();
            v = Wrap(v - unary());
        } else {
            return v;
        }
    }
}

int64_t ExpressionReader::unary() {
    if (++depth_ > kMaxDepth) lexer_.fail(lexer_.peek().line, "expression nested too deeply");
    int64_t v;
    const Token& t = lexer_.peek();
    if (t.is('-')) {
        lexer_.next();
        v = Wrap(-unary());
    } else if (t.is('~')) {
        lexer_.next();
        v = Wrap(~unary());
    } else if (t.is('+')) {
        lexer_.next();
        v = unary();
    } else {
        v = primary();
    }
    --depth_;
    return v;
}

int64_t ExpressionReader::primary() {
    Token t = lexer_.next();
    switch (t.kind) {
    case TokenKind::Number: return Wrap(t.value);
    case TokenKind::Identifier: {
        if (auto v = symbols_.lookup(t.text)) return Wrap(*v);
        lexer_.fail(t.line, "undefined symbol '" + t.text + "'");
    }
    case TokenKind::Punct:
        if (t.is('(')) {
            int64_t v = orExpression();
            if (!lexer_.next().is(')')) lexer_.fail(t.line, "expected ')'");
            return v;
        }
        break;
    case TokenKind::End: lexer_.fail(t.line, "expected a number, found the end of the file");
    default: break;
    }
    lexer_.fail(t.line, "expected a number");
}

uint32_t ExpressionReader::style(uint32_t defaults) {
    uint32_t v = defaults;
    for (;;) {
        if (lexer_.peek().isKeyword("NOT")) {
            lexer_.next();
            v &= ~static_cast<uint32_t>(unary());
        } else {
            v |= static_cast<uint32_t>(additive());
        }
        if (!lexer_.peek().is('|')) return v;
        lexer_.next();
    }
}

std::string DirectiveWord(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line[0] != '#') return {};
    line = Trim(line.substr(1));
    std::size_t n = 0;
    while (n < line.size() && IsIdentChar(line[n]))
        ++n;
    return std::string(line.substr(0, n));
}

bool SplitDefine(std::string_view line, std::string& name, std::string& value) {
    if (DirectiveWord(line) != "define") return false;
    line = Trim(line);
    line = Trim(line.substr(1));
    line = Trim(line.substr(6));
    std::size_t n = 0;
    while (n < line.size() && IsIdentChar(line[n]))
        ++n;
    if (n == 0 || std::isdigit(static_cast<unsigned char>(line[0]))) return false;
    if (n < line.size() && line[n] == '(') return false; // a macro with parameters
    name = std::string(line.substr(0, n));
    value = std::string(Trim(line.substr(n)));
    return true;
}

std::optional<std::string> IncludedFile(std::string_view line) {
    if (DirectiveWord(line) != "include") return std::nullopt;
    std::size_t open = line.find_first_of("\"<");
    if (open == std::string_view::npos) return std::nullopt;
    char close = line[open] == '"' ? '"' : '>';
    std::size_t end = line.find(close, open + 1);
    if (end == std::string_view::npos || end == open + 1) return std::nullopt;
    return std::string(line.substr(open + 1, end - open - 1));
}

void ReadHeaderDefines(std::string_view text, SymbolTable& symbols,
                       const std::function<void(const std::string&)>& include) {
    std::string clean = StripComments(text);
    std::string_view rest = clean;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // A line continued with a backslash is not a simple define; skip it and its continuation.
        while (!line.empty() && Trim(line).ends_with('\\') && !rest.empty()) {
            end = rest.find('\n');
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            line = {};
        }
        std::string name, value;
        if (auto file = IncludedFile(line)) {
            include(*file);
        } else if (SplitDefine(line, name, value) && !value.empty()) {
            try {
                Lexer lexer(value, "");
                ExpressionReader reader(lexer, symbols);
                int64_t v = reader.expression();
                if (lexer.peek().kind == TokenKind::End) symbols.define(name, v);
            } catch (const RcError&) {
                // Not an integer expression: not a name a script can use.
            }
        }
    }
}

} // namespace win16::rc
