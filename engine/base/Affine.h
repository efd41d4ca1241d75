// Affine: a 2D affine transform, x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// A plain value type.
#pragma once
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr bool operator==(const Affine&) const = default;

    // The identity transform.
    static constexpr Affine identity() { return {}; }
    // A translation by (x, y).
    static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // A scale about the origin.
    static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    // Applies the transform to a point.
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (no translation) to a direction.
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // This transform after `inner`: result(p) = this(inner(p)).
    constexpr Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,
                a * inner.c + c * inner.d, b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // The determinant of the linear part; 0 for a degenerate (zero-scaled) transform.
    constexpr float determinant() const { return a * d - b * c; }
    // The inverse; a degenerate transform inverts to one that maps everything far away
    // (never NaN), so hit tests against zero-scaled nodes simply miss.
    Affine inverted() const;
    // The axis-aligned box of a transformed rectangle.
    Rect applyRect(const Rect& r) const;
};

}  // namespace engine
