// Far memory for the description tests: a kernel of their own, and records and texts placed in
// segments of exactly their size, so that a read one byte too far is caught.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "detail_text.h"
#include "kernel/kernel.h"

class FarMemoryTest : public ::testing::Test {
  protected:
    // A segment holding exactly these bytes.
    SEGPTR Place(const void* bytes, DWORD size) {
        HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, size);
        EXPECT_NE(block, 0);
        FarPtr<BYTE> p = GlobalLock(block);
        std::memcpy(win16::FarResolve(p.value(), size, win16::Access::Write), bytes, size);
        return p.value();
    }
    template <class T> SEGPTR PlaceRecord(const T& record) { return Place(&record, sizeof record); }
    // The first size bytes of a record only: the rest lies past the segment's end.
    template <class T> SEGPTR PlaceShort(const T& record, DWORD size) { return Place(&record, size); }
    // A text with its NUL.
    SEGPTR PlaceText(const std::string& text) {
        return Place(text.c_str(), static_cast<DWORD>(text.size() + 1));
    }
    // A text without a NUL: it ends where its segment does.
    SEGPTR PlaceUnterminated(const std::string& text) {
        return Place(text.data(), static_cast<DWORD>(text.size()));
    }
    // A selector that names no segment.
    static constexpr SEGPTR kNowhere = MAKELP(0x7FF7, 0);

    win16::kernel::Kernel kernel;
};

// Runs a family (or any FormatXxx with the same arguments) and answers its text.
template <class Family> std::string Detail(Family family, UINT message, WPARAM wParam, LPARAM lParam) {
    char detail[DETAIL_SIZE + 16];
    std::memset(detail, 0x5A, sizeof detail);
    detail[0] = '\0';
    family(detail, message, wParam, lParam);
    // Nothing past the detail's 512 bytes is ever touched.
    for (size_t i = DETAIL_SIZE; i < sizeof detail; ++i)
        EXPECT_EQ(detail[i], 0x5A) << "written past the detail";
    EXPECT_LT(strnlen(detail, DETAIL_SIZE), static_cast<size_t>(DETAIL_SIZE));
    return detail;
}
