#include <gtest/gtest.h>

#include <string>

#include "engine/run/Director.h"
#include "game/effects/ParticleSetup.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/GameState.h"
#include "game/shell/RoomRegistry.h"
#include "game/shell/ScreenRegistry.h"
#include "tests/game/shell/GameHarness.h"

namespace {

// The first child of `room` of class C.
template <class C>
C* childOf(engine::Node* room) {
    for (const auto& child : room->children())
        if (auto* c = dynamic_cast<C*>(child.get())) return c;
    return nullptr;
}

// The room layer of the running scene (the settings panel's parent).
engine::Node* runningRoom() {
    engine::Scene* s = engine::Director::instance().runningScene();
    for (const auto& child : s->children())
        if (childOf<SettingPanel>(child.get())) return child.get();
    return nullptr;
}

// The settings panel and celebration layer that other screens reach through the
// game-wide handles are the running room's own; a room that goes lets them go, unless
// a newer visit of the same room has already taken them over (its old scene is
// destroyed only at the end of the fade, after the new room was built).
TEST(SalonRoom, TheGameWideHandlesPointAtTheRunningRoomAndGoWithIt) {
    const struct {
        int room;
        SettingPanel** setting;
        ParticleSetup** particles;  // null where the room has no handle for it
    } rooms[] = {
        {1, &Settinghairsalon, &ParticleHairSalon}, {2, &SpaSetting, &Spaparticle}, {3, &settingHD, nullptr},
        {4, &setting3, &particle3},                 {5, &Settingdressup, &Particledressup},
    };
    for (const auto& r : rooms) {
        const std::string what = "room " + std::to_string(r.room);
        GameHarness game;
        game.launchToTitle();
        whichLevel = r.room;
        engine::Director& director = engine::Director::instance();

        director.replaceScene(sceneForRoom(r.room));
        game.frame();
        engine::Node* first = runningRoom();
        ASSERT_NE(first, nullptr) << what;
        EXPECT_EQ(*r.setting, childOf<SettingPanel>(first)) << what;
        if (r.particles) {
            EXPECT_EQ(*r.particles, childOf<ParticleSetup>(first)) << what;
        }

        // The same room again, through the fade: the old one goes last.
        director.replaceScene(sceneForRoom(r.room), engine::Director::Transition::Fade);
        game.frame();
        engine::Node* second = runningRoom();
        ASSERT_NE(second, nullptr) << what;
        ASSERT_NE(second, first) << what;
        game.run(2.0f);
        ASSERT_NE(childOf<SettingPanel>(second), nullptr) << what;
        EXPECT_EQ(*r.setting, childOf<SettingPanel>(second)) << what << ": the old room let go of the new one's panel";
        if (r.particles) {
            EXPECT_EQ(*r.particles, childOf<ParticleSetup>(second)) << what;
        }

        director.replaceScene(hubScene(), engine::Director::Transition::Fade);
        game.run(2.0f);
        EXPECT_EQ(*r.setting, nullptr) << what;
        if (r.particles) {
            EXPECT_EQ(*r.particles, nullptr) << what;
        }
    }
}

}  // namespace
