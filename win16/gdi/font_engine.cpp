#include "gdi/font_engine.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace win16::gdi {

namespace {

constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
constexpr int kMaxPixels = 256; // larger requests are drawn at this size
constexpr int kSystemPixels = 12;
constexpr int kSystemHeight = 16;
constexpr int kSystemAscent = 13;

const char* fileName(FontFile f) {
    switch (f) {
    case FontFile::Sans: return "DejaVuSans.ttf";
    case FontFile::SansBold: return "DejaVuSans-Bold.ttf";
    case FontFile::SansOblique: return "DejaVuSans-Oblique.ttf";
    case FontFile::SansBoldOblique: return "DejaVuSans-BoldOblique.ttf";
    case FontFile::Mono: return "DejaVuSansMono.ttf";
    case FontFile::MonoBold: return "DejaVuSansMono-Bold.ttf";
    case FontFile::MonoOblique: return "DejaVuSansMono-Oblique.ttf";
    case FontFile::MonoBoldOblique: return "DejaVuSansMono-BoldOblique.ttf";
    case FontFile::Serif: return "DejaVuSerif.ttf";
    case FontFile::SerifBold: return "DejaVuSerif-Bold.ttf";
    case FontFile::SerifItalic: return "DejaVuSerif-Italic.ttf";
    case FontFile::SerifBoldItalic: return "DejaVuSerif-BoldItalic.ttf";
    }
    return "DejaVuSans.ttf";
}

// Windows code page 1252 between 0x80 and 0x9F; the rest of the ANSI set is Latin-1.
constexpr char32_t kAnsiHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t unicodeOf(BYTE ch) {
    return ch >= 0x80 && ch < 0xA0 ? kAnsiHigh[ch - 0x80] : char32_t(ch);
}

enum class Family { Sans, Mono, Serif };

std::string lower(const char* text, std::size_t max) {
    std::string s(text, strnlen(text, max));
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

Family familyOf(const LOGFONT& lf, const std::string& face) {
    static const char* const mono[] = {"courier", "courier new", "fixedsys", "terminal", "dejavu sans mono"};
    static const char* const serif[] = {"ms serif", "tms rmn", "times new roman",
                                        "times",    "roman",   "dejavu serif"};
    for (const char* m : mono)
        if (face == m) return Family::Mono;
    for (const char* m : serif)
        if (face == m) return Family::Serif;
    if (face.empty()) {
        if ((lf.lfPitchAndFamily & 3) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN)
            return Family::Mono;
        if ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN) return Family::Serif;
    }
    return Family::Sans;
}

FontFile fileOf(Family family, bool bold, bool italic) {
    int style = (bold ? 1 : 0) + (italic ? 2 : 0);
    switch (family) {
    case Family::Mono: return static_cast<FontFile>(static_cast<int>(FontFile::Mono) + style);
    case Family::Serif: return static_cast<FontFile>(static_cast<int>(FontFile::Serif) + style);
    case Family::Sans: break;
    }
    return static_cast<FontFile>(static_cast<int>(FontFile::Sans) + style);
}

const char* displayName(Family family) {
    switch (family) {
    case Family::Mono: return "Courier";
    case Family::Serif: return "MS Serif";
    case Family::Sans: break;
    }
    return "MS Sans Serif";
}

Box RunBounds(const std::vector<GlyphRun>& runs) {
    if (runs.empty()) return {};
    Box b{runs.front().x0, runs.front().y, runs.front().x1, runs.front().y + 1};
    for (const GlyphRun& r : runs) {
        b.left = std::min<int>(b.left, r.x0);
        b.right = std::max<int>(b.right, r.x1);
        b.top = std::min<int>(b.top, r.y);
        b.bottom = std::max<int>(b.bottom, r.y + 1);
    }
    return b;
}

// Fills in g.box and g.rowMasks from g.runs.
void FinishGlyph(Glyph& g) {
    g.box = RunBounds(g.runs);
    g.rowMasks.clear();
    if (g.box.empty() || g.box.right - g.box.left > Glyph::kMaskWidth) return;
    g.rowMasks.assign(static_cast<std::size_t>(g.box.bottom - g.box.top), 0);
    for (const GlyphRun& r : g.runs)
        for (int x = r.x0; x < r.x1; ++x)
            g.rowMasks[static_cast<std::size_t>(r.y - g.box.top)] |= uint32_t{1} << (x - g.box.left);
}

} // namespace

struct FontEngine::Library {
    FT_Library ft = nullptr;
    std::map<FontFile, FT_Face> faces;

    ~Library() {
        for (auto& [file, face] : faces)
            FT_Done_Face(face);
        if (ft) FT_Done_FreeType(ft);
    }
};

struct FontEngine::AddedFile {
    struct Face {
        int id;
        FT_Face face;
        std::string family; // lower case
        std::string displayName;
    };
    std::vector<unsigned char> bytes; // FreeType reads the faces from here while they live
    std::vector<Face> faces;
    int uses = 1;

    ~AddedFile() {
        for (Face& f : faces)
            FT_Done_Face(f.face);
    }
};

int RealizedFont::width(std::string_view text) const {
    int w = 0;
    for (char c : text)
        w += glyphs_[static_cast<BYTE>(c)].advance;
    return w;
}

FontEngine::FontEngine(std::string directory) : directory_(std::move(directory)), library_(new Library) {
    if (directory_.empty()) {
        const char* env = std::getenv("WIN16_FONT_DIR");
        directory_ = env && *env ? env : kDefaultDirectory;
    }
    if (FT_Init_FreeType(&library_->ft) != 0) throw std::runtime_error("FreeType could not start");
}

FontEngine::~FontEngine() = default;

LOGFONT FontEngine::systemLogFont() {
    LOGFONT lf{};
    lf.lfHeight = kSystemHeight;
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "System");
    return lf;
}

LOGFONT FontEngine::dialogLogFont(int points) {
    LOGFONT lf{};
    lf.lfHeight = static_cast<INT>(-(points * 96 + 36) / 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    return lf;
}

std::shared_ptr<const RealizedFont> FontEngine::systemFont() {
    return realize(systemLogFont());
}

std::shared_ptr<const RealizedFont> FontEngine::realize(const LOGFONT& lf) {
    const std::string face = lower(lf.lfFaceName, LF_FACESIZE);
    Key key{};
    key.underline = lf.lfUnderline != 0;
    key.strikeOut = lf.lfStrikeOut != 0;
    const bool bold = lf.lfWeight >= FW_SEMIBOLD;
    key.added = -1;
    if (auto id = addedFace(face, bold, lf.lfItalic != 0)) {
        key.added = *id;
        key.file = FontFile::Sans;
    } else if (face == "system") {
        key.system = true;
        key.file = FontFile::SansBold;
        key.pixels = kSystemPixels;
    } else {
        const Family family = familyOf(lf, face);
        key.file = fileOf(family, bold, lf.lfItalic != 0);
    }
    if (!key.system) {
        // A positive height asks for the cell (ascent plus descent), a negative one for the em.
        int pixels = kSystemPixels;
        if (lf.lfHeight < 0) pixels = -lf.lfHeight;
        // 64-bit: a template may ask for any 16-bit height.
        if (lf.lfHeight > 0)
            pixels = static_cast<int>(
                std::min<int64_t>((int64_t{lf.lfHeight} * 2048 * 100 / (1901 + 483) + 50) / 100, kMaxPixels));
        key.pixels = std::clamp(pixels, 1, kMaxPixels);
    }
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto font = build(key, lf);
    cache_.emplace(key, font);
    return font;
}

int FontEngine::addResource(const std::string& name, std::vector<unsigned char> bytes) {
    if (auto it = added_.find(name); it != added_.end()) {
        ++it->second->uses;
        return static_cast<int>(it->second->faces.size());
    }
    auto file = std::make_unique<AddedFile>();
    file->bytes = std::move(bytes);
    const auto* data = reinterpret_cast<const FT_Byte*>(file->bytes.data());
    const auto size = static_cast<FT_Long>(file->bytes.size());
    FT_Long count = 1;
    for (FT_Long i = 0; i < count && i < 64; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library_->ft, data, size, i, &face) != 0) break;
        if (i == 0) count = face->num_faces;
        // A face without a name or without scalable outlines cannot be asked for or drawn at any size.
        if (!face->family_name || !FT_IS_SCALABLE(face)) {
            FT_Done_Face(face);
            continue;
        }
        std::string display = face->family_name;
        file->faces.push_back({nextAddedId_++, face, lower(display.c_str(), display.size()), display});
    }
    if (file->faces.empty()) return 0;
    const int faces = static_cast<int>(file->faces.size());
    added_.emplace(name, std::move(file));
    return faces;
}

bool FontEngine::removeResource(const std::string& name) {
    auto it = added_.find(name);
    if (it == added_.end()) return false;
    if (--it->second->uses > 0) return true;
    // Fonts already realized keep their glyphs; new requests no longer find these faces.
    for (auto c = cache_.begin(); c != cache_.end();) {
        bool gone = std::any_of(it->second->faces.begin(), it->second->faces.end(),
                                [&](const AddedFile::Face& f) { return f.id == c->first.added; });
        c = gone ? cache_.erase(c) : std::next(c);
    }
    added_.erase(it);
    return true;
}

std::vector<std::string> FontEngine::addedFamilies() const {
    std::vector<std::pair<int, std::string>> byId;
    for (const auto& [name, file] : added_)
        for (const AddedFile::Face& f : file->faces)
            byId.emplace_back(f.id, f.displayName);
    std::sort(byId.begin(), byId.end());
    std::vector<std::string> names;
    for (auto& [id, family] : byId)
        names.push_back(std::move(family));
    return names;
}

std::optional<int> FontEngine::addedFace(const std::string& family, bool bold, bool italic) const {
    std::optional<int> best;
    int bestScore = -1;
    for (const auto& [name, file] : added_)
        for (const AddedFile::Face& f : file->faces) {
            if (f.family != family) continue;
            const bool faceBold = (f.face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
            const bool faceItalic = (f.face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
            const int score = (faceBold == bold ? 2 : 0) + (faceItalic == italic ? 1 : 0);
            if (score > bestScore || (score == bestScore && f.id < *best)) {
                best = f.id;
                bestScore = score;
            }
        }
    return best;
}

std::shared_ptr<const RealizedFont> FontEngine::build(const Key& key, const LOGFONT& request) {
    const AddedFile::Face* added = nullptr;
    for (const auto& [name, file] : added_)
        for (const AddedFile::Face& f : file->faces)
            if (f.id == key.added) added = &f;
    FT_Face addedFace = added ? added->face : nullptr;
    FT_Face& face = added ? addedFace : library_->faces[key.file];
    if (!face) {
        std::string path = directory_ + "/" + fileName(key.file);
        if (FT_New_Face(library_->ft, path.c_str(), 0, &face) != 0) {
            face = nullptr;
            library_->faces.erase(key.file);
            if (key.file == FontFile::Sans) throw std::runtime_error("font not found: " + path);
            Key fallback = key;
            fallback.file = FontFile::Sans;
            return build(fallback, request);
        }
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(key.pixels)) != 0)
        throw std::runtime_error("font size not available");

    auto font = std::make_shared<RealizedFont>();
    TEXTMETRIC& tm = font->metrics_;
    int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    if (key.system) {
        ascent = kSystemAscent;
        descent = kSystemHeight - kSystemAscent;
    }
    const bool bold = added ? (face->style_flags & FT_STYLE_FLAG_BOLD) != 0
                            : key.file == FontFile::SansBold || key.file == FontFile::SansBoldOblique ||
                                  key.file == FontFile::MonoBold || key.file == FontFile::MonoBoldOblique ||
                                  key.file == FontFile::SerifBold || key.file == FontFile::SerifBoldItalic;
    const bool mono = added ? FT_IS_FIXED_WIDTH(face) != 0
                            : key.file >= FontFile::Mono && key.file <= FontFile::MonoBoldOblique;
    const bool serif = !added && key.file >= FontFile::Serif;

    int maxAdvance = 0;
    for (int ch = 0; ch < 256; ++ch) {
        Glyph& g = font->glyphs_[ch];
        if (ch < 0x20) {
            // Control characters draw nothing and take no room, so texts with CR LF measure as Windows's do.
            continue;
        }
        if (FT_Load_Char(face, unicodeOf(static_cast<BYTE>(ch)), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        const FT_Bitmap& bm = slot->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row) {
            const unsigned char* bits = bm.buffer + static_cast<long>(row) * bm.pitch;
            const int y = static_cast<int>(row) - slot->bitmap_top;
            int start = -1;
            for (unsigned col = 0; col <= bm.width; ++col) {
                bool on = col < bm.width &&
                          (bm.pixel_mode == FT_PIXEL_MODE_MONO ? (bits[col >> 3] >> (7 - (col & 7))) & 1
                                                               : bits[col] >= 128);
                if (on && start < 0) start = static_cast<int>(col);
                if (!on && start >= 0) {
                    g.runs.push_back({static_cast<int16_t>(y),
                                      static_cast<int16_t>(slot->bitmap_left + start),
                                      static_cast<int16_t>(slot->bitmap_left + static_cast<int>(col))});
                    start = -1;
                }
            }
        }
        FinishGlyph(g);
        maxAdvance = std::max(maxAdvance, g.advance);
    }

    int letters = 0;
    for (char c = 'a'; c <= 'z'; ++c)
        letters += font->glyphs_[static_cast<BYTE>(c)].advance;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters += font->glyphs_[static_cast<BYTE>(c)].advance;

    tm.tmHeight = static_cast<INT>(ascent + descent);
    tm.tmAscent = static_cast<INT>(ascent);
    tm.tmDescent = static_cast<INT>(descent);
    tm.tmInternalLeading = static_cast<INT>(std::max(0, ascent + descent - key.pixels));
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = static_cast<INT>((letters + 26) / 52);
    tm.tmMaxCharWidth = static_cast<INT>(maxAdvance);
    tm.tmWeight = static_cast<INT>(bold ? FW_BOLD : FW_NORMAL);
    tm.tmItalic = request.lfItalic ? 1 : 0;
    tm.tmUnderlined = key.underline ? 1 : 0;
    tm.tmStruckOut = key.strikeOut ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x80;
    tm.tmBreakChar = 0x20;
    // The pitch bit is set for variable-pitch fonts, as Windows has it.
    tm.tmPitchAndFamily = static_cast<BYTE>((mono ? 0 : TMPF_FIXED_PITCH) | (mono    ? FF_MODERN
                                                                             : serif ? FF_ROMAN
                                                                                     : FF_SWISS));
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    font->faceName_ = added        ? added->displayName
                      : key.system ? "System"
                                   : displayName(mono    ? Family::Mono
                                                 : serif ? Family::Serif
                                                         : Family::Sans);
    return font;
}

} // namespace win16::gdi
