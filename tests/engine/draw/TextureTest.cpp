#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/draw/Image.h"
#include "engine/draw/Texture.h"

using namespace engine;

namespace {

Image filled(int w, int h, Color4B c) {
    Image im(w, h);
    im.fill(c);
    return im;
}

TEST(TextureTest, EveryChangeTakesARevisionNoOtherTextureHad) {
    Texture a(filled(8, 8, {0, 0, 0, 255}), "a");
    Texture b(filled(8, 8, {0, 0, 0, 255}), "b");
    EXPECT_NE(a.revision(), b.revision());
    const uint64_t first = a.revision();
    a.copyArea(filled(8, 8, {9, 9, 9, 255}), 1, 1, 3, 3, true);
    EXPECT_GT(a.revision(), first);
    EXPECT_NE(a.revision(), b.revision());
    const uint64_t second = a.revision();
    a.setImage(filled(8, 8, {1, 1, 1, 255}));
    EXPECT_NE(a.revision(), second);
}

TEST(TextureTest, RemembersWhatChangedSinceARevisionItHad) {
    Texture t(Image(64, 64), "canvas");
    const Image paint = filled(64, 64, {255, 0, 0, 255});
    const uint64_t start = t.revision();
    EXPECT_EQ(t.changedSince(start), PixelRect{});  // nothing yet
    t.copyArea(paint, 2, 3, 10, 12, false);
    const uint64_t afterOne = t.revision();
    t.copyArea(paint, 40, 41, 44, 50, false);
    EXPECT_EQ(t.changedSince(start), (PixelRect{2, 3, 44, 50}));
    EXPECT_EQ(t.changedSince(afterOne), (PixelRect{40, 41, 44, 50}));
    EXPECT_EQ(t.changedSince(t.revision()), PixelRect{});

    // A revision of another texture, or a whole new picture, cannot be answered.
    Texture other(Image(64, 64), "other");
    EXPECT_FALSE(t.changedSince(other.revision()).has_value());
    t.setImage(Image(64, 64));
    EXPECT_FALSE(t.changedSince(afterOne).has_value());
}

TEST(TextureTest, ManyChangesStillCoverEverythingSinceAnOldRevision) {
    Texture t(Image(100, 100), "canvas");
    const Image paint = filled(100, 100, {0, 255, 0, 255});
    const uint64_t start = t.revision();
    for (int i = 0; i < 20; ++i) t.copyArea(paint, i * 4, i * 4, i * 4 + 3, i * 4 + 3, false);
    // The oldest changes were merged, which only widens what is reported.
    const auto since = t.changedSince(start);
    ASSERT_TRUE(since.has_value());
    EXPECT_TRUE(since->contains({0, 0, 79, 79}));
    // The last change alone is always known exactly.
    t.copyArea(paint, 90, 90, 95, 95, false);
    EXPECT_EQ(t.changedSince(t.revision()), PixelRect{});
}

TEST(TextureTest, TheOpaqueInteriorsAreTheLargestRectanglesOfOpaqueTexels) {
    // A picture with a soft frame one texel wide and a notch cut into its lower part.
    Image im = filled(20, 10, {200, 100, 50, 255});
    for (int x = 0; x < 20; ++x) im.setPixel(x, 0, {0, 0, 0, 0}), im.setPixel(x, 9, {0, 0, 0, 0});
    for (int y = 0; y < 10; ++y) im.setPixel(0, y, {0, 0, 0, 0}), im.setPixel(19, y, {0, 0, 0, 0});
    for (int y = 6; y < 9; ++y) im.setPixel(10, y, {0, 0, 0, 128});
    const Texture t(im, "framed");
    EXPECT_FALSE(t.isOpaque());
    EXPECT_EQ(t.opaqueInteriors()[0], (PixelRect{1, 1, 19, 6}));
    EXPECT_EQ(Texture(filled(5, 4, {1, 2, 3, 255}), "opaque").opaqueInteriors()[0], (PixelRect{0, 0, 5, 4}));
    EXPECT_TRUE(Texture(Image(5, 4), "clear").opaqueInteriors()[0].empty());

    // Two opaque blocks side by side: each is found, largest first, and nothing else.
    Image blocks(120, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            if ((x < 70 && y < 50) || (x >= 80 && y >= 10)) blocks.setPixel(x, y, {9, 9, 9, 255});
    const Texture twoBlocks(blocks, "blocks");
    const auto& found = twoBlocks.opaqueInteriors();
    EXPECT_EQ(found[0], (PixelRect{0, 0, 70, 50}));
    EXPECT_EQ(found[1], (PixelRect{80, 10, 120, 60}));
    EXPECT_TRUE(found[2].empty());
}

TEST(TextureTest, TheVisibleAreaHoldsEveryTexelWithAnythingInIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> marked;  // texels given a value (a faint red with no alpha)
        PixelRect visible;
    };
    const Case cases[] = {
        {"all clear", {}, {}},
        {"one texel", {{5, 7}}, {5, 7, 6, 8}},
        {"two corners", {{0, 19}, {29, 0}}, {0, 0, 30, 20}},
        {"a column", {{12, 3}, {12, 15}}, {12, 3, 13, 16}},
    };
    for (const Case& c : cases) {
        Image im(30, 20);
        // No alpha but colour still adds under an additive blend, so it counts.
        for (auto [x, y] : c.marked) im.setPixel(x, y, {1, 0, 0, 0});
        const Texture t(std::move(im), c.what);
        EXPECT_EQ(t.visibleArea(), c.visible) << c.what;
    }
    // Opaque, and painted in parts: the whole image (a canvas is not scanned at every stroke).
    EXPECT_EQ(Texture(filled(9, 4, {0, 0, 0, 255}), "opaque").visibleArea(), (PixelRect{0, 0, 9, 4}));
    Texture canvas(Image(16, 16), "canvas");
    EXPECT_EQ(canvas.visibleArea(), PixelRect{});
    canvas.copyArea(filled(16, 16, {0, 0, 0, 0}), 0, 0, 2, 2, false);
    EXPECT_EQ(canvas.visibleArea(), (PixelRect{0, 0, 16, 16}));
}

TEST(TextureTest, ClearTexelsAreFoundByTheirTiles) {
    // A 40 x 24 frame of colour around a clear hole: columns 8..31 of rows 8..15.
    Image im(40, 24);
    im.fill({10, 20, 30, 40});
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 32; ++x) im.setPixel(x, y, {0, 0, 0, 0});
    const Texture t(std::move(im), "frame");
    struct Case {
        PixelRect texels;
        bool clear;
    };
    const Case cases[] = {
        {{8, 8, 32, 16}, true},     // the hole exactly
        {{10, 9, 20, 12}, true},    // inside it
        {{7, 8, 32, 16}, false},    // one column of the frame
        {{8, 8, 32, 17}, false},    // one row of it
        {{-50, -9, -1, 30}, true},  // wholly outside the image
        {{-5, 0, 3, 3}, false},     // partly outside, over the frame
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.isClearIn(c.texels), c.clear) << c.texels.x0 << "," << c.texels.y0 << " " << c.texels.x1 << "," << c.texels.y1;
    // A texture painted in parts is never called clear inside.
    Texture canvas(Image(16, 16), "canvas");
    EXPECT_TRUE(canvas.isClearIn({0, 0, 16, 16}));
    canvas.copyArea(Image(16, 16), 0, 0, 1, 1, false);
    EXPECT_FALSE(canvas.isClearIn({0, 0, 16, 16}));
}

}  // namespace

