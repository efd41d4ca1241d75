/*
 * Sorts SDL events by type and passes them on as touches and back keys queued at the director, as
 * hook calls, or as flags the event loop reads. Pointer events go through touch(), which records
 * the touches in progress in down_ and lets a move or an end through only if it accepted the
 * beginning. fingers_ holds the numbers given to fingers, mouseDown_ follows the button, and
 * cancelAll() resets all three together when the app leaves the screen or switches full screen.
 */
#include "hosts/desktop/SdlInput.h"

#include "engine/run/Director.h"

namespace desktop {

using engine::TouchPhase;

SdlInput::SdlInput(SdlWindow& window, Hooks hooks) : window_(window), hooks_(std::move(hooks)) {}

// Numbers only go up, even after cancelAll() empties the map, so a new press is not mistaken for a
// cancelled one.
int SdlInput::fingerId(SDL_FingerID finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    return fingers_[finger] = nextFinger_++;
}

// Works in picture coordinates from here on: a press at x = 640 with the picture starting at x =
// 160 is stored and queued as 480.
void SdlInput::touch(TouchPhase phase, int id, engine::Vec2 windowPoint) {
    // The director maps points of the picture area onto the design area.
    const engine::Rect picture = window_.pictureArea();
    const engine::Vec2 point{windowPoint.x - picture.origin.x, windowPoint.y - picture.origin.y};
    if (phase == TouchPhase::Began) {
        // A press on the black sides of the full screen is nobody's.
        if (!engine::Rect(engine::Vec2(), picture.size).containsPoint(point)) return;
        down_[id] = point;
    } else if (!down_.count(id)) {
        return;  // a move or an end without its beginning (it began outside the window)
    } else if (phase == TouchPhase::Moved) {
        down_[id] = point;
    } else {
        down_.erase(id);
    }
    engine::Director::instance().queueWindowTouches(phase, {engine::TouchPoint{id, point}});
}

void SdlInput::cancelAll() {
    std::vector<engine::TouchPoint> points;
    // Collected before the map is cleared, so the director gets one batch with each touch at its
    // last known point.
    for (const auto& [id, p] : down_) points.push_back({id, p});
    down_.clear();
    // A finger or button still held down is unknown from now on, so its later moves and its
    // release are ignored.
    fingers_.clear();
    mouseDown_ = false;
    if (!points.empty()) engine::Director::instance().queueWindowTouches(TouchPhase::Cancelled, points);
}

void SdlInput::enterBackground() {
    // Minimising and the system's background event may both report one departure; the flag lets
    // the hook run once.
    if (background_) return;
    background_ = true;
    cancelAll();
    if (hooks_.background) hooks_.background();
}

void SdlInput::enterForeground() {
    // A window can also report being shown or maximised without having been in the background; the
    // hook stays quiet then.
    if (!background_) return;
    background_ = false;
    if (hooks_.foreground) hooks_.foreground();
}

void SdlInput::handle(const SDL_Event& e) {
    const engine::Size size = window_.size();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    enterForeground();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (hooks_.resized) hooks_.resized(window_.pictureArea().size);
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Without this a held F11 would keep switching back and forth, and a held Escape would
            // queue one back key after another.
            if (e.key.repeat) break;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK:
                    engine::Director::instance().queueBackKey();
                    break;
                case SDLK_F11:
                    // Touches in progress were in the old picture's points.
                    cancelAll();
                    window_.toggleFullScreen();
                    // Runs even if the switch failed, as toggleFullScreen() only logs that.
                    if (hooks_.resized) hooks_.resized(window_.pictureArea().size);
                    break;
                case SDLK_q:
                    // Without a window manager there is no close button to press.
                    if (e.key.keysym.mod & KMOD_CTRL) quit_ = true;
                    break;
                default:
                    break;
            }
            break;
        // The mouse is touch 0; mouse events SDL makes up from fingers are skipped, the
        // fingers themselves arrive below.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Set even for a press beside the picture; touch() then has no touch 0 on record and
            // drops the moves that follow.
            mouseDown_ = true;
            touch(TouchPhase::Began, 0, {float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            touch(TouchPhase::Moved, 0, {float(e.motion.x), float(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            touch(TouchPhase::Ended, 0, {float(e.button.x), float(e.button.y)});
            break;
        // Finger positions come as fractions of the window.
        case SDL_FINGERDOWN:
            touch(TouchPhase::Began, fingerId(e.tfinger.fingerId), {e.tfinger.x * size.width, e.tfinger.y * size.height});
            break;
        case SDL_FINGERMOTION:
            // fingerId() would give a finger forgotten by cancelAll() a new number and a new map
            // entry, so unknown fingers stop here.
            if (!fingers_.count(e.tfinger.fingerId)) break;
            touch(TouchPhase::Moved, fingerId(e.tfinger.fingerId), {e.tfinger.x * size.width, e.tfinger.y * size.height});
            break;
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) break;
            // Copied out first, because erasing the entry invalidates the iterator.
            const int id = it->second;
            fingers_.erase(it);
            touch(TouchPhase::Ended, id, {e.tfinger.x * size.width, e.tfinger.y * size.height});
            break;
        }
        default:
            break;
    }
}

}  // namespace desktop
