// The dialog shows names in small letters and compares extensions in capitals; both change only the
// letters A to Z.
#pragma once

#include <cctype>
#include <string>

namespace win16::commdlg {

inline std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

inline std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace win16::commdlg
