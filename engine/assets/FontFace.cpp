/*
 * Turns shared font bytes into a FreeType face for drawing and a HarfBuzz font for shaping, both
 * set to the same size so that their measures agree. When opening fails the constructor returns
 * early with both handles null, which valid() reports. glyph() renders on demand and keeps each
 * result, even the empty picture of a failure, so a glyph that cannot be drawn is not tried again
 * until the cache is cleared.
 */
#include "engine/assets/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Past this many pictures the cache starts again (long CJK texts would otherwise grow it without end).
constexpr size_t kMaxCachedGlyphs = 4096;

}  // namespace

FontFace::FontFace(FT_LibraryRec_* library, std::shared_ptr<const std::string> bytes, hb_face_t* shapingFace,
                   std::string file, float pixelSize)
    : bytes_(std::move(bytes)), file_(std::move(file)), pixelSize_(pixelSize) {
    if (!library || !bytes_ || !shapingFace) return;
    FT_Face face = nullptr;
    // FreeType reads this memory in place, so bytes_ must stay alive until FT_Done_Face.
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes_->data()),
                           static_cast<FT_Long>(bytes_->size()), 0, &face) != 0)
        return;
    // Sizes count in 1/64 pixel, so 12.5 becomes 800; at 72 dpi a point equals a pixel.
    const FT_F26Dot6 size = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64));
    if (FT_Set_Char_Size(face, 0, size, 72, 72) != 0) {
        FT_Done_Face(face);
        return;
    }
    face_ = face;
    font_ = hb_font_create(shapingFace);
    hb_font_set_scale(font_, static_cast<int>(size), static_cast<int>(size));
    // Unhinted design metrics, so a text measures the same at every position.
    const float scale = pixelSize / static_cast<float>(face->units_per_EM ? face->units_per_EM : 1000);
    ascender_ = static_cast<float>(face->ascender) * scale;
    descender_ = static_cast<float>(-face->descender) * scale;
}

FontFace::~FontFace() {
    if (font_) hb_font_destroy(font_);
    if (face_) FT_Done_Face(face_);
}

bool FontFace::hasCharacter(uint32_t codePoint) const {
    return face_ && FT_Get_Char_Index(face_, codePoint) != 0;
}

const GlyphBitmap& FontFace::glyph(uint32_t glyphId, int phase) {
    phase &= 3;
    const uint64_t key = uint64_t{glyphId} * 4 + static_cast<uint64_t>(phase);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Clearing ends the life of references returned earlier, so callers must finish with a picture
    // before asking for more.
    if (glyphs_.size() >= kMaxCachedGlyphs) glyphs_.clear();
    GlyphBitmap& out = glyphs_[key];
    if (!face_ || FT_Load_Glyph(face_, glyphId, FT_LOAD_TARGET_LIGHT) != 0) return out;  // draws nothing
    // One phase is 16/64 of a pixel, and the shift has to come before rendering. Bitmap glyphs
    // have no outline and ignore the phase.
    if (face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE && phase != 0)
        FT_Outline_Translate(&face_->glyph->outline, phase * 16, 0);
    if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_LIGHT) != 0) return out;
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    out.left = face_->glyph->bitmap_left;
    out.top = face_->glyph->bitmap_top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        // Rows may be padded, so pitch can differ from width and each row is copied separately.
        const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        uint8_t* dst = out.coverage.data() + static_cast<size_t>(y) * out.width;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(dst, src, static_cast<size_t>(out.width));
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            // The highest bit is the leftmost pixel: x = 10 tests 0x20 in byte 1.
            for (int x = 0; x < out.width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
    }
    return out;
}

}  // namespace engine
