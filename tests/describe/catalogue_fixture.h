// The program's message catalogue, compiled into the test and attached to the instance the
// description looks names up in.
#pragma once

#include <cstddef>

#include <gtest/gtest.h>
#include <windows.h>

#include "describe_fixture.h"
#include "spy_state.h"

class CatalogueTest : public FarMemoryTest {
  protected:
    static constexpr HINSTANCE kInstance = 0x0101;

    void SetUp() override {
        std::size_t size = 0;
        const unsigned char* image = win16_module_resources(&size);
        ASSERT_TRUE(win16::AttachResources(kInstance, image, size));
        hInst = kInstance;
    }
    void TearDown() override {
        win16::DetachResources(kInstance);
        hInst = 0;
    }
};
