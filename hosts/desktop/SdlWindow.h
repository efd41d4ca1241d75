// SdlWindow: the desktop window. It shows the game's 768 x 1024 frame stretched to
// the whole window (exact fit, like the phone build); in full screen it keeps the
// frame's shape instead, as large as the screen allows, centred, the sides black (a
// landscape monitor would otherwise stretch it 2.5 times across). It presents at the
// display's refresh rate when the driver offers vsync. Where the window has a surface of its own
// (X11, Wayland...) the frame is stretched on the CPU only where it changed and only those
// window rectangles are sent to the display (a GL renderer in software would redo the
// whole window every frame); otherwise an SDL renderer shows it, uploading only the
// changed rectangles into its texture.
// Lifetime: create() makes the window, its renderer and the streaming frame texture;
// the destructor frees them. SDL video must be initialised first and outlive it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/draw/Image.h"
#include "engine/draw/PixelRect.h"
#include "hosts/desktop/FrameScaler.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace desktop {

class SdlWindow {
public:
    // Opens a resizable window of `windowSize` for frames of `frameSize` pixels; null
    // (with the reason in `error`) when SDL cannot make one.
    static std::unique_ptr<SdlWindow> create(const std::string& title, engine::Size windowSize,
                                             engine::Size frameSize, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Uploads a frame (premultiplied RGBA, opaque) and shows it over the whole window.
    void present(const engine::Image& frame);
    // Uploads only the `changed` rectangles of a frame and shows it.
    void present(const engine::Image& frame, const std::vector<engine::PixelRect>& changed);
    // Shows the last frame again (after the window was uncovered or resized).
    void show();
    // The window's size in window coordinates (the ones mouse events use).
    engine::Size size() const;
    // Where the frame shows, in window coordinates from the top left: the whole window,
    // or in full screen the frame's shape fitted and centred.
    engine::Rect pictureArea() const;
    // The largest rectangle of a frame's shape that fits an area, centred in it.
    static engine::PixelRect fitted(int frameW, int frameH, int areaW, int areaH);
    // True while the window covers the screen.
    bool isFullScreen() const { return fullScreen_ != FullScreen::Off; }
    // Switches between a window and the desktop's full screen (the frame fits either).
    void toggleFullScreen();
    // True when presenting waits for the display's refresh.
    bool hasVsync() const { return vsync_; }
    SDL_Window* handle() const { return window_; }

private:
    SdlWindow() = default;
    // Takes the whole screen; false (SDL's reason pending) when it cannot.
    bool enterFullScreen();
    // Goes back to the window it was.
    bool leaveFullScreen();
    // True where no one would grant SDL's full screen (X11 without a window manager):
    // the host then moves and sizes a borderless window over the screen itself.
    bool needsCoveringItself() const;

    // Shows `changed` frame rectangles of `frame` through the window surface; false when the
    // window has none of a kind it can fill (the renderer then takes over for good).
    bool presentOnSurface(const engine::Image& frame, const std::vector<engine::PixelRect>& changed);
    // Starts the renderer path.
    bool openRenderer(std::string* error);
    // Where the frame shows in an output of w x h pixels (the surface, the renderer's).
    engine::PixelRect pictureIn(int w, int h) const;

    SDL_Window* window_ = nullptr;
    bool useSurface_ = true;
    FrameScaler scaler_;
    engine::PixelRect shownIn_;  // the surface pixels the frame was last scaled into
    const engine::Image* last_ = nullptr;  // the frame shown last (the director's, which stays)
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool vsync_ = false;
    enum class FullScreen { Off, BySdl, Covered };
    FullScreen fullScreen_ = FullScreen::Off;
    struct { int x = 0, y = 0, w = 0, h = 0; } windowed_;  // the window before full screen
};

}  // namespace desktop
