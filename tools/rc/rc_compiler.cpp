#include "rc_compiler.h"

#include <cctype>
#include <fstream>
#include <map>
#include <set>

#include "kernel/resource_image.h"
#include "rc_icon.h"
#include "rc_lexer.h"
#include "rc_symbols.h"
#include "rc_templates.h"
#include "win16/constants.h"
#include "win16/menus.h"

namespace win16::rc {

namespace fs = std::filesystem;
using kernel::ResourceName;

namespace {

constexpr int kMaxIncludeDepth = 16;
constexpr int kMaxMenuDepth = 8;
constexpr std::size_t kMaxControls = 255;
constexpr std::size_t kMaxCountedString = 255;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

struct ControlKind {
    const char* keyword;
    bool hasText;
    BYTE classCode;
    DWORD style;
};

// The controls written with their own keyword, and the styles they get unless the script says otherwise.
const ControlKind kControls[] = {
    {"LTEXT", true, 0x82, SS_LEFT | WS_GROUP},
    {"RTEXT", true, 0x82, SS_RIGHT | WS_GROUP},
    {"CTEXT", true, 0x82, SS_CENTER | WS_GROUP},
    {"PUSHBUTTON", true, 0x80, BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", true, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"CHECKBOX", true, 0x80, BS_CHECKBOX | WS_TABSTOP},
    {"AUTOCHECKBOX", true, 0x80, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"RADIOBUTTON", true, 0x80, BS_RADIOBUTTON | WS_TABSTOP},
    {"AUTORADIOBUTTON", true, 0x80, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"GROUPBOX", true, 0x80, BS_GROUPBOX},
    {"EDITTEXT", false, 0x81, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"LISTBOX", false, 0x83, LBS_NOTIFY | WS_BORDER},
    {"COMBOBOX", false, 0x85, CBS_SIMPLE | WS_TABSTOP},
    {"SCROLLBAR", false, 0x84, SBS_HORZ},
};

struct MenuOption {
    const char* keyword;
    WORD flag;
};
const MenuOption kMenuOptions[] = {
    {"GRAYED", MF_GRAYED},       {"INACTIVE", MF_DISABLED},         {"CHECKED", MF_CHECKED},
    {"MENUBREAK", MF_MENUBREAK}, {"MENUBARBREAK", MF_MENUBARBREAK}, {"HELP", MF_HELP},
};

// The type and options that may follow an accelerator's id, in any order. ASCII sets no bit; it only
// says how a number is read.
struct AcceleratorOption {
    const char* keyword;
    BYTE flag;
};
const AcceleratorOption kAcceleratorOptions[] = {
    {"ASCII", 0},      {"VIRTKEY", FVIRTKEY}, {"NOINVERT", FNOINVERT},
    {"SHIFT", FSHIFT}, {"CONTROL", FCONTROL}, {"ALT", FALT},
};

// Load and memory options are accepted and have no meaning here.
const char* const kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                      "PURE",    "IMPURE",     "SHARED", "NONSHARED"};

bool IsBegin(const Token& t) {
    return t.isKeyword("BEGIN") || t.is('{');
}
bool IsEnd(const Token& t) {
    return t.isKeyword("END") || t.is('}');
}

class Compiler {
  public:
    Compiler(const CompileOptions& options) : options_(options) {}

    void script(std::string_view text, const fs::path& path) {
        Lexer lexer(text, path.string());
        lexer_ = &lexer;
        scriptDir_ = path.parent_path();
        for (;;) {
            skipDirectives();
            Token t = lexer.next();
            if (t.kind == TokenKind::End) break;
            if (t.isKeyword("STRINGTABLE")) {
                stringTable();
                continue;
            }
            resource(t);
        }
        lexer_ = nullptr;
        for (const auto& [block, bytes] : EncodeStringBlocks(strings_))
            writer_.add(ResourceName::number(RT_STRING), ResourceName::number(block), bytes);
    }

    CompileResult result() const { return CompileResult{writer_.build(), dependencies_}; }

  private:
    Lexer& lex() { return *lexer_; }
    [[noreturn]] void fail(int line, const std::string& message) { lex().fail(line, message); }

    // ---- files and the preprocessor ----

    std::optional<std::string> readFile(const fs::path& path, std::size_t limit, int line) {
        auto text = options_.reader(path, limit);
        if (!text) return std::nullopt;
        if (text->size() > limit) fail(line, "file too large: " + path.string());
        dependencies_.push_back(path);
        return text;
    }

    // The first of `first`, then the include folders, that holds `name`.
    std::optional<std::pair<fs::path, std::string>> findFile(const fs::path& first, const std::string& name,
                                                             std::size_t limit, int line) {
        std::vector<fs::path> places{first};
        places.insert(places.end(), options_.includeDirs.begin(), options_.includeDirs.end());
        for (const fs::path& dir : places) {
            fs::path candidate = (dir / name).lexically_normal();
            if (auto text = readFile(candidate, limit, line)) return std::pair{candidate, std::move(*text)};
        }
        return std::nullopt;
    }

    void includeHeader(const fs::path& dir, const std::string& name, int line, int depth, bool required) {
        if (depth > kMaxIncludeDepth) fail(line, "includes nested too deeply");
        auto found = findFile(dir, name, kMaxSourceFile, line);
        if (!found) {
            if (required) fail(line, "cannot find include file '" + name + "'");
            return; // a header's own includes may name headers that are not meant for scripts
        }
        if (!included_.insert(found->first.string()).second) return;
        fs::path headerDir = found->first.parent_path();
        ReadHeaderDefines(found->second, symbols_, [&](const std::string& nested) {
            includeHeader(headerDir, nested, line, depth + 1, false);
        });
    }

    void skipDirectives() {
        while (lex().peek().kind == TokenKind::Directive) {
            Token t = lex().next();
            std::string word = DirectiveWord(t.text);
            std::string name, value;
            if (word == "include") {
                auto file = IncludedFile(t.text);
                if (!file) fail(t.line, "malformed #include");
                includeHeader(scriptDir_, *file, t.line, 1, true);
            } else if (word == "define") {
                if (!SplitDefine(t.text, name, value)) fail(t.line, "malformed #define");
                if (value.empty()) continue;
                Lexer valueLexer(value, lex().file());
                try {
                    ExpressionReader reader(valueLexer, symbols_);
                    int64_t v = reader.expression();
                    if (valueLexer.peek().kind != TokenKind::End) throw RcError("", 0, "");
                    symbols_.define(name, v);
                } catch (const RcError&) {
                    fail(t.line, "#define " + name + " is not an integer expression");
                }
            } else if (word != "pragma") {
                fail(t.line, "unsupported preprocessor directive '#" + word + "'");
            }
        }
    }

    // ---- pieces of statements ----

    int64_t expression() {
        ExpressionReader reader(lex(), symbols_);
        return reader.expression();
    }

    WORD id() {
        int line = lex().peek().line;
        int64_t v = expression();
        if (v > 0xFFFF && v < 0xFFFF8000) fail(line, "id out of range");
        return static_cast<WORD>(v);
    }

    INT coordinate() {
        int line = lex().peek().line;
        int64_t v = expression();
        int32_t s = static_cast<int32_t>(static_cast<uint32_t>(v));
        if (s < -32768 || s > 32767) fail(line, "coordinate out of range");
        return static_cast<INT>(s);
    }

    void comma() {
        Token t = lex().next();
        if (!t.is(',')) fail(t.line, "expected ','");
    }

    bool optionalComma() {
        if (!lex().peek().is(',')) return false;
        lex().next();
        return true;
    }

    std::string quoted() {
        Token t = lex().next();
        if (t.kind != TokenKind::String) fail(t.line, "expected a text in quotes");
        return t.text;
    }

    void begin() {
        skipDirectives();
        Token t = lex().next();
        if (!IsBegin(t)) fail(t.line, "expected BEGIN");
    }

    // True (and the END taken) at the end of a block.
    bool atEnd() {
        skipDirectives();
        const Token& t = lex().peek();
        if (t.kind == TokenKind::End) fail(t.line, "missing END");
        if (!IsEnd(t)) return false;
        lex().next();
        return true;
    }

    void skipMemoryOptions() {
        for (;;) {
            const Token& t = lex().peek();
            bool option = false;
            for (const char* word : kMemoryOptions)
                option = option || t.isKeyword(word);
            if (!option) return;
            lex().next();
        }
    }

    ResourceName nameFrom(const Token& t) {
        switch (t.kind) {
        case TokenKind::Identifier:
            if (auto v = symbols_.lookup(t.text)) return ResourceName::number(static_cast<WORD>(*v));
            if (t.text.size() > kernel::kMaxResourceNameLength) fail(t.line, "name too long");
            return ResourceName::text(t.text);
        case TokenKind::Number: return ResourceName::number(static_cast<WORD>(t.value));
        case TokenKind::String:
            if (t.text.empty() || t.text.size() > kernel::kMaxResourceNameLength)
                fail(t.line, "bad resource name");
            return ResourceName::text(t.text);
        default: fail(t.line, "expected a resource name");
        }
    }

    void add(int line, WORD type, const ResourceName& name, const std::vector<BYTE>& data) {
        if (data.size() > kernel::kMaxResourceData) fail(line, "resource larger than 64 KiB");
        if (!writer_.add(ResourceName::number(type), name, data)) fail(line, "duplicate resource");
    }

    // ---- statements ----

    void resource(const Token& nameToken) {
        ResourceName name = nameFrom(nameToken);
        Token type = lex().next();
        if (type.isKeyword("MENU")) return menu(nameToken.line, name);
        if (type.isKeyword("DIALOG")) return dialog(nameToken.line, name);
        if (type.isKeyword("ICON")) return icon(nameToken.line, name);
        if (type.isKeyword("ACCELERATORS")) return accelerators(nameToken.line, name);
        if (type.kind == TokenKind::End) fail(type.line, "expected a resource type");
        fail(type.line, "unknown resource type '" + type.text + "'");
    }

    void stringTable() {
        skipMemoryOptions();
        begin();
        while (!atEnd()) {
            int line = lex().peek().line;
            WORD key = id();
            optionalComma();
            std::string text = quoted();
            if (text.size() > kMaxCountedString) fail(line, "string longer than 255 characters");
            if (!strings_.emplace(key, std::move(text)).second)
                fail(line, "duplicate string id " + std::to_string(key));
        }
    }

    WORD menuOptions() {
        WORD flags = 0;
        for (;;) {
            bool hadComma = optionalComma();
            const Token& t = lex().peek();
            const MenuOption* found = nullptr;
            for (const MenuOption& option : kMenuOptions)
                if (t.isKeyword(option.keyword)) found = &option;
            if (!found) {
                if (hadComma) fail(t.line, "unknown menu option '" + t.text + "'");
                return flags;
            }
            flags |= found->flag;
            lex().next();
        }
    }

    std::vector<MenuItem> menuItems(int depth) {
        if (depth > kMaxMenuDepth) fail(lex().peek().line, "menu nested too deeply");
        std::vector<MenuItem> items;
        while (!atEnd()) {
            Token t = lex().next();
            MenuItem item;
            if (t.isKeyword("MENUITEM")) {
                if (lex().peek().isKeyword("SEPARATOR")) {
                    lex().next();
                    item.separator = true;
                } else {
                    item.text = quoted();
                    comma();
                    item.id = id();
                    item.flags = menuOptions();
                }
            } else if (t.isKeyword("POPUP")) {
                item.popup = true;
                item.text = quoted();
                item.flags = menuOptions();
                begin();
                item.children = menuItems(depth + 1);
                if (item.children.empty()) fail(t.line, "empty POPUP");
            } else {
                fail(t.line, "expected MENUITEM or POPUP");
            }
            items.push_back(std::move(item));
        }
        return items;
    }

    void menu(int line, const ResourceName& name) {
        skipMemoryOptions();
        begin();
        std::vector<MenuItem> items = menuItems(0);
        if (items.empty()) fail(line, "empty MENU");
        add(line, RT_MENU, name, EncodeMenu(items));
    }

    NameOrOrdinal nameOrOrdinal(const Token& t) {
        NameOrOrdinal n;
        if (t.kind == TokenKind::Number) {
            n.ordinal = static_cast<WORD>(t.value);
        } else if (t.kind == TokenKind::Identifier) {
            if (auto v = symbols_.lookup(t.text))
                n.ordinal = static_cast<WORD>(*v);
            else
                n.name = t.text;
        } else if (t.kind == TokenKind::String) {
            n.name = t.text;
        } else {
            fail(t.line, "expected a name");
        }
        return n;
    }

    void dialog(int line, const ResourceName& name) {
        skipMemoryOptions();
        Dialog d;
        d.x = coordinate();
        comma();
        d.y = coordinate();
        comma();
        d.cx = coordinate();
        comma();
        d.cy = coordinate();
        std::optional<DWORD> style;
        bool caption = false;
        for (;;) {
            skipDirectives();
            const Token& t = lex().peek();
            if (IsBegin(t)) break;
            Token statement = lex().next();
            if (statement.isKeyword("STYLE")) {
                ExpressionReader reader(lex(), symbols_);
                style = reader.style(0);
            } else if (statement.isKeyword("CAPTION")) {
                d.caption = quoted();
                caption = true;
            } else if (statement.isKeyword("FONT")) {
                int64_t size = expression();
                if (size < 1 || size > 0x7FFF) fail(statement.line, "bad font size");
                d.pointSize = static_cast<WORD>(size);
                comma();
                d.face = quoted();
            } else if (statement.isKeyword("MENU")) {
                d.menu = nameOrOrdinal(lex().next());
            } else if (statement.isKeyword("CLASS")) {
                Token c = lex().next();
                if (c.kind != TokenKind::String && c.kind != TokenKind::Identifier)
                    fail(c.line, "expected a class name");
                d.className = c.text;
            } else {
                fail(statement.line, "unknown dialog statement '" + statement.text + "'");
            }
        }
        d.style = style ? *style : (WS_POPUP | WS_BORDER | WS_SYSMENU | (caption ? WS_CAPTION : 0));
        if (d.pointSize) d.style |= DS_SETFONT;
        begin();
        while (!atEnd()) {
            d.controls.push_back(control());
            if (d.controls.size() > kMaxControls) fail(lex().peek().line, "more than 255 controls");
        }
        add(line, RT_DIALOG, name, EncodeDialog(d));
    }

    void rectangle(DialogControl& c) {
        c.x = coordinate();
        comma();
        c.y = coordinate();
        comma();
        c.cx = coordinate();
        comma();
        c.cy = coordinate();
    }

    // ", style [, extended style]" at the end of a control; the extended style has no place in a
    // Windows 3.1 template and is read and dropped.
    void trailingStyle(DialogControl& c, DWORD defaults) {
        c.style = defaults;
        if (!optionalComma()) return;
        ExpressionReader reader(lex(), symbols_);
        c.style = reader.style(defaults);
        if (optionalComma()) expression();
    }

    DialogControl control() {
        Token t = lex().next();
        DialogControl c;
        if (t.isKeyword("CONTROL")) {
            c.text.name = quoted();
            comma();
            c.id = id();
            comma();
            Token cls = lex().next();
            if (cls.kind != TokenKind::String && cls.kind != TokenKind::Identifier)
                fail(cls.line, "expected a class name");
            c.classCode = PredefinedClass(cls.text);
            if (!c.classCode) c.className = cls.text;
            comma();
            ExpressionReader reader(lex(), symbols_);
            c.style = reader.style(kChild);
            comma();
            rectangle(c);
            if (optionalComma()) expression();
            return c;
        }
        if (t.isKeyword("ICON")) {
            c.text = nameOrOrdinal(lex().next());
            comma();
            c.id = id();
            comma();
            c.x = coordinate();
            comma();
            c.y = coordinate();
            c.classCode = 0x82;
            c.style = kChild | SS_ICON;
            if (optionalComma()) {
                c.cx = coordinate();
                comma();
                c.cy = coordinate();
                trailingStyle(c, kChild | SS_ICON);
            }
            return c;
        }
        for (const ControlKind& kind : kControls) {
            if (!t.isKeyword(kind.keyword)) continue;
            if (kind.hasText) {
                c.text.name = quoted();
                comma();
            }
            c.id = id();
            comma();
            rectangle(c);
            c.classCode = kind.classCode;
            trailingStyle(c, kChild | kind.style);
            return c;
        }
        fail(t.line, t.kind == TokenKind::End ? "missing END" : "unknown control '" + t.text + "'");
    }

    // event, id [, type] [, option]...: the event is "c" (a character), "^c" (a control character) or a
    // number, which needs ASCII or VIRTKEY to say what it is. VIRTKEY takes a quoted key only as the
    // upper-case letter or digit that is its virtual-key code; SHIFT and CONTROL only with VIRTKEY.
    AcceleratorEntry acceleratorEntry() {
        const Token& first = lex().peek();
        int line = first.line;
        std::optional<std::string> quotedEvent;
        int64_t key = 0;
        if (first.kind == TokenKind::String) {
            quotedEvent = lex().next().text;
        } else {
            key = expression();
            if (key < 0 || key > 0xFFFF) fail(line, "accelerator key out of range");
        }
        comma();
        AcceleratorEntry entry;
        entry.id = id();
        bool ascii = false;
        for (;;) {
            bool hadComma = optionalComma();
            const Token& t = lex().peek();
            const AcceleratorOption* found = nullptr;
            for (const AcceleratorOption& option : kAcceleratorOptions)
                if (t.isKeyword(option.keyword)) found = &option;
            if (!found) {
                if (hadComma && t.kind == TokenKind::Identifier)
                    fail(t.line, "unknown accelerator option '" + t.text + "'");
                if (hadComma) fail(t.line, "expected an accelerator option");
                break;
            }
            ascii = ascii || found->flag == 0;
            entry.flags |= found->flag;
            lex().next();
        }
        bool virtualKey = (entry.flags & FVIRTKEY) != 0;
        if (ascii && virtualKey) fail(line, "accelerator is both ASCII and VIRTKEY");
        if (!virtualKey && (entry.flags & (FSHIFT | FCONTROL))) fail(line, "SHIFT and CONTROL need VIRTKEY");
        if (!quotedEvent) {
            if (!ascii && !virtualKey) fail(line, "accelerator type required (ASCII or VIRTKEY)");
            entry.key = static_cast<WORD>(key);
            return entry;
        }
        const std::string& text = *quotedEvent;
        auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
        if (text.size() == 2 && text[0] == '^') {
            if (!letter(text[1])) fail(line, "'^' must be followed by a letter");
            if (virtualKey) fail(line, "a control character cannot be VIRTKEY");
            entry.key = static_cast<WORD>(std::toupper(static_cast<unsigned char>(text[1])) - '@');
            return entry;
        }
        if (text.size() != 1) fail(line, "accelerator event must be one character or '^' and a letter");
        unsigned char c = static_cast<unsigned char>(text[0]);
        if (virtualKey && !((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            fail(line, "VIRTKEY needs an upper-case letter or a digit in quotes");
        entry.key = c;
        return entry;
    }

    void accelerators(int line, const ResourceName& name) {
        skipMemoryOptions();
        begin();
        std::vector<AcceleratorEntry> entries;
        while (!atEnd())
            entries.push_back(acceleratorEntry());
        if (entries.empty()) fail(line, "empty ACCELERATORS");
        add(line, RT_ACCELERATOR, name, EncodeAccelerators(entries));
    }

    void icon(int line, const ResourceName& name) {
        skipMemoryOptions();
        std::string file = lex().rawWord();
        auto found = findFile(scriptDir_, file, kMaxIconFile, line);
        if (!found) fail(line, "cannot open icon file '" + file + "'");
        std::string error;
        const std::string& bytes = found->second;
        auto images =
            ReadIconFile(std::span(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()), error);
        if (images.empty()) fail(line, file + ": " + error);
        if (nextIconId_ + images.size() > 0xFFFF) fail(line, "too many icon images");
        WORD first = static_cast<WORD>(nextIconId_);
        for (const IconImage& image : images)
            add(line, RT_ICON, ResourceName::number(static_cast<WORD>(nextIconId_++)), image.bits);
        add(line, RT_GROUP_ICON, name, EncodeIconGroup(images, first));
    }

    const CompileOptions& options_;
    Lexer* lexer_ = nullptr;
    fs::path scriptDir_;
    SymbolTable symbols_;
    kernel::ResourceImageWriter writer_;
    std::map<WORD, std::string> strings_;
    std::set<std::string> included_;
    std::vector<fs::path> dependencies_;
    std::size_t nextIconId_ = 1;
};

} // namespace

std::optional<std::string> ReadHostFile(const fs::path& path, std::size_t limit) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(limit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

CompileResult CompileScript(std::string_view text, const fs::path& script, const CompileOptions& options) {
    Compiler compiler(options);
    compiler.script(text, script);
    return compiler.result();
}

CompileResult CompileFile(const fs::path& script, const CompileOptions& options) {
    auto text = options.reader(script, kMaxSourceFile);
    if (!text) throw RcError(script.string(), 1, "cannot open the script");
    if (text->size() > kMaxSourceFile) throw RcError(script.string(), 1, "script too large");
    return CompileScript(*text, script, options);
}

} // namespace win16::rc
