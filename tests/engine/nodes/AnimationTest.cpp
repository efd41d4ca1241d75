/*
 * Drives Animate by hand with fixed time steps and checks which texture the sprite shows after
 * each one. The tests cover frame timing with repeats, restoring the original look on stop, and
 * targets or image files that do not fit. No scheduler is involved: each test calls
 * startWithTarget(), step() and stop() itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "NodesTestSupport.h"

using namespace engine;
using nodes_test::at;
using nodes_test::near;
using nodes_test::render;
using nodes_test::solid;

namespace {

// Each texture gets its own width, so a sprite's content size also tells which frame it took.
RefPtr<Texture> plain(const char* name, int w) { return makeRef<Texture>(solid(w, 4, {255, 255, 255, 255}), name); }

}  // namespace

TEST(Animate, ShowsEachFrameInItsSliceAndEndsOnTheLast) {
    const RefPtr<Texture> a = plain("a", 1), b = plain("b", 2), c = plain("c", 3), original = plain("o", 9);
    RefPtr<Sprite> s = Sprite::createWithTexture(original);
    // Three frames of 0.1 s played twice make 0.6 s.
    RefPtr<Animate> anim = Animate::create(Animation::createWithTextures({a, b, c}, 0.1f, 2));
    EXPECT_FLOAT_EQ(anim->duration(), 0.6f);
    anim->startWithTarget(s);
    EXPECT_EQ(s->texture(), a.get());  // the first frame shows at once
    // Frame k during [k, k+1) tenths, the list played twice, sampled mid-slice.
    const Texture* expected[] = {a, b, c, a, b, c};
    // The first half step puts the samples at 0.05, 0.15 up to 0.55 s, in the middle of each
    // slice, so float rounding at the borders cannot change the frame.
    for (int i = 0; i < 6; ++i) {
        anim->step(i == 0 ? 0.05f : 0.1f);
        EXPECT_EQ(s->texture(), expected[i]) << "slice " << i;
    }
    anim->step(0.05f);
    EXPECT_TRUE(anim->isDone());
    EXPECT_EQ(s->texture(), c.get());
    EXPECT_EQ(s->contentSize(), Size(3, 4));  // the frame's own size
    anim->stop();
    EXPECT_EQ(s->texture(), c.get());  // not asked to restore
}

TEST(Animate, RestoresTheOriginalFrameWhenAsked) {
    const RefPtr<Texture> a = plain("a", 1), b = plain("b", 2), original = plain("o", 9);
    // Uses only part of the 9 x 4 texture, so restoring must bring back the rectangle as well as
    // the texture.
    RefPtr<Sprite> s = Sprite::createWithTexture(original, Rect(1, 0, 5, 4));
    RefPtr<Animate> anim = Animate::create(Animation::createWithTextures({a, b}, 0.5f), true);
    anim->startWithTarget(s);
    // 0.6 s of 1.0 s falls in the second frame.
    anim->step(0.6f);
    EXPECT_EQ(s->texture(), b.get());
    anim->stop();  // early
    EXPECT_EQ(s->texture(), original.get());
    EXPECT_EQ(s->textureRect(), Rect(1, 0, 5, 4));
}

TEST(Animate, FramesFromMissingFilesShowThePlaceholderAndNonSpritesAreLeftAlone) {
    nodes_test::TempContent content;
    content.picture("one.png", solid(2, 2, {255, 0, 0, 255}));
    content.mount();
    RefPtr<Animation> animation = Animation::create({"one.png", "gone.png"}, 0.1f);
    ASSERT_EQ(animation->frames().size(), 2u);
    EXPECT_TRUE(TextureCache::instance().isPlaceholder("gone.png"));

    // A node that is no sprite: one warning, its look untouched, and the animation still
    // ends on time, so a sequence waiting on it goes on.
    RefPtr<Node> plainNode = Node::create();
    plainNode->setContentSize({3, 4});
    RefPtr<Animate> anim = Animate::create(animation);
    const uint64_t mark = Log::sequence();
    anim->startWithTarget(plainNode);
    const std::vector<LogEntry> problems = Log::problemsSince(mark);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].source, "scene");
    anim->step(0.1f);
    EXPECT_FALSE(anim->isDone());
    // Reaches 0.25 s, past the 0.2 s that two frames last.
    anim->step(0.15f);
    EXPECT_TRUE(anim->isDone());
    anim->stop();
    EXPECT_EQ(plainNode->contentSize(), Size(3, 4));
    EXPECT_EQ(Log::problemsSince(mark).size(), 1u) << "stepping and stopping add nothing";
}
