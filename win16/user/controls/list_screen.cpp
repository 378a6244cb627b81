#include "user/controls/list_screen.h"

#include <cstddef>

namespace win16::user::controls {

namespace {

INT Kept(const std::vector<std::optional<ShownRow>>& screen, const std::vector<ShownRow>& wanted, INT shift) {
    const INT n = static_cast<INT>(wanted.size());
    INT kept = 0;
    for (INT r = 0; r < n; ++r) {
        const INT from = static_cast<INT>(r + shift);
        if (from >= 0 && from < static_cast<INT>(screen.size()) && screen[from] == wanted[r]) ++kept;
    }
    return kept;
}

} // namespace

std::vector<std::optional<ShownRow>> ListScreen::rows(const RowLook& look) const {
    if (!(look == look_) || rows_.size() != static_cast<std::size_t>(look.rows))
        return std::vector<std::optional<ShownRow>>(static_cast<std::size_t>(look.rows));
    return rows_;
}

void ListScreen::remember(const RowLook& look, std::vector<std::optional<ShownRow>> rows) {
    look_ = look;
    rows_ = std::move(rows);
}

INT BestShift(const std::vector<std::optional<ShownRow>>& screen, const std::vector<ShownRow>& wanted) {
    // A row's item seen elsewhere on the screen proposes a move; the first match per wanted row is
    // enough, as an item shows in one row at most.
    INT best = 0;
    INT bestKept = Kept(screen, wanted, 0);
    for (std::size_t r = 0; r < wanted.size(); ++r) {
        if (!wanted[r].serial) continue;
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

std::vector<std::optional<ShownRow>> Shifted(const std::vector<std::optional<ShownRow>>& screen, INT shift) {
    const INT n = static_cast<INT>(screen.size());
    std::vector<std::optional<ShownRow>> out(screen.size());
    for (INT r = 0; r < n; ++r) {
        const INT from = static_cast<INT>(r + shift);
        if (from >= 0 && from < n) out[r] = screen[from];
    }
    return out;
}

} // namespace win16::user::controls
