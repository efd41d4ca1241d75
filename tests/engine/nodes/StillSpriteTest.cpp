#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/StillSprite.h"

namespace {

using engine::Affine;
using engine::Color4B;
using engine::Image;
using engine::StillSprite;

constexpr const char* kPicture = "still-test.png";

// A picture with every kind of pixel the hair has: clear, faint, half and solid, in
// colours that differ texel to texel, so any change of filtering or blending shows.
engine::RefPtr<engine::Texture> dappledPicture() {
    engine::seedRandom(7);
    Image im(150, 110);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const uint32_t r = engine::random32();
            const uint8_t alphas[4] = {0, 40, 128, 255};
            const uint8_t a = (x < 10 || y > 100) ? 0 : alphas[r & 3];
            im.setPixel(x, y, engine::premultiply({uint8_t(r >> 8), uint8_t(r >> 16), uint8_t(r >> 24), a}));
        }
    return engine::makeRef<engine::Texture>(std::move(im), kPicture);
}

// A backdrop that is not one colour, as the girl and the other hair are under a layer.
Image backdrop() {
    Image im(768, 1024);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            im.setPixel(x, y, {uint8_t(x * 3), uint8_t(y), uint8_t((x + y) * 5), 255});
    return im;
}

bool samePixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), size_t(a.width()) * size_t(a.height()) * 4) == 0;
}

// One picture drawn as a still sprite and as a plain one, each under the same parent
// (the room), each frame over a fresh backdrop.
class StillPicture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::TextureCache::instance().add(kPicture, dappledPicture());
        still_ = StillSprite::create(kPicture);
        plain_ = engine::Sprite::create(kPicture);
        for (engine::Sprite* s : {static_cast<engine::Sprite*>(still_.get()), plain_.get()}) {
            // Where and how the room puts its hair: squashed, off the pixel grid.
            s->setPosition(405.02f, 550.04f);
            s->setScaleY(0.8f);
            s->setColor({222, 25, 67});
        }
    }
    void TearDown() override {
        engine::TextureCache::instance().removeAll();
        engine::Log::setEcho(true);
    }
    // Draws both under `room` and says whether they gave the same pixels.
    bool sameFrame(const Affine& room = Affine::identity()) {
        Image a = backdrop(), b = backdrop();
        {
            engine::Renderer r(a);
            still_->visit(r, room);
        }
        {
            engine::Renderer r(b);
            plain_->visit(r, room);
        }
        return samePixels(a, b);
    }
    template <class F>
    void both(F change) {
        change(*still_);
        change(*plain_);
    }

    engine::RefPtr<StillSprite> still_;
    engine::RefPtr<engine::Sprite> plain_;
};

TEST_F(StillPicture, KeepsItsPixelsOnceItHoldsStillAndTheyAreTheSpritesOwn) {
    struct Case {
        const char* name;
        void (*look)(engine::Sprite&);
    };
    const Case cases[] = {
        {"the room's hair placement, tinted", [](engine::Sprite&) {}},
        {"untinted", [](engine::Sprite& s) { s.setColor({255, 255, 255}); }},
        {"half faded", [](engine::Sprite& s) { s.setOpacity(128); }},
        {"turned and mirrored", [](engine::Sprite& s) {
             s.setRotation(-40);
             s.setFlippedX(true);
         }},
        {"on the pixel grid", [](engine::Sprite& s) {
             s.setPosition(400, 550);
             s.setScaleY(1);
         }},
        {"partly off the screen", [](engine::Sprite& s) { s.setPosition(760, 1020); }},
        {"fully faded", [](engine::Sprite& s) { s.setOpacity(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        both(c.look);
        EXPECT_TRUE(sameFrame());
        EXPECT_FALSE(still_->drewKeptPixels()) << "the first frame is drawn as it is";
        for (int frame = 2; frame <= 4; ++frame) {
            EXPECT_TRUE(sameFrame()) << "frame " << frame;
            EXPECT_TRUE(still_->drewKeptPixels()) << "frame " << frame;
        }
        TearDown();
    }
}

TEST_F(StillPicture, AnyChangeOfHowItIsDrawnShowsAtOnce) {
    struct Case {
        const char* name;
        void (*change)(engine::Sprite&);
    };
    const Case cases[] = {
        {"a new tint (a bake)", [](engine::Sprite& s) { s.setColor({88, 49, 217}); }},
        {"the reset's plain colour", [](engine::Sprite& s) { s.setColor({255, 255, 255}); }},
        {"a new opacity", [](engine::Sprite& s) { s.setOpacity(200); }},
        {"a move", [](engine::Sprite& s) { s.setPosition(405.5f, 551); }},
        {"a new scale", [](engine::Sprite& s) { s.setScaleY(0.75f); }},
        {"mirrored", [](engine::Sprite& s) { s.setFlippedY(true); }},
        {"a part of the picture", [](engine::Sprite& s) { s.setTextureRect({20, 10, 90, 70}); }},
        {"another picture", [](engine::Sprite& s) {
             engine::Image im(40, 40);
             im.fill({0, 80, 0, 128});
             s.setTexture(engine::makeRef<engine::Texture>(std::move(im), "other"));
         }},
        {"another blend", [](engine::Sprite& s) { s.setBlendFunc(engine::BlendFunc::additive()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(sameFrame());
        ASSERT_TRUE(still_->drewKeptPixels());
        both(c.change);
        EXPECT_TRUE(sameFrame()) << "the frame of the change";
        EXPECT_TRUE(sameFrame()) << "the next frame";
        EXPECT_TRUE(sameFrame()) << "once still again";
        TearDown();
    }
}

TEST_F(StillPicture, ASqueezeThatMovesEveryFrameIsDrawnAsItIsAndKeptOnceItSettles) {
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(sameFrame());
    // The host's squeeze: the room hangs from the top edge, shrinking a little each frame.
    for (int frame = 1; frame <= 10; ++frame) {
        const float sy = 1.0f - 0.015f * float(frame);
        const Affine room{1, 0, 0, sy, 0, 1024 * (1 - sy)};
        EXPECT_TRUE(sameFrame(room)) << "frame " << frame;
        EXPECT_FALSE(still_->drewKeptPixels()) << "frame " << frame;
    }
    const Affine settled{1, 0, 0, 0.85f, 0, 1024 * 0.15f};
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(sameFrame(settled));
    EXPECT_TRUE(still_->drewKeptPixels());
}

TEST_F(StillPicture, AnOtherTargetDrawsItAfreshAndTheScreenStillGetsItsOwnPixels) {
    // The snapshots draw the colour layers into canvases of their own size.
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(sameFrame());
    Image small(300, 200), smallRef(300, 200);
    for (int frame = 0; frame < 3; ++frame) {
        small.fill({}), smallRef.fill({});
        engine::Renderer r(small), q(smallRef);
        still_->visit(r, Affine::translation(-250, -450));
        plain_->visit(q, Affine::translation(-250, -450));
    }
    EXPECT_TRUE(samePixels(small, smallRef));
    EXPECT_TRUE(sameFrame());
}

}  // namespace

// Made ready ahead with the transform a draw will use, its very first draw lays down the
// kept pixels (which are the plain sprite's); ready again it does nothing; a look that
// changed since draws afresh; a picture still decoding is not waited for.
TEST_F(StillPicture, ReadiedAheadItsFirstDrawIsAKeptOneWithTheSamePixels) {
    const Affine room = Affine::translation(3.5f, -2.25f);
    const Affine drawn = room * still_->nodeToParentTransform();
    EXPECT_TRUE(still_->prepareToDraw(drawn, 768, 1024));
    EXPECT_FALSE(still_->prepareToDraw(drawn, 768, 1024)) << "kept already";
    EXPECT_TRUE(sameFrame(room));
    EXPECT_TRUE(still_->drewKeptPixels());

    EXPECT_TRUE(still_->prepareToDraw(drawn, 1024, 768)) << "another target";
    both([](engine::Sprite& s) { s.setOpacity(200); });
    EXPECT_TRUE(sameFrame(room));
    EXPECT_FALSE(still_->drewKeptPixels()) << "readied for another look";

    // A picture whose decode has not finished: readying it would wait, so it does not.
    auto pending = std::make_shared<engine::PendingPicture>([] { return engine::PreparedPicture{}; }, nullptr);
    engine::TextureCache::instance().add("still-pending.png",
                                         engine::makeRef<engine::Texture>(pending, 150, 110, "still-pending.png"));
    engine::RefPtr<StillSprite> decoding = StillSprite::create("still-pending.png");
    EXPECT_FALSE(decoding->prepareToDraw(decoding->nodeToParentTransform(), 768, 1024));
    pending->run();
    EXPECT_TRUE(decoding->prepareToDraw(decoding->nodeToParentTransform(), 768, 1024));
}
