// TextRenderer: lays out a UTF-8 string and draws it into a premultiplied image,
// as a label shows it. Each run of text is shaped by HarfBuzz with the font of the
// fallback chain that has its characters, right-to-left runs are ordered by the
// Unicode bidi rules (FriBidi), and lines wrap at word breaks within the box width.
// Stateless; fonts come from the FontLibrary and stay cached there.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/draw/Image.h"

namespace engine {

class FontFace;

// Left and right are the start and the end of a line: a right-to-left paragraph
// set "left" starts at the right edge, as the player's language reads.
enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Center, Bottom };

struct TextShadow {
    bool enabled = false;
    float offsetX = 0, offsetY = 0;  // pixels, x right and y up as in the scene
    uint8_t opacity = 255;           // of the black shadow
    float blur = 0;                  // box-blur radius in pixels
};

struct TextStyle {
    std::string fontName = "Arial";
    float fontSize = 24;                // pixels per em
    float boxWidth = 0, boxHeight = 0;  // 0 = fit the text; a width wraps lines within it
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    Color4B color{255, 255, 255, 255};  // straight alpha
    TextShadow shadow;
};

// One glyph placed in the text box.
struct PlacedGlyph {
    uint32_t glyph = 0;
    uint32_t byteOffset = 0;  // where the glyph's characters start in the UTF-8 text
    float x = 0, y = 0;       // pen position on the baseline, from the box's top-left, y down
    FontFace* face = nullptr;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // in drawing order, left to right within a line
    std::vector<float> lineWidths;    // one per line, trailing spaces left out
    float width = 0, height = 0;      // the box: as given, or fitted to the text
    float lineHeight = 0;
};

// A text made to fit a number of lines (TextRenderer::fitLines).
struct FittedText {
    std::string text;     // the text, or its start and an ellipsis when it cannot fit whole
    float fontSize = 0;   // the size to draw it at
};

class TextRenderer {
public:
    // Shapes, wraps and places the text, in time linear in its length.
    static TextLayout layout(const TextStyle& style, std::string_view utf8);
    // The size of the image `render` gives: the box, plus room for the shadow when
    // the box fits the text.
    static Size measure(const TextStyle& style, std::string_view utf8);
    // The same for a text `layout` already laid out in this style.
    static Size measure(const TextStyle& style, const TextLayout& layout);
    // Draws the text (and its shadow) into a new image; an empty text with a fitted
    // box gives an empty image.
    static Image render(const TextStyle& style, std::string_view utf8);
    // The same for a text `layout` already laid out in this style.
    static Image render(const TextStyle& style, const TextLayout& layout);
    // The largest size from style.fontSize down to `smallest`, in steps of `step`, at which
    // the text wraps into at most `maxLines` lines of the box width. A text that does not
    // fit even at `smallest` is cut, with an ellipsis, to what does (one log line). Lays out
    // a few hundred characters a few times at most, however long the text.
    static FittedText fitLines(const TextStyle& style, std::string_view utf8, int maxLines, float smallest, float step);
};

}  // namespace engine
