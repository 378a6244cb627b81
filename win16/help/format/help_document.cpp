#include "help/format/help_document.h"

#include <algorithm>

namespace win16::help {

namespace {

bool SameLetters(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::size_t HelpDocument::indexOf(ContextNumber context) const {
    for (std::size_t i = 0; i < topics.size(); ++i)
        if (topics[i].context == context) return i;
    return kNoTopic;
}

const HelpTopic* HelpDocument::find(ContextNumber context) const {
    std::size_t i = indexOf(context);
    return i == kNoTopic ? nullptr : &topics[i];
}

const HelpTopic* HelpDocument::contentsTopic() const {
    if (const HelpTopic* t = find(contents)) return t;
    return topics.empty() ? nullptr : &topics.front();
}

bool HelpDocument::hasBrowseSequences() const {
    return std::any_of(topics.begin(), topics.end(), [](const HelpTopic& t) {
        return t.browsePrevious != kNoTopic || t.browseNext != kNoTopic;
    });
}

std::vector<std::size_t> HelpDocument::topicsForKeyword(const std::string& text) const {
    std::vector<std::size_t> found;
    for (const HelpKeyword& k : keywords)
        if (SameLetters(k.text, text) && std::find(found.begin(), found.end(), k.topic) == found.end())
            found.push_back(k.topic);
    return found;
}

} // namespace win16::help
