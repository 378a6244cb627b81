#include "help/topic_layout.h"

#include <algorithm>

#include "windows.h"

namespace win16::help {

namespace {

constexpr int kTitleGap = 8;
constexpr int kParagraphGap = 6;
constexpr int kBulletIndent = 16;
constexpr char kBullet[] = "\x95";

struct Word {
    std::string text; // the word with the spaces that follow it
    int jump = -1;
};

int LineHeight(HDC hdc) {
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    return std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
}

int Width(HDC hdc, const std::string& text) {
    return text.empty() ? 0 : LOWORD(GetTextExtent(hdc, text.data(), static_cast<INT>(text.size())));
}

// Breaks texts into words, each keeping its trailing spaces, so that widths add up as drawn.
void AddWords(std::vector<Word>& words, const std::string& text, int jump) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        end = end == std::string::npos ? text.size() : text.find_first_not_of(' ', end);
        if (end == std::string::npos) end = text.size();
        words.push_back({text.substr(i, end - i), jump});
        i = end;
    }
}

class Layouter {
  public:
    Layouter(HDC hdc, int width, TopicLayout& out)
        : hdc_(hdc), right_(std::max(width - kTopicMargin, kTopicMargin + 1)), out_(out) {}

    // Places words from x = left on, wrapping at the right margin back to `left`.
    void flow(const std::vector<Word>& words, RunFont font, int left) {
        int lineHeight = LineHeight(hdc_);
        int x = left;
        bool lineEmpty = true;
        for (const Word& w : words) {
            int width = Width(hdc_, w.text);
            std::size_t visible = w.text.find_last_not_of(' ');
            int inkWidth = visible == std::string::npos ? 0 : Width(hdc_, w.text.substr(0, visible + 1));
            if (!lineEmpty && x + inkWidth > right_) {
                y_ += lineHeight;
                x = left;
                lineEmpty = true;
            }
            if (lineEmpty && visible == std::string::npos) continue; // no spaces at a line's start
            place(w, font, x, width, lineHeight);
            x += width;
            lineEmpty = false;
        }
        if (!lineEmpty) y_ += lineHeight;
    }

    void gap(int pixels) { y_ += pixels; }
    int y() const { return y_; }

  private:
    // Joins the word to the line's last run when it belongs to the same jump (or both are plain text).
    void place(const Word& w, RunFont font, int x, int width, int lineHeight) {
        if (!out_.runs.empty()) {
            LaidRun& last = out_.runs.back();
            if (!last.bullet && last.box.top == y_ && last.jump == w.jump && last.font == font &&
                last.box.right == x) {
                last.text += w.text;
                last.box.right = static_cast<INT>(x + width);
                return;
            }
        }
        LaidRun run;
        run.box = {static_cast<INT>(x), static_cast<INT>(y_), static_cast<INT>(x + width),
                   static_cast<INT>(y_ + lineHeight)};
        run.text = w.text;
        run.font = font;
        run.jump = w.jump;
        if (w.jump >= 0) out_.jumps[static_cast<std::size_t>(w.jump)].runs.push_back(out_.runs.size());
        out_.runs.push_back(std::move(run));
    }

    HDC hdc_;
    int right_;
    int y_ = kTopicMargin;
    TopicLayout& out_;
};

// A run's text without the spaces at its end, which are neither drawn nor underlined.
std::string_view Ink(const std::string& text) {
    std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string_view{} : std::string_view(text).substr(0, last + 1);
}

} // namespace

TopicLayout LayOutTopic(HDC hdc, const HelpTopic& topic, const TopicFonts& fonts, int width) {
    TopicLayout out;
    Layouter lay(hdc, width, out);
    HGDIOBJ old = SelectObject(hdc, fonts.title);
    std::vector<Word> words;
    AddWords(words, topic.title, -1);
    lay.flow(words, RunFont::Title, kTopicMargin);
    lay.gap(kTitleGap);
    SelectObject(hdc, fonts.body);
    for (const HelpParagraph& p : topic.paragraphs) {
        words.clear();
        for (const HelpSpan& s : p.spans) {
            int jump = -1;
            if (s.kind == SpanKind::Jump) {
                jump = static_cast<int>(out.jumps.size());
                out.jumps.push_back({s.target, {}});
            }
            AddWords(words, s.text, jump);
        }
        int left = kTopicMargin;
        if (p.style == ParagraphStyle::Bullet) {
            LaidRun bullet;
            int h = LineHeight(hdc);
            bullet.box = {static_cast<INT>(kTopicMargin), static_cast<INT>(lay.y()),
                          static_cast<INT>(kTopicMargin + kBulletIndent), static_cast<INT>(lay.y() + h)};
            bullet.text = kBullet;
            bullet.bullet = true;
            out.runs.push_back(bullet);
            left += kBulletIndent;
        }
        lay.flow(words, RunFont::Body, left);
        lay.gap(kParagraphGap);
    }
    SelectObject(hdc, old);
    out.height = lay.y() + kTopicMargin;
    return out;
}

int JumpAt(const TopicLayout& layout, POINT at) {
    for (const LaidRun& r : layout.runs) {
        if (r.jump < 0) continue;
        RECT ink = r.box;
        if (at.x >= ink.left && at.x < ink.right && at.y >= ink.top && at.y < ink.bottom) return r.jump;
    }
    return -1;
}

RECT JumpBox(const TopicLayout& layout, int jump) {
    if (jump < 0 || static_cast<std::size_t>(jump) >= layout.jumps.size()) return {};
    const LaidJump& j = layout.jumps[static_cast<std::size_t>(jump)];
    return j.runs.empty() ? RECT{} : layout.runs[j.runs.front()].box;
}

void PaintTopic(HDC hdc, const TopicLayout& layout, const TopicFonts& fonts, int scrollY, int selected,
                const RECT& area) {
    SetBkMode(hdc, TRANSPARENT);
    HPEN green = CreatePen(PS_SOLID, 1, kJumpColor);
    HGDIOBJ oldPen = SelectObject(hdc, green);
    HGDIOBJ oldFont = SelectObject(hdc, fonts.body);
    RunFont current = RunFont::Body;
    for (const LaidRun& r : layout.runs) {
        int top = r.box.top - scrollY, bottom = r.box.bottom - scrollY;
        if (bottom <= area.top || top >= area.bottom) continue;
        if (r.font != current) {
            SelectObject(hdc, r.font == RunFont::Title ? fonts.title : fonts.body);
            current = r.font;
        }
        std::string_view ink = Ink(r.text);
        SetTextColor(hdc, r.jump >= 0 ? kJumpColor : RGB(0, 0, 0));
        TextOut(hdc, r.box.left, top, ink.data(), static_cast<INT>(ink.size()));
        if (r.jump < 0) continue;
        int inkRight = r.box.left + Width(hdc, std::string(ink));
        MoveTo(hdc, r.box.left, bottom - 2);
        LineTo(hdc, inkRight, bottom - 2);
        if (r.jump == selected) {
            RECT box = {r.box.left, static_cast<INT>(top), static_cast<INT>(inkRight),
                        static_cast<INT>(bottom)};
            InvertRect(hdc, &box);
        }
    }
    SelectObject(hdc, oldFont);
    SelectObject(hdc, oldPen);
    DeleteObject(green);
}

} // namespace win16::help
