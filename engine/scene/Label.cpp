/*
 * Shows text as a textured rectangle whose picture and measurements come from TextPictures.
 * Setters change style_ or text_ and mark what went stale; texture() and layoutIfNeeded() fetch it
 * again on the next request, so several changes in a row cost one new picture. The content size is
 * not put off: restyle() updates it at once.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TextPictures.h"
#include "engine/draw/Renderer.h"

namespace engine {

RefPtr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlign::Center, TextVerticalAlign::Top);
}

RefPtr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize,
                            Size dimensions, TextAlign align, TextVerticalAlign verticalAlign) {
    RefPtr<Label> l(new Label());
    l->setAnchorPoint({0.5f, 0.5f});
    // The fields are written directly, not through the setters, so that the single restyle() below
    // does the sizing once.
    l->text_ = text;
    l->style_.fontName = fontName;
    l->style_.fontSize = fontSize > 0 ? fontSize : 1;
    l->style_.boxWidth = std::max(dimensions.width, 0.0f);
    l->style_.boxHeight = std::max(dimensions.height, 0.0f);
    l->style_.align = align;
    l->style_.verticalAlign = verticalAlign;
    l->restyle();
    return l;
}

// Needed after any change that can alter the size of the text or its box. A box of 200 by 0 counts
// as fitted and is measured; 200 by 50 is taken as it stands.
void Label::restyle() {
    pictureDirty_ = true;
    layoutDirty_ = true;
    // A box given both ways is the content size; anything fitted has to be measured.
    if (style_.boxWidth > 0 && style_.boxHeight > 0) {
        setContentSize(Size(style_.boxWidth, style_.boxHeight));
    } else {
        setContentSize(TextPictures::instance().measure(style_, text_).size);
    }
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    restyle();
}

void Label::setFontName(const std::string& name) {
    if (name == style_.fontName) return;
    style_.fontName = name;
    restyle();
}

void Label::setFontSize(float size) {
    // Written as a negation so that NaN is refused too. A bad size leaves the old one in place
    // here, while create() falls back to 1.
    if (!(size > 0) || size == style_.fontSize) return;
    style_.fontSize = size;
    restyle();
}

void Label::setDimensions(Size box) {
    style_.boxWidth = std::max(box.width, 0.0f);
    style_.boxHeight = std::max(box.height, 0.0f);
    restyle();
}

void Label::setHorizontalAlignment(TextAlign align) {
    if (align == style_.align) return;
    style_.align = align;
    // Alignment skips restyle(), so the content size stays as it is and nothing is measured until
    // asked for.
    pictureDirty_ = layoutDirty_ = true;
}

void Label::setVerticalAlignment(TextVerticalAlign align) {
    if (align == style_.verticalAlign) return;
    style_.verticalAlign = align;
    pictureDirty_ = layoutDirty_ = true;
}

void Label::setTextColor(Color4B straight) {
    if (straight == style_.color) return;
    style_.color = straight;
    // Colour moves no line, so the measured layout stays valid and only the picture is fetched
    // again.
    pictureDirty_ = true;
}

void Label::enableShadow(Vec2 offset, uint8_t opacity, float blur) {
    style_.shadow = TextShadow{true, offset.x, offset.y, opacity, std::max(blur, 0.0f)};
    restyle();  // a fitted box grows to hold the shadow
}

void Label::disableShadow() {
    if (!style_.shadow.enabled) return;
    style_.shadow = TextShadow{};
    restyle();
}

void Label::layoutIfNeeded() {
    if (!layoutDirty_) return;
    const TextMeasure& measure = TextPictures::instance().measure(style_, text_);
    lines_ = measure.lines;
    textSize_ = measure.textSize;
    layoutDirty_ = false;
}

// The measured extent of the text, which can differ from contentSize() when the box is given both
// ways.
Size Label::textSize() {
    layoutIfNeeded();
    return textSize_;
}

int Label::lineCount() {
    layoutIfNeeded();
    return lines_;
}

Texture* Label::texture() {
    if (pictureDirty_) {
        // Shared with any other label showing the same text the same way, and kept
        // for the next one made.
        texture_ = TextPictures::instance().picture(style_, text_);
        pictureDirty_ = false;
    }
    return texture_.get();
}

// Describes what draw() would show, so the two must change together: they bail out in the same
// cases and use the same tint, source rectangle and blend. A difference that shows in draw() but
// not here would leave old pixels on screen, since the painter redraws only where this note
// changes.
Picture Label::picture() {
    if (opacity() == 0) return {};
    Texture* t = texture();
    if (!t || t->image().empty()) return {};
    const Size texels(float(t->width()), float(t->height()));
    const Color3B c = color();
    return {quadBounds(contentSize(), texels), t->revision(), 0, Rect(Vec2(), texels),
            Color4B{c.r, c.g, c.b, opacity()}, pictureMode(BlendFunc::normal()), {}, {}};
}

void Label::draw(Renderer& renderer, const Affine& transform) {
    // Tested before texture(), so a fully transparent label does not have its picture made.
    if (opacity() == 0) return;
    Texture* t = texture();
    if (!t || t->image().empty()) return;
    const Image& img = t->image();
    const Color3B c = color();
    // The picture covers the content rectangle (they have the same size unless a
    // caller resized the node by hand, which then stretches the text).
    renderer.drawImage(img, Rect(0, 0, float(img.width()), float(img.height())), contentSize(), transform,
                       Color4B{c.r, c.g, c.b, opacity()}, BlendFunc::normal(), t->isOpaque());
}

}  // namespace engine
