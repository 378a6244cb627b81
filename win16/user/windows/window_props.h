// A window's properties: handles kept under names, as SetProp keeps them. A name is an integer atom or
// a text of up to 255 characters compared in any letter case.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win16/types.h"

namespace win16::user {

class WindowProps {
  public:
    struct Name {
        ATOM atom = 0;    // an integer name (MAKEINTATOM); 0 for a text
        std::string text; // upper case
        static Name from(LPCSTR lpsz);
        bool operator==(const Name&) const = default;
    };
    struct Entry {
        Name name;
        HANDLE data = 0;
    };

    void set(const Name& name, HANDLE data);
    std::optional<HANDLE> get(const Name& name) const;
    std::optional<HANDLE> remove(const Name& name);
    // A copy, so that a callback may change the properties as it goes.
    std::vector<Entry> entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

} // namespace win16::user
