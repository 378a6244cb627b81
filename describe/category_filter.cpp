// Which category each message number belongs to, and the flag that switches each category on.
#include "category_filter.h"

#include <array>

#include "spy_state.h"

namespace {

struct CategoryRange {
    UINT first;
    UINT last;
    MessageCategory category;
};

using C = MessageCategory;
constexpr CategoryRange categoryRanges[] = {
    {1, 3, C::Window},        {5, 8, C::Window},        {10, 16, C::Window},        {17, 18, C::System},
    {19, 20, C::Window},      {21, 23, C::System},      {24, 24, C::Window},        {25, 25, C::Ctlcolor},
    {26, 26, C::System},      {27, 29, C::Window},      {30, 30, C::Timer},         {31, 31, C::Window},
    {32, 32, C::Mouse},       {33, 33, C::NonClient},   {34, 34, C::MDI},           {36, 36, C::Window},
    {39, 40, C::Window},      {42, 42, C::Printer},     {43, 49, C::Window},        {55, 55, C::Window},
    {57, 57, C::Window},      {65, 65, C::System},      {68, 68, C::Communication}, {70, 71, C::Window},
    {72, 72, C::System},      {129, 131, C::Window},    {132, 132, C::Mouse},       {133, 135, C::Window},
    {160, 169, C::NonClient}, {256, 263, C::Input},     {272, 272, C::Init},        {274, 274, C::System},
    {275, 275, C::Timer},     {276, 279, C::Window},    {287, 288, C::Window},      {289, 289, C::System},
    {512, 521, C::Mouse},     {528, 528, C::Window},    {544, 553, C::MDI},         {560, 560, C::MDI},
    {563, 563, C::Window},    {768, 782, C::Clipboard}, {783, 785, C::System},      {992, 1000, C::DDE},
};

// Below WM_USER the category is one table lookup; every number from WM_USER up is Other.
constexpr auto categoryOfNumber = [] {
    std::array<MessageCategory, WM_USER> table{};
    for (const CategoryRange& range : categoryRanges)
        for (UINT m = range.first; m <= range.last; ++m)
            table[m] = range.category;
    return table;
}();

constexpr WORD SPYOPTIONS::*categoryFlag[] = {
    &SPYOPTIONS::other,     &SPYOPTIONS::window, &SPYOPTIONS::system,  &SPYOPTIONS::ctlcolor,
    &SPYOPTIONS::nonClient, &SPYOPTIONS::mdi,    &SPYOPTIONS::printer, &SPYOPTIONS::communication,
    &SPYOPTIONS::mouse,     &SPYOPTIONS::input,  &SPYOPTIONS::init,    &SPYOPTIONS::timer,
    &SPYOPTIONS::clipboard, &SPYOPTIONS::dde,
};
static_assert(std::size(categoryFlag) == static_cast<size_t>(MessageCategory::DDE) + 1);

} // namespace

MessageCategory CategoryOfMessage(UINT message) {
    return message < WM_USER ? categoryOfNumber[message] : MessageCategory::Other;
}

BOOL PassesCategoryFilter(UINT message) {
    return SpyOptions.*categoryFlag[static_cast<size_t>(CategoryOfMessage(message))] != 0;
}
