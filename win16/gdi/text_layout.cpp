#include "gdi/text_layout.h"

#include <algorithm>

#include "gdi/mnemonic.h"

namespace win16::gdi {

namespace {

std::vector<MarkedChar> Characters(std::string_view text, bool prefixes) {
    if (prefixes) return ParseMnemonics(text);
    std::vector<MarkedChar> out;
    out.reserve(text.size());
    for (char c : text)
        out.push_back({c, false});
    return out;
}

class LineBuilder {
  public:
    LineBuilder(const RealizedFont& font, UINT format) : font_(font), format_(format) {
        const int stops = (format & DT_TABSTOP) ? std::max(1, (format >> 8) & 0xFF) : 8;
        tabWidth_ = std::max(1, stops * font.metrics().tmAveCharWidth);
    }
    int advanceAt(char c, int x) const {
        if (c == '\t' && (format_ & DT_EXPANDTABS)) return (x / tabWidth_ + 1) * tabWidth_ - x;
        return font_.advance(static_cast<BYTE>(c));
    }
    TextLine build(const std::vector<MarkedChar>& chars, std::size_t begin, std::size_t end) const {
        TextLine line;
        line.chars.reserve(end - begin);
        int x = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const int w = advanceAt(chars[i].ch, x);
            line.chars.push_back({chars[i].ch, chars[i].underlined, x, w});
            x += w;
        }
        line.width = x;
        return line;
    }

  private:
    const RealizedFont& font_;
    UINT format_;
    int tabWidth_ = 8;
};

} // namespace

TextLayout LayoutText(const RealizedFont& font, std::string_view text, int width, UINT format) {
    TextLayout layout;
    const TEXTMETRIC& tm = font.metrics();
    layout.lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const std::vector<MarkedChar> chars = Characters(text, !(format & DT_NOPREFIX));
    const bool single = format & DT_SINGLELINE;
    const bool wrap = (format & DT_WORDBREAK) && !single;
    const LineBuilder builder(font, format);
    auto isBreak = [&](std::size_t i) { return !single && (chars[i].ch == '\r' || chars[i].ch == '\n'); };

    std::size_t i = 0;
    const std::size_t n = chars.size();
    while (i < n) {
        std::size_t j = i;
        int x = 0;
        std::size_t lastSpace = n; // a space where the line may be broken
        std::size_t end = n, next = n;
        bool ended = false;
        for (; j < n; ++j) {
            if (isBreak(j)) {
                end = j;
                next = j + 1;
                if (chars[j].ch == '\r' && next < n && chars[next].ch == '\n') ++next;
                ended = true;
                break;
            }
            const int w = builder.advanceAt(chars[j].ch, x);
            if (wrap && x + w > width && j > i && chars[j].ch != ' ' && lastSpace != n) {
                end = lastSpace;
                next = lastSpace;
                ended = true;
                break;
            }
            if (chars[j].ch == ' ' && j > i) lastSpace = j;
            x += w;
        }
        if (!ended) {
            end = n;
            next = n;
        }
        // The spaces where a line wraps belong to neither line.
        std::size_t trimmed = end;
        if (wrap && next == end)
            while (trimmed > i && chars[trimmed - 1].ch == ' ')
                --trimmed;
        layout.lines.push_back(builder.build(chars, i, trimmed));
        if (wrap && next == end)
            while (next < n && chars[next].ch == ' ')
                ++next;
        i = next;
    }
    for (const TextLine& l : layout.lines)
        layout.widest = std::max(layout.widest, l.width);
    return layout;
}

} // namespace win16::gdi
