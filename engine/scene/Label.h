// Label: a line or box of UTF-8 text drawn with a named font at a pixel size, inside
// optional box dimensions (a width wraps lines at word breaks; 0 fits the text), with
// horizontal and vertical alignment, a text colour and an optional black shadow (offset,
// opacity, blur). The node colour tints the text like a sprite's; opacity fades it.
// The content size follows every change at once (a fixed box is the content size; a
// fitted one is measured); the picture itself is rendered only when next drawn and
// kept until a property changes. Measures and pictures come from the TextPictures
// store, so a text shown before costs no shaping or drawing.
// Lifetime: holds its rendered texture (shared through TextPictures, never changed);
// fonts stay cached in the FontLibrary.
#pragma once
#include <string>

#include "engine/assets/TextRenderer.h"
#include "engine/draw/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Label : public Node {
public:
    // A label fitted to its text (lines centred).
    static RefPtr<Label> create(const std::string& text, const std::string& fontName, float fontSize);
    // A label in a box (0 for a side fits the text that way) with its alignments.
    static RefPtr<Label> create(const std::string& text, const std::string& fontName, float fontSize,
                                Size dimensions, TextAlign align = TextAlign::Center,
                                TextVerticalAlign verticalAlign = TextVerticalAlign::Top);

    // Changes the text (measured now, rendered at the next draw).
    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    // Changes the font by its game name ("Arial", "Arial Rounded MT Bold"...).
    void setFontName(const std::string& name);
    const std::string& fontName() const { return style_.fontName; }
    // Changes the size in pixels per em (sizes of 0 or less are ignored).
    void setFontSize(float size);
    float fontSize() const { return style_.fontSize; }
    // The box (0 for a side: fit the text that way).
    void setDimensions(Size box);
    Size dimensions() const { return {style_.boxWidth, style_.boxHeight}; }
    // Where lines sit across the box, and where the text sits down it.
    void setHorizontalAlignment(TextAlign align);
    TextAlign horizontalAlignment() const { return style_.align; }
    void setVerticalAlignment(TextVerticalAlign align);
    TextVerticalAlign verticalAlignment() const { return style_.verticalAlign; }
    // The colour the glyphs are rendered in (straight alpha), before the node tint.
    void setTextColor(Color4B straight);
    Color4B textColor() const { return style_.color; }
    // A black shadow `offset` pixels away (x right, y up), at `opacity`, blurred by `blur`.
    void enableShadow(Vec2 offset, uint8_t opacity, float blur);
    // Removes the shadow.
    void disableShadow();
    const TextShadow& shadow() const { return style_.shadow; }

    // The size the laid-out text itself takes: its widest line and all its lines.
    Size textSize();
    // The number of lines after wrapping.
    int lineCount();
    // The rendered picture (rendering it now when a property changed).
    Texture* texture();

    void draw(Renderer& renderer, const Affine& transform) override;
    Picture picture() override;

protected:
    Label() = default;

private:
    // A property that can change the size changed: measure again, render later.
    void restyle();
    void layoutIfNeeded();

    std::string text_;
    TextStyle style_;
    RefPtr<Texture> texture_;
    bool pictureDirty_ = true;
    bool layoutDirty_ = true;
    Size textSize_;
    int lines_ = 0;
};

}  // namespace engine
