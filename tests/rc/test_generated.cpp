// A script compiled by win16_add_resources at build time, attached through its generated accessor.
#include <gtest/gtest.h>

#include "kernel/kernel.h"
#include "win16/constants.h"
#include "win16/resources.h"

extern "C" const unsigned char* win16_resources_rc_test_generated(std::size_t* size);

TEST(GeneratedResources, AttachThroughTheAccessors) {
    win16::kernel::Kernel kernel;
    std::size_t size = 0;
    const unsigned char* image = win16_resources_rc_test_generated(&size);
    std::size_t moduleSize = 0;
    EXPECT_EQ(win16_module_resources(&moduleSize), image);
    EXPECT_EQ(moduleSize, size);
    ASSERT_TRUE(win16::AttachResources(7, image, size));
    char buf[80];
    EXPECT_EQ(LoadString(7, 42, buf, sizeof buf), 20);
    EXPECT_STREQ(buf, "Hello from a script ");
    EXPECT_NE(FindResource(7, "WINDOWSINFO", RT_MENU), 0);
    auto dialog = win16::ResourceBytes(7, "OptionsDlg", RT_DIALOG);
    ASSERT_GE(dialog.size(), 5u);
    EXPECT_EQ(dialog[4], 1); // one control
    auto menu = win16::ResourceBytes(7, "windowsInfo", RT_MENU);
    ASSERT_EQ(menu.size(), 4u + 4 + 6);
    EXPECT_EQ(menu[6], 100); // IDM_QUIT from the program's header
}
