// Texts travel to controls as far pointers: each goes into the task's stack segment for its call.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "kernel/far_stack.h"

namespace win16::commdlg {

class FarEntry {
  public:
    // Room for one list entry (the listing gives names of at most 255 characters) and its NUL; a
    // longer text is cut.
    static constexpr DWORD kRoom = 256;

    FarEntry() : buffer_(frame_.reserve(kRoom)) {}
    SEGPTR hold(const std::string& text) {
        const std::size_t length = std::min<std::size_t>(text.size(), kRoom - 1);
        BYTE* out = FarResolve(buffer_.value(), static_cast<DWORD>(length + 1), Access::Write);
        std::memcpy(out, text.data(), length);
        out[length] = 0;
        return buffer_.value();
    }

  private:
    kernel::FarStackFrame frame_;
    FarPtr<void> buffer_;
};

} // namespace win16::commdlg
