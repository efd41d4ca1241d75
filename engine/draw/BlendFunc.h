// BlendFunc: how a drawn (premultiplied) source pixel combines with the target:
// result = src * srcFactor + dst * dstFactor, per channel. A plain value type.
#pragma once

namespace engine {

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, OneMinusSrcColor, DstColor };

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    // Ordinary alpha blending of premultiplied pixels.
    static constexpr BlendFunc normal() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    // Additive light (particles): src * alpha + dst.
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    // Eraser: removes destination where the source is opaque.
    static constexpr BlendFunc eraseAlpha() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
    // Eraser keyed on the source colour.
    static constexpr BlendFunc eraseColor() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcColor}; }
};

}  // namespace engine
