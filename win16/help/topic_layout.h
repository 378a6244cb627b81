// A topic laid out for a window of a given width: its title and paragraphs broken into lines of runs,
// with the boxes of its jumps for hit testing, Tab selection and painting. Coordinates are the topic's
// own (0 at its top), so scrolling only moves where it is painted.
#pragma once

#include <string>
#include <vector>

#include "help/format/help_document.h"
#include "win16/types.h"
#include "win16/records.h"

namespace win16::help {

struct TopicFonts {
    HFONT title = 0;
    HFONT body = 0;
};

enum class RunFont { Title, Body };

struct LaidRun {
    RECT box{};
    std::string text;
    RunFont font = RunFont::Body;
    int jump = -1;       // index into TopicLayout::jumps, -1 for plain text
    bool bullet = false; // a bullet's run stands alone: the text beside it starts at the indent
};

struct LaidJump {
    ContextNumber target = 0;
    std::vector<std::size_t> runs; // a jump that wraps has a run on each line
};

struct TopicLayout {
    std::vector<LaidRun> runs;
    std::vector<LaidJump> jumps;
    int height = 0; // of the whole topic, margins included
};

inline constexpr int kTopicMargin = 8;
inline constexpr COLORREF kJumpColor = 0x00008000; // green, as jumps are shown

TopicLayout LayOutTopic(HDC hdc, const HelpTopic& topic, const TopicFonts& fonts, int width);
// The jump under a point in topic coordinates, or -1.
int JumpAt(const TopicLayout& layout, POINT at);
// Paints the runs that meet `area` (client coordinates), the topic scrolled up by `scrollY`; the jump
// `selected` (or none, -1) is shown inverted.
void PaintTopic(HDC hdc, const TopicLayout& layout, const TopicFonts& fonts, int scrollY, int selected,
                const RECT& area);
// The box of a jump's first run, in topic coordinates (all zero for a bad index).
RECT JumpBox(const TopicLayout& layout, int jump);

} // namespace win16::help
