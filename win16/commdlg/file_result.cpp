#include "commdlg/file_result.h"

#include <algorithm>
#include <cstring>

namespace win16::commdlg {

namespace {

BYTE* WritableRange(SEGPTR address, DWORD bytes) {
    return address && bytes ? FarTryResolve(address, bytes, Access::Write) : nullptr;
}

} // namespace

DWORD WriteFileChoice(FarPtr<OPENFILENAME> record, const FileChoice& choice) {
    if (!FarTryResolve(record.value(), sizeof(OPENFILENAME), Access::Write)) return CDERR_INITIALIZATION;
    OPENFILENAME ofn = record.read();
    const std::string& path = choice.path;
    const DWORD needed = static_cast<DWORD>(path.size() + 1);

    if (ofn.nMaxFile < needed) {
        if (ofn.nMaxFile >= sizeof(WORD)) {
            BYTE* size = WritableRange(ofn.lpstrFile, sizeof(WORD));
            if (!size) return CDERR_INITIALIZATION;
            const WORD value = static_cast<WORD>(needed);
            std::memcpy(size, &value, sizeof value);
        }
        return FNERR_BUFFERTOOSMALL;
    }
    BYTE* file = WritableRange(ofn.lpstrFile, needed);
    if (!file) return CDERR_INITIALIZATION;

    std::size_t slash = path.find_last_of('\\');
    std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = path.find_last_of('.');
    std::size_t extensionAt = dot == std::string::npos || dot < nameAt ? path.size() : dot + 1;

    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        std::string title = path.substr(nameAt);
        std::size_t keep = std::min<std::size_t>(title.size(), ofn.nMaxFileTitle - 1);
        BYTE* out = WritableRange(ofn.lpstrFileTitle, static_cast<DWORD>(keep + 1));
        if (!out) return CDERR_INITIALIZATION;
        std::memcpy(out, title.data(), keep);
        out[keep] = 0;
    }
    std::memcpy(file, path.c_str(), needed);

    ofn.nFileOffset = static_cast<UINT>(nameAt);
    ofn.nFileExtension = static_cast<UINT>(extensionAt);
    if (choice.filterIndex) ofn.nFilterIndex = choice.filterIndex;
    ofn.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
    if (choice.readOnly) ofn.Flags |= OFN_READONLY;
    if (choice.extensionDiffers) ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    record.write(ofn);
    return 0;
}

} // namespace win16::commdlg
