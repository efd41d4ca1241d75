// Colours: Color3B (a tint, 0..255 per channel), Color4B (straight RGBA bytes) and
// Color4F (straight RGBA floats 0..1). Plain value types.
#pragma once
#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4F&) const = default;
    // Rounds to bytes, clamping each channel to 0..1 first.
    Color4B toBytes() const;
};

}  // namespace engine
