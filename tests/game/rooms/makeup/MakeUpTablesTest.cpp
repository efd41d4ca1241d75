#include <gtest/gtest.h>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/base/Log.h"
#include "game/rooms/makeup/MakeUpTables.h"

namespace {

using namespace makeup;
using engine::Vec2;

TEST(MakeUpTables, PagesHoldTheirToolsAndApplicatorsSitOnTheirPalettesPage) {
    for (int page = 1; page <= kPages; ++page) {
        for (int n = lastMainTool(page - 1) + 1; n <= lastMainTool(page); ++n) EXPECT_EQ(mainToolPage(n), page) << n;
        for (int n = extraFirst(page) + 1; n <= extraLast(page); ++n) {
            EXPECT_EQ(extraToolPage(n), page) << n;
            EXPECT_EQ(mainToolPage(n + 20), page) << "applicator " << n << " beside palette " << n + 20;
        }
    }
    EXPECT_EQ(lastMainTool(kPages), kMainTools);
    EXPECT_EQ(extraLast(8), kExtraTools);
    EXPECT_EQ(extraToolHome(2), mainToolHome(22) + Vec2(35, 20));
    EXPECT_EQ(extraToolHome(21), mainToolHome(41) + Vec2(35, -25));
    // Only brushes and lipsticks follow the finger among the main tools.
    for (int n = 1; n <= kMainTools; ++n) EXPECT_EQ(isDragMainTool(n), (n >= 6 && n <= 9) || (n >= 42 && n <= 51)) << n;
}

// Covering a category's whole make-up must be able to mark every dot: each dot of the
// layout (after the three fixed first rows) lies on the make-up picture as the room
// places it, and the halves split at the picture's middle.
TEST(MakeUpTables, CompletionDotsLieOnTheirMakeUpAndSplitIntoHalves) {
    engine::Log::setEcho(false);
    engine::FileUtils::instance().setContentFolder(TRESSALY_CONTENT_DIR);
    struct Art {
        Paint category;
        const char* image;
        Vec2 at;
        Vec2 anchor;
        Vec2 scale;
    };
    const Art arts[] = {
        {Paint::EyeBrow, "Eye-Brow-1_Use_1_1.png", {366, 640}, {0.5f, 0.5f}, {0.8f, 1}},
        {Paint::EyeShadow, "Eye Shadow 1_Use.png", {363, 593}, {0.5f, 0.5f}, {1, 1}},
        {Paint::Blush, "Blusher 1_Use.png", {360, 417}, {0.5f, 0}, {1, 0.8f}},
        {Paint::Lips, "Lipe 1_Use.png", {365, 431}, {0.5f, 0.5f}, {1, 1}},
    };
    for (const Art& a : arts) {
        const engine::Image image = engine::loadPngFile(engine::FileUtils::instance().fullPathFor(a.image));
        ASSERT_FALSE(image.empty()) << a.image;
        const float w = float(image.width()), h = float(image.height());
        for (int k = 0; k < kDots; ++k) {
            const Vec2 p = dotPosition(a.category, k);
            const float u = (p.x - a.at.x) / a.scale.x + a.anchor.x * w;
            const float v = (p.y - a.at.y) / a.scale.y + a.anchor.y * h;
            ASSERT_TRUE(u >= 0 && u < w && v >= 0 && v < h) << a.image << " dot " << k;
            if (k >= 3) {
                EXPECT_GT(image.pixel(int(u), int(h - 1 - v)).a, 0) << a.image << " dot " << k;
            }
            if (a.category != Paint::Lips) {
                EXPECT_EQ(p.x < a.at.x, k < kHalfDots) << a.image << " dot " << k;
            }
        }
    }
    engine::Log::setEcho(true);
}

}  // namespace
