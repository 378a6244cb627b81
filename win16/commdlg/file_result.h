// The chosen file written back into the caller's OPENFILENAME and buffers, never past their sizes.
#pragma once

#include <cstddef>
#include <string>

#include "win16/commdlg_records.h"
#include "win16/farptr.h"

namespace win16::commdlg {

struct FileChoice {
    std::string path;            // "C:\DIR\FILE.H"
    std::size_t filterIndex = 0; // 1-based, 0 when there were no filters
    bool readOnly = false;
    bool extensionDiffers = false; // with a default extension, the file's is another
};

// 0, or FNERR_BUFFERTOOSMALL when the path does not fit in nMaxFile (its first two bytes then hold the
// size needed, when there are two), or CDERR_INITIALIZATION when the record's buffers are no longer
// writable. The title is cut to nMaxFileTitle. Reads the sizes from the record as it is now.
DWORD WriteFileChoice(FarPtr<OPENFILENAME> record, const FileChoice& choice);

} // namespace win16::commdlg
