// The initialization-file reader and editor on any bytes: every lookup answers, an edit followed by a
// read gives back what was written, and text() read again gives the same values.
//
// Input: the file's bytes; the first line names the section and key the edits use.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kernel/profile_text.h"

using win16::kernel::ProfileText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string_view first = bytes.substr(0, bytes.find('\n'));
    std::string section(first.substr(0, first.find('=')));
    std::string key(first.substr(first.find('=') == std::string_view::npos ? 0 : first.find('=') + 1));
    // Names as a program would pass them: no line breaks, no brackets or '=' of their own.
    for (std::string* name : {&section, &key})
        for (char& c : *name)
            if (c == '\r' || c == '\n' || c == '[' || c == ']' || c == '=' || c == ';' || c == '\0' ||
                c == '\x1A')
                c = '_';

    ProfileText text(bytes);
    (void)text.value(section, key);
    (void)text.keys(section);

    ProfileText reread(text.text());
    if (reread.value(section, key) != text.value(section, key)) std::abort();

    text.set(section, key, "fuzz");
    ProfileText edited(text.text());
    const bool named = section.find_first_not_of(" \t") != std::string::npos &&
                       key.find_first_not_of(" \t") != std::string::npos;
    if (named && edited.text().size() <= ProfileText::kMaxBytes && edited.value(section, key) != "fuzz")
        std::abort();
    text.removeKey(section, key);
    text.removeSection(section);
    return 0;
}
