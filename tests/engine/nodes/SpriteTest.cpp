/*
 * Checks that sprites, nine-part stretched pictures and clipping boxes put the right texels at the
 * right places. The tests build small textures from flat colour areas, draw a node into a fresh
 * image and read single pixels with y counted upwards, so each expected colour shows which part of
 * the texture landed there. Points just outside a shape are read as well, to catch wrong sizes and
 * spills. Sprites start out centred on their position, which is why many tests first move the
 * anchor to the lower-left corner.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "NodesTestSupport.h"
#include "tests/engine/base/LogCheck.h"

using namespace engine;
using nodes_test::at;
using nodes_test::near;
using nodes_test::render;
using nodes_test::solid;

namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};

// A 20 x 10 texture: left half red, right half blue.
RefPtr<Texture> halves() {
    Image img(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) img.setPixel(x, y, x < 10 ? kRed : kBlue);
    return makeRef<Texture>(std::move(img), "halves");
}

}  // namespace

TEST(Sprite, QuarterTurnThroughParentCoversTheTurnedRectangle) {
    // The parent turns 90 degrees clockwise about (50, 50); the sprite sits on that point.
    RefPtr<Node> root = Node::create();
    RefPtr<Node> parent = Node::create();
    parent->setPosition(50, 50);
    parent->setRotation(90);
    root->addChild(parent);
    // Centred on the turning point, the turned sprite covers x 45 to 55 and y 40 to 60.
    RefPtr<Sprite> s = Sprite::createWithTexture(halves());
    parent->addChild(s);
    EXPECT_EQ(s->contentSize(), Size(20, 10));

    const Image img = render(*root, 100, 100);
    // Turned clockwise the 20 x 10 picture stands 10 wide and 20 tall, its left (red)
    // half on top.
    EXPECT_EQ(at(img, 50, 57), kRed);
    EXPECT_EQ(at(img, 46, 51), kRed);
    EXPECT_EQ(at(img, 50, 43), kBlue);
    EXPECT_EQ(at(img, 53, 48), kBlue);
    // Without the turn the sprite would cover x 40 to 60 and y 45 to 55, and (43, 50) and (56, 50)
    // would not be clear.
    for (auto [x, y] : {std::pair{43, 50}, {56, 50}, {50, 38}, {50, 61}, {60, 50}})
        EXPECT_EQ(at(img, x, y), kClear) << x << "," << y;
}

TEST(Sprite, TintAndOpacityMultiplyTheTexels) {
    struct Case {
        Color3B tint;
        uint8_t opacity;
        Color4B under;     // straight colour already in the target
        Color4B expected;  // premultiplied result
    };
    // Tint multiplies the colour and opacity scales the result: green 128 at opacity 128 gives 128
    // * 128 / 255 = 64. Over blue, opacity 128 leaves 127 of the blue and the alpha adds up to 255
    // again.
    const Case cases[] = {
        {{255, 255, 255}, 255, kClear, {255, 255, 255, 255}},
        {{255, 0, 0}, 255, kClear, {255, 0, 0, 255}},
        {{255, 128, 0}, 128, kClear, {128, 64, 0, 128}},
        {{255, 255, 255}, 0, kBlue, {0, 0, 255, 255}},
        {{0, 255, 0}, 128, kBlue, {0, 128, 127, 255}},
    };
    for (const Case& c : cases) {
        RefPtr<Sprite> s = Sprite::createWithTexture(makeRef<Texture>(solid(8, 8, {255, 255, 255, 255}), "white"));
        s->setAnchorPoint({0, 0});
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        // The target is filled beforehand and visited directly, because render() starts with an
        // image of its own and could not show blending over a colour.
        Image img = solid(8, 8, c.under);
        Renderer r(img);
        s->visit(r, Affine::identity());
        EXPECT_TRUE(near(at(img, 4, 4), c.expected))
            << "tint " << int(c.tint.r) << "," << int(c.tint.g) << " opacity " << int(c.opacity);
    }
}

TEST(Sprite, TextureRectSetsContentAndPicksTheTexels) {
    // The rectangle picks the right half of the texture, so only blue may appear and the content
    // size follows the rectangle, not the texture.
    RefPtr<Sprite> s = Sprite::createWithTexture(halves(), Rect(10, 0, 10, 10));
    EXPECT_EQ(s->contentSize(), Size(10, 10));
    s->setAnchorPoint({0, 0});
    const Image img = render(*s, 10, 10);
    EXPECT_EQ(at(img, 2, 5), kBlue);
    EXPECT_EQ(at(img, 8, 5), kBlue);

    RefPtr<Sprite> copy = Sprite::createWithSpriteTexture(*s);
    EXPECT_EQ(copy->texture(), s->texture());
    EXPECT_EQ(copy->textureRect(), s->textureRect());
}

TEST(Sprite, FlipMirrorsInPlace) {
    RefPtr<Sprite> s = Sprite::createWithTexture(halves());
    s->setAnchorPoint({0, 0});
    // The sprite still covers x 0 to 20; only the texels change sides, so x = 3 now shows what was
    // at x = 16.
    s->setFlippedX(true);
    const Image img = render(*s, 20, 10);
    EXPECT_EQ(at(img, 3, 5), kBlue);
    EXPECT_EQ(at(img, 16, 5), kRed);
}

TEST(Sprite, MissingFileGivesThePlaceholderAndOneLogLine) {
    nodes_test::TempContent content;
    content.mount();
    const uint64_t mark = Log::sequence();
    RefPtr<Sprite> s = Sprite::create("no such picture.png");
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_EQ(s->contentSize(), Size(32, 32));
    const std::vector<std::string> problems = logcheck::problemTextsSince(mark);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no such picture.png"), std::string::npos) << problems[0];
    // Centred on (0, 0), the 32 x 32 placeholder shows only its upper right quarter, x and y from
    // 0 to 16, and both points read below lie in it.
    const Image img = render(*s, 64, 64);  // draws the checker, does not crash
    EXPECT_GT(at(img, 0, 0).a + at(img, 10, 10).a, 0);
}

TEST(Sprite, LoadsAFileThroughTheCache) {
    nodes_test::TempContent content;
    content.picture("dot.png", solid(6, 4, {0, 255, 0, 255}));
    content.mount();
    RefPtr<Sprite> a = Sprite::create("dot.png");
    RefPtr<Sprite> b = Sprite::create("dot.png");
    EXPECT_EQ(a->contentSize(), Size(6, 4));
    // Compares pointers: the second sprite must share the texture already loaded, not hold an
    // equal copy.
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_TRUE(a->texture()->isOpaque());
}

TEST(NineSlice, CornersKeepTheirSizeWhenStretched) {
    // 12 x 12: 4-pixel red corners, green edges, blue centre.
    Image img(12, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
            img.setPixel(x, y, edgeX && edgeY ? kRed : (edgeX || edgeY) ? Color4B{0, 255, 0, 255} : kBlue);
        }
    }
    RefPtr<NineSlice> n = NineSlice::createWithTexture(makeRef<Texture>(std::move(img), "frame"), Rect(4, 4, 4, 4));
    n->setAnchorPoint({0, 0});
    // The 4-pixel borders stay as they are and the middle takes the rest: 40 - 8 = 32 wide and 30
    // - 8 = 22 high. The right corners thus begin at x = 36 and the top ones at y = 26.
    n->setContentSize(Size(40, 30));
    const Image out = render(*n, 40, 30);
    const Color4B green{0, 255, 0, 255};
    // Each corner is 4 x 4 in every corner of the box.
    for (auto [x, y] : {std::pair{1, 1}, {2, 2}, {38, 1}, {37, 2}, {1, 28}, {38, 28}, {37, 27}})
        EXPECT_EQ(at(out, x, y), kRed) << x << "," << y;
    // Just past a corner the edge begins, however far the box stretched.
    for (auto [x, y] : {std::pair{6, 1}, {20, 2}, {33, 1}, {1, 6}, {2, 15}, {38, 23}, {20, 28}})
        EXPECT_EQ(at(out, x, y), green) << x << "," << y;
    EXPECT_EQ(at(out, 20, 15), kBlue);
    EXPECT_EQ(at(out, 6, 6), kBlue);
}

TEST(NineSlice, CapsShrinkInProportionWhenTheBoxIsTooSmall) {
    Image img(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) img.setPixel(x, y, x < 4 ? kRed : x >= 8 ? kBlue : Color4B{0, 255, 0, 255});
    RefPtr<NineSlice> n = NineSlice::createWithTexture(makeRef<Texture>(std::move(img), "bars"), Rect(4, 4, 4, 4));
    n->setAnchorPoint({0, 0});
    // The caps want 4 + 4 = 8 but only 4 is there, so each shrinks to 2 and the green middle
    // disappears.
    n->setContentSize(Size(4, 12));  // half of the two caps together
    // Drawn into an image twice as wide as the box, so a spill to the right would be seen.
    const Image out = render(*n, 8, 12);
    EXPECT_EQ(at(out, 0, 6), kRed);
    EXPECT_EQ(at(out, 3, 6), kBlue);
    EXPECT_EQ(at(out, 5, 6), kClear);  // nothing spills past the box
}

TEST(ClippingNode, ChildrenDrawOnlyInsideItsBox) {
    RefPtr<ClippingNode> clip = ClippingNode::create(Size(10, 10));
    clip->setPosition(5, 5);
    RefPtr<Sprite> s = Sprite::createWithTexture(makeRef<Texture>(solid(30, 30, kRed), "red"));
    // The box covers 5 to 15 on both axes and the sprite -5 to 25, so the clear points at 3, 16
    // and 17 are clear only because of the clipping.
    s->setPosition(5, 5);  // centred on the clip box, three times its size
    clip->addChild(s);
    const Image img = render(*clip, 30, 30);
    EXPECT_EQ(at(img, 6, 6), kRed);
    EXPECT_EQ(at(img, 14, 14), kRed);
    EXPECT_EQ(at(img, 3, 10), kClear);
    EXPECT_EQ(at(img, 16, 10), kClear);
    EXPECT_EQ(at(img, 10, 17), kClear);

    // With clipping off the same point turns red, which proves that the sprite really reaches it.
    clip->setClippingEnabled(false);
    EXPECT_EQ(at(render(*clip, 30, 30), 3, 10), kRed);
}
