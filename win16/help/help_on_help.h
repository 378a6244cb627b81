// The help file that tells how to use Help: built in, so it is there wherever the runtime runs.
#pragma once

#include "help/format/help_document.h"

namespace win16::help {

HelpDocument CompileHelpOnHelp();

} // namespace win16::help
