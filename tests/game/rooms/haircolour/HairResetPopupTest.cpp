/*
 * Walks through the language indexes, storing each in the user defaults, building a fresh popup on
 * a bare node and measuring its labels and Done button. The language is stored before the expected
 * strings are looked up and the popup is built, so both are made under the same setting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/store/UserDefaults.h"
#include "game/localisation/LanguageIndex.h"
#include "game/localisation/LocalisedStrings.h"
#include "game/rooms/haircolour/HairResetPopup.h"
#include "game/shell/GameState.h"
#include "tests/game/shell/GameHarness.h"

namespace {

// The reset question in every language the game knows: each text whole (never cut),
// within the popup's width, the second within width - 20, and the two texts, the
// buttons and the popup's edges clear of each other.
TEST(HairResetPopupTexts, EveryLanguageFitsWholeWithinThePopup) {
    GameHarness game;
    game.launchToTitle();
    engine::UserDefaults& store = engine::UserDefaults::shared();
    store.setBoolForKey(kIsLocalAppLanguageKey, true);  // as a pick in the language popup
    for (int language = 0; language < kLanguageCount; ++language) {
        store.setIntegerForKey(kMyMultiLanguageIdKey, language);
        const std::string first = NimbMultiLanguageString("are you sure");
        const std::string second = NimbMultiLanguageString("want to reset?");
        SCOPED_TRACE(::testing::Message() << "language " << language << ": " << first << " / " << second);
        auto room = engine::Node::create();
        HairResetPopup popup(room.get(), {});
        popup.createReSetPopup();
        const engine::Size size = popup.popup()->contentSize();
        // Z-order alone sorts the labels: 1 is a front text, anything else a shadow. Both lists
        // keep child order, so index k pairs a shadow with its front text.
        std::vector<engine::Label*> fronts, shadows;
        for (const auto& child : popup.popup()->children())
            if (auto* label = dynamic_cast<engine::Label*>(child.get()))
                (label->zOrder() == 1 ? fronts : shadows).push_back(label);
        // The indexing below needs two entries in each list; a wrong count ends the whole test,
        // later languages included.
        ASSERT_EQ(fronts.size(), 2u);
        ASSERT_EQ(shadows.size(), 2u);
        const engine::Label* front[] = {fronts[0], fronts[1]};
        EXPECT_EQ(front[0]->string(), first);
        EXPECT_EQ(front[1]->string(), second);
        const float wraps[] = {size.width - 90, size.width - 20};
        engine::Rect boxes[2];
        for (int k = 0; k < 2; ++k) {
            engine::Label* label = fronts[size_t(k)];
            EXPECT_EQ(shadows[size_t(k)]->string(), label->string());
            const engine::Size text = label->textSize();
            EXPECT_LE(text.width, wraps[k]) << "text " << k;
            // The lines as drawn, centred on the label's position.
            boxes[k] = engine::Rect(label->position().x - text.width / 2, label->position().y - text.height / 2,
                                    text.width, text.height);
            // Fitting the wrap width is not enough: a narrow label placed off centre could still
            // stick out of the popup.
            EXPECT_GE(boxes[k].minX(), 0) << "text " << k;
            EXPECT_LE(boxes[k].maxX(), size.width) << "text " << k;
        }
        EXPECT_LE(boxes[0].maxY(), size.height);
        // Y grows upwards, so the first text's lower edge must be at or above the second's upper
        // edge.
        EXPECT_GE(boxes[0].minY(), boxes[1].maxY()) << "the two texts overlap";
        const engine::Rect done = popup.button(HairResetPopup::kDone)->boundingBox();
        // A Done button 60 high, for example, puts the limit at 50 + 30 = 80.
        EXPECT_GE(boxes[1].minY(), 50 + done.size.height / 2) << "the second text runs into the buttons";
    }
}

}  // namespace
