// ScriptTarget: what a headless script drives. The runner owns the clock and the
// backends (recording audio and host, content and writable folders, the random seed);
// a target is the application on top: it launches, takes input and host callbacks,
// goes to the background and back, and answers game-wide variables by name. The
// default input and frame calls go straight to the Director, which suits any app that
// runs on it; the game's target routes them through its entry points instead.
// Lifetime: owned by whoever runs the script; it must outlive the run.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw/Image.h"
#include "engine/scene/Touch.h"

namespace headless {

// The command-line choices a run is made with.
struct ScriptOptions {
    uint32_t seed = 1;
    std::string contentDir;      // "" leaves the content folder unset
    std::string writableDir;     // "" leaves the writable folder unset
    std::string deviceLanguage = "en";
    std::string outDir = ".";    // where relative shot files go
    // Called after each shot is written, with the script's file name and the path
    // written (the browser page shows the picture); empty: nobody.
    std::function<void(const std::string& file, const std::string& path)> shotSaved;
    bool fullRedraw = false;     // draw every frame whole instead of only what changed
    bool checkDamage = false;    // draw every frame and hold it against a whole redraw
    bool timeFrames = false;     // draw every frame as a window host does and report the slowest
};

class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    // Launches the application (the backends are installed already).
    virtual void start(const ScriptOptions& options) = 0;
    // Delivers a touch set in design coordinates (origin bottom left).
    virtual void touches(engine::TouchPhase phase, const std::vector<engine::TouchPoint>& designPoints);
    // Delivers the back key.
    virtual void backKey();
    // Runs one frame of `dt` seconds.
    virtual void frame(float dt);
    // Draws the current frame.
    virtual const engine::Image& drawFrame();
    // The application goes to the background (default: the frame loop stops).
    virtual void background();
    // The application comes back (default: the frame loop restarts).
    virtual void foreground();
    // A host-to-library callback with its argument ("" when none); false when the
    // target knows no callback of that name.
    virtual bool hostCallback(const std::string& name, const std::string& arg) = 0;
    // A game-wide variable's value as text, or nothing for an unknown name.
    virtual std::optional<std::string> variable(const std::string& name) = 0;
};

}  // namespace headless
