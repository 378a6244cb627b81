#include "help/format/help_file.h"

#include <cstring>
#include <unordered_map>

namespace win16::help {

namespace {

// Record sizes of the tables; the header is kHeaderSize bytes.
constexpr std::uint32_t kHeaderSize = 68;
constexpr std::uint32_t kTopicSize = 28;
constexpr std::uint32_t kKeywordSize = 12;
constexpr std::uint32_t kParagraphSize = 12;
constexpr std::uint32_t kSpanSize = 16;
constexpr std::uint32_t kNone = 0xFFFFFFFF;

class Writer {
  public:
    void u16(std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void put32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::vector<std::uint8_t> bytes;
};

class Strings {
  public:
    // Identical texts share their bytes.
    std::pair<std::uint32_t, std::uint32_t> add(const std::string& text) {
        if (text.empty()) return {0, 0};
        auto [it, added] = offsets_.try_emplace(text, static_cast<std::uint32_t>(blob.size()));
        if (added) blob += text;
        return {it->second, static_cast<std::uint32_t>(text.size())};
    }
    std::string blob;

  private:
    std::unordered_map<std::string, std::uint32_t> offsets_;
};

std::uint32_t Index(std::size_t i) {
    return i == kNoTopic ? kNone : static_cast<std::uint32_t>(i);
}

// Reads little-endian fields of a buffer whose bounds the caller has checked.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint16_t u16(std::size_t at) const {
        return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
    }
    std::uint32_t u32(std::size_t at) const {
        return u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
    }
    std::size_t size() const { return bytes_.size(); }
    // A range of count records of recordSize at offset lies after the header and inside the buffer.
    bool holds(std::uint64_t offset, std::uint64_t count, std::uint64_t recordSize) const {
        return offset >= kHeaderSize && offset <= bytes_.size() &&
               count <= (bytes_.size() - offset) / recordSize;
    }
    const std::uint8_t* data() const { return bytes_.data(); }

  private:
    std::span<const std::uint8_t> bytes_;
};

struct Table {
    std::uint32_t offset = 0, count = 0;
};

class Parser {
  public:
    explicit Parser(std::span<const std::uint8_t> bytes) : r_(bytes) {}

    HelpFileRead run() {
        HelpFileRead out;
        if (r_.size() < sizeof kHelpMagic || std::memcmp(r_.data(), kHelpMagic, sizeof kHelpMagic) != 0)
            return fail(HelpFileError::NotHelpFile, "no help file magic");
        if (r_.size() < kHeaderSize) return fail(HelpFileError::Damaged, "header cut short");
        if (r_.u16(8) != kHelpVersion)
            return fail(HelpFileError::WrongVersion, "version " + std::to_string(r_.u16(8)));
        if (r_.u16(10) != kHeaderSize) return fail(HelpFileError::Damaged, "header size");
        if (r_.u32(12) != r_.size()) return fail(HelpFileError::Damaged, "file size in the header differs");
        stringsOffset_ = r_.u32(60);
        stringsSize_ = r_.u32(64);
        if (!r_.holds(stringsOffset_, stringsSize_, 1))
            return fail(HelpFileError::Damaged, "texts outside the file");
        topics_ = table(28);
        keywords_ = table(36);
        paragraphs_ = table(44);
        spans_ = table(52);
        if (!r_.holds(topics_.offset, topics_.count, kTopicSize) ||
            !r_.holds(keywords_.offset, keywords_.count, kKeywordSize) ||
            !r_.holds(paragraphs_.offset, paragraphs_.count, kParagraphSize) ||
            !r_.holds(spans_.offset, spans_.count, kSpanSize))
            return fail(HelpFileError::Damaged, "a table lies outside the file");
        if (topics_.count == 0) return fail(HelpFileError::Damaged, "no topics");

        HelpDocument doc;
        if (!text(16, doc.title)) return fail(HelpFileError::Damaged, "file title");
        doc.contents = r_.u32(24);
        doc.topics.reserve(topics_.count);
        for (std::uint32_t i = 0; i < topics_.count; ++i) {
            HelpTopic t;
            if (!topic(topics_.offset + std::size_t{i} * kTopicSize, t))
                return fail(HelpFileError::Damaged, "topic " + std::to_string(i) + ": " + why_);
            doc.topics.push_back(std::move(t));
        }
        doc.keywords.reserve(keywords_.count);
        for (std::uint32_t i = 0; i < keywords_.count; ++i) {
            std::size_t at = keywords_.offset + std::size_t{i} * kKeywordSize;
            HelpKeyword k;
            if (!text(at, k.text) || k.text.empty()) return fail(HelpFileError::Damaged, "keyword text");
            std::uint32_t topic = r_.u32(at + 8);
            if (topic >= topics_.count) return fail(HelpFileError::Damaged, "keyword names no topic");
            k.topic = topic;
            doc.keywords.push_back(std::move(k));
        }
        out.document = std::move(doc);
        return out;
    }

  private:
    static HelpFileRead fail(HelpFileError error, std::string detail) {
        HelpFileRead out;
        out.error = error;
        out.detail = std::move(detail);
        return out;
    }

    Table table(std::size_t at) const { return {r_.u32(at), r_.u32(at + 4)}; }

    // A text reference (offset into the texts, length) at `at`; texts hold no NUL.
    bool text(std::size_t at, std::string& out) {
        std::uint64_t offset = r_.u32(at), length = r_.u32(at + 4);
        if (offset > stringsSize_ || length > stringsSize_ - offset) return false;
        // Shared texts may be referred to many times; all of them together stay within a budget, so a
        // small file cannot unfold into a huge document.
        if (length > textBudget_) return false;
        textBudget_ -= length;
        const char* begin = reinterpret_cast<const char*>(r_.data() + stringsOffset_ + offset);
        if (std::memchr(begin, 0, length)) return false;
        out.assign(begin, length);
        return true;
    }

    bool neighbour(std::uint32_t value, std::size_t& out) {
        if (value == kNone) {
            out = kNoTopic;
            return true;
        }
        if (value >= topics_.count) return false;
        out = value;
        return true;
    }

    bool topic(std::size_t at, HelpTopic& t) {
        t.context = r_.u32(at);
        if (!text(at + 4, t.title)) return why("title");
        std::uint64_t first = r_.u32(at + 12), count = r_.u32(at + 16);
        if (first > paragraphs_.count || count > paragraphs_.count - first) return why("paragraphs");
        // Each topic has paragraphs of its own, in the order of the topics: a range that is shared or
        // out of order would let a small file stand for an endless one.
        if (first != nextParagraph_) return why("paragraphs out of order");
        nextParagraph_ = first + count;
        if (!neighbour(r_.u32(at + 20), t.browsePrevious) || !neighbour(r_.u32(at + 24), t.browseNext))
            return why("browse sequence");
        t.paragraphs.reserve(count);
        for (std::uint64_t p = first; p < first + count; ++p) {
            HelpParagraph para;
            if (!paragraph(paragraphs_.offset + p * kParagraphSize, para)) return false;
            t.paragraphs.push_back(std::move(para));
        }
        return true;
    }

    bool paragraph(std::size_t at, HelpParagraph& p) {
        std::uint16_t style = r_.u16(at);
        if (style > static_cast<std::uint16_t>(ParagraphStyle::Bullet)) return why("paragraph style");
        p.style = static_cast<ParagraphStyle>(style);
        std::uint64_t first = r_.u32(at + 4), count = r_.u32(at + 8);
        if (first > spans_.count || count > spans_.count - first) return why("spans");
        if (first != nextSpan_) return why("spans out of order");
        nextSpan_ = first + count;
        p.spans.reserve(count);
        for (std::uint64_t s = first; s < first + count; ++s) {
            std::size_t sat = spans_.offset + s * kSpanSize;
            HelpSpan span;
            std::uint16_t kind = r_.u16(sat);
            if (kind > static_cast<std::uint16_t>(SpanKind::Jump)) return why("span kind");
            span.kind = static_cast<SpanKind>(kind);
            span.target = r_.u32(sat + 4);
            if (!text(sat + 8, span.text)) return why("span text");
            p.spans.push_back(std::move(span));
        }
        return true;
    }

    bool why(const char* what) {
        why_ = what;
        return false;
    }

    Reader r_;
    std::uint32_t stringsOffset_ = 0, stringsSize_ = 0;
    Table topics_, keywords_, paragraphs_, spans_;
    std::uint64_t nextParagraph_ = 0, nextSpan_ = 0;
    std::uint64_t textBudget_ = kMaxHelpTextSize;
    std::string why_;
};

} // namespace

HelpFileRead ReadHelpFile(std::span<const std::uint8_t> bytes) {
    return Parser(bytes).run();
}

std::vector<std::uint8_t> WriteHelpFile(const HelpDocument& doc) {
    Strings strings;
    Writer topics, keywords, paragraphs, spans;
    std::uint32_t paragraphCount = 0, spanCount = 0;
    auto ref = [&strings](Writer& w, const std::string& text) {
        auto [offset, length] = strings.add(text);
        w.u32(offset);
        w.u32(length);
    };
    for (const HelpTopic& t : doc.topics) {
        topics.u32(t.context);
        ref(topics, t.title);
        topics.u32(paragraphCount);
        topics.u32(static_cast<std::uint32_t>(t.paragraphs.size()));
        topics.u32(Index(t.browsePrevious));
        topics.u32(Index(t.browseNext));
        for (const HelpParagraph& p : t.paragraphs) {
            paragraphs.u16(static_cast<std::uint16_t>(p.style));
            paragraphs.u16(0);
            paragraphs.u32(spanCount);
            paragraphs.u32(static_cast<std::uint32_t>(p.spans.size()));
            for (const HelpSpan& s : p.spans) {
                spans.u16(static_cast<std::uint16_t>(s.kind));
                spans.u16(0);
                spans.u32(s.target);
                ref(spans, s.text);
            }
            spanCount += static_cast<std::uint32_t>(p.spans.size());
        }
        paragraphCount += static_cast<std::uint32_t>(t.paragraphs.size());
    }
    for (const HelpKeyword& k : doc.keywords) {
        ref(keywords, k.text);
        keywords.u32(static_cast<std::uint32_t>(k.topic));
    }

    Writer out;
    out.bytes.assign(kHelpMagic, kHelpMagic + sizeof kHelpMagic);
    out.u16(kHelpVersion);
    out.u16(kHeaderSize);
    out.u32(0); // the file's size, filled in below
    auto title = strings.add(doc.title);
    out.u32(title.first);
    out.u32(title.second);
    out.u32(doc.contents);
    std::uint32_t at = kHeaderSize;
    auto table = [&out, &at](const Writer& w, std::uint32_t recordSize) {
        out.u32(at);
        out.u32(static_cast<std::uint32_t>(w.bytes.size() / recordSize));
        at += static_cast<std::uint32_t>(w.bytes.size());
    };
    table(topics, kTopicSize);
    table(keywords, kKeywordSize);
    table(paragraphs, kParagraphSize);
    table(spans, kSpanSize);
    out.u32(at);
    out.u32(static_cast<std::uint32_t>(strings.blob.size()));
    for (const Writer* w : {&topics, &keywords, &paragraphs, &spans})
        out.bytes.insert(out.bytes.end(), w->bytes.begin(), w->bytes.end());
    out.bytes.insert(out.bytes.end(), strings.blob.begin(), strings.blob.end());
    out.put32(12, static_cast<std::uint32_t>(out.bytes.size()));
    return out.bytes;
}

} // namespace win16::help
