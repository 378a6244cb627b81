// Registered window classes. Names compare without regard to case; a class belongs to the module whose
// instance registered it (so a second instance of a program finds it), unless CS_GLOBALCLASS makes it
// visible to every instance.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win16/records.h"
#include "win16/types.h"

namespace win16::user {

struct WindowClass {
    ATOM atom = 0;
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    INT clsExtraBytes = 0;
    INT wndExtraBytes = 0;
    HINSTANCE instance = 0;
    HANDLE owner = 0; // the module of `instance`: every instance of a program shares its classes
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menuName; // "#n" for a menu named by number
    std::vector<BYTE> extra;
    int windows = 0; // live windows of the class; it cannot be unregistered while any is left
};

class ClassTable {
  public:
    static constexpr INT kMaxExtraBytes = 0x1000;
    static constexpr std::size_t kMaxNameLength = 255;

    // 0 for a bad record, a name already registered for the instance, or negative extra bytes.
    ATOM add(const WNDCLASS& wc);
    BOOL remove(LPCSTR name, HINSTANCE instance);
    // The instance's own class first, then a global one; name may be an atom (MAKEINTRESOURCE).
    std::shared_ptr<WindowClass> find(LPCSTR name, HINSTANCE instance) const;
    std::shared_ptr<WindowClass> findAtom(ATOM atom) const;
    // Every class an instance registered goes when its module does.
    void removeInstance(HINSTANCE instance);

  private:
    static bool sameName(const std::string& a, LPCSTR b);
    // The module an instance belongs to, or the instance itself outside every module.
    static HANDLE ownerOf(HINSTANCE instance);
    std::vector<std::shared_ptr<WindowClass>> classes_;
    ATOM nextAtom_ = 0xC000;
};

// A resource name as stored: the text, or "#n" for MAKEINTRESOURCE(n).
std::string ResourceNameText(LPCSTR name);

} // namespace win16::user
