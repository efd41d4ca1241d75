#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpanKernels.h"
#include "engine/draw/Texture.h"
#include "tests/engine/base/LogCheck.h"

using namespace engine;

namespace {

// Used as a tint, this leaves the texels unchanged at full opacity.
constexpr Color4B kWhite{255, 255, 255, 255};
// Marks pixels that a drawing must not touch. The four channels differ, so a swapped pair would
// show as well.
constexpr Color4B kSentinel{10, 20, 30, 40};

// A w x h image whose every texel is different and opaque, so a misplaced texel shows.
Image numbered(int w, int h) {
    // Red and green step by 20 from 10, so they fit in 8 bits up to index 12 (10 + 12 * 20 = 250);
    // larger pictures would wrap.
    Image im(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            im.setPixel(x, y, {uint8_t(10 + x * 20), uint8_t(10 + y * 20), uint8_t(7 * (x + y)), 255});
    return im;
}

Image uniform(int w, int h, Color4B c) {
    Image im(w, h);
    im.fill(c);
    return im;
}

// A deterministic noisy image; `opaque` keeps alpha at 255, else premultiplied with varied alpha.
Image noise(int w, int h, uint32_t seed, bool opaque) {
    // The same size, seed and flag give the same picture, so a test can rebuild its starting image
    // later instead of keeping a copy. The generator relies on unsigned arithmetic wrapping at 32
    // bits.
    Image im(w, h);
    uint32_t s = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            // Alpha 255 leaves the colours as they are when premultiplied; a lower alpha scales
            // them down so that none exceeds it.
            const uint8_t a = opaque ? 255 : uint8_t(s >> 24);
            im.setPixel(x, y, premultiply({uint8_t(s >> 8), uint8_t(s >> 16), uint8_t(s >> 4), a}));
        }
    return im;
}

// Source rectangles are in texels, while the size from the next helper is in the quad's own units
// before the transform. Using both together gives one texel per unit.
Rect whole(const Image& im) { return Rect(0, 0, float(im.width()), float(im.height())); }
Size sizeOf(const Image& im) { return Size(float(im.width()), float(im.height())); }

// Clockwise rotation by a number of degrees, like a node's rotation.
Affine rotation(float degrees) {
    // With y up, a clockwise quarter turn sends (1, 0) to (0, -1), hence the minus on the first
    // sine. In float the cosine of 90 degrees is not exactly 0, so results may be a hair off whole
    // coordinates.
    const float r = degrees * float(M_PI) / 180.0f;
    return {std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0};
}

bool sameImage(const Image& a, const Image& b) {
    // The sizes must be compared first, because std::equal reads as many bytes from b as a holds,
    // at 4 bytes per pixel.
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + size_t(a.width()) * a.height() * 4, b.data());
}

// Each channel is checked on its own, so one failure lists all the channels that are off. The
// tolerance allows for rounding where the expected value is a hand-computed fraction.
void expectNear(Color4B got, Color4B want, int tol, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
    EXPECT_NEAR(got.a, want.a, tol) << what;
}

}  // namespace

TEST(Image, PremultiplyAndBounds) {
    // 200 * 128 / 255 is 100.4, which gives 100; 100 and 50 become 50 and 25 in the same way.
    // Alpha itself is not scaled.
    EXPECT_EQ(premultiply({200, 100, 50, 128}), (Color4B{100, 50, 25, 128}));
    EXPECT_EQ(premultiply({200, 100, 50, 0}), Color4B{});
    Image im(2, 2);
    im.setPixel(5, -1, kWhite);  // ignored, never written
    // Reading outside the image yields a clear pixel, so callers need no bounds check of their
    // own.
    EXPECT_EQ(im.pixel(5, -1), Color4B{});
    EXPECT_TRUE(Image(0, 3).empty());
    EXPECT_TRUE(Image(-4, 3).empty());
}

TEST(Texture, KnowsWhenEveryPixelIsOpaque) {
    Image im = uniform(3, 3, kWhite);
    Texture t(im, "white");
    EXPECT_TRUE(t.isOpaque());
    // One pixel at alpha 254 is enough to lose opacity, and setting an image has to work the
    // answer out afresh instead of keeping the one from construction.
    im.setPixel(2, 2, {0, 0, 0, 254});
    t.setImage(im);
    EXPECT_FALSE(t.isOpaque());
    EXPECT_FALSE(Texture(Image(), "empty").isOpaque());
}

// A quarter turn clockwise of a 4 x 2 image at (10, 20): it stands 2 wide and 4 tall, hanging
// below its origin, and every other pixel is left alone.
TEST(Renderer, QuarterTurnCoversExactlyItsPixels) {
    const Image src = numbered(4, 2);
    Image target(32, 32);
    target.fill(kSentinel);
    Renderer r(target);
    // The quarter turn is written out with exact zeros and ones, because the check below asks for
    // exact texels and untouched neighbours. It acts first, then the translation moves the result.
    const Affine t = Affine::translation(10, 20) * Affine{0, -1, 1, 0, 0, 0};
    r.drawImage(src, whole(src), sizeOf(src), t, kWhite, BlendFunc::normal());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Target y up: the quad spans x 10..12 and y 16..20, i.e. rows 12..15.
            const bool inside = x >= 10 && x < 12 && y >= 12 && y < 16;
            // The image's bottom left corner turns to the top left: target (10, 12) shows texel
            // (0, 1), and target (11, 15) shows texel (3, 0).
            const Color4B want = inside ? src.pixel(y - 12, 1 - (x - 10)) : kSentinel;
            ASSERT_EQ(target.pixel(x, y), want) << x << "," << y;
        }
}

// Sampling happens at pixel centres, and half a texel of transparency around the image
// fades its edge: a black-white pair stretched to twice its width.
TEST(Renderer, BilinearAtPixelCentresWithSoftEdges) {
    Image src(2, 1);
    src.setPixel(0, 0, {0, 0, 0, 255});
    src.setPixel(1, 0, kWhite);
    Image target(8, 1);
    Renderer r(target);
    r.drawImage(src, whole(src), Size(4, 1), Affine::translation(2, 0), kWhite, BlendFunc::normal());
    // Column 1 has its centre at 1.5, which is texel position (1.5 - 2) / 2 = -0.25. That is 0.75
    // from the centre of texel 0 at 0.5, so a quarter of it remains: alpha 64. Column 3 falls at
    // 0.75, a quarter of the way from black to white, hence grey 64 at full alpha.
    const Color4B want[8] = {{},           {0, 0, 0, 64},        {0, 0, 0, 191},
                             {64, 64, 64, 255}, {191, 191, 191, 255}, {191, 191, 191, 191},
                             {64, 64, 64, 64},  {}};
    for (int x = 0; x < 8; ++x) expectNear(target.pixel(x, 0), want[x], 1, "x " + std::to_string(x));
}

// Under any rotation the quad covers its own area: opaque inside, partly covered only at the
// rim, and the alpha adds up to the area of the image.
TEST(Renderer, RotatedQuadCoversItsAreaWithSmoothRim) {
    const Image src = uniform(24, 60, kWhite);
    for (float deg : {0.0f, 17.0f, 45.0f, 90.0f, 133.0f, -160.0f}) {
        Image target(128, 128);
        Renderer r(target);
        // The picture turns about its own centre (12, 30), which lands on a fractional point. Even
        // at 0 and 90 degrees the edges then cut through pixels, so a soft rim is expected at each
        // angle.
        const Affine t = Affine::translation(64.3f, 63.7f) * rotation(deg) * Affine::translation(-12, -30);
        r.drawImage(src, whole(src), sizeOf(src), t, kWhite, BlendFunc::normal());
        double area = 0;
        int partial = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const Color4B p = target.pixel(x, y);
                // Alpha serves as coverage here, since the source is opaque white and the target
                // starts clear. The sum should be 24 * 60 = 1440, give or take 14.4.
                area += p.a / 255.0;
                partial += p.a > 0 && p.a < 255;
                // A white source on a clear target must stay grey and premultiplied: equal
                // colours, none above alpha.
                ASSERT_TRUE(p.r <= p.a && p.r == p.g && p.g == p.b);
            }
        EXPECT_NEAR(area, 24 * 60, 24 * 60 * 0.01) << deg;
        EXPECT_GT(partial, 0) << deg;             // the rim is soft...
        EXPECT_LT(partial, 2 * (24 + 60) * 2) << deg;  // ...but only about a pixel wide
        // This pixel's centre is (64.5, 63.5) with y up, right beside the pivot, so it is inside
        // the quad at any angle.
        EXPECT_EQ(target.pixel(64, 64).a, 255) << deg;
    }
}

// Tint and opacity scale premultiplied texels, whichever path draws them.
TEST(Renderer, TintAndOpacity) {
    struct Case { Color4B texel, color, target, want; };
    // Tint and opacity multiply: red 200 * 128 / 255 gives 100, and opacity 128 halves that to 50.
    // Green 100 keeps its full tint and only halves to 50, and blue is tinted away.
    const Case cases[] = {
        // Opaque texel, tint (128, 255, 0) at half opacity onto nothing.
        {{200, 100, 50, 255}, {128, 255, 0, 128}, {}, {50, 50, 0, 128}},
        // The same over an opaque blue target: target * (1 - 128/255) shows through.
        {{200, 100, 50, 255}, {128, 255, 0, 128}, {0, 0, 200, 255}, {50, 50, 100, 255}},
        // A half transparent texel, untinted, at full opacity.
        {{100, 50, 25, 128}, kWhite, {0, 0, 200, 255}, {100, 50, 125, 255}},
        // Opacity 0 leaves the target alone.
        {{200, 100, 50, 255}, {255, 255, 255, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    // Both placements must give the same centre colour. The second one turns and enlarges the quad
    // about its middle, so it cannot be drawn as a one-to-one copy.
    const Affine placements[] = {Affine::translation(4, 4),  // one to one
                                 Affine::translation(16, 16) * rotation(30) * Affine::scaling(3, 3) *
                                     Affine::translation(-4, -4)};
    for (const Case& c : cases)
        for (const Affine& t : placements) {
            const Image src = uniform(8, 8, c.texel);
            Image target(32, 32);
            target.fill(c.target);
            Renderer r(target);
            r.drawImage(src, whole(src), sizeOf(src), t, c.color, BlendFunc::normal());
            // Local (4, 4) is the middle of the 8 x 8 quad, well away from the soft rim. In the
            // first placement it lands on (8, 8), which is row 31 - 8 = 23.
            const Color4B centre = target.pixel(int(t.apply({4, 4}).x), 31 - int(t.apply({4, 4}).y));
            expectNear(centre, c.want, 1, "tint");
        }
}

TEST(Renderer, BlendFunctions) {
    struct Case { const char* name; BlendFunc blend; Color4B src, dst, want; };
    // Each result is source * first factor + target * second factor, capped at 255. Additive
    // scales the source by its own alpha: 100 * 128 / 255 + 10 gives 60. The erasers keep only
    // part of the target: under a half brush 200 * 127 / 255 gives 100. Alpha goes through the
    // same formula as the colours.
    const Case cases[] = {
        {"normal", BlendFunc::normal(), {100, 50, 0, 128}, {0, 0, 200, 255}, {100, 50, 100, 255}},
        {"additive", BlendFunc::additive(), {100, 50, 0, 128}, {10, 20, 30, 40}, {60, 45, 30, 104}},
        {"additive saturates", BlendFunc::additive(), kWhite, {200, 200, 200, 200}, kWhite},
        {"erase alpha, opaque brush", BlendFunc::eraseAlpha(), {9, 9, 9, 255}, {200, 100, 50, 200}, {}},
        {"erase alpha, half brush", BlendFunc::eraseAlpha(), {0, 0, 0, 128}, {200, 100, 50, 200}, {100, 50, 25, 100}},
        {"erase colour, opaque brush", BlendFunc::eraseColor(), {255, 0, 128, 255}, {200, 200, 200, 200}, {0, 200, 100, 0}},
        {"multiply", {BlendFactor::DstColor, BlendFactor::Zero}, {128, 255, 0, 255}, {200, 100, 50, 255}, {100, 100, 0, 255}},
        {"one one", {BlendFactor::One, BlendFactor::One}, {200, 100, 0, 255}, {100, 100, 30, 255}, {255, 200, 30, 255}},
        {"replace", {BlendFactor::One, BlendFactor::Zero}, {20, 10, 0, 30}, {100, 100, 30, 255}, {20, 10, 0, 30}},
        {"src alpha, one minus src colour", {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcColor},
         {0, 0, 255, 255}, {100, 100, 100, 100}, {100, 100, 255, 255}},
    };
    const Affine placements[] = {Affine::translation(4, 4),
                                 Affine::translation(16, 16) * rotation(45) * Affine::scaling(3, 2) *
                                     Affine::translation(-4, -4)};
    for (const Case& c : cases)
        for (const Affine& t : placements) {
            const Image src = uniform(8, 8, c.src);
            Image target(32, 32);
            target.fill(c.dst);
            Renderer r(target);
            r.drawImage(src, whole(src), sizeOf(src), t, kWhite, c.blend);
            const Vec2 mid = t.apply({4, 4});
            // The source has one colour throughout, so any pixel away from the rim shows the pure
            // blend result, whatever the placement.
            expectNear(target.pixel(int(mid.x), 31 - int(mid.y)), c.want, 1, c.name);
            // A solid rectangle goes through the same blend.
            Image filled(4, 4);
            filled.fill(c.dst);
            Renderer f(filled);
            f.fillRect(Rect(0, 0, 4, 4), Affine::identity(), {}, c.blend);  // nothing to do unless dst is zeroed
            // A clear source adds nothing under these blends, and factors such as one minus source
            // alpha become 1, so the target survives. Only a target factor of Zero wipes it.
            const bool zeroesTarget = c.blend.dst == BlendFactor::Zero;
            EXPECT_EQ(filled.pixel(1, 1), (zeroesTarget ? Color4B{} : c.dst)) << c.name;
        }
}

TEST(Renderer, FillRectAndClearColourTheCoveredPixels) {
    Image target(16, 16);
    Renderer r(target);
    r.clear({255, 0, 0, 128});
    // The clear colour comes with straight alpha and is stored premultiplied: 255 * 128 / 255 =
    // 128.
    EXPECT_EQ(target.pixel(15, 15), (Color4B{128, 0, 0, 128}));
    // A 4 x 2 rectangle at (3, 5) in target space: columns 3..6, rows 9..10 (y up).
    r.fillRect(Rect(1, 2, 4, 2), Affine::translation(2, 3), {0, 0, 255, 255}, BlendFunc::normal());
    // Counting the expected pixels guards the test's own mask: 4 x 2 must give 8, or the bounds in
    // the condition are off.
    int covered = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool in = x >= 3 && x < 7 && y >= 9 && y < 11;
            covered += in;
            EXPECT_EQ(target.pixel(x, y), (in ? Color4B{0, 0, 255, 255} : Color4B{128, 0, 0, 128}));
        }
    EXPECT_EQ(covered, 8);
    // A rotated colour layer lands where its corners say (a quarter turn of 4 x 2 at (8, 8)).
    r.fillRect(Rect(0, 0, 4, 2), Affine::translation(8, 8) * rotation(90), {0, 255, 0, 255}, BlendFunc::normal());
    // These checks are exact even though rotation(90) leaves the corners a hair off whole
    // coordinates: that error must not turn the edge pixels translucent. The last three probes sit
    // just outside the right, top and bottom edges.
    EXPECT_EQ(target.pixel(8, 8), (Color4B{0, 255, 0, 255}));   // x 8..10, y 4..8 -> rows 8..11
    EXPECT_EQ(target.pixel(9, 11), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(target.pixel(10, 9), (Color4B{128, 0, 0, 128}));
    EXPECT_EQ(target.pixel(8, 7), (Color4B{128, 0, 0, 128}));
    EXPECT_EQ(target.pixel(8, 12), (Color4B{128, 0, 0, 128}));
    // A translucent fade over a whole row (vector groups and the tail alike).
    r.fillRect(Rect(0, 0, 16, 1), Affine::identity(), {0, 0, 255, 128}, BlendFunc::normal());
    // The fade's premultiplied blue is 128. Beneath it, 128 * 127 / 255 gives 64 for the old red
    // and the old alpha, so alpha ends at 128 + 64 = 192.
    for (int x = 0; x < 16; ++x) expectNear(target.pixel(x, 15), {64, 0, 128, 192}, 1, "fade " + std::to_string(x));
}

// A lazy clear gives the same frame as a clear straight away, whatever comes first: a
// backdrop scaled to part of the height (before or after a small sprite), one-to-one or
// narrow, translucent, tinted, under a scissor, rotated, a fill, a look at the target, or
// nothing at all.
TEST(Renderer, ClearLazilyEndsLikeAClear) {
    // The backdrop is exactly as large as the 40 x 30 target and opaque; the sprite is
    // translucent, so whatever lies under it shows through.
    const Image backdrop = noise(40, 30, 21, true), sprite = noise(12, 9, 22, false);
    const Color4B black{0, 0, 0, 255};
    using Draw = void (*)(Renderer&, const Image&, const Image&);
    // The lambdas capture nothing and so convert to plain function pointers, which lets each case
    // replay the same drawing on two renderers.
    struct Case { const char* name; Draw draw; };
    const Case cases[] = {
        {"backdrop at 85% height, anchored at the top", [](Renderer& r, const Image& b, const Image& s) {
             // The height is 30 * 0.85 = 25.5, so the backdrop spans y 4.5 to 30. The rows below
             // need the clear colour outright, and the row cut at 4.5 must blend with it. The
             // closing true states that the source is opaque.
             r.drawImage(b, whole(b), sizeOf(b), Affine::translation(0, 30 - 25.5f) * Affine::scaling(1, 0.85f), kWhite,
                         BlendFunc::normal(), true);
             r.drawImage(s, whole(s), sizeOf(s), Affine::translation(3, 2), kWhite, BlendFunc::normal());
         }},
        {"a sprite, then the backdrop over it", [](Renderer& r, const Image& b, const Image& s) {
             // The sprite lies wholly under the backdrop that follows, but it is drawn while the
             // clear may still be pending, so it must not end up mixed with the old pixels.
             r.drawImage(s, whole(s), sizeOf(s), Affine::translation(3, 20), kWhite, BlendFunc::normal());
             r.drawImage(b, whole(b), sizeOf(b), Affine::translation(0, 4.5f) * Affine::scaling(1, 0.85f), kWhite,
                         BlendFunc::normal(), true);
             r.drawImage(s, whole(s), sizeOf(s), Affine::translation(30, 1) * rotation(20), kWhite, BlendFunc::normal());
         }},
        {"backdrop one to one, short", [](Renderer& r, const Image& b, const Image&) {
             // The backdrop covers y 6 to 26, which leaves 6 rows below and 4 above that only the
             // clear can fill.
             r.drawImage(b, Rect(0, 0, 40, 20), Size(40, 20), Affine::translation(0, 6), kWhite, BlendFunc::normal(), true);
         }},
        {"backdrop narrower than the target", [](Renderer& r, const Image& b, const Image&) {
             // It covers x 5 to 35, so even rows it crosses keep 5 columns on either side for the
             // clear colour.
             r.drawImage(b, Rect(0, 0, 30, 30), Size(30, 30), Affine::translation(5, 0) * Affine::scaling(1, 0.9f), kWhite,
                         BlendFunc::normal(), true);
         }},
        {"translucent first", [](Renderer& r, const Image&, const Image& s) {
             // The first drawing blends with what is beneath it, so the black has to be there
             // before the sprite is.
             r.drawImage(s, whole(s), sizeOf(s), Affine::translation(3, 2) * Affine::scaling(1, 0.85f), kWhite,
                         BlendFunc::normal());
         }},
        {"tinted backdrop", [](Renderer& r, const Image& b, const Image&) {
             // The tint changes only red and keeps opacity at 255, so the backdrop still hides
             // what it covers.
             r.drawImage(b, whole(b), sizeOf(b), Affine::scaling(1, 0.85f), {200, 255, 255, 255}, BlendFunc::normal(), true);
         }},
        {"backdrop under a scissor", [](Renderer& r, const Image& b, const Image&) {
             // The clear was asked for before the scissor was set, so it must still reach the
             // whole target, although the backdrop now touches only y 0 to 12.
             r.pushScissor(Rect(0, 0, 40, 12));
             r.drawImage(b, whole(b), sizeOf(b), Affine::identity(), kWhite, BlendFunc::normal(), true);
             r.popScissor();
         }},
        {"rotated backdrop", [](Renderer& r, const Image& b, const Image&) {
             // Turned by 3 degrees about its centre, the backdrop no longer reaches the target's
             // corners, and its edges there are soft.
             r.drawImage(b, whole(b), sizeOf(b), Affine::translation(20, 15) * rotation(3) * Affine::translation(-20, -15),
                         kWhite, BlendFunc::normal(), true);
         }},
        {"fill first", [](Renderer& r, const Image&, const Image&) {
             r.fillRect(Rect(0, 0, 7, 5), Affine::translation(2, 2), {0, 0, 255, 128}, BlendFunc::normal());
         }},
        {"the target looked at", [](Renderer& r, const Image&, const Image&) { r.target().setPixel(1, 1, kSentinel); }},
        {"nothing drawn", [](Renderer&, const Image&, const Image&) {}},
    };
    for (const Case& c : cases) {
        // Both targets start from the same noise instead of a blank image, so a pixel that the
        // lazy clear missed shows up as leftover noise.
        Image now = noise(40, 30, 23, false), later = now;
        {
            // Each renderer lives in its own scope and is gone before the images are compared.
            // When nothing is drawn, its end is the last chance for a pending clear to reach the
            // image.
            Renderer r(now);
            r.clear(black);
            c.draw(r, backdrop, sprite);
        }
        {
            Renderer r(later);
            r.clearLazily(black);
            c.draw(r, backdrop, sprite);
        }
        EXPECT_TRUE(sameImage(now, later)) << c.name;
    }
}

TEST(Renderer, NestedScissorsIntersect) {
    Image target(24, 24);
    Renderer r(target);
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    r.pushScissor(Rect(2, 2, 10, 10));   // x 2..12, y 2..12
    r.pushScissor(Rect(5, 0, 20, 6));    // with the above: x 5..12, y 2..6
    const Image src = uniform(24, 24, red);
    r.drawImage(src, whole(src), sizeOf(src), Affine::identity(), kWhite, BlendFunc::normal(), true);
    r.popScissor();
    r.fillRect(Rect(0, 0, 24, 24), Affine::identity(), green, BlendFunc::additive());
    r.popScissor();
    const uint64_t mark = Log::sequence();
    Log::setEcho(false);
    r.popScissor();  // one too many: logged, ignored
    Log::setEcho(true);
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning draw"});
    r.pushScissor(Rect(20, 20, 100, 100));
    r.clear(blue);   // only x 20..24, y 20..24
    r.popScissor();
    for (int row = 0; row < 24; ++row)
        for (int x = 0; x < 24; ++x) {
            const int y = 23 - row;  // target space
            Color4B want{};
            if (x >= 2 && x < 12 && y >= 2 && y < 12) want = green;
            if (x >= 5 && x < 12 && y >= 2 && y < 6) want = {255, 255, 0, 255};
            if (x >= 20 && y >= 20) want = blue;
            ASSERT_EQ(target.pixel(x, row), want) << x << "," << y;
        }
}

// Row copies and one-to-one blits give exactly what the filtered path gives.
TEST(Renderer, AScissorScopeIsPoppedOnEveryWayOut) {
    Image target(8, 8);
    Renderer r(target);
    const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    // A drawing function that leaves early, and one that throws, must not leave the clip narrowed.
    auto draw = [&](int way) {
        const ScissorScope outer(r, Rect(0, 0, 4, 4));
        const ScissorScope inner(r, PixelRect{0, 4, 2, 8});  // pixels: the lower left 2 x 4
        if (way == 0) return;
        if (way == 1) throw std::runtime_error("stop");
        r.clear(red);
    };
    const uint64_t mark = Log::sequence();
    draw(0);
    EXPECT_THROW(draw(1), std::runtime_error);
    draw(2);
    EXPECT_EQ(target.pixel(1, 7), red);
    EXPECT_EQ(target.pixel(2, 7), (Color4B{}));  // outside the inner scope
    r.clear(blue);  // no scissor left: the whole target
    EXPECT_EQ(target.pixel(7, 0), blue);
    EXPECT_EQ(target.pixel(1, 7), blue);
    EXPECT_TRUE(Log::problemsSince(mark).empty());
}

// Row copies and one-to-one blits give exactly what the filtered path gives.
TEST(Renderer, ShortcutsMatchTheFilteredPath) {
    struct Case { const char* name; bool opaque; Color4B color; BlendFunc blend; Vec2 at; Rect source; bool scissor; };
    // The offsets are whole pixels at scale 1, so each texel falls exactly on one pixel and a
    // plain copy can equal the filtered result. At (-9, 50) the picture spans x -9 to 28 and y 50
    // to 73, so the left and top edges of the 64 x 64 target cut it.
    const Case cases[] = {
        {"opaque copy", true, kWhite, BlendFunc::normal(), {5, 7}, Rect(0, 0, 37, 23), false},
        {"opaque copy clipped by the edges", true, kWhite, BlendFunc::normal(), {-9, 50}, Rect(0, 0, 37, 23), false},
        {"opaque copy under a scissor", true, kWhite, BlendFunc::normal(), {3, 3}, Rect(0, 0, 37, 23), true},
        {"sub-rectangle", true, kWhite, BlendFunc::normal(), {20, 10}, Rect(4, 3, 20, 11), false},
        {"translucent tinted blit", false, {200, 150, 90, 180}, BlendFunc::normal(), {6, 2}, Rect(0, 0, 37, 23), false},
        {"additive blit", false, kWhite, BlendFunc::additive(), {6, 2}, Rect(0, 0, 37, 23), false},
        {"erasers", false, kWhite, BlendFunc::eraseColor(), {1, 30}, Rect(0, 0, 37, 23), true},
    };
    for (const Case& c : cases) {
        const Image src = noise(37, 23, 7, c.opaque);
        // Both targets start as the same translucent noise, so a pixel written by just one path is
        // noticed, as is a wrong blend.
        Image fast = noise(64, 64, 99, false), slow = fast;
        for (Image* im : {&fast, &slow}) {
            Renderer r(*im);
            // Only this switch differs between the two runs, so a mismatch points to a shortcut
            // and not to the scene.
            r.setFastPaths(im == &fast);
            // The left edge at 10.4 and the right edge at 27.4 fall inside pixels. By pixel
            // centres, columns 10 to 26 belong to the scissor, and both paths must round that
            // alike.
            if (c.scissor) r.pushScissor(Rect(10.4f, 12, 17, 30));
            r.drawImage(src, c.source, c.source.size, Affine::translation(c.at.x, c.at.y), c.color,
                        c.blend, c.opaque);
        }
        EXPECT_TRUE(sameImage(fast, slow)) << c.name;
    }
}

// Upright quads under a scale (a room layer drawn at 85% height, mirrored or stretched
// sprites) take per-column and per-row taps; they give exactly the filtered path's pixels,
// rims and partial rows included.
TEST(Renderer, UprightScaledQuadsMatchTheFilteredPath) {
    struct Case { const char* name; bool opaque; Color4B color; BlendFunc blend; Affine t; Rect source; bool scissor; };
    const Case cases[] = {
        {"opaque, 85% tall, whole columns", true, kWhite, BlendFunc::normal(),
         Affine::translation(3, 9.6f) * Affine::scaling(1, 0.85f), Rect(0, 0, 37, 23), false},
        {"translucent, 85% tall, under a scissor", false, kWhite, BlendFunc::normal(),
         Affine::translation(4, 1.3f) * Affine::scaling(1, 0.85f), Rect(0, 0, 37, 23), true},
        {"tinted, half-pixel columns", false, {200, 150, 90, 180}, BlendFunc::normal(),
         Affine::translation(6.5f, 2) * Affine::scaling(1, 0.85f), Rect(0, 0, 37, 23), false},
        {"scaled both ways, sub-rectangle", true, {236, 188, 147, 255}, BlendFunc::normal(),
         Affine::translation(-3.25f, 7.75f) * Affine::scaling(1.7f, 0.6f), Rect(4, 3, 20, 11), false},
        {"mirrored and shrunk", false, kWhite, BlendFunc::additive(),
         Affine::translation(50.3f, 60) * Affine::scaling(-0.7f, -1.9f), Rect(0, 0, 37, 23), false},
        {"eraser, clipped by the edges", false, kWhite, BlendFunc::eraseAlpha(),
         Affine::translation(-9, 50.2f) * Affine::scaling(1, 1.3f), Rect(0, 0, 37, 23), false},
        // A button's pulse and a title's breath: every column between two texels.
        {"grown by 5%", false, kWhite, BlendFunc::normal(), Affine::translation(5.3f, 8.1f) * Affine::scaling(1.05f, 1.05f),
         Rect(0, 0, 37, 23), false},
        {"shrunk to 98%, tinted, under a scissor", true, {250, 240, 255, 230}, BlendFunc::normal(),
         Affine::translation(1.7f, 3.4f) * Affine::scaling(0.98f, 0.98f), Rect(0, 0, 37, 23), true},
    };
    struct Restore {
        ~Restore() { allowAvx2(true); }
    } restore;
    for (bool avx2 : {true, false})
        for (const Case& c : cases) {
            allowAvx2(avx2);
            const Image src = noise(37, 23, 11, c.opaque);
            const Image before = noise(64, 64, 98, false);
            Image fast = before, slow = before;
            for (Image* im : {&fast, &slow}) {
                Renderer r(*im);
                r.setFastPaths(im == &fast);
                if (c.scissor) r.pushScissor(Rect(10.4f, 12, 17, 30));
                r.drawImage(src, c.source, c.source.size, c.t, c.color, c.blend, c.opaque);
            }
            EXPECT_FALSE(sameImage(fast, before)) << c.name;
            EXPECT_TRUE(sameImage(fast, slow)) << c.name << (avx2 ? " avx2" : " sse2");
        }
}

// The vector loops (AVX2 where the CPU has it, and SSE2) agree with the plain loops for every
// kind of quad and blend.
TEST(Renderer, VectorLoopsMatchPlainLoops) {
    const Image src = noise(24, 40, 3, false);
    // The last blend changes the target even under a clear source, so rows may not run past their end.
    const BlendFunc blends[] = {BlendFunc::normal(), BlendFunc::additive(), BlendFunc::eraseAlpha(),
                                BlendFunc::eraseColor(), {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha},
                                {BlendFactor::DstColor, BlendFactor::Zero}};
    // Plain white, an opaque tint and an untinted fade: together they cover both tint and opacity
    // scaling.
    const Color4B colors[] = {kWhite, {236, 188, 147, 255}, {255, 255, 255, 77}};
    struct Restore {
        ~Restore() { allowAvx2(true); }
    } restore;  // even when an assertion ends the test early
    for (bool avx2 : {true, false}) {
        allowAvx2(avx2);
        int drawn = 0;
        for (const BlendFunc& blend : blends)
            for (const Color4B& color : colors)
                for (float deg : {0.0f, 12.5f, -160.0f, 175.0f}) {
                    // The fractional offsets and the uneven scale keep texels from lining up with
                    // pixels. Angle 0 gives an upright quad, while the other angles give slanted
                    // edges whose rows start and end at different columns.
                    const Affine t = Affine::translation(40.25f, 37.5f) * rotation(deg) *
                                     Affine::scaling(1.3f, 0.7f) * Affine::translation(-12, -2);
                    Image fast = noise(80, 80, 5, false), slow = fast;
                    for (Image* im : {&fast, &slow}) {
                        Renderer r(*im);
                        r.setFastPaths(im == &fast);
                        r.drawImage(src, whole(src), sizeOf(src), t, color, blend);
                    }
                    ASSERT_TRUE(sameImage(fast, slow)) << deg << (avx2 ? " avx2" : " sse2");
                    // Rebuilding the noise with the same seed gives the starting picture, so this
                    // counts the cases that changed something.
                    drawn += !sameImage(fast, noise(80, 80, 5, false));
                }
        EXPECT_EQ(drawn, 6 * 3 * 4);  // every case changed the target, so the comparison meant something
    }
}

TEST(Renderer, SourceRectangleNeverBleeds) {
    Image sheet = uniform(16, 16, {255, 0, 0, 255});
    // Red is 255 outside the 8 x 8 block and 0 within it, so any red in the output was read from
    // beyond the source rectangle. Green reaches 100 + 11 * 10 = 210 and blue 11 * 20 = 220, so
    // neither wraps.
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) sheet.setPixel(x, y, {0, uint8_t(100 + x * 10), uint8_t(y * 20), 255});
    for (float deg : {0.0f, 30.0f, -120.0f})
        for (float scale : {0.6f, 1.0f, 2.5f}) {
            const Affine t = Affine::translation(32.5f, 31.25f) * rotation(deg) * Affine::scaling(scale, scale) *
                             Affine::translation(-4, -4);
            // Both targets start clear, so red can come from nowhere but the sheet.
            Image fast(64, 64), slow(64, 64);
            for (Image* im : {&fast, &slow}) {
                Renderer r(*im);
                r.setFastPaths(im == &fast);
                r.drawImage(sheet, Rect(4, 4, 8, 8), Size(8, 8), t, kWhite, BlendFunc::normal());
            }
            int drawn = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    // Filtering at the block's rim has to fade to transparency instead of mixing
                    // in the red texels next to it, at each angle and scale.
                    ASSERT_EQ(fast.pixel(x, y).r, 0) << deg << " " << scale << " at " << x << "," << y;
                    drawn += fast.pixel(x, y).a > 0;
                }
            // This rules out avoiding red by drawing too little: at scale 2.5 the quad covers 400
            // pixels, so more than 360 must have some alpha. Rim pixels count too.
            EXPECT_GT(drawn, 8 * 8 * scale * scale * 0.9f);
            EXPECT_TRUE(sameImage(fast, slow)) << deg << " " << scale;
        }
}

// Quads of every shape, size and placement (thin sources, sheet frames, tiny and large
// scales, half off the target, under scissors) draw the same pixels on every path.
TEST(Renderer, RandomQuadsAgreeOnEveryPath) {
    uint32_t seed = 12345;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    // The shift keeps 24 random bits, which a float holds exactly, and dividing by 2^24 gives a
    // fraction from 0 up to but not including 1.
    const auto between = [&](float lo, float hi) { return lo + (hi - lo) * float(next() >> 8) / float(1 << 24); };
    const BlendFunc blends[] = {BlendFunc::normal(), BlendFunc::additive(), BlendFunc::eraseAlpha(),
                                BlendFunc::eraseColor(), {BlendFactor::One, BlendFactor::One}};
    struct Restore {
        ~Restore() { allowAvx2(true); }
    } restore;
    int changed = 0;
    for (int i = 0; i < 300; ++i) {
        const int w = 1 + int(next() % 40), h = 1 + int(next() % 40);
        const Image src = noise(w, h, next(), next() % 2 == 0);
        const float sx = float(next() % w), sy = float(next() % h);
        // The rectangle starts inside the image but may reach up to 2 texels past its far edges,
        // so reads beyond the picture are exercised as well. Its sides are at least 0.5 texel and
        // need not be whole.
        const Rect source(sx, sy, between(0.5f, float(w) - sx + 2), between(0.5f, float(h) - sy + 2));
        const Size size(between(0.5f, 60), between(0.5f, 60));
        // A remainder of 0 picks a tiny scale from 0.01 to 0.2, where a quad may be smaller than a
        // pixel.
        const float scale = next() % 8 == 0 ? between(0.01f, 0.2f) : between(0.3f, 3);
        // Offsets from -30 to 90 around a 64 pixel target leave many quads partly or wholly
        // outside. A remainder of 0 by 5 mirrors the quad, and the vertical scale varies by 0.5 to
        // 1.5 on its own.
        const Affine t = Affine::translation(between(-30, 90), between(-30, 90)) * rotation(between(-360, 360)) *
                         Affine::scaling(scale * (next() % 5 == 0 ? -1 : 1), scale * between(0.5f, 1.5f));
        // Opacity stays at 255 unless the draw is divisible by 3, so both opaque and faded tints
        // occur.
        const Color4B color{uint8_t(next()), uint8_t(next()), uint8_t(next()), uint8_t(next() % 3 ? 255 : next())};
        const BlendFunc blend = blends[next() % 5];
        const bool scissor = next() % 4 == 0;
        const bool avx2 = next() % 2 == 0;
        Image fast = noise(64, 64, 77, false), slow = fast;
        for (Image* im : {&fast, &slow}) {
            allowAvx2(avx2);
            Renderer r(*im);
            r.setFastPaths(im == &fast);
            if (scissor) r.pushScissor(Rect(8.5f, 3, 40, 50));
            r.drawImage(src, source, size, t, color, blend);
        }
        // The index tells which case failed; since the generator starts from a fixed seed, running
        // the test again reaches the same case.
        ASSERT_TRUE(sameImage(fast, slow)) << "case " << i;
        changed += !sameImage(fast, noise(64, 64, 77, false));
    }
    EXPECT_GT(changed, 150);  // most cases land on the target, so the comparisons meant something
}

TEST(Renderer, ZeroScaleDrawsNothingNegativeScaleMirrors) {
    const Image src = numbered(3, 1);
    Image target(8, 4);
    target.fill(kSentinel);
    Renderer r(target);
    const Image before = target;
    // Each of these flattens the quad to a line or a point. It has no area and the transform
    // cannot be inverted, so nothing may be drawn, not even a soft rim.
    for (const Affine& t : {Affine::scaling(0, 1), Affine::scaling(1, 0), Affine::scaling(0, 0)}) {
        r.drawImage(src, whole(src), sizeOf(src), Affine::translation(2, 1) * t, kWhite, BlendFunc::normal());
        r.fillRect(Rect(0, 0, 3, 1), Affine::translation(2, 1) * t, kWhite, BlendFunc::normal());
    }
    // An empty or negative size and an empty source rectangle draw nothing either. A negative size
    // does not mirror; that takes a negative scale in the transform.
    r.drawImage(src, whole(src), Size(0, 1), Affine::identity(), kWhite, BlendFunc::normal());
    r.drawImage(src, whole(src), Size(-3, 1), Affine::identity(), kWhite, BlendFunc::normal());
    r.drawImage(src, Rect(0, 0, 0, 1), Size(3, 1), Affine::identity(), kWhite, BlendFunc::normal());
    EXPECT_TRUE(sameImage(target, before));
    // Mirrored about x = 5: texel 0 lands on column 4, texel 2 on column 2.
    r.drawImage(src, whole(src), sizeOf(src), Affine::translation(5, 1) * Affine::scaling(-1, 1), kWhite,
                BlendFunc::normal());
    // Texel i covers x from 4 - i to 5 - i, hence column 4 - i. The picture stands at y 1 to 2 in
    // a target 4 high, which is row 4 - 2 = 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(target.pixel(4 - i, 2), src.pixel(i, 0)) << i;
    EXPECT_EQ(target.pixel(5, 2), kSentinel);
    EXPECT_EQ(target.pixel(1, 2), kSentinel);
    // Upside down: both axes mirrored stays inside the same pixels.
    Image flipped(3, 1);
    Renderer f(flipped);
    f.drawImage(src, whole(src), sizeOf(src), Affine::translation(3, 1) * Affine::scaling(-1, -1), kWhite,
                BlendFunc::normal());
    // Mirroring about (3, 1) brings the quad back onto the same 3 x 1 pixels, so the colours must
    // match exactly with no soft edge.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(flipped.pixel(2 - i, 0), src.pixel(i, 0));
}

TEST(Renderer, HugeAndBrokenInputNeverWritesOutside) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Image src = numbered(5, 5);
    const uint64_t mark = Log::sequence();
    Log::setEcho(false);
    // Far away, broken or absurd: nothing may land, nothing may crash.
    const Affine untouched[] = {
        Affine::translation(1e30f, 0), Affine::translation(0, -3e9f), Affine::translation(2.5e9f, 2.5e9f),
        {nan, 0, 0, 1, 0, 0}, {1, 0, 0, 1, inf, 0}, {1, 0, 0, 1, 0, -inf}, Affine::scaling(1e-30f, 1e-30f),
        Affine::scaling(1e-6f, 1)};
    for (const Affine& t : untouched) {
        Image target(16, 16);
        target.fill(kSentinel);
        const Image before = target;
        Renderer r(target);
        r.drawImage(src, whole(src), sizeOf(src), t, kWhite, BlendFunc::normal());
        r.drawImage(src, whole(src), sizeOf(src), t * rotation(33), kWhite, BlendFunc::additive());
        r.fillRect(Rect(0, 0, 5, 5), t, kWhite, BlendFunc::normal());
        r.drawImage(src, Rect(nan, 0, 5, 5), sizeOf(src), Affine::identity(), kWhite, BlendFunc::normal());
        r.fillRect(Rect(0, 0, inf, 5), Affine::identity(), kWhite, BlendFunc::normal());
        EXPECT_TRUE(sameImage(target, before)) << t.a << " " << t.tx << " " << t.ty;
    }
    // Enormous scales cover everything with a few texels, still inside the target.
    const Affine huge[] = {Affine::scaling(1e30f, 1e30f), rotation(20) * Affine::scaling(3e7f, 1e9f),
                           Affine::translation(-1e9f, 0) * Affine::scaling(1e9f, 1)};
    for (const Affine& t : huge) {
        Image target(16, 16);
        Renderer r(target);
        r.pushScissor(Rect(-1e30f, -1e30f, 2e30f, 2e30f));
        r.drawImage(src, whole(src), sizeOf(src), t, kWhite, BlendFunc::normal());
        r.fillRect(Rect(0, 0, 1, 1), t, {1, 2, 3, 255}, BlendFunc::additive());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const Color4B p = target.pixel(x, y);
                ASSERT_TRUE(p.r <= p.a && p.g <= p.a && p.b <= p.a);
            }
    }
    // A source rectangle reaching past the image reads transparency there, not memory.
    Image target(16, 16);
    Renderer r(target);
    r.drawImage(src, Rect(-3, -3, 11, 11), Size(11, 11), Affine::translation(2, 2) * rotation(10), kWhite,
                BlendFunc::normal());
    r.pushScissor(Rect(0, 0, nan, 4));
    r.clear(kWhite);  // clipped to nothing
    r.popScissor();
    EXPECT_EQ(target.pixel(0, 0), Color4B{});
    // Each kind of bad input is said once per renderer, as a warning of the painter's.
    const logcheck::Problems problems = logcheck::problemsSince(mark);
    EXPECT_FALSE(problems.empty());
    for (const std::string& p : problems) EXPECT_EQ(p, "warning draw");
    Log::setEcho(true);
}

namespace {

// A texture-like picture with soft alpha everywhere, so any misplaced tap shows.
Image gradient(int w, int h) {
    Image im(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Alpha runs from 60 to 249, so no texel is fully clear or fully opaque and each one
            // contributes to the blend. The colours below may wrap at 8 bits, which only adds
            // variety.
            const auto a = uint8_t(60 + (x * 7 + y * 13) % 190);
            im.setPixel(x, y, premultiply({uint8_t(x * 37), uint8_t(y * 29), uint8_t((x ^ y) * 11), a}));
        }
    return im;
}

}  // namespace

TEST(Renderer, AScissorNeverChangesThePixelsInsideIt) {
    // Frames are redrawn in parts under a scissor, so a part must come out exactly as the
    // same pixels of a whole drawing, wherever the scissor's edges fall.
    const Image picture = gradient(23, 17);
    struct Case {
        const char* what;
        Affine transform;
        Size size;
    };
    // The scales are fractional, so the sampling position within a texel shifts from pixel to
    // pixel. A drawing that began its steps at the scissor's edge with other rounding would show
    // up as wrong pixels.
    const Case cases[] = {
        {"upright, stretched by a fraction", Affine{1.37f, 0, 0, 0.85f, 3.3f, 4.1f}, {23, 17}},
        {"upright, shrunk", Affine{0.61f, 0, 0, 0.77f, 5.2f, 2.9f}, {40, 30}},
        {"turned", Affine{0.9f, -0.42f, 0.42f, 0.9f, 12.5f, 6.25f}, {23, 17}},
        {"mirrored", Affine{-1.2f, 0, 0, 1.1f, 40.4f, 1.7f}, {23, 17}},
    };
    // The last scissor has fractional edges, and its left edge at 13.5 falls exactly on the centre
    // of column 13, which counts as inside. The strip 3 columns wide leaves very short rows to
    // draw.
    const Rect scissors[] = {Rect(7, 5, 13, 9), Rect(1, 11, 31, 4), Rect(19, 0, 3, 40), Rect(13.5f, 6.2f, 9.1f, 8.3f)};
    for (const Case& c : cases) {
        for (const Rect& s : scissors) {
            SCOPED_TRACE(std::string(c.what) + " under " + std::to_string(s.minX()) + "," + std::to_string(s.minY()));
            // The image named whole hides the helper of that name in this scope, so the source
            // rectangle is spelled out below.
            Image whole(48, 40), part(48, 40);
            whole.fill(kSentinel);
            part.fill(kSentinel);
            {
                Renderer r(whole);
                r.drawImage(picture, Rect(0, 0, 23, 17), c.size, c.transform, {255, 230, 200, 220}, BlendFunc::normal());
            }
            {
                Renderer r(part);
                r.pushScissor(s);
                r.drawImage(picture, Rect(0, 0, 23, 17), c.size, c.transform, {255, 230, 200, 220}, BlendFunc::normal());
                r.popScissor();
            }
            int inside = 0, wrong = 0, touchedOutside = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 48; ++x) {
                    const float cx = x + 0.5f, cy = 40 - y - 0.5f;  // the centre, y up
                    // The range is half open, so of two scissors sharing an edge exactly one owns
                    // a pixel centred on it. Row 0 has its centre at y 39.5.
                    const bool in = cx >= s.minX() && cx < s.maxX() && cy >= s.minY() && cy < s.maxY();
                    if (in) {
                        ++inside;
                        wrong += part.pixel(x, y) != whole.pixel(x, y);
                    } else {
                        // The target was filled with the sentinel, so any other value out here
                        // means that the drawing leaked past the scissor.
                        touchedOutside += part.pixel(x, y) != kSentinel;
                    }
                }
            // An empty mask would make the next check pass without comparing anything.
            EXPECT_GT(inside, 0);
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(touchedOutside, 0);
        }
    }
}
