#include "kernel/atom_table.h"

#include <algorithm>

#include "kernel/ansi_charset.h"

namespace win16::kernel {

namespace {

std::string Folded(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), ansiUpper);
    return out;
}

} // namespace

std::optional<ATOM> AtomTable::integerName(std::string_view name) {
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    name.remove_prefix(1);
    if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    unsigned value = 0;
    for (char c : name) {
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value >= kFirstString) return ATOM(0);
    }
    return static_cast<ATOM>(value);
}

const AtomTable::Entry* AtomTable::entry(ATOM atom) const {
    if (atom < kFirstString) return nullptr;
    const std::size_t slot = atom - kFirstString;
    return slot < entries_.size() && entries_[slot].live ? &entries_[slot] : nullptr;
}

ATOM AtomTable::add(std::string_view name, Lifetime lifetime) {
    if (name.empty() || name.size() > kMaxName) return 0;
    if (auto integer = integerName(name)) return *integer;
    std::string folded = Folded(name);
    if (auto found = byFolded_.find(folded); found != byFolded_.end()) {
        Entry& e = entries_[found->second - kFirstString];
        ++e.uses;
        e.permanent = e.permanent || lifetime == Lifetime::Permanent;
        return found->second;
    }
    std::size_t slot;
    if (!freeSlots_.empty()) {
        slot = *freeSlots_.begin();
        freeSlots_.erase(freeSlots_.begin());
    } else {
        if (entries_.size() >= kCapacity) return 0;
        slot = entries_.size();
        entries_.emplace_back();
    }
    entries_[slot] = Entry{std::string(name), 1, true, lifetime == Lifetime::Permanent};
    const ATOM atom = static_cast<ATOM>(kFirstString + slot);
    byFolded_.emplace(std::move(folded), atom);
    return atom;
}

ATOM AtomTable::find(std::string_view name) const {
    if (name.empty() || name.size() > kMaxName) return 0;
    if (auto integer = integerName(name)) return *integer;
    auto found = byFolded_.find(Folded(name));
    return found != byFolded_.end() ? found->second : 0;
}

bool AtomTable::remove(ATOM atom) {
    if (atom != 0 && atom < kFirstString) return true;
    if (!entry(atom)) return false;
    Entry& e = entries_[atom - kFirstString];
    if (e.uses > 0) --e.uses;
    if (e.uses == 0 && !e.permanent) {
        byFolded_.erase(Folded(e.name));
        e = Entry{};
        freeSlots_.insert(atom - kFirstString);
    }
    return true;
}

std::optional<std::string> AtomTable::name(ATOM atom) const {
    if (atom == 0) return std::nullopt;
    if (atom < kFirstString) return "#" + std::to_string(atom);
    const Entry* e = entry(atom);
    if (!e) return std::nullopt;
    return e->name;
}

unsigned AtomTable::uses(ATOM atom) const {
    const Entry* e = entry(atom);
    return e ? e->uses : 0;
}

} // namespace win16::kernel
