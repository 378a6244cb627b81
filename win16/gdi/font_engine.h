// Fonts: a LOGFONT is matched to a DejaVu face and size, rendered once with FreeType in monochrome
// (no anti-aliasing) and kept as runs of set pixels per character. Measuring and drawing both read the
// same advances, so they agree to the pixel.
#pragma once

#include <cstdint>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/region.h"
#include "win16/gdi.h"

namespace win16::gdi {

// One run of set pixels of a glyph: row y relative to the baseline (negative is above), [x0, x1)
// relative to the pen position.
struct GlyphRun {
    int16_t y;
    int16_t x0;
    int16_t x1;
};

struct Glyph {
    // The widest glyph that also keeps a bit mask per row.
    static constexpr int kMaskWidth = 32;

    int advance = 0;
    std::vector<GlyphRun> runs; // by row, top first
    Box box;                    // bounds of the runs, relative as they are; empty without runs
    // The same pixels as the runs, one mask per row of box (bit i: column box.left + i), for glyphs no
    // wider than kMaskWidth; empty otherwise. Drawn by rows, a character's loops end once a row, not
    // once a run, whose lengths the processor cannot guess.
    std::vector<uint32_t> rowMasks;
};

class RealizedFont {
  public:
    const TEXTMETRIC& metrics() const { return metrics_; }
    const Glyph& glyph(BYTE ch) const { return glyphs_[ch]; }
    int advance(BYTE ch) const { return glyphs_[ch].advance; }
    int width(std::string_view text) const;
    const std::string& faceName() const { return faceName_; }
    bool underline() const { return metrics_.tmUnderlined != 0; }
    bool strikeOut() const { return metrics_.tmStruckOut != 0; }

  private:
    friend class FontEngine;
    TEXTMETRIC metrics_{};
    std::string faceName_;
    std::array<Glyph, 256> glyphs_;
};

enum class FontFile {
    Sans,
    SansBold,
    SansOblique,
    SansBoldOblique,
    Mono,
    MonoBold,
    MonoOblique,
    MonoBoldOblique,
    Serif,
    SerifBold,
    SerifItalic,
    SerifBoldItalic
};

class FontEngine {
  public:
    // Faces come from `directory`, or from $WIN16_FONT_DIR, or from the Debian DejaVu folder.
    explicit FontEngine(std::string directory = {});
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    // The font a LOGFONT asks for; the same request gives the same object. Throws std::runtime_error
    // when no face can be read at all.
    std::shared_ptr<const RealizedFont> realize(const LOGFONT& request);
    // The VGA-like system font: 16-pixel lines, 13 above the baseline.
    std::shared_ptr<const RealizedFont> systemFont();

    // Font files programs add (AddFontResource), by a name for the file (its full DOS path). Each face
    // FreeType reads in the bytes answers to its family name from then on, before the built-in faces.
    // Adding a file again only counts it; the faces go when it was removed as often. The number of
    // faces the file has; 0 when FreeType reads none.
    int addResource(const std::string& name, std::vector<unsigned char> bytes);
    // False when the file was not added.
    bool removeResource(const std::string& name);
    // The family names of the added faces, in the order they were added.
    std::vector<std::string> addedFamilies() const;

    static LOGFONT systemLogFont();
    // "MS Sans Serif" at `points` (96 dpi).
    static LOGFONT dialogLogFont(int points = 8);

  private:
    struct Library;
    struct Key {
        FontFile file;
        int pixels;
        bool underline;
        bool strikeOut;
        bool system;
        int added; // the added face's id, or -1 for a built-in face
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    std::shared_ptr<const RealizedFont> build(const Key& key, const LOGFONT& request);
    struct AddedFile;
    // The id of the added face of that family (lower case) that best matches the weight and slant.
    std::optional<int> addedFace(const std::string& family, bool bold, bool italic) const;

    std::string directory_;
    std::unique_ptr<Library> library_;
    std::map<Key, std::shared_ptr<const RealizedFont>> cache_;
    std::map<std::string, std::unique_ptr<AddedFile>> added_;
    int nextAddedId_ = 0;
};

} // namespace win16::gdi
