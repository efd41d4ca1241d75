// The sample hull and the row trim the vector loops take from it: no sample outside the hull
// is other than clear, and quads drawn with the trim give exactly the plain loops' pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/draw/Image.h"
#include "engine/draw/PixelOps.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SampleHull.h"
#include "engine/draw/SpanKernels.h"
#include "engine/draw/TexelMap.h"

using namespace engine;

namespace {

struct Rng {
    uint32_t s;
    uint32_t next() { return s = s * 1664525u + 1013904223u; }
    float between(float lo, float hi) { return lo + (hi - lo) * float(next() >> 8) / float(1 << 24); }
};

// A w x h picture that is clear but for a soft-edged ellipse of noisy colour (premultiplied).
Image blob(int w, int h, float cx, float cy, float rx, float ry, uint32_t seed) {
    Image im(w, h);
    Rng rng{seed};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp((1 - d) * 4, 0.0f, 1.0f);
            const uint32_t r = rng.next();
            if (a > 0) im.setPixel(x, y, premultiply({uint8_t(r >> 8), uint8_t(r >> 16), uint8_t(r >> 24), uint8_t(a * 255)}));
        }
    return im;
}

// A strand like the hair's: narrow at the top, wide at the root, soft sides, clear corners.
Image strand(int w, int h) {
    Image im(w, h);
    for (int y = 0; y < h; ++y) {
        const float t = float(y) / float(h - 1), half = 1 + (w / 2.0f - 1.5f) * std::pow(t, 0.6f);
        for (int x = 0; x < w; ++x) {
            const float a = std::clamp(half - std::fabs(x + 0.5f - w / 2.0f), 0.0f, 1.0f);
            if (a > 0) im.setPixel(x, y, premultiply({230, uint8_t(100 + x * 5), uint8_t(y), uint8_t(a * 255)}));
        }
    }
    return im;
}

Rect whole(const Image& im) { return Rect(0, 0, float(im.width()), float(im.height())); }
Size sizeOf(const Image& im) { return Size(float(im.width()), float(im.height())); }

bool sameImage(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + size_t(a.width()) * a.height() * 4, b.data());
}

Image noise(int w, int h, uint32_t seed) {
    Image im(w, h);
    Rng rng{seed};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t r = rng.next();
            im.setPixel(x, y, premultiply({uint8_t(r >> 8), uint8_t(r >> 16), uint8_t(r >> 4), uint8_t(r >> 24)}));
        }
    return im;
}

Affine turned(float x, float y, float degrees, float sx, float sy, float ax, float ay) {
    const float r = degrees * float(M_PI) / 180.0f;
    return Affine::translation(x, y) * Affine{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0} *
           Affine::scaling(sx, sy) * Affine::translation(-ax, -ay);
}

bool inside(const SampleHull& hull, double u, double v) {
    for (int i = 0; i < hull.count; ++i)
        if (hull.edges[i].nx * u + hull.edges[i].ny * v > hull.edges[i].h) return false;
    return !hull.clear;
}

// The same pixels with the same texel coordinates and the same clean run (no clean pixels
// being one thing however it is written).
bool sameSpan(const RowSpan& a, const RowSpan& b) {
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    const bool noneA = a.i0 >= a.i1, noneB = b.i0 >= b.i1;
    return a.x0 == b.x0 && a.x1 == b.x1 && a.u == b.u && a.v == b.v && noneA == noneB &&
           (noneA || (a.i0 == b.i0 && a.i1 == b.i1));
}

// Pixels a trimmed draw of `im` through `t` leaves out, in a 96 x 96 target.
int trimmedAway(const Image& im, const Affine& t) {
    const TexelMap map(whole(im), sizeOf(im), t, 96, 0, 0, im.width(), im.height(), 0.5);
    const RowTrim trim(map, im.sampleHull(), 0, 96);
    int y0 = 0, y1 = 96, cut = 0;
    map.clipRows(y0, y1);
    for (int y = y0; y < y1; ++y) {
        RowSpan s = map.rowSpan(y, 0, 96);
        const int before = s.x1 - s.x0;
        if (trim.cuts()) trim.apply(y, s);
        cut += before - (s.x1 - s.x0);
    }
    return cut;
}

}  // namespace

TEST(SampleHull, HoldsEveryNonClearSample) {
    Image stray(20, 14);
    stray.setPixel(17, 2, {0, 0, 0, 1});  // one barely visible texel far from the rest
    stray.setPixel(3, 11, {9, 0, 0, 9});
    struct Case { const char* name; Image im; };
    Case cases[] = {
        {"ellipse", blob(30, 22, 14, 12, 9, 7, 1)},
        {"ellipse touching an edge", blob(17, 40, 3, 20, 6, 18, 2)},
        {"strand", strand(24, 90)},
        {"two stray texels", stray},
        {"opaque", noise(9, 7, 3)},
    };
    for (Case& c : cases) {
        const Image& im = c.im;
        const SampleHull& hull = im.sampleHull();
        ASSERT_FALSE(hull.clear) << c.name;
        const SpanSource src{im.data(), im.width() * 4, 0, 0, im.width(), im.height(), &im};
        int nonClear = 0;
        // Sample points on a fine, irregular grid reaching past the picture on every side.
        for (int32_t v = -3 << 16; v < (im.height() + 3) << 16; v += 4099)
            for (int32_t u = -3 << 16; u < (im.width() + 3) << 16; u += 3877)
                if (pixel::sampleRim(src, u, v) != 0) {
                    ++nonClear;
                    ASSERT_TRUE(inside(hull, u / 65536.0, v / 65536.0)) << c.name << " at " << u / 65536.0 << ", " << v / 65536.0;
                }
        EXPECT_GT(nonClear, 0) << c.name;
    }
    // Tight where it can be: the strand's clear corners and the ellipse's lie outside.
    for (const Case* c : {&cases[0], &cases[2]}) {
        EXPECT_FALSE(inside(c->im.sampleHull(), 0.5, 0.5)) << c->name;
        EXPECT_FALSE(inside(c->im.sampleHull(), c->im.width() - 0.5, 0.5)) << c->name;
    }
    EXPECT_TRUE(Image(5, 4).sampleHull().clear);
}

// The hull follows the pixels: a change through any writing access is seen by the next draw.
TEST(SampleHull, FollowsThePixels) {
    Image im = blob(24, 24, 12, 12, 5, 5, 4);
    EXPECT_FALSE(inside(im.sampleHull(), 2, 2));
    im.setPixel(1, 1, {50, 0, 0, 50});
    EXPECT_TRUE(inside(im.sampleHull(), 2, 2));
    im.fill({});
    EXPECT_TRUE(im.sampleHull().clear);
    im.row(20)[4 * 20 + 3] = 7;
    EXPECT_TRUE(inside(im.sampleHull(), 20.5, 20.5));
    EXPECT_FALSE(inside(im.sampleHull(), 2, 2));
    const Image copy = im;
    EXPECT_TRUE(inside(copy.sampleHull(), 20.5, 20.5));
}

// Rotated and scaled pictures with clear borders, drawn with the trim on the vector loops,
// give exactly the plain loops' pixels under every blend, tint, scissor and instruction set,
// and the trim really cut pixels in those draws.
TEST(SampleHull, TrimmedQuadsMatchPlainLoops) {
    struct Restore {
        ~Restore() { allowAvx2(true); }
    } restore;
    const BlendFunc blends[] = {BlendFunc::normal(), BlendFunc::additive(), BlendFunc::eraseAlpha(),
                                BlendFunc::eraseColor(), {BlendFactor::One, BlendFactor::One},
                                {BlendFactor::DstColor, BlendFactor::Zero}};
    Rng rng{2024};
    int cut = 0, changed = 0;
    for (int i = 0; i < 240; ++i) {
        const int w = 6 + int(rng.next() % 40), h = 6 + int(rng.next() % 60);
        Image src = i % 3 == 0 ? strand(w, h)
                               : blob(w, h, rng.between(0, float(w)), rng.between(0, float(h)),
                                      rng.between(1, float(w) * 0.6f), rng.between(1, float(h) * 0.6f), rng.next());
        if (i % 7 == 0) src.setPixel(int(rng.next() % uint32_t(w)), 0, {0, 0, 40, 40});  // a stray texel
        const bool part = i % 5 == 0;  // a sub-rectangle, as from a sheet
        const Rect source = part ? Rect(1, 2, float(w) - 2.5f, float(h) - 3) : whole(src);
        const float scale = i % 9 == 0 ? rng.between(3, 8) : rng.between(0.4f, 1.6f);
        // Quarter turns too: their rows are worked out one by one, and trimmed so.
        const float degrees = i % 10 == 1 ? 90.0f * float(i / 10 % 4) : rng.between(-180, 180);
        const Affine t = turned(rng.between(10, 86), rng.between(10, 86), degrees,
                                scale * (i % 4 == 0 ? -1 : 1), scale * rng.between(0.5f, 1.2f), source.size.width / 2,
                                source.size.height * 0.1f);
        const Color4B color{uint8_t(rng.next()), uint8_t(rng.next()), uint8_t(rng.next()),
                            uint8_t(i % 3 ? 255 : rng.next())};
        const BlendFunc blend = blends[i % 6];
        const bool avx2 = i % 2 == 0, scissor = i % 8 == 3;
        const Image before = noise(96, 96, uint32_t(i));
        Image fast = before, slow = before;
        allowAvx2(avx2);
        for (Image* im : {&fast, &slow}) {
            Renderer r(*im);
            r.setFastPaths(im == &fast);
            if (scissor) r.pushScissor(Rect(20.5f, 8, 50, 61));
            r.drawImage(src, source, source.size, t, color, blend);
        }
        ASSERT_TRUE(sameImage(fast, slow)) << "case " << i << (avx2 ? " avx2" : " sse2");
        changed += !sameImage(fast, before);
        if (!part && blendKeepsTargetUnderClear(blend)) cut += trimmedAway(src, t);
    }
    // Most draws landed and the trim left out many pixels, so the comparisons meant something.
    EXPECT_GT(changed, 200);
    EXPECT_GT(cut, 5000);
}

// Row by row, the batched spans with the trim are a part of the plain span: the same texel
// coordinates stepped to where they start, and the same clean pixels; without the trim they
// are the plain span itself, and trimming rows one by one gives the batch's spans.
TEST(SampleHull, TrimmedSpansArePartsOfThePlainSpans) {
    Rng rng{77};
    int rows = 0, narrowed = 0;
    for (int i = 0; i < 120; ++i) {
        const Image src = i % 2 ? strand(6 + int(rng.next() % 30), 20 + int(rng.next() % 80))
                                : blob(30, 40, rng.between(5, 25), rng.between(5, 35), 6, 9, rng.next());
        const float scale = rng.between(0.3f, 4);
        const Affine t = turned(rng.between(0, 128), rng.between(0, 128), rng.between(-180, 180), scale,
                                scale * rng.between(0.5f, 1.5f), 10, 10);
        const int x0 = int(rng.next() % 20), x1 = 108 + int(rng.next() % 20);
        const TexelMap map(whole(src), sizeOf(src), t, 128, 0, 0, src.width(), src.height(), 0.5);
        if (!map.valid()) continue;
        const RowTrim trim(map, src.sampleHull(), x0, x1);
        for (int y = 0; y < 128; y += 8) {
            RowSpan plain[8], batch[8], trimmed[8];
            map.rowSpans(y, 8, x0, x1, batch);
            map.rowSpans(y, 8, x0, x1, trimmed, trim.cuts() ? &trim : nullptr);
            for (int k = 0; k < 8; ++k) {
                plain[k] = map.rowSpan(y + k, x0, x1);
                const RowSpan &p = plain[k], &b = batch[k], &s = trimmed[k];
                ASSERT_TRUE(sameSpan(p, b)) << "case " << i << " row " << y + k;
                // Row by row, the trim narrows the plain span to the same pixels.
                RowSpan single = p;
                if (trim.cuts()) trim.apply(y + k, single);
                ASSERT_TRUE(sameSpan(single, s)) << "case " << i << " row " << y + k;
                if (s.empty()) continue;
                ++rows;
                narrowed += s.x1 - s.x0 < p.x1 - p.x0;
                const int from = s.x0 - p.x0;
                ASSERT_TRUE(from >= 0 && s.x1 <= p.x1) << "case " << i << " row " << y + k;
                EXPECT_EQ(s.u, int32_t(uint32_t(p.u) + uint32_t(from) * uint32_t(map.du())));
                EXPECT_EQ(s.v, int32_t(uint32_t(p.v) + uint32_t(from) * uint32_t(map.dv())));
                const int c0 = std::max(p.i0 - from, 0), c1 = std::min(p.i1 - from, s.x1 - s.x0);
                if (c0 < c1) EXPECT_TRUE(s.i0 == c0 && s.i1 == c1) << "case " << i << " row " << y + k;
                else EXPECT_EQ(s.i0, s.i1) << "case " << i << " row " << y + k;
            }
        }
    }
    EXPECT_GT(rows, 1000);
    EXPECT_GT(narrowed, 300);
}
