// Names for the cases of parameterised tests. CTest lists a case by its GoogleTest name, which may hold
// letters, digits and '_' only; a case without one would show as its index alone.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace win16::testing {

// A text with no letter or digit, spelled out so that its case still reads: "" is "empty", ".." is
// "dot_dot", ";" is "semicolon".
inline std::string SpelledOut(std::string_view text) {
    if (text.empty()) return "empty";
    std::string out;
    for (char c : text) {
        const char* word = nullptr;
        switch (c) {
        case '.': word = "dot"; break;
        case '\\': word = "backslash"; break;
        case '/': word = "slash"; break;
        case ':': word = "colon"; break;
        case ';': word = "semicolon"; break;
        case '*': word = "star"; break;
        case '?': word = "question"; break;
        case ' ': word = "space"; break;
        default: break;
        }
        if (!out.empty()) out += '_';
        if (word) {
            out += word;
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            auto u = static_cast<unsigned char>(c);
            out += {'x', kHex[u >> 4], kHex[u & 15]};
        }
    }
    return out;
}

// The case's number, then its text with every run of other characters as one '_' (cut at 48, so that a
// long script stays a short name). The number keeps names apart when texts are alike.
inline std::string CaseName(std::size_t index, std::string_view text) {
    constexpr std::size_t kMaxText = 48;
    std::string name = std::to_string(index);
    const std::size_t numberLength = name.size();
    bool gap = true;
    for (char c : text) {
        if (name.size() > kMaxText) break;
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    if (name.size() == numberLength) name += '_' + SpelledOut(text.substr(0, kMaxText / 4));
    return name;
}

// A name generator from one text field of the case: NamedBy(&Case::what).
template <class Case, class Field> auto NamedBy(Field Case::*field) {
    return [field](const ::testing::TestParamInfo<Case>& info) {
        const auto& text = info.param.*field;
        return CaseName(info.index, text ? std::string_view(text) : std::string_view());
    };
}

// The same for a std::string field.
template <class Case> auto NamedBy(std::string Case::*field) {
    return [field](const ::testing::TestParamInfo<Case>& info) {
        return CaseName(info.index, info.param.*field);
    };
}

} // namespace win16::testing
