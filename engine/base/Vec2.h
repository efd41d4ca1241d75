// Vec2: a point or direction in design units (origin bottom left, y up).
// A plain value type; no lifetimes to manage.
#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    // Length of the vector.
    float length() const { return std::sqrt(x * x + y * y); }
    // Squared length, for comparisons without a square root.
    constexpr float lengthSquared() const { return x * x + y * y; }
    // Distance to another point.
    float distance(Vec2 o) const { return (*this - o).length(); }
    // Dot product.
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

}  // namespace engine
