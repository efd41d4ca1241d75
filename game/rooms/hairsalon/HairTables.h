// The fixed tables that place and shape the hair when the room opens: the roots of the
// 162 front and 66 back strands and each strand's default rotation, length and style.
// Lifetime: constant data.
#pragma once
#include <array>

#include "engine/base/Vec2.h"

inline constexpr int kFrontStrands = 162;
inline constexpr int kBackStrands = 66;

struct StrandRow {
    engine::Vec2 root;  // where the strand leaves the scalp, design units
    float rotation;     // degrees clockwise; 180 hangs straight down
    float length;       // vertical scale, 1.0 the full texture
    int style;          // 1 straight, 2 curl, 3 soft curl
};

// The front strands, in the room's order.
const std::array<StrandRow, kFrontStrands>& frontHairRows();
// The back strands, in the room's order.
const std::array<StrandRow, kBackStrands>& backHairRows();
