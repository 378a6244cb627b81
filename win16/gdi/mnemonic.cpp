#include "gdi/mnemonic.h"

#include <cctype>

namespace win16::gdi {

std::vector<MarkedChar> ParseMnemonics(std::string_view text) {
    std::vector<MarkedChar> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.push_back({text[i], false});
            continue;
        }
        if (i + 1 >= text.size()) break;
        ++i;
        out.push_back({text[i], text[i] != '&'});
    }
    return out;
}

std::string WithoutMnemonics(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const MarkedChar& c : ParseMnemonics(text))
        out.push_back(c.ch);
    return out;
}

char MnemonicOf(std::string_view text) {
    for (const MarkedChar& c : ParseMnemonics(text))
        if (c.underlined) return static_cast<char>(std::toupper(static_cast<unsigned char>(c.ch)));
    return 0;
}

} // namespace win16::gdi
