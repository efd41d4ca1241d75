/*
 * Shows frames of one fixed size in a window by one of two routes. The first scales the changed
 * rectangles straight into the window's surface; the other copies them into a streaming texture
 * that a renderer stretches. create() picks the route, and present() moves from the surface to the
 * renderer if the surface is lost. Both routes place the picture with pictureIn(). shownIn_
 * remembers where the picture was last drawn on the surface and last_ which frame it was, so
 * show() can draw again without a new one.
 */
#include "hosts/desktop/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"

namespace desktop {

// Returns null, with the reason in `error` if one is given, when the window or both routes fail;
// the destructor then frees what was already made.
std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, engine::Size windowSize,
                                             engine::Size frameSize, std::string* error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->frameWidth_ = int(frameSize.width);
    w->frameHeight_ = int(frameSize.height);
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  int(windowSize.width), int(windowSize.height),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // The surface straight from the window system (X11 shared memory...), not one SDL would
    // copy through a GL texture every frame: only the changed rectangles then travel.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(w->window_);
    // FrameScaler writes 32-bit pixels, so a surface of another depth takes the renderer route.
    if (surface && surface->format->BytesPerPixel == 4) {
        engine::logf(engine::LogLevel::Info, "desktop", "desktop: %s video, frames stretched into the window surface", SDL_GetCurrentVideoDriver());
        return w;
    }
    w->useSurface_ = false;
    if (!w->openRenderer(error)) return nullptr;
    return w;
}

bool SdlWindow::openRenderer(std::string* error) {
    useSurface_ = false;
    // Smooth stretching: the frame is usually scaled by a non-whole factor.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // Read back from the renderer, since asking for vsync does not guarantee it and the
        // software fallback does not ask.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        engine::logf(engine::LogLevel::Info, "desktop", "desktop: %s video, %s renderer%s", SDL_GetCurrentVideoDriver(), info.name,
                     vsync_ ? " with vsync" : "");
    }
    // RGBA32 is "R, G, B, A in memory" whatever the byte order: exactly our Image rows.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frameWidth_,
                                 frameHeight_);
    if (!texture_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // The frame is opaque: copying skips blending altogether.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return true;
}

// Returns false only when there is no usable surface, which makes present() change routes. A
// failed lock or update still returns true, as the surface itself exists.
bool SdlWindow::presentOnSurface(const engine::Image& frame, const std::vector<engine::PixelRect>& changed) {
    // Fetched every time: a resize replaces the surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->BytesPerPixel != 4) return false;
    const engine::PixelRect picture = pictureIn(surface->w, surface->h);
    // A new place or size, or a shownIn_ emptied by show(), means the pixels on the surface no
    // longer fit. The taps are then rebuilt and the whole frame is drawn instead of the changed
    // parts.
    const bool moved = picture != shownIn_ || picture.width() != scaler_.windowWidth() ||
                       picture.height() != scaler_.windowHeight();
    if (moved) scaler_.resize(frameWidth_, frameHeight_, picture.width(), picture.height());
    const SDL_PixelFormat& f = *surface->format;
    const FrameScaler::Layout layout{f.Rshift, f.Gshift, f.Bshift, f.Ashift, f.Amask != 0};
    std::vector<SDL_Rect> areas;
    const engine::PixelRect whole{0, 0, frameWidth_, frameHeight_};
    const std::vector<engine::PixelRect> all{whole};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return true;  // try again next frame
    if (moved) {
        // The sides around the picture: black, once, until it moves again.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        areas.push_back(SDL_Rect{0, 0, surface->w, surface->h});
        shownIn_ = picture;
    }
    // The scaler counts from the picture's corner, so the pointer starts there: a picture at (240,
    // 0) begins 960 bytes into the first row.
    uint8_t* origin = static_cast<uint8_t*>(surface->pixels) + size_t(picture.y0) * size_t(surface->pitch) +
                      size_t(picture.x0) * 4;
    for (const engine::PixelRect& c : moved ? all : changed) {
        const engine::PixelRect r = scaler_.windowArea(c.intersect(whole));
        if (r.empty()) continue;
        scaler_.scale(frame, r, origin, surface->pitch, layout);
        // SDL wants surface coordinates, so the picture's offset is added back. After a move, the
        // one area pushed above already covers the surface.
        if (!moved) areas.push_back(SDL_Rect{picture.x0 + r.x0, picture.y0 + r.y0, r.width(), r.height()});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!areas.empty() && SDL_UpdateWindowSurfaceRects(window_, areas.data(), int(areas.size())) != 0)
        engine::logf(engine::LogLevel::Warning, "desktop", "desktop: the window could not be updated: %s", SDL_GetError());
    return true;
}

// Frees in reverse order of creation: the texture belongs to the renderer, and the renderer draws
// to the window. The window surface is SDL's own and goes with the window.
SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::present(const engine::Image& frame) {
    present(frame, {engine::PixelRect{0, 0, frame.width(), frame.height()}});
}

void SdlWindow::present(const engine::Image& frame, const std::vector<engine::PixelRect>& changed) {
    // Only the address is kept, so the frame must stay alive for as long as show() may be called,
    // or until another frame is presented.
    last_ = &frame;
    if (frame.width() != frameWidth_ || frame.height() != frameHeight_) return;
    const engine::PixelRect whole{0, 0, frameWidth_, frameHeight_};
    bool fresh = false;  // a new texture holds nothing yet
    if (useSurface_) {
        if (presentOnSurface(frame, changed)) return;
        engine::log(engine::LogLevel::Warning, "desktop", "desktop: the window surface is gone; drawing through a renderer");
        if (!openRenderer(nullptr)) return;
        fresh = true;
    }
    {
        for (const engine::PixelRect& c : fresh ? std::vector<engine::PixelRect>{whole} : changed) {
            const engine::PixelRect r = c.intersect(whole);
            if (r.empty()) continue;
            void* pixels = nullptr;
            int pitch = 0;
            const SDL_Rect area{r.x0, r.y0, r.width(), r.height()};
            if (SDL_LockTexture(texture_, &area, &pixels, &pitch) != 0) continue;
            const size_t rowBytes = size_t(r.width()) * 4;
            // Locking a rectangle gives a pointer to its corner, so the target row is y - r.y0
            // while the source uses whole-frame coordinates. The pitch may be larger than the
            // row's bytes, hence one copy per row.
            auto* dst = static_cast<uint8_t*>(pixels);
            for (int y = r.y0; y < r.y1; ++y)
                std::memcpy(dst + size_t(y - r.y0) * size_t(pitch), frame.row(y) + size_t(r.x0) * 4, rowBytes);
            SDL_UnlockTexture(texture_);
        }
    }
    show();
}

// Draws the last picture again without a new frame. The surface route needs last_ for that; the
// renderer route still has the pixels in its texture.
void SdlWindow::show() {
    if (useSurface_) {
        shownIn_ = {};  // the whole surface again, the sides too
        if (last_) presentOnSurface(*last_, {engine::PixelRect{0, 0, frameWidth_, frameHeight_}});
        return;
    }
    if (!renderer_) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    const engine::PixelRect picture = pictureIn(w, h);
    const SDL_Rect to{picture.x0, picture.y0, picture.width(), picture.height()};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the sides, in full screen
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    SDL_RenderPresent(renderer_);
}

// Finds the largest centred rectangle with the frame's proportions. For an 800 x 600 frame in 1920
// x 1080, 1920 * 600 exceeds 1080 * 800, so the height limits: w = 1080 * 800 / 600 = 1440, x =
// (1920 - 1440) / 2 = 240, and the result is {240, 0, 1680, 1080}.
engine::PixelRect SdlWindow::fitted(int frameW, int frameH, int areaW, int areaH) {
    if (frameW <= 0 || frameH <= 0 || areaW <= 0 || areaH <= 0) return {0, 0, std::max(areaW, 0), std::max(areaH, 0)};
    // The side that limits decides; the other is rounded to the nearest pixel.
    int w = areaW, h = areaH;
    if (int64_t(areaW) * frameH > int64_t(areaH) * frameW) w = int((int64_t(areaH) * frameW * 2 + frameH) / (2 * frameH));
    else h = int((int64_t(areaW) * frameH * 2 + frameW) / (2 * frameW));
    const int x = (areaW - w) / 2, y = (areaH - h) / 2;
    return {x, y, x + w, y + h};
}

engine::PixelRect SdlWindow::pictureIn(int w, int h) const {
    // A normal window is filled on both axes, so its picture may lose the frame's proportions;
    // full screen keeps them and leaves sides.
    if (fullScreen_ == FullScreen::Off) return {0, 0, w, h};
    return fitted(frameWidth_, frameHeight_, w, h);
}

// Given in window coordinates, as mouse events are. On a high-density screen these can differ from
// the pixels the drawing code passes to pictureIn().
engine::Rect SdlWindow::pictureArea() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const engine::PixelRect r = pictureIn(w, h);
    return engine::Rect(float(r.x0), float(r.y0), float(r.width()), float(r.height()));
}

engine::Size SdlWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return engine::Size(float(w), float(h));
}

void SdlWindow::toggleFullScreen() {
    // Both switches change fullScreen_ only when they succeed, so after a failure the next call
    // tries the same direction again.
    const bool ok = fullScreen_ == FullScreen::Off ? enterFullScreen() : leaveFullScreen();
    if (!ok) engine::logf(engine::LogLevel::Warning, "desktop", "desktop: full screen switch failed: %s", SDL_GetError());
}

bool SdlWindow::enterFullScreen() {
    if (!needsCoveringItself()) {
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
        fullScreen_ = FullScreen::BySdl;
        return true;
    }
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) return false;
    // Saved before the border goes and the size changes, because leaveFullScreen() restores the
    // window from these values.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    fullScreen_ = FullScreen::Covered;
    return true;
}

bool SdlWindow::leaveFullScreen() {
    // Goes by how full screen was entered. needsCoveringItself() could not tell, as it looks for a
    // border and a window covering the screen has none.
    if (fullScreen_ == FullScreen::BySdl) {
        if (SDL_SetWindowFullscreen(window_, 0) != 0) return false;
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullScreen_ = FullScreen::Off;
    return true;
}

bool SdlWindow::needsCoveringItself() const {
    // On X11 full screen is a request to the window manager. With none running, SDL
    // believes the window took the screen's size while it kept its own, so the frame is
    // drawn too large and cropped, and leaving does not mend it. A window manager shows
    // itself by the frame it draws around the window.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return false;
    int top = 0, left = 0, bottom = 0, right = 0;
    // A failed query counts as no frame. The test is meaningful only while the window still has
    // its border, which is when enterFullScreen() asks.
    const bool framed = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
                        (top > 0 || left > 0 || bottom > 0 || right > 0);
    return !framed;
}

}  // namespace desktop
