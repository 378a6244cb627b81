#include "commdlg/file_request.h"

#include <cstring>
#include <optional>

#include "windows.h"

namespace win16::commdlg {

namespace {

// The readable bytes from address to its segment's end, or nothing.
std::optional<std::string_view> ReadableBytes(SEGPTR address) {
    DWORD room = FarBytesLeft(address);
    const BYTE* p = room ? FarTryResolve(address, room, Access::Read) : nullptr;
    if (!p) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(p), room);
}

bool Writable(SEGPTR address, DWORD bytes) {
    return bytes == 0 || FarTryResolve(address, bytes, Access::Write) != nullptr;
}

// One NUL-ended text at the front of bytes, cut to maxChars; nothing when no NUL ends it.
std::optional<std::string> TakeText(std::string_view& bytes, std::size_t maxChars) {
    std::size_t nul = bytes.find('\0');
    if (nul == std::string_view::npos) return std::nullopt;
    std::string text(bytes.substr(0, nul < maxChars ? nul : maxChars));
    bytes.remove_prefix(nul + 1);
    return text;
}

} // namespace

std::optional<std::string> ReadFieldText(SEGPTR address, std::size_t maxChars) {
    auto bytes = ReadableBytes(address);
    if (!bytes) return std::nullopt;
    return TakeText(*bytes, maxChars);
}

std::optional<std::vector<FilterPair>> ReadFilterList(SEGPTR address) {
    auto bytes = ReadableBytes(address);
    if (!bytes) return std::nullopt;
    std::vector<FilterPair> pairs;
    for (;;) {
        auto description = TakeText(*bytes, kMaxFieldText);
        if (!description || description->empty()) break;
        auto pattern = TakeText(*bytes, kMaxFieldText);
        if (!pattern) break;
        pairs.push_back({std::move(*description), std::move(*pattern)});
    }
    return pairs;
}

RequestOrError ReadFileDialogRequest(FarPtr<OPENFILENAME> record) {
    if (record.isNull() || !FarTryResolve(record.value(), sizeof(DWORD), Access::Read))
        return DWORD{CDERR_INITIALIZATION};
    if (FarPtr<DWORD>(record.value()).read() != sizeof(OPENFILENAME) ||
        !FarTryResolve(record.value(), sizeof(OPENFILENAME), Access::Write))
        return DWORD{CDERR_STRUCTSIZE};
    const OPENFILENAME ofn = record.read();

    FileDialogRequest request;
    request.flags = ofn.Flags;
    request.owner = ofn.hwndOwner;
    request.instance = ofn.hInstance;

    // The caller's buffers must hold what their sizes say, or the answer could not be written safely.
    if (!ofn.lpstrFile || ofn.nMaxFile > 0xFFFF || !Writable(ofn.lpstrFile, ofn.nMaxFile))
        return DWORD{CDERR_INITIALIZATION};
    if (ofn.lpstrFileTitle &&
        (ofn.nMaxFileTitle > 0xFFFF || !Writable(ofn.lpstrFileTitle, ofn.nMaxFileTitle)))
        return DWORD{CDERR_INITIALIZATION};
    if (ofn.nMaxFile > 0) {
        // The text must end inside its buffer: one cut at the buffer's end would name another file.
        const char* buffer =
            reinterpret_cast<const char*>(FarResolve(ofn.lpstrFile, ofn.nMaxFile, Access::Read));
        const void* nul = std::memchr(buffer, 0, ofn.nMaxFile);
        if (!nul) return DWORD{FNERR_INVALIDFILENAME};
        request.initialFile.assign(buffer, static_cast<const char*>(nul));
    }

    if (ofn.lpstrFilter) {
        auto filters = ReadFilterList(ofn.lpstrFilter);
        if (!filters) return DWORD{CDERR_INITIALIZATION};
        request.filters = std::move(*filters);
    }
    if (!request.filters.empty() && ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= request.filters.size())
        request.filterIndex = ofn.nFilterIndex - 1;

    struct TextField {
        SEGPTR address;
        std::size_t maxChars;
        std::string* into;
    };
    const TextField texts[] = {
        {ofn.lpstrInitialDir, kMaxFieldText, &request.initialDir},
        {ofn.lpstrTitle, kMaxFieldText, &request.title},
        {ofn.lpstrDefExt, kMaxDefaultExtension, &request.defaultExtension},
    };
    for (const TextField& field : texts) {
        if (!field.address) continue;
        auto text = ReadFieldText(field.address, field.maxChars);
        if (!text) return DWORD{CDERR_INITIALIZATION};
        *field.into = std::move(*text);
    }

    if (ofn.Flags & OFN_ENABLEHOOK) {
        if (!ofn.lpfnHook || !LongToWndProc(static_cast<LONG>(ofn.lpfnHook))) return DWORD{CDERR_NOHOOK};
        request.hook = ofn.lpfnHook;
    }
    if (ofn.Flags & OFN_ENABLETEMPLATEHANDLE) {
        if (!ofn.hInstance) return DWORD{CDERR_NOTEMPLATE};
    } else if (ofn.Flags & OFN_ENABLETEMPLATE) {
        if (!ofn.hInstance) return DWORD{CDERR_NOHINSTANCE};
        if (!ofn.lpTemplateName) return DWORD{CDERR_NOTEMPLATE};
        if (HIWORD(ofn.lpTemplateName) == 0) {
            request.templateId = LOWORD(ofn.lpTemplateName);
        } else {
            auto name = ReadFieldText(ofn.lpTemplateName, kMaxFieldText);
            if (!name || name->empty()) return DWORD{CDERR_NOTEMPLATE};
            request.templateName = std::move(*name);
        }
    }
    return request;
}

} // namespace win16::commdlg
