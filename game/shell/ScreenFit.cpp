#include "game/shell/ScreenFit.h"

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "game/shell/GameState.h"

namespace {
// A request beyond this is no banner squeeze but a broken host message.
constexpr int kLargestRequest = 1000;
// The least height, in per cent of the screen, a squeeze may leave for the game.
constexpr int kSmallestHeight = 50;
}  // namespace

float POSX() {
    const float w = My_ScreenSize.width, h = My_ScreenSize.height;
    return w / (w < h ? 768.0f : 1024.0f);
}

float POSY() {
    const float w = My_ScreenSize.width, h = My_ScreenSize.height;
    return h / (h < w ? 768.0f : 1024.0f);
}

float POSM() { return (POSX() + POSY()) / 2; }

engine::Vec2 design(float x, float y) { return {x * POSX(), y * POSY()}; }

engine::Vec2 design(engine::Vec2 p) { return design(p.x, p.y); }

Squeeze squeezeFor(float scalePixels, FitForm form) {
    Squeeze s;
    float p;
    if (form == FitForm::HairSalon || scalePixels >= 0) {
        s.anchor = {0.5f, 1.0f};
        p = std::fabs(scalePixels);
    } else {
        s.anchor = {0.5f, 0.0f};
        p = -scalePixels;
    }
    s.scaleY = p / 100.0f;
    if (form == FitForm::HairSalon && s.scaleY == 1.0f) s.scaleY = 0.85f;
    return s;
}

std::optional<int> parseScaleRequest(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long n = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (n > kLargestRequest || n < -kLargestRequest) return std::nullopt;
    return static_cast<int>(n);
}

bool receiveScaleRequest(std::string_view text) {
    const std::optional<int> n = parseScaleRequest(text);
    if (!n) {
        engine::logf(engine::LogLevel::Warning, "shell", "ScaleMyView: ignored a view scale that is no usable whole number: \"%s\"",
                     std::string(text.substr(0, 64)).c_str());
        return false;
    }
    // The height is n + 1 per cent. A banner never needs half the screen: below that the
    // game is a sliver that touches cannot reach (at 0 nothing is drawn at all), and above
    // 100 the room overflows the screen.
    const int height = std::abs(*n + 1);
    if (height < kSmallestHeight || height > 100) {
        engine::logf(engine::LogLevel::Warning, "shell", "ScaleMyView: ignored a view scale that leaves no room to draw: %d", *n);
        return false;
    }
    IsScaleWithAnimation = true;
    ScalePixels = static_cast<float>(*n + 1);
    engine::logf(engine::LogLevel::Debug, "shell", "%d View Scale", *n);
    return true;
}
