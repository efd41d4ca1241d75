// WebGame: the game played in the page. start() installs the browser's backends (Web
// Audio, fetch, the page's host, the settings store in the lasting writable folder),
// launches the game in the 768 x 1024 frame and runs one frame per animation frame of
// the browser, on its clock, presenting each frame on the page's canvas. Touches
// arrive in frame pixels (origin top left), the back key and the tab's visibility as
// the page sees them.
// Lifetime: one process-wide instance; the game runs until the tab closes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Touch.h"

namespace engine {
class Scene;
}  // namespace engine

namespace web {

class WebGame {
public:
    // The page's game.
    static WebGame& instance();

    // Launches the game, saving into `writableFolder`, with the browser's language.
    void start(const std::string& writableFolder, const std::string& languageCode);
    // A touch set in frame pixels of the 768 x 1024 canvas.
    void touches(engine::TouchPhase phase, const std::vector<engine::TouchPoint>& framePoints);
    // The back key (Escape, or the browser's back gesture).
    void backKey();
    // The next frame is painted whole (the canvas lost its pixels).
    void damageAll();
    // The tab was hidden (the game goes to the background) or shown again.
    void setVisible(bool visible);
    // Average milliseconds of game work (update, draw, present) per frame so far.
    double averageFrameMs() const { return frames_ ? workMs_ / static_cast<double>(frames_) : 0; }
    // Average milliseconds of drawing per frame so far.
    double averageDrawMs() const { return frames_ ? drawMs_ / static_cast<double>(frames_) : 0; }
    // Frames run so far.
    uint64_t frames() const { return frames_; }
    // Frames that painted anything onto the canvas so far.
    uint64_t presented() const { return presented_; }

private:
    WebGame() = default;
    static void tick();
    void frame();
    // Logs "web: scene NAME" when another scene starts running.
    void noteScene();

    const engine::Scene* scene_ = nullptr;  // the scene last logged; only compared
    bool started_ = false;
    bool visible_ = true;
    double lastTime_ = 0;  // ms, the page's clock
    double workMs_ = 0;
    double drawMs_ = 0;
    uint64_t frames_ = 0;
    uint64_t presented_ = 0;
    std::vector<int> rects_;  // the damage as x0, y0, x1, y1 per rectangle, for the page
};

}  // namespace web
