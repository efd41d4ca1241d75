#include <gtest/gtest.h>

#include <string>

#include "engine/run/Director.h"
#include "game/effects/ParticleSetup.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/GameState.h"
#include "game/shell/RoomRegistry.h"
#include "tests/game/shell/GameHarness.h"

namespace {

// The room's celebration layer (the first one, where a room adds several).
ParticleSetup* celebrationsOf(engine::Node* room) {
    for (const auto& child : room->children())
        if (auto* p = dynamic_cast<ParticleSetup*>(child.get())) return p;
    return nullptr;
}

// The room layer of the running scene: the settings panel's parent.
engine::Node* runningRoom() {
    engine::Scene* s = engine::Director::instance().runningScene();
    for (const auto& child : s->children())
        for (const auto& grandchild : child->children())
            if (dynamic_cast<SettingPanel*>(grandchild.get())) return child.get();
    return nullptr;
}

// A celebration a room has asked for and not yet shown (the shower 2 s after the
// hair salon is done, 1.5 s after the hair colour is) never shows once the player has
// left, whichever way: its sound would be heard over the next screen.
TEST(LeaveRoom, ACelebrationStillPendingIsCancelledByLeaving) {
    enum class Way { BackKey, Home, Next };
    const struct {
        Way way;
        const char* name;
    } ways[] = {{Way::BackKey, "back key"}, {Way::Home, "home"}, {Way::Next, "next"}};
    for (int room = 1; room <= 5; ++room) {
        for (const auto& w : ways) {
            const std::string what = "room " + std::to_string(room) + ", " + w.name;
            GameHarness game;
            game.launchToTitle();
            whichLevel = room;
            engine::Director::instance().replaceScene(sceneForRoom(room));
            game.frame();
            game.run(6.0f);  // past every room's opening lock and clip
            engine::Node* layer = runningRoom();
            ASSERT_NE(layer, nullptr) << what;
            // The hair-colour room adds a celebration layer for each shower, as here.
            ParticleSetup* celebrations = celebrationsOf(layer);
            if (!celebrations) {
                engine::RefPtr<ParticleSetup> added = ParticleSetup::create();
                layer->addChild(added, 100);
                celebrations = added.get();
            }
            SettingPanel* setting = nullptr;
            for (const auto& child : layer->children())
                if (auto* s = dynamic_cast<SettingPanel*>(child.get())) setting = s;
            ASSERT_NE(setting, nullptr) << what;
            if (w.way == Way::Next && !setting->item(SettingPanel::kNext)) continue;  // the last room

            celebrations->ResetParticle(true, engine::Vec2(0, 0), 1.0f, true);
            const size_t mark = game.audio().mark();
            switch (w.way) {
            case Way::BackKey: game.back(); break;
            case Way::Home: setting->ActionOnSettingPanel(setting->item(SettingPanel::kHome)); break;
            case Way::Next: setting->ActionOnSettingPanel(setting->item(SettingPanel::kNext)); break;
            }
            game.run(3.0f);
            for (const auto& e : game.audio().startedSince(mark))
                EXPECT_NE(e.file, ParticleSetup::kShowerSound) << what;
            EXPECT_EQ(runningRoom() == layer, false) << what << ": the room was not left";
        }
    }
}

}  // namespace
