// Frames drawn only where they changed against the same frames drawn whole: every kind of
// change a scene can go through, one after another, each drawn and compared.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/run/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/RenderCanvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A picture with soft alpha (or none), different in every texel.
RefPtr<Texture> picture(int w, int h, bool opaque, uint8_t seed) {
    Image im(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Alpha runs from 90 to 249 here, so a soft picture has no clear and no solid texel,
            // and what lies below shows through all of it.
            const uint8_t a = opaque ? 255 : uint8_t(90 + (x * 5 + y * 3 + seed) % 160);
            im.setPixel(x, y, premultiply({uint8_t(x * 3 + seed), uint8_t(y * 2 + seed), uint8_t((x + y) * 7), a}));
        }
    return makeRef<Texture>(std::move(im), "picture " + std::to_string(seed));
}

RefPtr<Sprite> sprite(int w, int h, bool opaque, uint8_t seed, Vec2 at) {
    RefPtr<Sprite> s = Sprite::createWithTexture(picture(w, h, opaque, seed));
    s->setPosition(at);
    return s;
}

// A scene mixing sprites, a clip, a canvas, a label and particles, built anew for each test and
// settled before it begins. A test changes something, runs a frame and compares; drawFrame uses up
// the gathered damage, so frameDamage afterwards describes the last drawing.
class FramePainterTest : public ::testing::Test {
protected:
    Director& d = Director::instance();
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Layer> layer = Layer::create();
    RefPtr<Sprite> backdrop = sprite(768, 1024, true, 1, {384, 512});
    RefPtr<Sprite> a = sprite(90, 60, false, 2, {200, 300});
    RefPtr<Sprite> b = sprite(50, 50, false, 3, {230, 310});
    // With centred anchors b lies wholly under the lid, while a sticks out to its left and below.
    RefPtr<Sprite> lid = sprite(120, 100, true, 4, {250, 330});  // opaque, over a and b
    RefPtr<Sprite> turned = sprite(80, 80, true, 5, {600, 200});
    RefPtr<ClippingNode> clip = ClippingNode::create({150, 120});
    // The child spans x 90 to 190 and y -10 to 90 in a clip of 150 by 120, so it is cut at the
    // right and at the bottom.
    RefPtr<Sprite> clipped = sprite(100, 100, false, 6, {140, 40});
    RefPtr<RenderCanvas> canvas = RenderCanvas::create(200, 150);
    RefPtr<Label> label;
    RefPtr<ParticleEmitter> sparks;
    Image whole;

    void SetUp() override {
        d.reset();
        FileUtils::instance().setContentFolder(TRESSALY_CONTENT_DIR);
        label = Label::create("Hello", "Arial", 30);
        label->setPosition(600, 900);
        ParticleDefinition def;
        def.maxParticles = 30;
        def.emissionRate = 240;
        def.life = 0.5f;
        def.speed = 80;
        def.angleVariance = 180;
        def.startSize = 12;
        def.duration = 0.3f;
        sparks = ParticleEmitter::createWithDefinition(def);
        sparks->setPosition(500, 600);
        // Stopped until a test starts it; a running emitter would change the scene from frame to
        // frame and it could not settle.
        sparks->stop();
        turned->setRotation(30);
        clip->setPosition(400, 500);
        canvas->setPosition(250, 800);
        clip->addChild(clipped);
        // The order here is the stacking order, from the backdrop at the bottom to the sparks on
        // top.
        for (Node* n : {static_cast<Node*>(backdrop.get()), static_cast<Node*>(a.get()), static_cast<Node*>(b.get()),
                        static_cast<Node*>(lid.get()), static_cast<Node*>(turned.get()), static_cast<Node*>(clip.get()),
                        static_cast<Node*>(canvas.get()), static_cast<Node*>(label.get()), static_cast<Node*>(sparks.get())})
            layer->addChild(RefPtr<Node>(n));
        scene->addChild(layer);
        d.runWithScene(scene);
        // The first drawing takes in the whole new scene; the second finds nothing new and leaves
        // the damage empty, which the first test relies on.
        d.drawFrame();
        d.drawFrame();  // settled: nothing left to draw
    }
    void TearDown() override { d.reset(); }

    // Runs the scene for one frame without drawing, so changes can pile up over several calls
    // before drawFrame.
    void frame() { d.mainLoop(1.0f / 60.0f); }

    // The frame as drawn in parts equals the frame drawn whole.
    void expectSameAsWhole() {
        // This refers to the Director's own frame, so the whole drawing goes into a separate
        // image; the two would otherwise be the same memory.
        const Image& drawn = d.drawFrame();
        d.drawWhole(whole);
        ASSERT_EQ(drawn.width(), whole.width());
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) differing += drawn.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
    // Sums the areas of the rectangles one by one, so a pixel covered by two would count twice.
    int64_t damagedArea() const {
        int64_t n = 0;
        for (const PixelRect& r : d.frameDamage()) n += r.area();
        return n;
    }
};

TEST_F(FramePainterTest, NothingChangedDrawsNothing) {
    EXPECT_TRUE(d.frameDamage().empty());
    frame();
    d.drawFrame();
    EXPECT_TRUE(d.frameDamage().empty());
}

TEST_F(FramePainterTest, EveryKindOfChangeIsDrawnAgainWhereItShowsAndOnlyThere) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool wholeScreen = false;  // the change concerns every pixel
    };
    const Image stroke = picture(30, 20, false, 9)->image();
    // The cases build on one another and cannot be shuffled: a node is hidden before it shows
    // again, tag 77 joins before it leaves, and the clip goes after the cases that change it.
    const Case cases[] = {
        {"a sprite moves", [&] { a->setPosition(210, 290); }},
        {"a sprite under an opaque one is tinted", [&] { b->setColor({255, 120, 90}); }},
        {"it fades", [&] { b->setOpacity(100); }},
        {"it hides", [&] { a->setVisible(false); }},
        {"it shows again", [&] { a->setVisible(true); }},
        {"two swap places in the stack", [&] { layer->reorderChild(lid.get(), -1); }},
        {"an opaque sprite moves off the others", [&] { layer->reorderChild(lid.get(), 5); lid->setPosition(330, 420); }},
        {"a sprite shows another rectangle", [&] { a->setTextureRect(Rect(10, 5, 40, 30)); }},
        {"it is mirrored", [&] { a->setFlippedX(true); }},
        {"it erases what is under it", [&] { b->setBlendFunc(BlendFunc::eraseAlpha()); }},
        {"a turned sprite turns further", [&] { turned->setRotation(41); }},
        {"a texture gets new pixels", [&] { const_cast<Texture*>(turned->texture())->setImage(picture(80, 80, false, 11)->image()); }},
        {"a sprite takes another texture", [&] { b->setTexture(picture(64, 48, true, 12)); }},
        {"a clipped child moves out of its clip", [&] { clipped->setPosition(220, 60); }},
        {"the clip grows", [&] { clip->setContentSize({200, 160}); }},
        {"the clip is switched off", [&] { clip->setClippingEnabled(false); }},
        {"a canvas is drawn into", [&] {
             RefPtr<Sprite> brush = Sprite::createWithTexture(makeRef<Texture>(stroke, "stroke"));
             brush->setPosition(60, 70);
             canvas->drawNode(brush.get());
         }},
        {"a canvas is drawn into twice before a frame", [&] {
             RefPtr<Sprite> brush = Sprite::createWithTexture(makeRef<Texture>(stroke, "stroke"));
             brush->setPosition(150, 30);
             canvas->drawNode(brush.get());
             // The two strokes lie far apart, so keeping only the later one's damage would leave
             // the first missing from the frame.
             brush->setPosition(20, 120);
             canvas->drawNode(brush.get());
         }},
        {"a label says something else", [&] { label->setString("Hello there"); }},
        {"a label changes colour", [&] { label->setTextColor({255, 0, 0, 255}); }},
        {"sparks fly", [&] { sparks->start(); }},
        {"they move on", [] {}},
        {"a node joins", [&] { layer->addChild(sprite(40, 40, false, 13, {100, 100}), 3, 77); }},
        {"it leaves", [&] { layer->removeChildByTag(77); }},
        {"a subtree leaves with its clip", [&] { clip->removeFromParent(); }},
        {"a node moves to another parent", [&] { b->removeFromParent(false); canvas->addChild(b); }},
        {"a veil comes over everything", [&] { layer->addChild(LayerColor::create({0, 0, 0, 120}), 10); }, true},
        {"the layer is squeezed", [&] { layer->setScaleY(0.85f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        frame();
        expectSameAsWhole();
        // Even the tint of b, which lies wholly under the opaque lid, is expected to report
        // damage.
        EXPECT_FALSE(d.frameDamage().empty());
        // A quarter of the screen is 196,608 pixels; a local change that fell back to a full
        // redraw would pass the comparison but fail here.
        if (!c.wholeScreen) {
            EXPECT_LT(damagedArea(), int64_t(768) * 1024 / 4);
        }
    }
}

TEST_F(FramePainterTest, PicturesWhoseBoxesCrossAreDrawnInBandsAsAWholeRedrawWouldDrawThem) {
    // Two pictures changing at once whose boxes overlap only at a corner or in a cross: the
    // damage is kept as bands around them rather than the box around both, and the frame
    // comes out as a whole redraw, pixel for pixel.
    struct Case {
        const char* what;
        Vec2 atA;
        int wA, hA;
        Vec2 atB;
        int wB, hB;
        float turnB;
    };
    const Case cases[] = {
        {"a column meeting a title at its corner", {60, 750}, 90, 300, {380, 930}, 560, 150, 0},
        {"a cross", {384, 500}, 40, 600, {384, 500}, 600, 40, 0},
        {"a turning picture over an upright one's corner", {200, 300}, 200, 200, {390, 480}, 240, 120, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Sprite> pa = sprite(c.wA, c.hA, false, 21, c.atA);
        RefPtr<Sprite> pb = sprite(c.wB, c.hB, true, 22, c.atB);
        pb->setRotation(c.turnB);
        layer->addChild(pa, 20);
        layer->addChild(pb, 21);
        frame();
        expectSameAsWhole();
        // Both change in the same frame, so their two areas have to be handled together. The turn
        // is multiplied, so 20 degrees becomes 26 and the upright cases stay at 0.
        pa->setScale(1.06f);
        pb->setScale(0.97f);
        pb->setRotation(c.turnB * 1.3f);
        frame();
        expectSameAsWhole();
        PixelRect around;
        // The box round all the damage is the yardstick. For the cross the two bars cover about
        // 50,000 pixels of a box of about 380,000, far below three quarters.
        for (const PixelRect& r : d.frameDamage()) around = around.unite(r);
        EXPECT_GT(d.frameDamage().size(), 1u);
        EXPECT_LT(damagedArea(), around.area() * 3 / 4);
        pa->removeFromParent();
        pb->removeFromParent();
        frame();
        expectSameAsWhole();
    }
}

TEST_F(FramePainterTest, ChangesOverSeveralFramesAreAllDrawnByTheNextOne) {
    // Four frames pass without a drawing, and each changes another sprite. Damage therefore has to
    // gather across frames, and each sprite's old place has to be repaired from where it was last
    // drawn.
    a->setPosition(100, 700);
    frame();
    b->removeFromParent();
    frame();
    lid->setVisible(false);
    frame();
    turned->setScale(1.4f);
    frame();
    expectSameAsWhole();
}

TEST_F(FramePainterTest, ACanvasStrokeDamagesOnlyItsOwnPixels) {
    RefPtr<Sprite> brush = Sprite::createWithTexture(picture(12, 12, false, 14));
    brush->setPosition(100, 75);
    canvas->drawNode(brush.get());
    frame();
    expectSameAsWhole();
    // The brush is 12 by 12, 144 pixels; the limit of 1600 leaves room for soft edges yet lies far
    // below the canvas's 30,000.
    EXPECT_GT(damagedArea(), 0);
    EXPECT_LT(damagedArea(), 40 * 40);  // the canvas itself is 200 x 150
}

TEST_F(FramePainterTest, AShowerOfSparklesFarApartDamagesTheSparklesNotTheSpaceBetween) {
    // A dozen small sparkles strewn over the whole frame, drifting: their bounds are the
    // whole frame, what they touch a few hundredths of it.
    ParticleDefinition def;
    def.maxParticles = 12;
    // At 1200 a second, 20 are due in a frame of 1/60, so all twelve can be out almost at once; a
    // life of 5 s outlasts the 30 frames, so none dies meanwhile.
    def.emissionRate = 1200;
    def.life = 5;
    def.speed = 30;
    def.angleVariance = 180;
    def.startSize = 10;
    // Spread up to 370 to either side and 500 up and down from the centre, they span nearly the
    // whole 768 by 1024.
    def.sourcePositionVariance = {370, 500};
    RefPtr<ParticleEmitter> shower = ParticleEmitter::createWithDefinition(def);
    shower->setPosition(384, 512);
    layer->addChild(shower);
    for (int f = 0; f < 30; ++f) {
        frame();
        expectSameAsWhole();
        if (f < 5) continue;  // every sparkle out by now
        EXPECT_GT(damagedArea(), 0);
        EXPECT_LT(damagedArea(), 768 * 1024 / 10) << "frame " << f;
    }
}

TEST_F(FramePainterTest, ANewSceneAndAFadeDrawTheWholeFrame) {
    RefPtr<Scene> next = Scene::create();
    next->addChild(sprite(100, 100, true, 15, {384, 512}));
    d.replaceScene(next, Director::Transition::Fade);
    frame();
    expectSameAsWhole();
    ASSERT_EQ(d.frameDamage().size(), 1u);
    EXPECT_EQ(d.frameDamage()[0], (PixelRect{0, 0, 768, 1024}));
    // The fade takes 90 frames. These run without a drawing, so the comparison after them also has
    // to catch up with everything the fade changed, and the frame after that must be quiet.
    for (int i = 0; i < 100; ++i) frame();  // past the fade
    expectSameAsWhole();
    frame();
    d.drawFrame();
    EXPECT_TRUE(d.frameDamage().empty());
}

TEST_F(FramePainterTest, DrawingWholeEveryFrameGivesTheSameFrames) {
    // With tracking off, even the second drawing, before which nothing changed, reports one
    // rectangle of the full frame.
    d.setDamageTracking(false);
    a->setPosition(300, 100);
    frame();
    expectSameAsWhole();
    d.drawFrame();
    ASSERT_EQ(d.frameDamage().size(), 1u);
    EXPECT_EQ(d.frameDamage()[0].area(), int64_t(768) * 1024);
}

TEST_F(FramePainterTest, ClearTexelsAroundAPictureAreNeitherDamagedNorDrawn) {
    // A 100 x 100 picture with something only in its 10 x 10 middle.
    Image im(100, 100);
    for (int y = 45; y < 55; ++y)
        for (int x = 45; x < 55; ++x) im.setPixel(x, y, premultiply({200, uint8_t(x * 4), uint8_t(y * 4), 180}));
    RefPtr<Sprite> prop = Sprite::createWithTexture(makeRef<Texture>(std::move(im), "prop"));
    prop->setPosition(420, 200);
    layer->addChild(prop);
    RefPtr<Sprite> blank = Sprite::createWithTexture(makeRef<Texture>(Image(60, 60), "blank"));
    blank->setPosition(600, 700);
    layer->addChild(blank);
    // Uses up the damage of the two joining, so the first step measures its own change alone.
    d.drawFrame();
    struct Step {
        const char* what;
        std::function<void()> change;
        int64_t most;  // damaged pixels at most
    };
    // Each limit allows for the old place and the new one, hence the factor 2. Grown by 1.5 and
    // turned 35 degrees, the 10 pixel square spans 15 * (0.82 + 0.57), about 21, which fits in 30
    // with room for soft edges. The limits are far below the 10,000 of the full quad.
    const Step steps[] = {
        {"moved by a fraction", [&] { prop->setPosition(420.4f, 203.7f); }, 2 * 16 * 16},
        {"turned and grown", [&] { prop->setRotation(35), prop->setScale(1.5f); }, 2 * 30 * 30},
        {"mirrored off centre", [&] { prop->setAnchorPoint({0.2f, 0.7f}), prop->setFlippedX(true); }, 2 * 30 * 30},
        {"a picture with nothing in it moved", [&] { blank->setPosition(100, 900); }, 0},
    };
    for (const Step& s : steps) {
        s.change();
        frame();
        expectSameAsWhole();
        EXPECT_LE(damagedArea(), s.most) << s.what;
    }
    // The quad of clear texels still counts for where a canvas stroke lands.
    RefPtr<Sprite> brush = Sprite::createWithTexture(picture(8, 8, false, 21));
    brush->setPosition(20, 20);
    canvas->drawNode(brush.get());
    frame();
    expectSameAsWhole();
    EXPECT_GT(damagedArea(), 0);
    EXPECT_LT(damagedArea(), 30 * 30);
}

TEST_F(FramePainterTest, AFrameWithAHoleIsLeftOutOnlyWhereItIsClear) {
    // A window frame over a moving picture: the picture moves inside the hole and then
    // across the frame, turned and mirrored, and each frame is compared with a whole drawing.
    Image im(160, 120);
    // The frame lets a little through at alpha 220, so the small picture shows even beneath it and
    // nothing there may be skipped.
    im.fill(premultiply({90, 60, 200, 220}));
    // The hole spans columns 24 to 135 and rows 8 to 99, leaving 24 at the sides, 8 at the top and
    // 20 at the bottom; the uneven borders make a mix-up in mirroring show.
    for (int y = 8; y < 100; ++y)
        for (int x = 24; x < 136; ++x) im.setPixel(x, y, {0, 0, 0, 0});
    RefPtr<Sprite> inside = sprite(6, 6, false, 22, {300, 600});
    layer->addChild(inside);
    RefPtr<Sprite> window = Sprite::createWithTexture(makeRef<Texture>(std::move(im), "window"));
    window->setPosition(300, 600);
    layer->addChild(window);
    d.drawFrame();
    // Each step starts from where the last left off, so the turn stays while the window is
    // mirrored and widened.
    const std::function<void()> steps[] = {
        [&] { inside->setPosition(303.3f, 601.5f); },
        [&] { inside->setPosition(340, 628); },  // against the frame's inner edge
        [&] { window->setRotation(12), inside->setPosition(290, 590); },
        [&] { window->setFlippedY(true), window->setScaleX(1.3f), inside->setPosition(310, 603); },
        [&] { inside->setPosition(300, 548); },  // over the frame itself
    };
    for (const auto& step : steps) {
        step();
        frame();
        expectSameAsWhole();
    }
    // Along the frame's thick lower bar and up to its inner edges a pixel at a time, so some
    // damage ends just past them.
    window->setRotation(0), window->setFlippedY(false), window->setScaleX(1);
    // Steps of 1.25 also go through the fractions .25, .5 and .75 of a pixel. Upwards the picture
    // passes the bar's inner edge at y 560, sideways the one at x 356, and the jump between the
    // two places is damage as well.
    for (float t = 0; t < 20; t += 1.25f) {
        inside->setPosition(300, 548 + t);
        frame();
        expectSameAsWhole();
        inside->setPosition(345 + t, 600);
        frame();
        expectSameAsWhole();
    }
}

}  // namespace

