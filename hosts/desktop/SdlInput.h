// SdlInput: turns SDL events into the game's input and moments — the mouse as one
// touch, real fingers as touches (points of the window's picture area handed to the
// director, which maps them onto the design area; a touch that starts beside the picture
// is dropped), Escape/Backspace/AC-Back as the back key, F11 as a full screen switch,
// minimise/restore (and the mobile background events) as background and foreground, and
// closing the window or Ctrl+Q as quit.
// Lifetime: lives for the event loop; it points at the window, which must outlive it.
#pragma once
#include <SDL.h>

#include <functional>
#include <map>

#include "engine/scene/Touch.h"
#include "hosts/desktop/SdlWindow.h"

namespace desktop {

class SdlInput {
public:
    struct Hooks {
        std::function<void()> background;    // the app went out of sight
        std::function<void()> foreground;    // it came back
        std::function<void(engine::Size)> resized;  // new size of the picture area (window coordinates)
    };

    SdlInput(SdlWindow& window, Hooks hooks);

    // Handles one event.
    void handle(const SDL_Event& e);
    // True once the window was closed.
    bool quitRequested() const { return quit_; }
    // True while the app is in the background.
    bool inBackground() const { return background_; }

private:
    void touch(engine::TouchPhase phase, int id, engine::Vec2 windowPoint);
    // Ends every touch in progress as cancelled (the app left the screen mid-touch).
    void cancelAll();
    void enterBackground();
    void enterForeground();
    // A small stable id for an SDL finger (ids 1, 2, ...; 0 is the mouse).
    int fingerId(SDL_FingerID finger);

    SdlWindow& window_;
    Hooks hooks_;
    bool quit_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    std::map<int, engine::Vec2> down_;  // touch id -> last window point
    int nextFinger_ = 1;
};

}  // namespace desktop
