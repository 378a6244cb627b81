// The system's atom tables: the global one, and a local one for each instance that has used atoms (a
// program instance's or a library's), dropped when the instance ends.
#pragma once

#include <map>

#include "kernel/atom_table.h"

namespace win16::kernel {

class AtomTables {
  public:
    AtomTable& global() { return global_; }
    AtomTable& local(HINSTANCE instance) { return locals_[instance]; }
    void dropLocal(HINSTANCE instance) { locals_.erase(instance); }
    bool hasLocal(HINSTANCE instance) const { return locals_.count(instance) != 0; }

  private:
    AtomTable global_;
    std::map<HINSTANCE, AtomTable> locals_;
};

} // namespace win16::kernel
