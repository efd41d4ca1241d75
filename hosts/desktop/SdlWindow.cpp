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
    // Smooth stretching: the frame is usually scaled by a non-whole factor.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        engine::logf("desktop: %s video, %s renderer%s", SDL_GetCurrentVideoDriver(), info.name,
                     w->vsync_ ? " with vsync" : "");
    }
    // RGBA32 is "R, G, B, A in memory" whatever the byte order: exactly our Image rows.
    w->texture_ = SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                    w->frameWidth_, w->frameHeight_);
    if (!w->texture_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // The frame is opaque: copying skips blending altogether.
    SDL_SetTextureBlendMode(w->texture_, SDL_BLENDMODE_NONE);
    return w;
}

SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::present(const engine::Image& frame) {
    if (frame.width() == frameWidth_ && frame.height() == frameHeight_) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
            const size_t rowBytes = size_t(frameWidth_) * 4;
            auto* dst = static_cast<uint8_t*>(pixels);
            if (size_t(pitch) == rowBytes) {
                std::memcpy(dst, frame.data(), rowBytes * size_t(frameHeight_));
            } else {
                for (int y = 0; y < frameHeight_; ++y) std::memcpy(dst + size_t(y) * pitch, frame.row(y), rowBytes);
            }
            SDL_UnlockTexture(texture_);
        }
    }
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
    if (!ok) engine::logf("desktop: full screen switch failed: %s", SDL_GetError());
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
