#include "user/controls/list_screen.h"

#include <algorithm>
#include <cstddef>

namespace win16::user::controls {

namespace {

bool Keeps(const ScreenRows& screen, const std::vector<ShownRow>& wanted, INT r, INT shift) {
    const INT from = static_cast<INT>(r + shift);
    return from >= 0 && from < static_cast<INT>(screen.size()) && screen[from] == wanted[r];
}

INT Kept(const ScreenRows& screen, const std::vector<ShownRow>& wanted, INT shift) {
    const INT n = static_cast<INT>(wanted.size());
    INT kept = 0;
    for (INT r = 0; r < n; ++r)
        kept += Keeps(screen, wanted, r, shift) ? 1 : 0;
    return kept;
}

} // namespace

ScreenRows& ListScreen::rowsFor(const RowLook& look) {
    if (!(look == look_) || rows_.size() != static_cast<std::size_t>(look.rows)) {
        look_ = look;
        rows_.assign(static_cast<std::size_t>(look.rows), std::nullopt);
        textEnds_.assign(static_cast<std::size_t>(look.rows), look.width);
    }
    return rows_;
}

INT BestShift(const ScreenRows& screen, const std::vector<ShownRow>& wanted) {
    // A row's item seen elsewhere on the screen proposes a move; the first match per wanted row is
    // enough, as an item shows in one row at most.
    INT best = 0;
    INT bestKept = Kept(screen, wanted, 0);
    for (std::size_t r = 0; r < wanted.size(); ++r) {
        if (!wanted[r].serial) continue;
        // Where the best move so far finds the row's item, no other place on the screen shows it.
        const INT atBest = static_cast<INT>(static_cast<INT>(r) + best);
        if (atBest >= 0 && atBest < static_cast<INT>(screen.size()) && screen[atBest] &&
            screen[atBest]->serial == wanted[r].serial)
            continue;
        for (std::size_t from = 0; from < screen.size(); ++from) {
            if (!screen[from] || screen[from]->serial != wanted[r].serial) continue;
            const INT shift = static_cast<INT>(static_cast<INT>(from) - static_cast<INT>(r));
            if (shift != 0 && shift != best) {
                const INT kept = Kept(screen, wanted, shift);
                if (kept > bestKept) {
                    best = shift;
                    bestKept = kept;
                }
            }
            break;
        }
    }
    return best;
}

RowSpan KeptBy(const ScreenRows& screen, const std::vector<ShownRow>& wanted, INT shift) {
    const INT n = static_cast<INT>(wanted.size());
    RowSpan span{n, 0};
    for (INT r = 0; r < n; ++r)
        if (Keeps(screen, wanted, r, shift)) {
            span.first = std::min(span.first, r);
            span.end = static_cast<INT>(r + 1);
        }
    return span.empty() ? RowSpan{} : span;
}

} // namespace win16::user::controls
