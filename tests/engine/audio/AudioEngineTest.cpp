/*
 * Checks the slot that holds the shared audio engine, the volume limits, and the recording engine
 * that other tests can query. The recorder logs calls with the time and volume of the moment, and
 * works out what is still playing from a clock that the test moves by hand, so nothing here waits
 * in real time. Marks taken between calls split the log, letting a test look only at what started
 * after a given point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"

using namespace engine;

TEST(AudioEngine, SharedIsSilentUntilInstalledAndAfterReset) {
    AudioEngine::setShared(nullptr);
    AudioEngine& silent = AudioEngine::shared();
    // The silent engine still hands out distinct non-zero ids, so callers can keep and compare
    // them as with a real one.
    const unsigned a = silent.playEffect("x.mp3");
    const unsigned b = silent.playEffect("x.mp3", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    // Moves the volume away from its default, so that the 1 read at the end can only come from a
    // new engine.
    silent.setEffectsVolume(0);
    EXPECT_EQ(silent.effectsVolume(), 0);

    auto recorder = std::make_unique<RecordingAudioEngine>();
    // The slot takes over ownership, so the plain pointer is fetched before the move and used only
    // until the next reset.
    RecordingAudioEngine* raw = recorder.get();
    AudioEngine::setShared(std::move(recorder));
    EXPECT_EQ(&AudioEngine::shared(), raw);
    AudioEngine::shared().playEffect("y.mp3");
    EXPECT_TRUE(raw->wasStarted("y.mp3"));

    AudioEngine::setShared(nullptr);
    EXPECT_EQ(AudioEngine::shared().backgroundMusicVolume(), 1);  // a fresh silent engine
}

TEST(AudioEngine, VolumesClampToUnitRange) {
    struct Case { float in, out; };
    // NaN needs a case of its own because it compares false with both limits and would slip
    // through an ordinary clamp; it must end up as 0.
    const Case cases[] = {{0.5f, 0.5f}, {-1, 0}, {2, 1}, {NAN, 0}, {INFINITY, 1}};
    RecordingAudioEngine engine;
    for (const Case& c : cases) {
        engine.setEffectsVolume(c.in);
        engine.setBackgroundMusicVolume(c.in);
        EXPECT_EQ(engine.effectsVolume(), c.out) << c.in;
        EXPECT_EQ(engine.backgroundMusicVolume(), c.out) << c.in;
    }
}

class Recording : public ::testing::Test {
protected:
    // Declared before the engine, so it is already initialized when the engine receives a callback
    // that reads it.
    double clock = 0;
    RecordingAudioEngine engine{[this] { return clock; }};
};

TEST_F(Recording, EffectsCarryTimeVolumeAndLoop) {
    const unsigned click = engine.playEffect("Other button.mp3");
    clock = 1.5;
    engine.setEffectsVolume(0);
    // Taken after the click, so the list below holds only the loop and the voice.
    const size_t mark = engine.mark();
    const unsigned loop = engine.playEffect("shower.mp3", true);
    clock = 3.0;
    // Volume is stored per effect at its start: raising it to 1 here leaves the loop's recorded 0
    // unchanged.
    engine.setEffectsVolume(1);
    const unsigned voice = engine.playEffect("TRESSALY.mp3");

    const auto since = engine.startedSince(mark);
    ASSERT_EQ(since.size(), 2u);
    EXPECT_EQ(since[0].id, loop);
    EXPECT_EQ(since[0].file, "shower.mp3");
    EXPECT_DOUBLE_EQ(since[0].startTime, 1.5);
    EXPECT_TRUE(since[0].loop);
    EXPECT_EQ(since[0].volume, 0);  // started while voice was off: inaudible, yet played
    EXPECT_EQ(since[1].id, voice);
    EXPECT_DOUBLE_EQ(since[1].startTime, 3.0);
    EXPECT_EQ(since[1].volume, 1);
    EXPECT_FALSE(since[1].loop);

    EXPECT_TRUE(engine.wasStarted("Other button.mp3"));
    EXPECT_FALSE(engine.wasStarted("never.mp3"));
    EXPECT_LT(click, loop);
    EXPECT_LT(loop, voice);
}

TEST_F(Recording, StopByIdStopAllAndStaleIds) {
    // A length of 0 means unknown, and such a clip counts as playing until it is stopped. With the
    // clock at 2.0, short.mp3 (started at 0, 1 second long) is over while voice.mp3 still plays.
    engine.setClipLength([](const std::string& f) { return f == "short.mp3" ? 1.0 : 0.0; });
    const unsigned shortClip = engine.playEffect("short.mp3");
    const unsigned loop = engine.playEffect("loop.mp3", true);
    const unsigned unknownLength = engine.playEffect("voice.mp3");
    EXPECT_TRUE(engine.isPlaying(shortClip));

    clock = 2.0;  // the one-second clip has ended on its own
    EXPECT_FALSE(engine.isPlaying(shortClip));
    engine.stopEffect(shortClip);
    EXPECT_FALSE(engine.effect(shortClip)->stopped);  // it ended, nothing was cut
    engine.stopEffect(999);  // never existed
    EXPECT_TRUE(engine.isPlaying(loop));
    EXPECT_TRUE(engine.isPlaying(unknownLength));

    engine.stopEffect(loop);
    EXPECT_FALSE(engine.isPlaying(loop));
    EXPECT_TRUE(engine.effect(loop)->stopped);
    EXPECT_DOUBLE_EQ(engine.effect(loop)->stopTime, 2.0);

    // A later time than the first stop, so a second stop of the loop would show as 2.5 instead of
    // 2.0.
    clock = 2.5;
    engine.stopAllEffects();
    EXPECT_FALSE(engine.isPlaying(unknownLength));
    EXPECT_DOUBLE_EQ(engine.effect(unknownLength)->stopTime, 2.5);
    EXPECT_DOUBLE_EQ(engine.effect(loop)->stopTime, 2.0);  // not stopped twice
    // An unknown id gives null, so the result may be dereferenced only for ids known to be
    // recorded.
    EXPECT_EQ(engine.effect(12345), nullptr);
}

TEST_F(Recording, BackgroundTrackStates) {
    engine.playBackgroundMusic("main screen.mp3");
    EXPECT_TRUE(engine.isMusicPlaying());
    EXPECT_TRUE(engine.musicLoops());
    engine.pauseBackgroundMusic();
    EXPECT_TRUE(engine.isMusicPaused());
    EXPECT_FALSE(engine.isMusicPlaying());
    engine.resumeBackgroundMusic();
    EXPECT_TRUE(engine.isMusicPlaying());
    engine.pauseBackgroundMusic();
    engine.playBackgroundMusic("Level Screen.mp3", false);  // a new track is not paused
    EXPECT_TRUE(engine.isMusicPlaying());
    EXPECT_EQ(engine.music(), "Level Screen.mp3");
    EXPECT_FALSE(engine.musicLoops());
    engine.stopBackgroundMusic();
    EXPECT_FALSE(engine.isMusicPlaying());
    EXPECT_FALSE(engine.isMusicPaused());
    engine.pauseBackgroundMusic();  // nothing to pause
    EXPECT_FALSE(engine.isMusicPaused());
    EXPECT_EQ(engine.events().size(), 7u);  // every call, even the no-op pause
    // Events keep call order: play, pause, resume, pause fill 0 to 3, so the second track is at
    // index 4.
    EXPECT_EQ(engine.events()[4].kind, AudioEvent::Kind::PlayMusic);
    EXPECT_EQ(engine.events()[4].file, "Level Screen.mp3");
}

TEST_F(Recording, MarksStayComparableAcrossClear) {
    engine.playEffect("a.mp3");
    engine.clear();
    EXPECT_TRUE(engine.events().empty());
    const size_t mark = engine.mark();
    // A mark counts everything recorded so far, cleared or not, and is no index into events(). One
    // play and a clear leave an empty list but a mark of 1; b.mp3 then falls at position 1, inside
    // a search from 1 and outside one from 2.
    EXPECT_EQ(mark, 1u);
    const unsigned b = engine.playEffect("b.mp3");
    const auto since = engine.startedSince(mark);
    ASSERT_EQ(since.size(), 1u);
    EXPECT_EQ(since[0].id, b);
    EXPECT_EQ(engine.startedSince(mark + 1).size(), 0u);
}
