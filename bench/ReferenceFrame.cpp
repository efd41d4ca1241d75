#include "bench/ReferenceFrame.h"

#include <algorithm>
#include <cmath>

using engine::Affine;
using engine::Color4B;
using engine::Image;

namespace bench {
namespace {

// A small fixed generator so the layout never depends on a library's distributions.
struct Lcg {
    uint32_t s;
    uint32_t next() { return s = s * 1664525u + 1013904223u; }
    double fraction() { return (next() >> 8) / double(1 << 24); }
    double between(double lo, double hi) { return lo + (hi - lo) * fraction(); }
};

uint8_t byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

// A wall with soft vertical stripes and a floor: opaque, with enough variety to defeat caches.
Image background() {
    Image im(ReferenceFrame::kWidth, ReferenceFrame::kHeight);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const double stripe = 0.5 + 0.5 * std::sin(x * 0.06);
            const bool floor = y > 800;
            im.setPixel(x, y, floor ? Color4B{byte(170 + 30 * std::sin(x * 0.01 + y * 0.05)), 120, 90, 255}
                                    : Color4B{byte(230 - 20 * stripe), byte(200 - y * 0.05), byte(215 + 25 * stripe), 255});
        }
    return im;
}

// A pale strand (tinted when drawn): widest at the root near the bottom, tapering to a tip,
// with soft sides and a few streaks. Premultiplied.
Image strand(int style) {
    Image im(24, 220);
    for (int y = 0; y < 220; ++y) {
        const double t = y / 219.0;  // 0 at the tip (top row), 1 at the root
        const double half = 2.0 + 9.5 * std::pow(t, 0.6);
        const double bend = 2.5 * std::sin(t * 3.1 + style) * (1 - t);
        for (int x = 0; x < 24; ++x) {
            const double d = std::fabs(x + 0.5 - 12 - bend);
            const double a = std::clamp(half - d, 0.0, 1.0) * std::clamp((t - 0.01) * 40, 0.0, 1.0);
            const double shade = 200 + 40 * std::sin(x * 1.7 + style * 2.0) + 15 * t;
            im.setPixel(x, y, engine::premultiply({byte(shade), byte(shade * 0.95), byte(shade * 0.9), byte(a * 255)}));
        }
    }
    return im;
}

// An opaque round-cornered button face on a panel colour.
Image button(int kind) {
    Image im(100, 100);
    const Color4B face[] = {{250, 120, 160, 255}, {120, 200, 250, 255}, {250, 210, 90, 255}, {140, 220, 140, 255}};
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const double dx = std::max(std::fabs(x - 49.5) - 36, 0.0), dy = std::max(std::fabs(y - 49.5) - 36, 0.0);
            const bool in = dx * dx + dy * dy < 144;
            const Color4B c = face[kind % 4];
            const double light = 1.0 - y * 0.003;
            im.setPixel(x, y, in ? Color4B{byte(c.r * light), byte(c.g * light), byte(c.b * light), 255}
                                 : Color4B{90, 60, 110, 255});
        }
    return im;
}

// A node's transform: position, clockwise rotation in degrees, scale, anchor in pixels.
Affine place(double x, double y, double degrees, double sx, double sy, double ax, double ay) {
    const double r = degrees * M_PI / 180.0;
    const float c = float(std::cos(r)), s = float(std::sin(r));
    return Affine::translation(float(x), float(y)) * Affine{c, -s, s, c, 0, 0} *
           Affine::scaling(float(sx), float(sy)) * Affine::translation(float(-ax), float(-ay));
}

}  // namespace

ReferenceFrame ReferenceFrame::make(uint32_t seed) {
    ReferenceFrame f;
    Lcg rng{seed};
    f.images.push_back(background());
    const int firstStrand = int(f.images.size());
    for (int style = 0; style < 3; ++style) f.images.push_back(strand(style));
    const int firstButton = int(f.images.size());
    for (int kind = 0; kind < 4; ++kind) f.images.push_back(button(kind));

    f.items.push_back({0, Affine::identity(), {255, 255, 255, 255}, true});
    // A few hair colours, as after some use of the colour tool.
    const Color4B tints[] = {{236, 188, 147, 255}, {120, 70, 40, 255}, {250, 220, 120, 255}, {200, 90, 160, 255}};
    for (int i = 0; i < kStrands; ++i) {
        const double x = rng.between(211, 554), y = rng.between(376, 815);
        const double deg = rng.between(-160, 175), sy = rng.between(0.6, 1.1);
        const int style = int(rng.next() >> 16) % 3;
        const Color4B tint = tints[(rng.next() >> 16) % 4];
        f.items.push_back({firstStrand + style, place(x, y, deg, 1, sy, 0.5 * 24, 0.05 * 220), tint, false});
    }
    // Interface: two rows of tool buttons along the bottom, one row along the top.
    for (int i = 0; i < kInterfaceSprites; ++i) {
        const int x = i < 14 ? 9 + (i % 7) * 107 : 63 + (i - 14) * 107;
        const int y = i < 7 ? 10 : i < 14 ? 115 : 914;
        f.items.push_back({firstButton + i % 4, Affine::translation(float(x), float(y)), {255, 255, 255, 255}, true});
    }
    return f;
}

void drawReferenceFrame(const ReferenceFrame& frame, engine::Renderer& renderer) {
    for (const FrameItem& item : frame.items) {
        const Image& im = frame.images[item.image];
        const engine::Size size(float(im.width()), float(im.height()));
        renderer.drawImage(im, engine::Rect(0, 0, size.width, size.height), size, item.transform, item.color,
                           engine::BlendFunc::normal(), item.opaque);
    }
}

}  // namespace bench
