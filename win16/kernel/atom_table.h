// One atom table: names kept once each, found again in any letter case, with a use count each. String
// atoms are numbered from 0xC000 up; numbers below that are integer atoms, which stand for themselves
// ("#123" or MAKEINTATOM(123)) and are never stored.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "win16/types.h"

namespace win16::kernel {

class AtomTable {
  public:
    static constexpr ATOM kFirstString = 0xC000; // MAXINTATOM
    static constexpr std::size_t kMaxName = 255;
    static constexpr std::size_t kCapacity = 0x10000 - kFirstString;

    // A counted entry goes when its last use is deleted; a permanent one stays for the table's life
    // (the names RegisterWindowMessage gives numbers to).
    enum class Lifetime { Counted, Permanent };

    // The integer atom a name stands for: "#" and decimal digits. 0 for "#0", a value from 0xC000 up or
    // one that overflows; nullopt when the name is not of that form (a string atom's name).
    static std::optional<ATOM> integerName(std::string_view name);

    // The name's atom with one use more, a new one when the name is not there yet. 0 for an empty or
    // overlong name, an integer name out of range, or a full table.
    ATOM add(std::string_view name, Lifetime lifetime = Lifetime::Counted);
    // The name's atom without counting a use; 0 when it is not there.
    ATOM find(std::string_view name) const;
    // One use fewer. False when the atom names nothing here; integer atoms always succeed.
    bool remove(ATOM atom);
    // The name as first added, or "#123" for an integer atom; nullopt for 0 or an unknown atom.
    std::optional<std::string> name(ATOM atom) const;
    // Uses of a string atom (0 when unknown), for tests and diagnostics.
    unsigned uses(ATOM atom) const;

  private:
    struct Entry {
        std::string name;
        unsigned uses = 0;
        bool live = false;
        bool permanent = false;
    };
    const Entry* entry(ATOM atom) const;

    std::vector<Entry> entries_; // entries_[atom - kFirstString]
    std::unordered_map<std::string, ATOM> byFolded_;
    std::set<std::size_t> freeSlots_; // removed entries, reused lowest first
};

} // namespace win16::kernel
