/*
 * Pins how a language index is chosen, from a device code or from a stored pick, with 13 (English)
 * as the answer when the input can't be used. The two tests on bad input take a log mark before
 * the call and compare the problems written since, so each fallback must also leave its one
 * warning.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/localisation/LanguageIndex.h"
#include "tests/engine/base/LogCheck.h"

namespace {

TEST(LanguageIndex, DeviceCodes) {
    const std::pair<const char*, int> cases[] = {
        {"hr", 22}, {"ms", 13}, {"ad", 0}, {"zh", 54}, {"en", 13}, {"de", 10},
        {"pl", 37}, {"DE", 13},  // case-sensitive
    };
    for (auto [code, index] : cases) EXPECT_EQ(languageIndexForCode(code), index) << code;
    for (int i = 0; i < kLanguageCount; ++i) EXPECT_EQ(languageIndexForCode(languageCode(i)), i);
    EXPECT_EQ(languageCode(55), "");
    EXPECT_EQ(languageCode(-1), "");
}

TEST(LanguageIndex, MalformedDeviceCodeIsLoggedAndEnglish) {
    for (const char* code : {"", "e", "eng", "e1", "  "}) {
        const uint64_t mark = engine::Log::sequence();
        EXPECT_EQ(languageIndexForCode(code), 13) << code;
        EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning language"}) << code;
    }
}

TEST(LanguageIndex, StoredChoiceWinsWhenPicked) {
    EXPECT_EQ(resolveLanguageID("hr", false, 41), 22);  // not picked: the device decides
    EXPECT_EQ(resolveLanguageID("hr", true, 41), 41);
    EXPECT_EQ(resolveLanguageID("ms", true, 0), 0);
    EXPECT_EQ(resolveLanguageID("de", true, 54), 54);
    // 55 is one past the last index, and 1LL << 40 would turn into a valid 0 if it were cut to 32
    // bits before the range check. The device's "de" alone would give 10, so 13 shows that a bad
    // pick doesn't fall back to the device.
    for (std::optional<int64_t> bad : {std::optional<int64_t>(55), std::optional<int64_t>(-1),
                                       std::optional<int64_t>(1LL << 40), std::optional<int64_t>()}) {
        const uint64_t mark = engine::Log::sequence();
        EXPECT_EQ(resolveLanguageID("de", true, bad), 13);
        EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning language"});
    }
}

}  // namespace
