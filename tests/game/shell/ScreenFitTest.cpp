/*
 * Checks how the layout factors follow the design size, and how a host's request to squeeze the
 * view is parsed, bounded and stored. The state under test is process-wide (My_ScreenSize,
 * ScalePixels, IsScaleWithAnimation), so the tests that write it call resetGameState() at both
 * ends. A request goes from text to a whole number and then, one added, to a signed percentage of
 * the kind squeezeFor turns into an anchor and a vertical scale.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenFit.h"
#include "tests/engine/base/LogCheck.h"

namespace {

TEST(ScreenFit, FactorsFollowTheDesignSize) {
    resetGameState();
    My_ScreenSize = {768, 1024};
    EXPECT_FLOAT_EQ(POSX(), 1);
    EXPECT_FLOAT_EQ(POSY(), 1);
    EXPECT_FLOAT_EQ(POSM(), 1);
    // The factors are computed, not constants: a landscape size divides the other way.
    My_ScreenSize = {1024, 768};
    EXPECT_FLOAT_EQ(POSX(), 1);
    EXPECT_FLOAT_EQ(POSY(), 1);
    My_ScreenSize = {384, 1024};
    EXPECT_FLOAT_EQ(POSX(), 0.5f);
    EXPECT_FLOAT_EQ(POSY(), 1);
    // The mean of the two factors here: (0.5 + 1) / 2.
    EXPECT_FLOAT_EQ(POSM(), 0.75f);
    resetGameState();
}

// The scale is the number's size over 100, so 90 and -90 both give 0.9. The sign shows in the
// anchor alone, and full size is where the hair salon departs from the rule.
TEST(ScreenFit, SqueezeForEachFormAndSign) {
    struct Case { float pixels; FitForm form; float anchorY; float scaleY; };
    const Case cases[] = {
        {100, FitForm::Standard, 1, 1.0f},     // load value: full size
        {100, FitForm::HairSalon, 1, 0.85f},   // the hair salon hangs at 85 %
        {90, FitForm::Standard, 1, 0.9f},
        {90, FitForm::HairSalon, 1, 0.9f},
        {-90, FitForm::Standard, 0, 0.9f},     // negative: stands on the bottom edge
        {-90, FitForm::HairSalon, 1, 0.9f},    // the hair salon ignores the sign
        {-100, FitForm::HairSalon, 1, 0.85f},
    };
    for (const Case& c : cases) {
        const Squeeze s = squeezeFor(c.pixels, c.form);
        EXPECT_FLOAT_EQ(s.anchor.x, 0.5f) << c.pixels;
        EXPECT_FLOAT_EQ(s.anchor.y, c.anchorY) << c.pixels;
        EXPECT_FLOAT_EQ(s.scaleY, c.scaleY) << c.pixels;
    }
}

// Spaces around the number pass, a unit or a fraction does not. 100000 would fit an int and still
// gives nothing, so the accepted range is narrower than the type's.
TEST(ScreenFit, ParsesOnlyWholeNumbers) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"89", 89}, {"-91", -91}, {"99", 99}, {" 42 ", 42}, {"+7", 7}, {"0", 0},
        {"", std::nullopt}, {"abc", std::nullopt}, {"89px", std::nullopt},
        {"8.5", std::nullopt}, {"-", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"100000", std::nullopt}, {"--3", std::nullopt},
    };
    for (auto [text, value] : cases) EXPECT_EQ(parseScaleRequest(text), value) << '"' << text << '"';
}

TEST(ScreenFit, HostRequestLatchesNPlusOneAndBadTextChangesNothing) {
    resetGameState();
    const uint64_t mark = engine::Log::sequence();
    EXPECT_TRUE(receiveScaleRequest("89"));
    EXPECT_FLOAT_EQ(ScalePixels, 90);
    EXPECT_TRUE(IsScaleWithAnimation);
    EXPECT_TRUE(engine::Log::containsSince(mark, "89 View Scale"));

    // Cleared by hand, so that a true after the bad text could only have come from that call.
    IsScaleWithAnimation = false;
    const uint64_t bad = engine::Log::sequence();
    EXPECT_FALSE(receiveScaleRequest("ninety"));
    EXPECT_FLOAT_EQ(ScalePixels, 90);
    EXPECT_FALSE(IsScaleWithAnimation);
    EXPECT_EQ(logcheck::problemsSince(bad), logcheck::Problems{"warning shell"});

    EXPECT_TRUE(receiveScaleRequest("-91"));
    EXPECT_FLOAT_EQ(ScalePixels, -90);

    // Heights under half the screen (down to nothing at all), or over all of it, are refused.
    for (const char* text : {"-1", "0", "-0", "-2", "48", "-50", "-102", "100", "1000", "-1000"}) {
        IsScaleWithAnimation = false;
        const uint64_t refused = engine::Log::sequence();
        // The bounds hold after the one is added: 48 becomes 49, -50 becomes -49 and 100 becomes
        // 101, each just outside 50 to 100 in size.
        EXPECT_FALSE(receiveScaleRequest(text)) << text;
        EXPECT_FLOAT_EQ(ScalePixels, -90) << text;
        EXPECT_FALSE(IsScaleWithAnimation) << text;
        EXPECT_EQ(logcheck::problemsSince(refused), logcheck::Problems{"warning shell"}) << text;
    }
    EXPECT_TRUE(receiveScaleRequest("49"));  // exactly half
    EXPECT_FLOAT_EQ(ScalePixels, 50);
    EXPECT_TRUE(receiveScaleRequest("-51"));
    EXPECT_FLOAT_EQ(ScalePixels, -50);
    EXPECT_TRUE(receiveScaleRequest("-101"));
    EXPECT_FLOAT_EQ(ScalePixels, -100);
    resetGameState();
}

}  // namespace
