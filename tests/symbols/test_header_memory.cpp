// What reading a big header costs in host memory beside the define list itself: the reader's name index
// must stay a few bytes an entry, so that the far memory of the entries bounds the whole read. This
// binary counts every allocation of its own (operator new is replaced here, not in the other suites).
#include "header_fixture.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

bool counting = false;
long liveBytes = 0;
long peakBytes = 0;

void Count(void* p, long sign) {
    if (!counting || !p) return;
    liveBytes += sign * static_cast<long>(malloc_usable_size(p));
    if (liveBytes > peakBytes) peakBytes = liveBytes;
}

} // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    Count(p, 1);
    return p;
}
void operator delete(void* p) noexcept {
    Count(p, -1);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Count(p, -1);
    std::free(p);
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

class HeaderMemory : public HeaderFixture {};

TEST_F(HeaderMemory, TheNameIndexTakesAFewBytesAnEntry) {
    if (kSanitized) GTEST_SKIP() << "the sanitizer keeps allocations of its own";
    constexpr int kDefines = 40000;
    std::string text;
    for (int i = 0; i < kDefines; ++i)
        text += "#define IDM_NAME_" + std::to_string(i) + " " + std::to_string(i % 1000 + 1) + "\n";
    std::string path = write(text);

    liveBytes = peakBytes = 0;
    counting = true;
    ReadHeaderFile(path.c_str());
    long kept = liveBytes; // the define list stays; what went since was the reader's own
    counting = false;

    ASSERT_EQ(chain().size(), static_cast<std::size_t>(kDefines) + 1);
    EXPECT_LT((peakBytes - kept) / kDefines, 40) << "bytes an entry beyond the define list";
}

} // namespace
