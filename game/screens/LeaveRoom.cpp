/*
 * Brings the room to a standstill first and asks the director for the fade last, so the outgoing
 * room is already still and deaf to input during the change.
 */
#include "game/screens/LeaveRoom.h"

#include "engine/run/Director.h"
#include "game/effects/ParticleSetup.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/ScreenRegistry.h"

void leaveRoomForHub(engine::Layer& room, SettingPanel* setting) {
    if (setting) setting->HideSettingPanel();
    stopAllEffects();
    room.stopAllActions();
    room.unscheduleAll();
    ParticleSetup::cancelPendingIn(room);
    room.setTouchEnabled(false);
    room.setKeypadEnabled(false);
    engine::Director::instance().replaceScene(hubScene(), engine::Director::Transition::Fade);
}
