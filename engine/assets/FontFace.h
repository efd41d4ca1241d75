// FontFace: one font file at one pixel size, ready to shape (HarfBuzz) and to draw
// (FreeType), with the glyph pictures it has drawn kept for reuse.
// Lifetime: owned by the FontLibrary, which keeps every face until `purge()`; the
// file bytes are shared with the library and outlive the face.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_face_t;
struct hb_font_t;

namespace engine {

// A glyph's coverage picture, placed relative to its pen position on the baseline.
struct GlyphBitmap {
    int left = 0, top = 0;  // from the pen to the picture's top-left, y up
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;  // width * height, row 0 on top
};

class FontFace {
public:
    // Opens the face from shared file bytes; `valid()` says whether it worked.
    FontFace(FT_LibraryRec_* library, std::shared_ptr<const std::string> bytes, hb_face_t* shapingFace,
             std::string file, float pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // True when the file opened as a font.
    bool valid() const { return face_ != nullptr && font_ != nullptr; }
    // The content file name it came from.
    const std::string& file() const { return file_; }
    // The pixel size (one em).
    float pixelSize() const { return pixelSize_; }
    // True when the font has a glyph for the code point.
    bool hasCharacter(uint32_t codePoint) const;
    // Distance from the baseline up to the top of tall glyphs, in pixels.
    float ascender() const { return ascender_; }
    // Distance from the baseline down to the bottom of descenders, in pixels (positive).
    float descender() const { return descender_; }
    // The HarfBuzz font to shape with (positions in 1/64 pixel).
    hb_font_t* shapingFont() const { return font_; }
    // The coverage picture of a glyph drawn `phase` quarter pixels right of the
    // pen (0..3), drawn on first use; joined scripts need the fraction kept.
    const GlyphBitmap& glyph(uint32_t glyphId, int phase = 0);

private:
    std::shared_ptr<const std::string> bytes_;
    std::string file_;
    float pixelSize_ = 0;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* font_ = nullptr;
    float ascender_ = 0, descender_ = 0;
    std::unordered_map<uint64_t, GlyphBitmap> glyphs_;  // by glyph id * 4 + phase
};

}  // namespace engine
