// The help file that tells how to use Help: built in, so it is there wherever the runtime runs.
#pragma once

#include <memory>

#include "help/format/help_document.h"

namespace win16::help {

std::shared_ptr<const HelpDocument> HelpOnHelpDocument();

} // namespace win16::help
