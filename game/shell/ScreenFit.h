// Screen fitting: the layout factors every position and size is written with, and the
// vertical squeeze the host may ask for at any time (room for a banner).
// Lifetime: stateless; reads and writes the fitting globals of GameState.
#pragma once
#include <optional>
#include <string_view>

#include "engine/base/Vec2.h"

// The horizontal layout factor, from My_ScreenSize.
float POSX();
// The vertical layout factor, from My_ScreenSize.
float POSY();
// The mean of the two factors, for things that keep their proportions (buttons).
float POSM();

// A point laid out on the design board, in screen points (x * POSX, y * POSY).
engine::Vec2 design(float x, float y);
// The same for a design point held as a vector.
engine::Vec2 design(engine::Vec2 p);

// How a scene applies the squeeze: most scenes honour the sign of ScalePixels; the
// hair salon always hangs from the top and is drawn at 85 % instead of full height.
enum class FitForm { Standard, HairSalon };

struct Squeeze {
    engine::Vec2 anchor;   // (0.5, 1) hangs from the top edge, (0.5, 0) stands on the bottom
    float scaleY = 1;
};

// The anchor and vertical scale a scene of that form takes for a ScalePixels value.
Squeeze squeezeFor(float scalePixels, FitForm form);

// Reads the host's text as a whole number (optional sign, surrounding blanks allowed);
// nothing when it holds none or one too large to mean a squeeze.
std::optional<int> parseScaleRequest(std::string_view text);

// The host asked for a squeeze: latches ScalePixels = n + 1 for the running scene's
// next frame. Bad text, and a height under half the screen or over all of it, is logged
// once and changes nothing. True when it was taken.
bool receiveScaleRequest(std::string_view text);
