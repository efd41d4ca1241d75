/*
 * Pins down the rules for the two sound channels, music and voice effects. A switch changes only
 * its channel's volume and never blocks playback, going to the background silences both, and
 * coming back restores those switched on. A recording engine stands in as the shared one, so the
 * tests read files and volumes from it after calling the policy functions.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Random.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/GameState.h"

namespace {

class AudioPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        auto rec = std::make_unique<engine::RecordingAudioEngine>();
        // The shared slot takes ownership on the next line, so this plain pointer is kept for
        // queries and is valid only until TearDown replaces the engine.
        audio = rec.get();
        engine::AudioEngine::setShared(std::move(rec));
        audioOnLaunch();
    }
    void TearDown() override {
        engine::AudioEngine::setShared(nullptr);
        resetGameState();
    }
    engine::RecordingAudioEngine* audio = nullptr;
};

TEST_F(AudioPolicyTest, SwitchesOnlyTouchTheirOwnVolume) {
    setMusicSwitch(false);
    EXPECT_EQ(musicBG, 0);
    EXPECT_EQ(audio->backgroundMusicVolume(), 0);
    EXPECT_EQ(audio->effectsVolume(), 1);
    setVoiceSwitch(false);
    EXPECT_EQ(musicVocal, 0);
    EXPECT_EQ(audio->effectsVolume(), 0);
    EXPECT_EQ(audio->backgroundMusicVolume(), 0);
    setMusicSwitch(true);
    EXPECT_EQ(audio->backgroundMusicVolume(), 1);
    EXPECT_EQ(audio->effectsVolume(), 0);
}

TEST_F(AudioPolicyTest, SwitchedOffChannelPlaysButStaysSilent) {
    setVoiceSwitch(false);
    const unsigned id = playButtonClick();
    ASSERT_NE(id, 0u);  // the playback call is still made
    EXPECT_EQ(audio->effect(id)->file, "Other button.mp3");
    EXPECT_EQ(audio->effect(id)->volume, 0);
    setMusicSwitch(false);
    playSceneTrack("Level Screen.mp3", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->backgroundMusicVolume(), 0);
    setMusicSwitch(true);  // audible without a restart
    EXPECT_EQ(audio->music(), "Level Screen.mp3");
    EXPECT_EQ(audio->backgroundMusicVolume(), 1);
}

TEST_F(AudioPolicyTest, ForegroundRestoresOnlySwitchedOnChannels) {
    struct Case { bool music, voice; };
    // All four cases share one engine, so each sets both switches itself and does not depend on
    // what the previous case left.
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        setMusicSwitch(c.music);
        setVoiceSwitch(c.voice);
        playSceneTrack("main screen.mp3", true);
        audioOnBackground();
        EXPECT_TRUE(audio->isMusicPaused());
        EXPECT_EQ(audio->backgroundMusicVolume(), 0);
        EXPECT_EQ(audio->effectsVolume(), 0);
        audioOnForeground();
        EXPECT_TRUE(audio->isMusicPlaying());
        EXPECT_EQ(audio->backgroundMusicVolume(), c.music ? 1 : 0) << c.music << c.voice;
        EXPECT_EQ(audio->effectsVolume(), c.voice ? 1 : 0) << c.music << c.voice;
    }
}

TEST_F(AudioPolicyTest, PraisePicksRandomModuloLength) {
    const std::string clips[3] = {"A.mp3", "B.mp3", "C.mp3"};
    engine::seedRandom(7);
    uint32_t expected[12];
    for (uint32_t& r : expected) r = engine::random32() % 3;
    // Seeding again replays the 12 numbers drawn above. This matches only while playPraise draws
    // exactly one random number per call; an extra draw would shift every later pick.
    engine::seedRandom(7);
    for (uint32_t r : expected) {
        const unsigned id = playPraise(clips);
        EXPECT_EQ(audio->effect(id)->file, clips[r]);
    }
    // A length of 0 has nothing to pick and must return id 0, before any modulo by zero.
    EXPECT_EQ(playPraise(clips, 0), 0u);
}

}  // namespace
