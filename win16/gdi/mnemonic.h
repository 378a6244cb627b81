// The '&' marks of menu, button and static texts: "&x" underlines x and makes it the text's key, "&&" is
// a plain '&', a lone '&' at the end shows nothing. DrawText, the menus and the dialog manager all read
// them here, so that the letter drawn underlined is the letter that answers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win16::gdi {

struct MarkedChar {
    char ch;
    bool underlined;
};

// The characters as shown, each with whether a mark underlines it.
std::vector<MarkedChar> ParseMnemonics(std::string_view text);

// The characters as shown, without the marks.
std::string WithoutMnemonics(std::string_view text);

// The first underlined character in upper case; 0 for none.
char MnemonicOf(std::string_view text);

} // namespace win16::gdi
