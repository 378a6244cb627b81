// A help file in memory: its title, its topics with their paragraphs and jumps, the keyword index and
// the browse sequences. The compiler builds one from a source; the reader builds one from a compiled file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace win16::help {

using ContextNumber = std::uint32_t;

enum class SpanKind : std::uint16_t { Text = 0, Jump = 1 };

struct HelpSpan {
    SpanKind kind = SpanKind::Text;
    std::string text;
    ContextNumber target = 0; // the topic a jump goes to
};

enum class ParagraphStyle : std::uint16_t { Normal = 0, Bullet = 1 };

struct HelpParagraph {
    ParagraphStyle style = ParagraphStyle::Normal;
    std::vector<HelpSpan> spans;
};

inline constexpr std::size_t kNoTopic = SIZE_MAX;

struct HelpTopic {
    ContextNumber context = 0;
    std::string title;
    std::vector<HelpParagraph> paragraphs;
    // Neighbours in the topic's browse sequence, as indexes into the topics; kNoTopic at an end.
    std::size_t browsePrevious = kNoTopic;
    std::size_t browseNext = kNoTopic;
};

struct HelpKeyword {
    std::string text;
    std::size_t topic = 0;
};

struct HelpDocument {
    std::string title;
    ContextNumber contents = 0;
    std::vector<HelpTopic> topics;
    std::vector<HelpKeyword> keywords;

    // The index of the first topic with that context number, or kNoTopic.
    std::size_t indexOf(ContextNumber context) const;
    const HelpTopic* find(ContextNumber context) const;
    // The contents topic; the first topic when the contents number names none, nullptr when empty.
    const HelpTopic* contentsTopic() const;
    bool hasBrowseSequences() const;
    // The topics whose keyword matches text, ignoring letter case, in the order of the index.
    std::vector<std::size_t> topicsForKeyword(const std::string& text) const;
};

} // namespace win16::help
