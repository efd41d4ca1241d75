// The two fitting operations every full-screen scene runs on its own layer:
// fitSceneAtOnce during creation (ScaleMyView_Init) and fitSceneAnimated every frame
// (ScaleMyView), which animates to a squeeze the host latched since the last frame.
// Lifetime: stateless; acts on the layer it is given and the fitting globals.
#pragma once
#include "engine/scene/Node.h"
#include "game/shell/ScreenFit.h"

// Seconds the squeeze animation takes.
inline constexpr float kSqueezeSeconds = 0.5f;

// Applies the current ScalePixels to the layer at once and clears the latch.
void fitSceneAtOnce(engine::Node* layer, FitForm form);
// When a squeeze is latched: animates the layer to it in 0.5 s and clears the latch.
void fitSceneAnimated(engine::Node* layer, FitForm form);
