// Reads a help file through the running task's DOS files, so a relative path is taken from that task's
// current directory, and says in words why a file cannot be shown.
#pragma once

#include <memory>
#include <string>

#include "help/format/help_document.h"
#include "win16/types.h"

namespace win16::help {

struct LoadedHelpFile {
    std::shared_ptr<const HelpDocument> document; // nullptr when the file cannot be shown
    std::string fullPath; // the fully qualified DOS path ("" when the name is no path at all)
    std::string problem;  // the text of the box that tells the user why
};

// The fully qualified DOS path in capitals, as viewers are told apart; "" for a name that is no path.
std::string HelpFileKey(const std::string& path);
LoadedHelpFile LoadHelpFile(const std::string& path);

} // namespace win16::help
