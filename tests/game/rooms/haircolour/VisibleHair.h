// VisibleHair: what a child sees of each hair region, read from the pictures the room
// loaded, and finger sweeps over it. A region's hair shows where its colour layer is
// opaque and no region stacked above it (left over right, front over both) covers it.
// Lifetime: a plain value computed from a built HairPainting; it keeps no node.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/haircolour/HairPainting.h"

namespace visiblehair {

// True when the sprite's picture is at least half opaque over a room point.
inline bool opaqueAt(const engine::Sprite* s, engine::Vec2 p) {
    if (!s->texture()) return false;
    const engine::Vec2 local = s->convertToNodeSpace(p);
    const engine::Image& im = s->texture()->image();
    const int x = int(local.x), y = int(s->contentSize().height - local.y);
    if (local.x < 0 || local.y < 0 || x >= im.width() || y < 0 || y >= im.height()) return false;
    return im.pixel(x, y).a >= 128;
}

// True when region r's hair shows at room point p.
inline bool shows(const HairPainting& paint, int region, engine::Vec2 p) {
    if (!opaqueAt(paint.colourLayer(region), p)) return false;
    for (int above = region + 1; above <= kHairRegionCount; ++above)
        if (opaqueAt(paint.colourLayer(above), p) || opaqueAt(paint.baseLayer(above), p)) return false;
    return true;
}

// Every room point on a grid of `step` units where the region's hair shows, in rows
// from the top, each row from the left.
inline std::vector<engine::Vec2> points(const HairPainting& paint, int region, int step) {
    std::vector<engine::Vec2> out;
    for (int y = 1023; y >= 0; y -= step)
        for (int x = 0; x < 768; x += step)
            if (shows(paint, region, {float(x), float(y)})) out.push_back({float(x), float(y)});
    return out;
}

enum class Sweep { TopDown, BottomUp, LeftRight, RightLeft };

// The points in the order a finger sweeps them: row by row (or column by column) from
// one side, going back and forth so that the finger never jumps across the hair.
inline std::vector<engine::Vec2> ordered(std::vector<engine::Vec2> pts, Sweep sweep) {
    const bool rows = sweep == Sweep::TopDown || sweep == Sweep::BottomUp;
    const bool fromLow = sweep == Sweep::BottomUp || sweep == Sweep::LeftRight;
    auto line = [rows](engine::Vec2 p) { return rows ? p.y : p.x; };
    auto along = [rows](engine::Vec2 p) { return rows ? p.x : p.y; };
    std::sort(pts.begin(), pts.end(), [&](engine::Vec2 a, engine::Vec2 b) {
        if (line(a) != line(b)) return fromLow ? line(a) < line(b) : line(a) > line(b);
        return along(a) < along(b);
    });
    // Every other line backwards.
    bool backwards = false;
    for (size_t i = 0; i < pts.size();) {
        size_t j = i;
        while (j < pts.size() && line(pts[j]) == line(pts[i])) ++j;
        if (backwards) std::reverse(pts.begin() + long(i), pts.begin() + long(j));
        backwards = !backwards;
        i = j;
    }
    return pts;
}

inline const char* name(Sweep s) {
    switch (s) {
        case Sweep::TopDown: return "top down";
        case Sweep::BottomUp: return "bottom up";
        case Sweep::LeftRight: return "left to right";
        case Sweep::RightLeft: return "right to left";
    }
    return "";
}

}  // namespace visiblehair
