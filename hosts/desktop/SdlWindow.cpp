#include "hosts/desktop/SdlWindow.h"

#include <SDL.h>

#include <cstring>

#include "engine/base/Log.h"

namespace desktop {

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

bool SdlWindow::presentOnSurface(const engine::Image& frame, const std::vector<engine::PixelRect>& changed) {
    // Fetched every time: a resize replaces the surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->BytesPerPixel != 4) return false;
    const bool resized = surface->w != scaler_.windowWidth() || surface->h != scaler_.windowHeight();
    if (resized) scaler_.resize(frameWidth_, frameHeight_, surface->w, surface->h);
    const SDL_PixelFormat& f = *surface->format;
    const FrameScaler::Layout layout{f.Rshift, f.Gshift, f.Bshift, f.Ashift, f.Amask != 0};
    std::vector<SDL_Rect> areas;
    const engine::PixelRect whole{0, 0, frameWidth_, frameHeight_};
    const std::vector<engine::PixelRect> all{whole};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return true;  // try again next frame
    for (const engine::PixelRect& c : resized ? all : changed) {
        const engine::PixelRect r = scaler_.windowArea(c.intersect(whole));
        if (r.empty()) continue;
        scaler_.scale(frame, r, static_cast<uint8_t*>(surface->pixels), surface->pitch, layout);
        areas.push_back(SDL_Rect{r.x0, r.y0, r.width(), r.height()});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!areas.empty() && SDL_UpdateWindowSurfaceRects(window_, areas.data(), int(areas.size())) != 0)
        engine::logf(engine::LogLevel::Warning, "desktop", "desktop: the window could not be updated: %s", SDL_GetError());
    return true;
}

SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::present(const engine::Image& frame) {
    present(frame, {engine::PixelRect{0, 0, frame.width(), frame.height()}});
}

void SdlWindow::present(const engine::Image& frame, const std::vector<engine::PixelRect>& changed) {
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
            auto* dst = static_cast<uint8_t*>(pixels);
            for (int y = r.y0; y < r.y1; ++y)
                std::memcpy(dst + size_t(y - r.y0) * size_t(pitch), frame.row(y) + size_t(r.x0) * 4, rowBytes);
            SDL_UnlockTexture(texture_);
        }
    }
    show();
}

void SdlWindow::show() {
    if (useSurface_) {
        if (last_) presentOnSurface(*last_, {engine::PixelRect{0, 0, frameWidth_, frameHeight_}});
        return;
    }
    if (!renderer_) return;
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);  // exact fit: the whole window
    SDL_RenderPresent(renderer_);
}

engine::Size SdlWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return engine::Size(float(w), float(h));
}

void SdlWindow::toggleFullScreen() {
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
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    fullScreen_ = FullScreen::Covered;
    return true;
}

bool SdlWindow::leaveFullScreen() {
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
    const bool framed = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
                        (top > 0 || left > 0 || bottom > 0 || right > 0);
    return !framed;
}

}  // namespace desktop
