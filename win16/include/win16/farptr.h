// Far memory as programs see it: 32-bit SEL:OFF values checked against the selector table on every access.
// An access that leaves its segment raises GeneralProtectionFault; the task layer ends the faulting task.
#pragma once

#include <cstdint>
#include <cstring>
#include <exception>
#include <type_traits>

#include "win16/types.h"

namespace win16 {

enum class Access { Read, Write };

// Raised for an access outside a segment (or through an unknown selector). Never caught by programs.
class GeneralProtectionFault : public std::exception {
  public:
    GeneralProtectionFault(SEGPTR address, DWORD length, Access access)
        : address_(address), length_(length), access_(access) {}
    const char* what() const noexcept override { return "general protection fault"; }
    SEGPTR address() const { return address_; }
    DWORD length() const { return length_; }
    Access access() const { return access_; }

  private:
    SEGPTR address_;
    DWORD length_;
    Access access_;
};

// What a far access checks of a selector, as the processor reads a descriptor: where the segment's
// bytes lie, how many there are and whether they may be written. The kernel's selector table keeps one
// per selector index; far accesses read the active table's inline, with no call on the way.
struct FarDescriptor {
    BYTE* base = nullptr; // null while the selector is free
    DWORD limit = 0;
    bool writable = false;
};

namespace far_detail {
// The active selector table's descriptors, indexed by selector >> 3; set by the kernel only.
extern const FarDescriptor* activeDescriptors;
[[noreturn]] void fault(SEGPTR address, DWORD length, Access access);
} // namespace far_detail

// As FarResolve, but answers nullptr instead of faulting.
inline BYTE* FarTryResolve(SEGPTR address, DWORD length, Access access) noexcept {
    const FarDescriptor* table = far_detail::activeDescriptors;
    WORD selector = SELECTOROF(address);
    DWORD offset = OFFSETOF(address);
    if (!table || (selector & 7) != 7) return nullptr; // table and privilege bits of every selector
    const FarDescriptor& d = table[selector >> 3];
    if (d.base == nullptr || uint64_t{offset} + length > d.limit) return nullptr;
    if (access == Access::Write && !d.writable) return nullptr;
    return d.base + offset;
}
// The host bytes behind [address, address + length); throws GeneralProtectionFault unless the whole
// range lies inside one live segment (writable, for Access::Write). length 0 checks the address alone.
inline BYTE* FarResolve(SEGPTR address, DWORD length, Access access) {
    BYTE* p = FarTryResolve(address, length, access);
    if (!p) far_detail::fault(address, length, access);
    return p;
}
// Bytes from address to the end of its segment; 0 for an unknown selector or an offset past the end.
DWORD FarBytesLeft(SEGPTR address) noexcept;
// Copies a NUL-terminated far text of at most maxChars characters into dst (maxChars + 1 bytes), never
// reading past the segment's end. Returns the characters copied, or -1 when address is not readable at
// all. dst is always terminated.
int FarReadText(SEGPTR address, char* dst, int maxChars) noexcept;

} // namespace win16

// A typed far pointer. Copies values in and out through the selector table; never exposes host memory.
template <class T> class FarPtr {
  public:
    using Element = std::remove_cv_t<T>;
    // What read()/write() traffic in; a stand-in for void so that FarPtr<void> can be declared at all.
    using Value = std::conditional_t<std::is_void_v<Element>, BYTE, Element>;

    FarPtr() = default;
    FarPtr(std::nullptr_t) {}
    explicit FarPtr(SEGPTR value) : value_(value) {}
    // void pointers convert to and from any typed pointer, as in C.
    template <class U>
    requires(!std::is_same_v<U, T> && (std::is_void_v<U> || std::is_void_v<T> ||
                                       std::is_same_v<std::remove_cv_t<U>, std::remove_cv_t<T>>))
        FarPtr(FarPtr<U> other)
        : value_(other.value()) {}

    SEGPTR value() const { return value_; }
    explicit operator DWORD() const { return value_; }
    explicit operator LONG() const { return static_cast<LONG>(value_); }
    WORD selector() const { return HIWORD(value_); }
    WORD offset() const { return LOWORD(value_); }
    bool isNull() const { return value_ == 0; }
    explicit operator bool() const { return value_ != 0; }
    friend bool operator==(FarPtr a, FarPtr b) { return a.value_ == b.value_; }

    // Offsets wrap within the segment as 16-bit arithmetic does.
    FarPtr operator+(long n) const requires(!std::is_void_v<T>) {
        return FarPtr(MAKELP(selector(), static_cast<WORD>(offset() + n * static_cast<long>(sizeof(T)))));
    }
    FarPtr& operator+=(long n) requires(!std::is_void_v<T>) { return *this = *this + n; }
    FarPtr& operator++() requires(!std::is_void_v<T>) { return *this = *this + 1; }
    // Moves by bytes whatever the element type.
    FarPtr addBytes(long n) const { return FarPtr(MAKELP(selector(), static_cast<WORD>(offset() + n))); }

    Element read() const requires(!std::is_void_v<T>) {
        Element v;
        std::memcpy(&v, win16::FarResolve(value_, sizeof(Element), win16::Access::Read), sizeof(Element));
        return v;
    }
    void write(const Value& v) const requires(!std::is_void_v<T> && !std::is_const_v<T>) {
        std::memcpy(win16::FarResolve(value_, sizeof(Element), win16::Access::Write), &v, sizeof(Element));
    }

    // `*p = x`, `x = p[i]`: a proxy that reads or writes one element through the checks.
    class Ref {
      public:
        explicit Ref(FarPtr p) : p_(p) {}
        operator Element() const { return p_.read(); }
        Ref& operator=(const Value& v) {
            p_.write(v);
            return *this;
        }
        Ref& operator=(const Ref& other) {
            p_.write(other.p_.read());
            return *this;
        }

      private:
        FarPtr p_;
    };
    // `p->field`: the record is read through the checks into a copy that lives to the end of the full
    // expression; when T is not const and the copy was changed, it is written back through them too.
    class Arrow {
      public:
        explicit Arrow(FarPtr p) : p_(p), copy_(p.read()), original_(copy_) {}
        Arrow(const Arrow&) = delete;
        Arrow& operator=(const Arrow&) = delete;
        ~Arrow() noexcept(false) {
            if constexpr (!std::is_const_v<T>)
                if (std::memcmp(&copy_, &original_, sizeof(Element)) != 0 && !std::uncaught_exceptions())
                    p_.write(copy_);
        }
        std::conditional_t<std::is_const_v<T>, const Element*, Element*> operator->() { return &copy_; }

      private:
        FarPtr p_;
        Element copy_;
        Element original_;
    };
    Arrow operator->() const requires(!std::is_void_v<T> && std::is_trivially_copyable_v<Element>) {
        return Arrow(*this);
    }

    Ref operator*() const requires(!std::is_void_v<T>) { return Ref(*this); }
    Ref operator[](long i) const requires(!std::is_void_v<T>) { return Ref(*this + i); }

  private:
    SEGPTR value_ = 0;
};

typedef FarPtr<char> LPFARSTR;
typedef FarPtr<const char> LPCFARSTR;

BOOL IsBadReadPtr(SEGPTR lp, UINT cb);
BOOL IsBadWritePtr(SEGPTR lp, UINT cb);
BOOL IsBadStringPtr(SEGPTR lp, UINT cchMax);
template <class T> BOOL IsBadReadPtr(FarPtr<T> lp, UINT cb) {
    return IsBadReadPtr(lp.value(), cb);
}
template <class T> BOOL IsBadWritePtr(FarPtr<T> lp, UINT cb) {
    return IsBadWritePtr(lp.value(), cb);
}
template <class T> BOOL IsBadStringPtr(FarPtr<T> lp, UINT cchMax) {
    return IsBadStringPtr(lp.value(), cchMax);
}
