#include "user/dialogs/dialog_template.h"

#include "user/ui/template_reader.h"

namespace win16::user {

namespace {

constexpr std::size_t kMaxText = 0x7FFF;

std::optional<TemplateName> ReadName(TemplateReader& r) {
    auto first = r.peek();
    if (!first) return std::nullopt;
    TemplateName name;
    if (*first == 0xFF) {
        r.byte();
        auto ordinal = r.word();
        if (!ordinal) return std::nullopt;
        name.isOrdinal = true;
        name.ordinal = *ordinal;
        return name;
    }
    auto text = r.text(kMaxText);
    if (!text) return std::nullopt;
    name.text = std::move(*text);
    return name;
}

} // namespace

const char* PredefinedClassName(BYTE code) {
    switch (code) {
    case 0x80: return "Button";
    case 0x81: return "Edit";
    case 0x82: return "Static";
    case 0x83: return "ListBox";
    case 0x84: return "ScrollBar";
    case 0x85: return "ComboBox";
    default: return nullptr;
    }
}

std::optional<DialogTemplate> ReadDialogTemplate(std::span<const BYTE> bytes) {
    TemplateReader r(bytes);
    DialogTemplate t;
    auto style = r.dword();
    auto count = r.byte();
    auto x = r.word(), y = r.word(), cx = r.word(), cy = r.word();
    if (!style || !count || !x || !y || !cx || !cy) return std::nullopt;
    t.style = *style;
    t.x = static_cast<INT>(*x), t.y = static_cast<INT>(*y);
    t.cx = static_cast<INT>(*cx), t.cy = static_cast<INT>(*cy);
    // The menu: 0 for none, 0xFF and an ordinal, or a name.
    auto menu = ReadName(r);
    auto cls = r.text(255);
    auto caption = r.text(kMaxText);
    if (!menu || !cls || !caption) return std::nullopt;
    t.menu = std::move(*menu);
    t.className = std::move(*cls);
    t.caption = std::move(*caption);
    if (t.style & 0x40L) { // DS_SETFONT
        auto points = r.word();
        auto face = r.text(31);
        if (!points || !face) return std::nullopt;
        t.pointSize = *points;
        t.faceName = std::move(*face);
    }
    t.items.reserve(*count);
    for (BYTE i = 0; i < *count; ++i) {
        DialogItemTemplate item;
        auto ix = r.word(), iy = r.word(), icx = r.word(), icy = r.word(), id = r.word();
        auto istyle = r.dword();
        auto code = r.peek();
        if (!ix || !iy || !icx || !icy || !id || !istyle || !code) return std::nullopt;
        item.x = static_cast<INT>(*ix), item.y = static_cast<INT>(*iy);
        item.cx = static_cast<INT>(*icx), item.cy = static_cast<INT>(*icy);
        item.id = *id;
        item.style = *istyle;
        if (*code & 0x80) {
            r.byte();
            const char* name = PredefinedClassName(*code);
            if (!name) return std::nullopt;
            item.className = name;
        } else {
            auto name = r.text(255);
            if (!name || name->empty()) return std::nullopt;
            item.className = std::move(*name);
        }
        auto text = ReadName(r);
        auto extra = r.byte();
        if (!text || !extra) return std::nullopt;
        item.text = std::move(*text);
        // Creation data follows its count byte; skip it.
        for (BYTE k = 0; k < *extra; ++k)
            if (!r.byte()) return std::nullopt;
        t.items.push_back(std::move(item));
    }
    return t;
}

} // namespace win16::user
