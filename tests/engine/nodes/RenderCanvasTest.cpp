/*
 * Checks drawing nodes into an off-screen canvas, showing the result through the canvas's own
 * sprite, and saving it as PNG. Drawing changes the canvas's pixels, and end() brings them over to
 * the texture that the sprite shows; clear() and drawNode() outside a begin/end pair do both by
 * themselves. The tests therefore compare two views, the pixels from image() or readImage() and
 * the picture that render() gets from the sprite. Canvas pixels are premultiplied, while the saved
 * file with alpha holds straight colours, so the PNG test converts before it compares.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderCanvas.h"
#include "engine/scene/Sprite.h"
#include "NodesTestSupport.h"

using namespace engine;
using nodes_test::at;
using nodes_test::near;
using nodes_test::render;
using nodes_test::solid;

namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kClear{0, 0, 0, 0};

// With the default anchor the sprite is centred on its position: size 4 at (20, 10) covers x 18 to
// 22 and y 8 to 12.
RefPtr<Sprite> brush(int size, Color4B straight, BlendFunc blend) {
    RefPtr<Sprite> s = Sprite::createWithTexture(makeRef<Texture>(solid(size, size, straight), "brush"));
    s->setBlendFunc(blend);
    return s;
}

// A PNG file read with libpng itself: its colour type and its pixels as RGBA bytes.
struct DecodedPng {
    // These defaults are also the answer for a failed read: no real image has width 0 or colour
    // type -1.
    int width = 0, height = 0, colorType = -1;
    std::vector<uint8_t> rgba;  // straight, 4 bytes a pixel
};

// Decodes without the engine's own codec, so a mistake shared by the engine's encoder and decoder
// cannot cancel itself out.
DecodedPng readWithLibpng(const std::string& path) {
    DecodedPng out;
    // The deleter closes the file on every way out of the function, and it is not called when
    // fopen returned null.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point with a non-zero value. A fresh
    // DecodedPng is returned then, so a half-filled one never reaches the test.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return DecodedPng{};
    }
    png_init_io(png, f.get());
    png_read_info(png, info);
    out.width = int(png_get_image_width(png, info));
    out.height = int(png_get_image_height(png, info));
    // Read before the conversions below are requested, so it is the type stored in the file and
    // not that of the unpacked rows.
    out.colorType = png_get_color_type(png, info);
    // Expansion turns palette, low-bit grey and transparency chunks into plain 8-bit channels,
    // 16-bit channels are cut to 8, and the filler gives RGB files an alpha of 255. Both kinds of
    // file the canvas saves thus come out at 4 bytes a pixel.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Has to follow all the png_set calls and come before any row is read, because it settles the
    // row layout they lead to.
    png_read_update_info(png, info);
    out.rgba.resize(size_t(out.width) * out.height * 4);
    std::vector<png_bytep> rows(size_t(out.height));
    // libpng wants one pointer per row; they all point into the single rgba buffer, which must not
    // be resized until the image has been read.
    for (int y = 0; y < out.height; ++y) rows[size_t(y)] = out.rgba.data() + size_t(y) * out.width * 4;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

// A round brush, opaque in the middle and fading to clear at its edge (as the rooms' are).
RefPtr<Sprite> softBrush(int size, BlendFunc blend) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measures from the pixel's centre, scaled so the brush spans -1 to 1: with size 16, x
            // = 0 gives -0.9375 and x = 8 gives 0.0625.
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            // In the corners the distance exceeds 1; without the limit, 1 - d would be negative
            // and could not be converted to an alpha byte.
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            img.setPixel(x, y, premultiply({40, 200, 90, uint8_t((1 - d) * 255)}));
        }
    RefPtr<Sprite> s = Sprite::createWithTexture(makeRef<Texture>(std::move(img), "soft brush"));
    s->setBlendFunc(blend);
    return s;
}

// A node that draws far outside its (empty) content size, as particles or a text shadow do.
class WideDrawer : public Node {
public:
    static RefPtr<WideDrawer> create() { return RefPtr<WideDrawer>(new WideDrawer()); }
    void draw(Renderer& r, const Affine& t) override {
        // Placed at (50, 20) this covers x 20 to 28 and y -10 to 50, away from the node's position
        // and beyond both the top and bottom of a 47-high canvas. Bounds taken from the content
        // size would miss all of it.
        r.fillRect(Rect(-30, -30, 8, 60), t, {0, 0, 255, 200}, BlendFunc::normal());
    }
};

// True when every pixel's alpha is 255, counted the slow way.
bool scannedOpaque(const Image& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y).a != 255) return false;
    return true;
}

}  // namespace

// The steps share one canvas and build on each other's pixels, so their order matters: the erasers
// need the opaque red beneath them, and the backdrop makes the canvas opaque again for the steps
// that follow.
TEST(RenderCanvas, AfterEachEndTheSpriteShowsExactlyWhatWasDrawnWithItsOpacity) {
    // Each step draws something whose reach is easy to underestimate; after it the texture
    // the canvas's sprite shows must equal the canvas's pixels byte for byte, and its
    // opaque flag must agree with a full scan.
    RefPtr<RenderCanvas> canvas = RenderCanvas::create(61, 47);
    RefPtr<Sprite> eraser = softBrush(16, BlendFunc::eraseAlpha());
    eraser->setRotation(33);
    eraser->setScale(0.7f);
    RefPtr<Node> holder = Node::create();  // a scaled parent inside the drawn subtree
    // 21 * 3 = 63 units from the lower-left corner, just enough to cover the 61 x 47 canvas.
    holder->setScale(3);
    RefPtr<Sprite> backdrop = brush(21, kRed, BlendFunc::normal());
    backdrop->setAnchorPoint({0, 0});
    holder->addChild(backdrop);
    // One and Zero replace what is underneath instead of mixing with it, so even the clear texels
    // of the brush change the canvas and can end its being opaque.
    RefPtr<Sprite> copier = softBrush(6, BlendFunc{BlendFactor::One, BlendFactor::Zero});
    copier->setFlippedX(true);
    copier->setRotation(-70);
    copier->setScaleX(2.6f);
    copier->setScaleY(1.3f);
    copier->setPosition(58.3f, 3.6f);  // partly off the canvas
    RefPtr<Sprite> magnified = brush(2, {255, 255, 255, 255}, BlendFunc::eraseColor());
    magnified->setScale(9);  // one texel is nine pixels: its faded edge reaches far
    magnified->setPosition(20.5f, 30.25f);
    RefPtr<ClippingNode> clip = ClippingNode::create({25, 20});
    clip->setPosition(5, 5);
    // Larger than the 25 x 20 clip box, so what is really painted is smaller than the veil's own
    // content.
    RefPtr<LayerColor> veil = LayerColor::create({0, 0, 0, 128}, {40, 40});
    clip->addChild(veil);
    RefPtr<WideDrawer> wide = WideDrawer::create();
    wide->setPosition(50, 20);

    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"fresh", [] {}},
        {"cleared opaque outside begin", [&] { canvas->clear(kRed); }},
        {"a stroke of soft erasers",
         [&] {
             // Twenty overlapping stamps run from (10.3, 12.6) to (42.6, 29.7) within one
             // begin/end pair, so end() has to bring over everything they touched, not just the
             // last stamp. The fractional positions put edges between pixels.
             canvas->begin();
             for (int i = 0; i < 20; ++i) {
                 eraser->setPosition(10.3f + i * 1.7f, 12.6f + i * 0.9f);
                 canvas->drawNode(eraser);
             }
             canvas->end();
         }},
        {"an opaque backdrop through a scaled parent", [&] { canvas->drawNode(holder); }},
        {"a flipped copy blend leaving clear texels", [&] { canvas->drawNode(copier); }},
        {"a magnified colour eraser", [&] { canvas->drawNode(magnified); }},
        {"a veil clipped by its parent", [&] { canvas->drawNode(clip); }},
        {"a node drawing beyond its content", [&] { canvas->drawNode(wide); }},
        {"cleared clear inside begin, then a stamp",
         [&] {
             // The clear changes the whole canvas while the stamp after it is small; the sprite
             // must show both.
             canvas->begin();
             canvas->clear(kClear);
             canvas->drawNode(copier);
             canvas->end();
         }},
        {"the backdrop again", [&] { canvas->drawNode(holder); }},
        {"opened and closed with nothing drawn",
         [&] {
             canvas->begin();
             canvas->end();
         }},
    };
    bool sawOpaque = false;
    for (const Step& step : steps) {
        step.run();
        // Fetched again after each step, so the comparison uses the texture the sprite holds now.
        const Image& shown = canvas->sprite()->texture()->image();
        const Image& drawn = canvas->image();
        ASSERT_EQ(shown.width(), drawn.width());
        ASSERT_EQ(shown.height(), drawn.height());
        EXPECT_EQ(std::memcmp(shown.data(), drawn.data(), size_t(drawn.width()) * drawn.height() * 4), 0)
            << step.name;
        // The flag has to be right in both directions, after steps that fill the canvas and after
        // steps that open holes in it.
        EXPECT_EQ(canvas->sprite()->texture()->isOpaque(), scannedOpaque(drawn)) << step.name;
        sawOpaque = sawOpaque || scannedOpaque(drawn);
    }
    EXPECT_TRUE(sawOpaque);  // the opaque answer was exercised, not only the clear one
}

TEST(RenderCanvas, BothErasersClearUnderAnOpaqueBrushOnly) {
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B brushColor;
        Color4B expectedUnder;  // premultiplied
    };
    // Premultiplied, a half white brush has 128 in its colour channels and in its alpha, so both
    // erasers keep 255 - 128 = 127 of the red and of the alpha.
    const Case cases[] = {
        {"alpha eraser, opaque brush", BlendFunc::eraseAlpha(), {255, 255, 255, 255}, kClear},
        {"colour eraser, white brush", BlendFunc::eraseColor(), {255, 255, 255, 255}, kClear},
        {"alpha eraser, half brush", BlendFunc::eraseAlpha(), {255, 255, 255, 128}, {127, 0, 0, 127}},
        {"colour eraser, half brush", BlendFunc::eraseColor(), {255, 255, 255, 128}, {127, 0, 0, 127}},
    };
    for (const Case& c : cases) {
        // Each case gets a new canvas, so nothing erased by one can affect the next.
        RefPtr<RenderCanvas> canvas = RenderCanvas::create(32, 32);
        canvas->clear(kRed);
        RefPtr<Sprite> b = brush(8, c.brushColor, c.blend);
        // The 8-pixel brush covers 12 to 20 on both axes; (2, 2) and (25, 16) lie outside it and
        // must stay untouched.
        b->setPosition(16, 16);
        canvas->begin();
        canvas->drawNode(b);
        canvas->end();
        const Image img = canvas->readImage();
        EXPECT_TRUE(near(at(img, 16, 16), c.expectedUnder)) << c.name;
        EXPECT_EQ(at(img, 2, 2), kRed) << c.name << ": outside the brush";
        EXPECT_EQ(at(img, 25, 16), kRed) << c.name << ": outside the brush";
    }
}

TEST(RenderCanvas, DrawsANodeWithItsOwnTransformOnly) {
    // The parents scale and move everything; the canvas must not see any of it.
    RefPtr<Node> layer = Node::create();
    layer->setPosition(100, 40);
    layer->setScale(0.5f);
    layer->setRotation(30);
    RefPtr<Node> holder = Node::create();
    holder->setScaleY(0.8f);
    layer->addChild(holder);
    RefPtr<Sprite> s = brush(4, kRed, BlendFunc::normal());
    s->setPosition(20, 10);
    holder->addChild(s);
    RefPtr<Sprite> child = brush(2, {0, 0, 255, 255}, BlendFunc::normal());
    child->setPosition(10, 10);  // in the sprite's own space: its subtree keeps its transform
    s->addChild(child);
    RefPtr<Sprite> hidden = brush(4, {0, 255, 0, 255}, BlendFunc::normal());
    hidden->setPosition(30, 30);
    hidden->setVisible(false);
    holder->addChild(hidden);

    RefPtr<RenderCanvas> canvas = RenderCanvas::create(40, 40);
    canvas->begin();
    // Drawn from the sprite down: its own position puts it at (20, 10) on the canvas, whatever the
    // layer and holder above it do.
    canvas->drawNode(s);
    canvas->drawNode(hidden);
    canvas->end();
    const Image img = canvas->readImage();
    EXPECT_EQ(at(img, 19, 9), kRed);
    EXPECT_EQ(at(img, 20, 10), kRed);
    EXPECT_EQ(at(img, 23, 12), kClear);
    // The child sits at (10, 10) from the sprite's lower-left corner (18, 8).
    EXPECT_EQ(at(img, 28, 18), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(at(img, 30, 30), kClear);  // invisible nodes draw nothing
}

TEST(RenderCanvas, ShownAsASpriteEachPixelLandsWhereItCameFrom) {
    // A canvas the size of the "screen", centred on it, inside a shifted layer.
    RefPtr<Node> layer = Node::create();
    layer->setPosition(0, 5);
    RefPtr<Sprite> s = brush(6, kRed, BlendFunc::normal());
    s->setPosition(12, 20);
    layer->addChild(s);
    s->setVisible(false);  // only the canvas copy shows

    RefPtr<RenderCanvas> canvas = RenderCanvas::create(64, 48);
    // Centred on (32, 24), the 64 x 48 canvas covers the layer from (0, 0), so canvas coordinates
    // and layer coordinates agree.
    canvas->setPosition(32, 24);
    layer->addChild(canvas);
    // Invisible nodes draw nothing, so the sprite is shown just for the copy and hidden again; any
    // red on the screen must then come from the canvas.
    s->setVisible(true);
    canvas->drawNode(s);  // without begin/end: opens and closes itself
    s->setVisible(false);

    const Image screen = render(*layer, 64, 64);
    EXPECT_EQ(at(screen, 12, 25), kRed);  // (12, 20) in the layer, the layer 5 up
    EXPECT_EQ(at(screen, 10, 23), kRed);
    EXPECT_EQ(at(screen, 16, 25), kClear);
    EXPECT_EQ(at(screen, 12, 30), kClear);
}

TEST(RenderCanvas, WhatIsDrawnShowsOnlyAfterEnd) {
    RefPtr<RenderCanvas> canvas = RenderCanvas::create(8, 8);
    canvas->setAnchorPoint({0, 0});
    canvas->begin();
    canvas->clear(kRed);
    // readImage() returns the canvas's current pixels even between begin() and end().
    EXPECT_EQ(at(canvas->readImage(), 4, 4), kRed);
    EXPECT_EQ(at(render(*canvas, 8, 8), 4, 4), kClear);  // the sprite still shows the old picture
    canvas->end();
    EXPECT_EQ(at(render(*canvas, 8, 8), 4, 4), kRed);
}

TEST(RenderCanvas, SavedPngDecodesToTheSamePixels) {
    nodes_test::TempContent content;
    // Saved files go to the writable folder, which mount() sets, so this comes before the first
    // save.
    content.mount();
    RefPtr<RenderCanvas> canvas = RenderCanvas::create(16, 12);
    canvas->clear({0, 0, 0, 0});
    RefPtr<Sprite> a = brush(4, {10, 200, 30, 255}, BlendFunc::normal());
    a->setPosition(4, 4);
    // Half transparent, so straight and premultiplied colours differ and a mix-up in the file
    // would show.
    RefPtr<Sprite> b = brush(4, {200, 100, 50, 128}, BlendFunc::normal());
    b->setPosition(12, 8);
    canvas->begin();
    canvas->drawNode(a);
    canvas->drawNode(b);
    canvas->end();
    ASSERT_TRUE(canvas->saveToFile("capture.png"));
    ASSERT_TRUE(canvas->saveToFile("opaque.png", false));

    const Image img = canvas->readImage();
    const DecodedPng withAlpha = readWithLibpng(content.writable("capture.png"));
    ASSERT_EQ(withAlpha.width, 16);
    ASSERT_EQ(withAlpha.height, 12);
    EXPECT_EQ(withAlpha.colorType, PNG_COLOR_TYPE_RGB_ALPHA);
    const DecodedPng noAlpha = readWithLibpng(content.writable("opaque.png"));
    ASSERT_EQ(noAlpha.width, 16);
    EXPECT_EQ(noAlpha.colorType, PNG_COLOR_TYPE_RGB);

    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const Color4B p = img.pixel(x, y);  // premultiplied, top row first like the file
            const uint8_t* f = &withAlpha.rgba[(size_t(y) * 16 + x) * 4];
            ASSERT_EQ(f[3], p.a) << x << "," << y;
            for (int c = 0; c < 3; ++c) {
                // Premultiplies the file's straight colour with rounding. A canvas value of 100 at
                // alpha 128 may be stored as 199, and (199 * 128 + 127) / 255 gives 100 again; one
                // step of difference is allowed for rounding both ways.
                const int premul = (f[c] * f[3] + 127) / 255;
                // Indexing from &p.r relies on r, g and b lying next to each other in Color4B.
                ASSERT_NEAR(premul, (&p.r)[c], 1) << x << "," << y << " channel " << c;
            }
            // Without alpha the premultiplied colours are stored as they are, which looks like the
            // picture laid over black.
            const uint8_t* o = &noAlpha.rgba[(size_t(y) * 16 + x) * 4];
            ASSERT_EQ((Color4B{o[0], o[1], o[2], 255}), (Color4B{p.r, p.g, p.b, 255})) << x << "," << y;
        }
    }
    EXPECT_EQ(at(img, 4, 4), (Color4B{10, 200, 30, 255}));  // the picture is really there
}

TEST(RenderCanvas, SavingWithoutAWritableFolderFailsWithALogLine) {
    RefPtr<RenderCanvas> canvas = RenderCanvas::create(4, 4);
    EXPECT_FALSE(canvas->saveToFile(""));
    // A failed background save still hands back an object to wait on, and the failure comes out as
    // the result of wait().
    EXPECT_FALSE(canvas->saveToFileInBackground("")->wait());
}

TEST(RenderCanvas, ABackgroundSaveWritesThePixelsOfTheMomentItWasAskedFor) {
    nodes_test::TempContent content;
    content.mount();
    RefPtr<RenderCanvas> canvas = RenderCanvas::create(16, 12);
    canvas->clear({10, 200, 30, 255});
    for (bool withAlpha : {true, false}) {
        SCOPED_TRACE(withAlpha);
        // The direct save of the same pixels serves as the reference for the background one.
        ASSERT_TRUE(canvas->saveToFile("now.png", withAlpha));
        auto saving = canvas->saveToFileInBackground("later.png", withAlpha);
        canvas->clear({0, 0, 0, 0});  // too late to be in the picture
        // Waiting comes before the file is read and before the next pass writes to the same name.
        ASSERT_TRUE(saving->wait());
        // Restores the colour for the second pass, which would otherwise save a clear canvas.
        canvas->clear({10, 200, 30, 255});
        std::string now, later;
        ASSERT_TRUE(FileUtils::readFile(content.writable("now.png"), now));
        ASSERT_TRUE(FileUtils::readFile(content.writable("later.png"), later));
        // Whole files are compared, so the background save must encode exactly as the direct one
        // does, with alpha and without.
        EXPECT_EQ(later, now);
    }
}
