#include "rc_templates.h"

#include <cctype>

#include "win16/constants.h"

namespace win16::rc {

namespace {

void PutWord(std::vector<BYTE>& out, WORD v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

void PutDword(std::vector<BYTE>& out, DWORD v) {
    PutWord(out, static_cast<WORD>(v));
    PutWord(out, static_cast<WORD>(v >> 16));
}

void PutText(std::vector<BYTE>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void PutNameOrOrdinal(std::vector<BYTE>& out, const NameOrOrdinal& n) {
    if (n.ordinal) {
        out.push_back(0xFF);
        PutWord(out, *n.ordinal);
    } else {
        PutText(out, n.name);
    }
}

void EncodeMenuItems(std::vector<BYTE>& out, const std::vector<MenuItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        WORD flags = item.flags;
        if (item.popup) flags |= MF_POPUP;
        if (item.separator) flags |= MF_SEPARATOR;
        if (i + 1 == items.size()) flags |= MF_END;
        PutWord(out, flags);
        if (!item.popup) PutWord(out, item.id);
        PutText(out, item.text);
        if (item.popup) EncodeMenuItems(out, item.children);
    }
}

} // namespace

std::vector<BYTE> EncodeMenu(const std::vector<MenuItem>& items) {
    std::vector<BYTE> out;
    PutWord(out, 0); // versionNumber
    PutWord(out, 0); // offset of the items after this header
    EncodeMenuItems(out, items);
    return out;
}

std::vector<BYTE> EncodeDialog(const Dialog& d) {
    std::vector<BYTE> out;
    PutDword(out, d.style);
    out.push_back(static_cast<BYTE>(d.controls.size()));
    for (INT v : {d.x, d.y, d.cx, d.cy})
        PutWord(out, static_cast<WORD>(v));
    if (d.menu.ordinal || !d.menu.name.empty())
        PutNameOrOrdinal(out, d.menu);
    else
        out.push_back(0);
    PutText(out, d.className);
    PutText(out, d.caption);
    if (d.style & DS_SETFONT) {
        PutWord(out, d.pointSize.value_or(8));
        PutText(out, d.face);
    }
    for (const DialogControl& c : d.controls) {
        for (INT v : {c.x, c.y, c.cx, c.cy})
            PutWord(out, static_cast<WORD>(v));
        PutWord(out, c.id);
        PutDword(out, c.style);
        if (c.classCode)
            out.push_back(c.classCode);
        else
            PutText(out, c.className);
        PutNameOrOrdinal(out, c.text);
        out.push_back(0); // no creation data
    }
    return out;
}

BYTE PredefinedClass(const std::string& name) {
    static const char* const kNames[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
    std::string upper;
    for (char c : name)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (BYTE i = 0; i < 6; ++i)
        if (upper == kNames[i]) return static_cast<BYTE>(0x80 + i);
    return 0;
}

std::vector<BYTE> EncodeAccelerators(const std::vector<AcceleratorEntry>& entries) {
    constexpr BYTE kLast = 0x80;
    std::vector<BYTE> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out.push_back(static_cast<BYTE>(entries[i].flags | (i + 1 == entries.size() ? kLast : 0)));
        PutWord(out, entries[i].key);
        PutWord(out, entries[i].id);
    }
    return out;
}

std::map<WORD, std::vector<BYTE>> EncodeStringBlocks(const std::map<WORD, std::string>& strings) {
    std::map<WORD, std::vector<BYTE>> blocks;
    for (const auto& [id, text] : strings) {
        WORD block = static_cast<WORD>((id >> 4) + 1);
        blocks.try_emplace(block);
    }
    for (auto& [block, bytes] : blocks) {
        WORD first = static_cast<WORD>((block - 1) << 4);
        for (WORD i = 0; i < 16; ++i) {
            auto it = strings.find(static_cast<WORD>(first + i));
            const std::string empty;
            const std::string& text = it != strings.end() ? it->second : empty;
            bytes.push_back(static_cast<BYTE>(text.size()));
            bytes.insert(bytes.end(), text.begin(), text.end());
        }
    }
    return blocks;
}

} // namespace win16::rc
