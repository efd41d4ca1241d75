// The game's entry points: the small interface every host drives it through (the
// desktop window, the headless runner, later a JNI bridge). All calls belong to the
// host's main thread.
// Lifetime: free functions over the process-wide application object and director.
#pragma once
#include <string_view>
#include <vector>

#include "engine/draw/Image.h"
#include "engine/scene/Touch.h"

// Renderer initialisation with the surface size in pixels: the first call launches
// the game; a later one means the rendering context was recreated (the scene stays).
void appStart(int width, int height);
// The rendering context was lost and made again: restores drawing state only.
void appContextRecreated();
// Runs one frame of `dt` seconds.
void appFrame(float dt);
// Runs one frame of the frame interval (1/60 s).
void appFrame();
// Draws the running scene and returns the frame (768 x 1024 design pixels).
const engine::Image& appDrawFrame();
// Delivers a touch set in window pixels (origin top left).
void appTouches(engine::TouchPhase phase, const std::vector<engine::TouchPoint>& windowPoints);
// Delivers the back key.
void appBackKey();
// The app goes to the background / comes back.
void appBackground();
void appForeground();
// Native callbacks from the host.
void appScaleMyView(std::string_view text);
void appSaveShareCallback();
void appIsAdColonyAdAvailable();
void appAdColonyVideoShown();
// Ends the game: pending requests dropped, scene torn down (the host's exit path).
void appShutdown();
