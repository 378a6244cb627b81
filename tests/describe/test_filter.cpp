// The category of every message number, and the flag that lets each category through.
#include <gtest/gtest.h>

#include "category_filter.h"
#include "spy_state.h"

namespace {

using C = MessageCategory;

struct Border {
    UINT message;
    MessageCategory category;
};

// The edges of every range, and the messages whose category is not the one their name suggests.
const Border borders[] = {
    {0, C::Other},       {1, C::Window},         {3, C::Window},     {4, C::Other},      {5, C::Window},
    {9, C::Other},       {16, C::Window},        {17, C::System},    {18, C::System},    {19, C::Window},
    {21, C::System},     {23, C::System},        {24, C::Window},    {25, C::Ctlcolor},  {26, C::System},
    {27, C::Window},     {29, C::Window},        {30, C::Timer},     {31, C::Window},    {32, C::Mouse},
    {33, C::NonClient},  {34, C::MDI},           {35, C::Other},     {36, C::Window},    {37, C::Other},
    {39, C::Window},     {40, C::Window},        {41, C::Other},     {42, C::Printer},   {43, C::Window},
    {49, C::Window},     {50, C::Other},         {55, C::Window},    {56, C::Other},     {57, C::Window},
    {65, C::System},     {68, C::Communication}, {69, C::Other},     {70, C::Window},    {71, C::Window},
    {72, C::System},     {73, C::Other},         {128, C::Other},    {129, C::Window},   {131, C::Window},
    {132, C::Mouse},     {133, C::Window},       {135, C::Window},   {136, C::Other},    {159, C::Other},
    {160, C::NonClient}, {169, C::NonClient},    {170, C::Other},    {255, C::Other},    {256, C::Input},
    {263, C::Input},     {264, C::Other},        {272, C::Init},     {273, C::Other},    {274, C::System},
    {275, C::Timer},     {276, C::Window},       {279, C::Window},   {280, C::Other},    {287, C::Window},
    {288, C::Window},    {289, C::System},       {290, C::Other},    {511, C::Other},    {512, C::Mouse},
    {521, C::Mouse},     {522, C::Other},        {528, C::Window},   {543, C::Other},    {544, C::MDI},
    {553, C::MDI},       {554, C::Other},        {560, C::MDI},      {563, C::Window},   {767, C::Other},
    {768, C::Clipboard}, {782, C::Clipboard},    {783, C::System},   {785, C::System},   {786, C::Other},
    {991, C::Other},     {992, C::DDE},          {1000, C::DDE},     {1001, C::Other},   {1023, C::Other},
    {1024, C::Other},    {0x8400, C::Other},     {0xC000, C::Other}, {0xFFFF, C::Other},
};

TEST(CategoryFilter, CategoryBorders) {
    for (const Border& b : borders)
        EXPECT_EQ(static_cast<int>(CategoryOfMessage(b.message)), static_cast<int>(b.category)) << b.message;
}

// Each flag lets exactly its own category through, over every 16-bit number.
TEST(CategoryFilter, EachFlagSwitchesOnlyItsCategory) {
    struct {
        WORD SPYOPTIONS::*flag;
        MessageCategory category;
    } flags[] = {
        {&SPYOPTIONS::other, C::Other},         {&SPYOPTIONS::window, C::Window},
        {&SPYOPTIONS::system, C::System},       {&SPYOPTIONS::ctlcolor, C::Ctlcolor},
        {&SPYOPTIONS::nonClient, C::NonClient}, {&SPYOPTIONS::mdi, C::MDI},
        {&SPYOPTIONS::printer, C::Printer},     {&SPYOPTIONS::communication, C::Communication},
        {&SPYOPTIONS::mouse, C::Mouse},         {&SPYOPTIONS::input, C::Input},
        {&SPYOPTIONS::init, C::Init},           {&SPYOPTIONS::timer, C::Timer},
        {&SPYOPTIONS::clipboard, C::Clipboard}, {&SPYOPTIONS::dde, C::DDE},
    };
    for (const auto& f : flags) {
        SpyOptions = {};
        // The three flags of no category change nothing.
        SpyOptions.notification = SpyOptions.unknown = SpyOptions.allIdles = 1;
        SpyOptions.*f.flag = 1;
        int wrong = 0;
        for (unsigned m = 0; m <= 0xFFFF; ++m)
            if ((PassesCategoryFilter(m) != 0) != (CategoryOfMessage(m) == f.category) && ++wrong < 5)
                ADD_FAILURE() << "message " << m << " with category " << static_cast<int>(f.category);
        EXPECT_EQ(wrong, 0);
    }
    SpyOptions = {};
}

TEST(CategoryFilter, DefaultOptions) {
    SpyOptions = {};
    SpyOptions.input = SpyOptions.other = SpyOptions.window = SpyOptions.init = SpyOptions.system =
        SpyOptions.unknown = 1;
    for (UINT m : {512u, 521u, 32u, 132u, 160u, 33u, 275u, 30u, 768u, 992u, 544u, 34u, 42u, 68u, 25u})
        EXPECT_FALSE(PassesCategoryFilter(m)) << m;
    for (UINT m : {256u, 258u, 273u, 289u, 0u, 1024u, 0xC000u, 15u, 272u, 274u})
        EXPECT_TRUE(PassesCategoryFilter(m)) << m;

    SpyOptions.other = 0;
    for (UINT m : {273u, 0u, 1024u, 0xFFFFu})
        EXPECT_FALSE(PassesCategoryFilter(m)) << m;
    SpyOptions = {};
}

} // namespace
