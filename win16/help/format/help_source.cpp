#include "help/format/help_source.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace win16::help {

namespace {

bool IsName(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::optional<ContextNumber> Number(std::string_view s) {
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        base = 16;
    }
    ContextNumber value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// The first word of s and what follows it.
std::pair<std::string_view, std::string_view> Split(std::string_view s) {
    s = Trim(s);
    std::size_t space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), Trim(s.substr(space))};
}

bool LessLetters(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
    });
}

// A jump whose target is resolved once every topic is known.
struct PendingJump {
    std::size_t topic, paragraph, span;
    std::string target;
    int line;
};

struct BrowseEntry {
    ContextNumber order;
    std::size_t topic;
    int line;
};

class Compiler {
  public:
    HelpCompile run(std::string_view source) {
        if (source.size() > kMaxHelpSourceSize) {
            error(1, "the source is larger than " + std::to_string(kMaxHelpSourceSize) + " bytes");
            return finish();
        }
        int line = 0;
        while (!source.empty()) {
            ++line;
            std::size_t end = source.find('\n');
            std::string_view text = source.substr(0, end);
            source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
            if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
            readLine(line, text);
        }
        resolve(std::max(line, 1));
        return finish();
    }

  private:
    void error(int line, std::string message) { errors_.push_back({line, std::move(message)}); }

    HelpCompile finish() {
        HelpCompile out;
        if (errors_.empty()) {
            out.document = std::move(doc_);
        } else {
            std::stable_sort(errors_.begin(), errors_.end(),
                             [](const SourceError& a, const SourceError& b) { return a.line < b.line; });
            out.errors = std::move(errors_);
        }
        return out;
    }

    void readLine(int number, std::string_view text) {
        if (!text.empty() && text[0] == ';') return;
        // Texts reach programs as C strings, which a NUL would cut short.
        if (text.find('\0') != std::string_view::npos) return error(number, "the line holds a NUL character");
        std::string_view trimmed = Trim(text);
        if (trimmed.empty()) {
            paragraphOpen_ = false;
            return;
        }
        if (trimmed[0] == '.') {
            paragraphOpen_ = false;
            directive(number, trimmed);
            return;
        }
        if (doc_.topics.empty()) {
            error(number, "text before the first .topic");
            return;
        }
        HelpTopic& topic = doc_.topics.back();
        if (trimmed.size() >= 2 && trimmed[0] == '*' && (trimmed[1] == ' ' || trimmed[1] == '\t')) {
            topic.paragraphs.push_back({ParagraphStyle::Bullet, {}});
            paragraphOpen_ = true;
            trimmed = Trim(trimmed.substr(1));
        } else if (!paragraphOpen_) {
            topic.paragraphs.push_back({});
            paragraphOpen_ = true;
        } else {
            appendText(topic.paragraphs.back(), " ");
        }
        inlineText(number, trimmed);
    }

    void directive(int number, std::string_view text) {
        auto [word, rest] = Split(text);
        if (word == ".title") {
            if (rest.empty()) return error(number, ".title needs a text");
            if (doc_.topics.empty()) {
                if (haveFileTitle_) return error(number, "the file has a title already");
                haveFileTitle_ = true;
                doc_.title = rest;
            } else {
                HelpTopic& t = doc_.topics.back();
                if (!t.title.empty()) return error(number, "the topic has a title already");
                t.title = rest;
            }
        } else if (word == ".topic") {
            topic(number, rest);
        } else if (word == ".contents") {
            if (rest.empty()) return error(number, ".contents needs a topic");
            contents_ = rest;
            contentsLine_ = number;
        } else if (word == ".keywords") {
            if (doc_.topics.empty()) return error(number, ".keywords outside a topic");
            std::size_t added = 0;
            while (!rest.empty()) {
                std::size_t semi = rest.find(';');
                std::string_view k = Trim(rest.substr(0, semi));
                rest.remove_prefix(semi == std::string_view::npos ? rest.size() : semi + 1);
                if (k.empty()) continue;
                doc_.keywords.push_back({std::string(k), doc_.topics.size() - 1});
                ++added;
            }
            if (added == 0) error(number, ".keywords needs at least one keyword");
        } else if (word == ".browse") {
            if (doc_.topics.empty()) return error(number, ".browse outside a topic");
            auto [name, order] = Split(rest);
            auto n = Number(order);
            if (!IsName(name) || !n)
                return error(number, ".browse needs a sequence name and an order number");
            std::size_t topic = doc_.topics.size() - 1;
            if (!inSequence_.insert(topic).second)
                return error(number, "the topic is in a browse sequence already");
            sequences_[std::string(name)].push_back({*n, topic, number});
        } else {
            error(number, "unknown directive '" + std::string(word) + "'");
        }
    }

    void topic(int number, std::string_view rest) {
        auto [first, name] = Split(rest);
        auto context = Number(first);
        if (!context) return error(number, ".topic needs a context number");
        if (!name.empty() && !IsName(name))
            return error(number, "'" + std::string(name) + "' is not a topic name");
        if (auto it = contextLines_.find(*context); it != contextLines_.end())
            error(number, "context " + std::to_string(*context) + " is used already (line " +
                              std::to_string(it->second) + ")");
        else
            contextLines_[*context] = number;
        if (!name.empty()) {
            if (names_.count(std::string(name)))
                error(number, "the topic name '" + std::string(name) + "' is used already");
            else
                names_[std::string(name)] = *context;
        }
        doc_.topics.push_back({});
        doc_.topics.back().context = *context;
        topicLines_.push_back(number);
    }

    static void appendText(HelpParagraph& p, std::string_view text) {
        if (!p.spans.empty() && p.spans.back().kind == SpanKind::Text)
            p.spans.back().text += text;
        else
            p.spans.push_back({SpanKind::Text, std::string(text), 0});
    }

    // Plain text with {text|target} jumps; a backslash takes the next character as it is.
    void inlineText(int number, std::string_view text) {
        HelpParagraph& p = doc_.topics.back().paragraphs.back();
        std::string plain, label, target;
        bool inJump = false, inTarget = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\t') c = ' ';
            if (c == '\\' && i + 1 < text.size()) {
                c = text[++i];
            } else if (c == '{') {
                if (inJump) return error(number, "a jump inside a jump");
                appendText(p, plain);
                plain.clear();
                inJump = true;
                inTarget = false;
                label.clear();
                target.clear();
                continue;
            } else if (c == '|' && inJump && !inTarget) {
                inTarget = true;
                continue;
            } else if (c == '}') {
                if (!inJump) return error(number, "'}' without '{' (write \\} for the character)");
                inJump = false;
                std::string_view t = Trim(target);
                if (Trim(label).empty() || t.empty())
                    return error(number, "a jump needs a text and a topic: {text|topic}");
                p.spans.push_back({SpanKind::Jump, label, 0});
                jumps_.push_back({doc_.topics.size() - 1, doc_.topics.back().paragraphs.size() - 1,
                                  p.spans.size() - 1, std::string(t), number});
                continue;
            }
            (inJump ? (inTarget ? target : label) : plain) += c;
        }
        if (inJump) return error(number, "the jump is not closed with '}'");
        if (!plain.empty()) appendText(p, plain);
    }

    std::optional<ContextNumber> target(std::string_view name) const {
        if (auto n = Number(name)) return contextLines_.count(*n) ? n : std::nullopt;
        auto it = names_.find(std::string(name));
        if (it == names_.end()) return std::nullopt;
        return it->second;
    }

    void resolve(int lastLine) {
        if (!haveFileTitle_) error(1, "the file has no .title before its first topic");
        if (doc_.topics.empty()) error(lastLine, "the file has no topic");
        for (std::size_t i = 0; i < doc_.topics.size(); ++i)
            if (doc_.topics[i].title.empty()) error(topicLines_[i], "the topic has no .title");
        for (const PendingJump& j : jumps_) {
            auto context = target(j.target);
            if (!context) {
                error(j.line, "the jump goes to '" + j.target + "', which is no topic");
                continue;
            }
            doc_.topics[j.topic].paragraphs[j.paragraph].spans[j.span].target = *context;
        }
        if (!contents_.empty()) {
            if (auto context = target(contents_))
                doc_.contents = *context;
            else
                error(contentsLine_, "the contents topic '" + contents_ + "' is no topic");
        } else if (!doc_.topics.empty()) {
            doc_.contents = doc_.topics.front().context;
        }
        for (auto& [name, entries] : sequences_) {
            std::stable_sort(entries.begin(), entries.end(),
                             [](const BrowseEntry& a, const BrowseEntry& b) { return a.order < b.order; });
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (i > 0 && entries[i].order == entries[i - 1].order)
                    error(entries[i].line,
                          "order " + std::to_string(entries[i].order) + " is used already in '" + name + "'");
                HelpTopic& t = doc_.topics[entries[i].topic];
                t.browsePrevious = i > 0 ? entries[i - 1].topic : kNoTopic;
                t.browseNext = i + 1 < entries.size() ? entries[i + 1].topic : kNoTopic;
            }
        }
        std::stable_sort(
            doc_.keywords.begin(), doc_.keywords.end(),
            [](const HelpKeyword& a, const HelpKeyword& b) { return LessLetters(a.text, b.text); });
    }

    HelpDocument doc_;
    std::vector<SourceError> errors_;
    bool haveFileTitle_ = false;
    bool paragraphOpen_ = false;
    std::string contents_;
    int contentsLine_ = 0;
    std::vector<int> topicLines_;
    std::unordered_map<ContextNumber, int> contextLines_;
    std::unordered_map<std::string, ContextNumber> names_;
    std::vector<PendingJump> jumps_;
    std::map<std::string, std::vector<BrowseEntry>> sequences_;
    std::unordered_set<std::size_t> inSequence_;
};

} // namespace

HelpCompile CompileHelpSource(std::string_view source) {
    return Compiler().run(source);
}

} // namespace win16::help
