/*
 * Checks that a PendingPicture runs its maker once however many threads ask, that a Texture built
 * on one takes the pixels at the first question about them, and that a throwing maker ends as an
 * empty picture with an error.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/draw/PendingPicture.h"
#include "engine/draw/Texture.h"

using namespace engine;

namespace {

PreparedPicture redSquare(int side) {
    PreparedPicture p;
    p.image = Image(side, side);
    p.image.fill({255, 0, 0, 255});
    // Must follow the fill, since the coverage is worked out from the pixels.
    p.coverage = TextureCoverage::of(p.image);
    return p;
}

}  // namespace

TEST(PendingPicture, MadeOnceWhoeverGetsThereFirst) {
    // Workers racing the thread that wants the pixels: one maker run, and the taker waits for it.
    for (int round = 0; round < 20; ++round) {
        std::atomic<int> made{0};
        auto pending = std::make_shared<PendingPicture>(
            [&made] {
                ++made;
                return redSquare(16);
            },
            unmadePicture);
        std::vector<std::thread> workers;
        workers.reserve(3);
        // Each worker holds its own shared_ptr, so the picture outlives the last run().
        for (int i = 0; i < 3; ++i) workers.emplace_back([pending] { pending->run(); });
        const PreparedPicture p = pending->wait();
        // Joined before the checks, so that a second maker run would be counted and a failed
        // ASSERT cannot leave with joinable threads, which would end the program.
        for (std::thread& t : workers) t.join();
        EXPECT_EQ(made.load(), 1);
        ASSERT_EQ(p.image.width(), 16);
        EXPECT_EQ(p.image.pixel(15, 15), (Color4B{255, 0, 0, 255}));
    }
}

TEST(PendingPicture, ATextureTakesItsPixelsWhenFirstNeededAndReportsAFailureOnce) {
    int failures = 0;
    std::string why;
    auto pending = std::make_shared<PendingPicture>(
        [] {
            PreparedPicture p = redSquare(4);
            // Pixels and an error come together here: the texture must take the first and report
            // the second.
            p.error = "bad data";
            return p;
        },
        unmadePicture);
    Texture t(pending, 4, 4, "late.png", [&](const std::string& e) {
        ++failures;
        why = e;
    });
    EXPECT_TRUE(t.isPending());
    // The size is known from the constructor's arguments, without running the maker.
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(failures, 0);
    const uint64_t revision = t.revision();
    EXPECT_TRUE(t.isOpaque());  // any question about the pixels takes them
    EXPECT_FALSE(t.isPending());
    EXPECT_EQ(t.image().pixel(0, 0), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(t.opaqueInteriors()[0], (PixelRect{0, 0, 4, 4}));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(why, "bad data");
    // Taking the pixels is no change of them: a frame drawn from the pending texture stays good.
    EXPECT_EQ(t.revision(), revision);
}

TEST(PendingPicture, AMakerThatThrowsLeavesAnEmptyPicture) {
    auto pending = std::make_shared<PendingPicture>([]() -> PreparedPicture { throw std::bad_alloc(); }, unmadePicture);
    // The exception must stay inside run(); leaving a worker thread it would end the program.
    pending->run();
    const PreparedPicture p = pending->wait();
    EXPECT_TRUE(p.image.empty());
    EXPECT_FALSE(p.error.empty());
}
