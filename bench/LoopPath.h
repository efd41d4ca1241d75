// LoopPath: the finger's path the room benchmarks rub along, a loop round a point that
// wanders in height at its own rate so it covers an area rather than one ring.
// Lifetime: a plain value; nothing is kept.
#pragma once
#include <cmath>
#include <vector>

#include "engine/base/Vec2.h"

namespace bench {

// `points` points {cx + rx cos a, cy + ry sin(a * yRate)}, a stepping by `step` radians.
inline std::vector<engine::Vec2> loopPath(double cx, double cy, double rx, double ry, int points, double step,
                                          double yRate) {
    std::vector<engine::Vec2> path;
    path.reserve(static_cast<size_t>(points));
    for (int k = 0; k < points; ++k) {
        const double a = k * step;
        path.push_back({float(cx + rx * std::cos(a)), float(cy + ry * std::sin(a * yRate))});
    }
    return path;
}

}  // namespace bench
