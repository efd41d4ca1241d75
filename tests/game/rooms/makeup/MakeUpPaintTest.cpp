#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/SettingPanel.h"
#include "tests/game/rooms/makeup/MakeUpFixture.h"
#include "tests/engine/base/LogCheck.h"

namespace {

using MakeUpPainting = MakeUpFixture;

// Two points at the same height on either side of the lips' middle at x 365, 64 units apart, so a
// short rub over one leaves the other alone.
constexpr engine::Vec2 kLipsLeft{334, 432}, kLipsRight{398, 432};

// Alpha is left out of the sum: a wiped pixel can still count as near a colour, so callers check
// alpha separately where it matters.
int distance(engine::Color4B a, engine::Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// True when `got` is nearer colour `a` than colour `b`.
bool nearer(engine::Color4B got, engine::Color4B a, engine::Color4B b) { return distance(got, a) < distance(got, b); }

// The colour of a lips make-up picture at a character-layer point.
engine::Color4B lipsColour(int colour, engine::Vec2 p) {
    // The picture sits unscaled with its centre at (365, 431), and its rows count from the top
    // while y counts upwards. For a 115 by 48 picture the left edge is 307.5 and the top 455, so
    // kLipsLeft reads column 26, row 23.
    const engine::Image image = engine::loadPngFile(engine::FileUtils::instance().fullPathFor("Lipe " + std::to_string(colour) + "_Use.png"));
    return image.pixel(int(p.x - (365 - image.width() / 2.0f)), int((431 + image.height() / 2.0f) - p.y));
}

TEST_F(MakeUpPainting, TheBrushWipesOnlyWhereItWentAndATapChangesNothing) {
    ready();
    turnTo(9);
    const engine::Image bare = room_->paint().canvas(Paint::Lips)->readImage();
    // Without paint here at the start, the later check for alpha 0 would pass on a canvas the
    // brush never touched.
    ASSERT_GT(canvasAt(Paint::Lips, kLipsLeft).a, 0);
    tapMain(42);
    EXPECT_TRUE(std::equal(bare.data(), bare.data() + bare.width() * bare.height() * 4,
                           room_->paint().canvas(Paint::Lips)->image().data()));
    EXPECT_FALSE(isLipsticSet);
    EXPECT_FALSE(room_->paint().paintedSinceSave(Paint::Lips));

    press(room_->bar().mainTool(42));
    const Vec2 f = fingerFor(Paint::Lips, kLipsLeft);
    game_.touch(engine::TouchPhase::Moved, charWorld(f));
    // Copied after the first move, since picking up the lipstick and arriving at the point may
    // already have changed the canvas.
    const engine::Image before = room_->paint().canvas(Paint::Lips)->readImage();
    game_.touch(engine::TouchPhase::Moved, charWorld(f + Vec2(0.8f, 0)));  // one unit or less stamps nothing
    EXPECT_TRUE(std::equal(before.data(), before.data() + before.width() * before.height() * 4,
                           room_->paint().canvas(Paint::Lips)->image().data()));
    // Three units from the first move and 2.2 from the small one, so this step stamps whichever of
    // the two it is measured from.
    game_.touch(engine::TouchPhase::Moved, charWorld(f + Vec2(3, 0)));
    // While the finger is down the brush only wipes the canvas clear; the next test shows the
    // point opaque again after the lift.
    EXPECT_EQ(canvasAt(Paint::Lips, kLipsLeft).a, 0);
    EXPECT_EQ(canvasAt(Paint::Lips, kLipsRight), pixelAt(bare, kLipsRight));
    lift();
    EXPECT_TRUE(isLipsticSet);
}

TEST_F(MakeUpPainting, EachColourStaysWhereItWasRubbedAndOnlyPaintedLayersAreCaptured) {
    ready();
    turnTo(9);
    // Lipstick tools start at 42 with colour 1, so tool 43 rubs colour 2 on the left and tool 46
    // colour 5 on the right.
    for (const auto& [tool, at] : {std::pair{43, kLipsLeft}, std::pair{46, kLipsRight}}) {
        press(room_->bar().mainTool(tool));
        brushOver(Paint::Lips, at);
        lift();
    }
    const engine::Color4B two = lipsColour(2, kLipsLeft), five = lipsColour(5, kLipsRight);
    EXPECT_EQ(canvasAt(Paint::Lips, kLipsLeft).a, 255);  // baked, not left wiped
    EXPECT_TRUE(nearer(canvasAt(Paint::Lips, kLipsLeft), two, five));
    EXPECT_TRUE(nearer(canvasAt(Paint::Lips, kLipsRight), five, two));

    room_->SaveImages();
    ASSERT_TRUE(captureExists(Paint::Lips));
    for (Paint c : {Paint::EyeBrow, Paint::EyeShadow, Paint::Blush}) EXPECT_FALSE(captureExists(c));
    EXPECT_FALSE(room_->paint().paintedSinceSave(Paint::Lips));
    EXPECT_EQ(room_->paint().snapshot()->parent(), room_);
    // The capture is the lips' own picture size, cut from the canvas region whose
    // lower-left corner is (307.5, 407): both colours are in it.
    const engine::Image capture = engine::loadPngFile(capturePath(Paint::Lips));
    ASSERT_EQ(capture.width(), 115);
    ASSERT_EQ(capture.height(), 48);
    // Column 334 - 307.5 gives 26 and row 48 - 25 gives 23, the same pixel lipsColour reads from
    // the make-up picture.
    EXPECT_TRUE(nearer(capture.pixel(int(kLipsLeft.x - 307.5f), int(48 - (kLipsLeft.y - 407))), two, five));
    EXPECT_TRUE(nearer(capture.pixel(int(kLipsRight.x - 307.5f), int(48 - (kLipsRight.y - 407))), five, two));
}

// The shift (-6..6 pixels, across or up and down) that best lays `now` over `was`
// inside a region, compared where `was` is opaque.
int bestShift(const engine::Image& was, const engine::Image& now, engine::Rect region, bool across) {
    // Tries 13 shifts and keeps the cheapest. A positive result means the content of `now` lies
    // further right or up. On a tie the earlier shift stays, so a region of one flat colour would
    // give -6, not 0. The region has to lie at least 6 pixels inside the image, because the
    // shifted reads reach that far past it.
    int best = 0;
    double bestCost = -1;
    for (int s = -6; s <= 6; ++s) {
        double cost = 0;
        for (int y = int(region.minY()); y < int(region.maxY()); ++y)
            for (int x = int(region.minX()); x < int(region.maxX()); ++x) {
                const engine::Color4B a = was.pixel(x, was.height() - 1 - y);
                // The test looks at `was` only, so each shift sums over the same pixels and the
                // costs can be compared.
                if (a.a != 255) continue;
                const engine::Color4B b = across ? now.pixel(x + s, now.height() - 1 - y)
                                                 : now.pixel(x, now.height() - 1 - (y + s));
                cost += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
            }
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            best = s;
        }
    }
    return best;
}

// One tool for each painted layer, and the tool bar page it is on.
struct Layer {
    int page;
    // Says which numbering `tool` belongs to: extra tools count from 1 on their own, so extra tool
    // 4 is the applicator beside palette main tool 24.
    bool extra;
    int tool;
    makeup::Paint paint;
};
// In page order, so turnTo only ever pages forward when a test walks the list.
constexpr Layer layers[] = {{2, false, 7, makeup::Paint::EyeBrow}, {5, true, 4, makeup::Paint::EyeShadow},
                            {7, true, 14, makeup::Paint::Blush},   {9, false, 45, makeup::Paint::Lips}};

TEST_F(MakeUpPainting, ASavedFaceComesBackExactlyWhereItWasPaintedOnTheNextVisit) {
    ready();
    for (const Layer& l : layers) {
        turnTo(l.page);
        rubDots(l.extra ? room_->bar().extraTool(l.tool) : room_->bar().mainTool(l.tool), l.paint, 0, 6);
    }
    std::vector<engine::Image> painted;
    for (const Layer& l : layers) painted.push_back(room_->paint().canvas(l.paint)->readImage());
    room_->SaveImages();
    for (const Layer& l : layers) ASSERT_TRUE(captureExists(l.paint)) << int(l.paint);

    open();
    for (size_t i = 0; i < std::size(layers); ++i) {
        const Paint c = layers[i].paint;
        const Vec2 corner = MakeUpPaint::kCanvasCentre - makeup::captureCutPoint(c);
        const engine::Size size = room_->paint().makeUpSprite(c)->contentSize();
        // Eight units in from each edge, more than the largest shift of 6, so shifted reads stay
        // within the picture's area. A 115 by 48 picture leaves 99 by 32 to compare.
        const engine::Rect region(corner.x + 8, corner.y + 8, size.width - 16, size.height - 16);
        const engine::Image& now = room_->paint().canvas(c)->image();
        EXPECT_EQ(bestShift(painted[i], now, region, true), 0) << "across, layer " << int(c);
        EXPECT_EQ(bestShift(painted[i], now, region, false), 0) << "up and down, layer " << int(c);
    }
    // Nothing was painted in this visit: leaving writes no capture.
    for (const Layer& l : layers) std::filesystem::remove(capturePath(l.paint));
    // The first visit's files were removed just above, so a capture found after this call could
    // only have been written by it.
    room_->SaveImages();
    for (const Layer& l : layers) EXPECT_FALSE(captureExists(l.paint));
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the caller's emptiness check turns into a failure.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Visit after visit, a face saved and reloaded with nothing new painted comes back the
// same, byte for byte: no layer blurs or creeps however often it goes round.
TEST_F(MakeUpPainting, ACaptureSavedAndReloadedWithoutNewPaintComesBackByteForByte) {
    ready();
    for (const Layer& l : layers) {
        turnTo(l.page);
        rubDots(l.extra ? room_->bar().extraTool(l.tool) : room_->bar().mainTool(l.tool), l.paint, 0, 12);
    }
    room_->SaveImages();
    std::vector<std::string> first;
    for (const Layer& l : layers) {
        first.push_back(fileBytes(capturePath(l.paint)));
        ASSERT_FALSE(first.back().empty()) << int(l.paint);
    }
    for (int round = 1; round <= 5; ++round) {
        open();
        // A release that painted nothing new: each layer is baked and so saved again.
        for (const Layer& l : layers) room_->paint().bake(l.paint);
        // Without the bakes above nothing would count as painted, no capture would be written, and
        // the old files would match themselves. Each round is compared with the very first save,
        // so a small drift adds up instead of slipping by.
        room_->SaveImages();
        for (size_t i = 0; i < std::size(layers); ++i)
            EXPECT_TRUE(fileBytes(capturePath(layers[i].paint)) == first[i])
                << "layer " << int(layers[i].paint) << " changed after " << round << " round trips";
    }
}

// Many small strokes at one end of each layer, over several visits: every pixel that
// no stroke changed stays exactly as the bare face had it. A release bakes what the
// brush uncovered; the soft edges elsewhere must not gain alpha at each bake.
TEST_F(MakeUpPainting, PixelsNoStrokeTouchedStayByteForByteOverStrokesAndVisits) {
    constexpr int kVisits = 3, kStrokes = 20;
    std::vector<engine::Image> bare;
    for (const Layer& l : layers) bare.push_back(room_->paint().canvas(l.paint)->readImage());
    std::vector<std::vector<bool>> touched(std::size(layers));
    for (size_t i = 0; i < std::size(layers); ++i) touched[i].assign(size_t(bare[i].width()) * bare[i].height(), false);
    for (int visit = 0; visit < kVisits; ++visit) {
        if (visit > 0) {
            room_->SaveImages();
            open();
        }
        ready();
        for (size_t i = 0; i < std::size(layers); ++i) {
            const Layer& l = layers[i];
            turnTo(l.page);
            const Vec2 at = makeup::dotPosition(l.paint, 0);
            for (int k = 0; k < kStrokes; ++k) {
                const engine::Image before = room_->paint().canvas(l.paint)->readImage();
                press(l.extra ? room_->bar().extraTool(l.tool) : room_->bar().mainTool(l.tool));
                brushOver(l.paint, at + Vec2(float(k % 4), float(k % 3)));
                const engine::Image& during = room_->paint().canvas(l.paint)->image();
                for (size_t p = 0; p < touched[i].size(); ++p)
                    if (std::memcmp(before.data() + p * 4, during.data() + p * 4, 4) != 0) touched[i][p] = true;
                lift();
            }
        }
    }
    for (size_t i = 0; i < std::size(layers); ++i) {
        const engine::Image& now = room_->paint().canvas(layers[i].paint)->image();
        long changed = 0, untouched = 0;
        double sum = 0;
        for (size_t p = 0; p < touched[i].size(); ++p) {
            // Counted where the layer has paint at all, so the figure is the layer's own.
            if (touched[i][p] || (now.data()[p * 4 + 3] == 0 && bare[i].data()[p * 4 + 3] == 0)) continue;
            ++untouched;
            bool differs = false;
            for (int ch = 0; ch < 4; ++ch) {
                const double d = (now.data()[p * 4 + ch] - bare[i].data()[p * 4 + ch]) / 255.0;
                sum += d * d;
                differs = differs || d != 0;
            }
            changed += differs;
        }
        ASSERT_GT(untouched, 0);
        EXPECT_EQ(changed, 0) << "layer " << int(layers[i].paint) << ": " << changed
                              << " untouched pixels changed, RMSE " << std::sqrt(sum / (4.0 * untouched));
    }
}

TEST_F(MakeUpPainting, APaintedFlagWithoutItsCaptureShowsTheBareFace) {
    std::vector<engine::Image> bare;
    for (Paint c : {Paint::EyeBrow, Paint::EyeShadow, Paint::Blush, Paint::Lips})
        bare.push_back(room_->paint().canvas(c)->readImage());
    isEyeBrowSet = isEyeShadowSet = isBlushSet = isLipsticSet = true;
    const uint64_t mark = engine::Log::sequence();
    open();
    // One warning for each of the four captures that is not there.
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems(4, "warning shell"));
    int i = 0;
    for (Paint c : {Paint::EyeBrow, Paint::EyeShadow, Paint::Blush, Paint::Lips}) {
        const engine::Image& now = room_->paint().canvas(c)->image();
        EXPECT_TRUE(std::equal(now.data(), now.data() + now.width() * now.height() * 4, bare[size_t(i++)].data()))
            << int(c);
    }
}

TEST_F(MakeUpPainting, TheSettingsPanelsHomeButtonWritesTheCapturesOfPaintedLayersOnly) {
    ready();
    turnTo(7);
    rubDots(room_->bar().extraTool(15), Paint::Blush, 0, 5);
    SettingPanel* panel = room_->settingPanel();
    tapNode(panel->item(SettingPanel::kToggle), 1.2f);  // the bar folds out in 1 s
    ASSERT_TRUE(panel->isOpen());
    // Only 0.1 s passes, so the captures have to be written as the button is pressed, before the
    // hub replaces the room.
    tapNode(panel->item(SettingPanel::kHome), 0.1f);
    EXPECT_TRUE(captureExists(Paint::Blush));
    for (Paint c : {Paint::EyeBrow, Paint::EyeShadow, Paint::Lips}) EXPECT_FALSE(captureExists(c));
    const engine::Image capture = engine::loadPngFile(capturePath(Paint::Blush));
    EXPECT_EQ(capture.width(), 318);
    EXPECT_EQ(capture.height(), 140);
    game_.run(1.6f);
    EXPECT_NE(game_.screen<LevelScreen>(), nullptr);
}

}  // namespace
