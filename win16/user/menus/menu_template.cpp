#include "user/menus/menu_template.h"

#include "user/ui/template_reader.h"

namespace win16::user {

namespace {

constexpr UINT kPopup = 0x0010, kEnd = 0x0080;

// Reads items up to and including the one marked MF_END into menu.
bool ReadItems(MenuTable& table, TemplateReader& r, HMENU menu, int depth) {
    if (depth > kMaxMenuDepth) return false;
    for (;;) {
        auto flags = r.word();
        if (!flags) return false;
        MenuItem item;
        item.flags = static_cast<UINT>(*flags & ~kEnd & ~kPopup);
        if (!(*flags & kPopup)) {
            auto id = r.word();
            if (!id) return false;
            item.id = *id;
        }
        auto text = r.text(255);
        if (!text) return false;
        item.text = std::move(*text);
        if (*flags & kPopup) {
            item.popup = table.create(true);
            if (!item.popup) return false;
            item.id = item.popup;
            Menu* m = table.find(menu);
            m->items.push_back(item);
            if (!ReadItems(table, r, item.popup, depth + 1)) return false;
        } else {
            table.find(menu)->items.push_back(std::move(item));
        }
        if (*flags & kEnd) return true;
    }
}

} // namespace

HMENU BuildMenuFromTemplate(MenuTable& table, std::span<const BYTE> bytes) {
    TemplateReader r(bytes);
    auto version = r.word();
    auto offset = r.word();
    if (!version || !offset || *version != 0) return 0;
    for (WORD i = 0; i < *offset; ++i)
        if (!r.byte()) return 0;
    HMENU bar = table.create(false);
    if (!bar) return 0;
    // An empty template (nothing after the header) is an empty menu.
    if (!r.atEnd() && !ReadItems(table, r, bar, 1)) {
        table.destroy(bar);
        return 0;
    }
    return bar;
}

} // namespace win16::user
