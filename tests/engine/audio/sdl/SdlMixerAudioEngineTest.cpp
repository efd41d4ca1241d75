// Real SDL_mixer on SDL's dummy audio driver: real MP3 files, made here with lame from
// generated WAV tones, decode and play. The dummy device drains audio in real time, so
// the one test that waits for a clip to end polls with a bounded deadline.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/audio/sdl/SdlMixerAudioEngine.h"
#include "engine/base/Log.h"
#include "tests/engine/base/LogCheck.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes a mono 16-bit PCM WAV. The integers go out in the machine's own byte order, which matches
// the format only on a little-endian machine. Three seconds make 66150 frames and 132300 data
// bytes.
void writeToneWav(const fs::path& path, double seconds, double hertz) {
    const uint32_t rate = 22050;
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own 8 bytes, so of the 44-byte header 36 are counted.
    out.write("RIFF", 4); u32(36 + dataBytes); out.write("WAVE", 4);
    // In order: chunk size, PCM, one channel, sample rate, bytes per second, bytes per frame, bits
    // per sample.
    out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.write("data", 4); u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * hertz * i / rate))));
}

// The sound files are made once for the whole suite, while googletest builds a new fixture, and
// with it a new engine, for each test. Clip counts, volumes and playing effects therefore never
// carry over from one test to the next.
class SdlMixer : public ::testing::Test {
protected:
    static fs::path dir;

    static void SetUpTestSuite() {
        // The last argument 0 keeps a driver already set in the environment. This runs before the
        // first fixture is built, so every engine of the suite opens its device with it.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test runs going on at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("tressaly-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        writeToneWav(dir / "short.wav", 0.3, 440);
        writeToneWav(dir / "long.wav", 3.0, 220);
        for (const char* name : {"short", "long"}) {
            const std::string cmd = "lame --quiet '" + (dir / name).string() + ".wav' '" + (dir / name).string() + ".mp3'";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(dir / "broken.mp3") << "this is not audio at all, just text";
        // Two files no effect should be: a minute in 60 KB, and 20 s in 640 KB.
        const std::string minute = (dir / "minute").string(), loud = (dir / "loud").string();
        // 8 kbit/s for 60 s is about 60,000 bytes: long to play but small on disk.
        std::string makeMinute = "sox -n -r 8000 -c 1 '";
        makeMinute.append(minute).append(".wav' synth 60 sine 440 vol 0.3 && lame --quiet -b 8 '");
        makeMinute.append(minute).append(".wav' '").append(minute).append(".mp3'");
        // 256 kbit/s for 20 s is about 640,000 bytes. The constant bit rate fixes the size
        // whatever the noise contains.
        std::string makeLoud = "sox -n -r 44100 -c 2 '";
        makeLoud.append(loud).append(".wav' synth 20 whitenoise vol 0.3 && lame --quiet --cbr -b 256 '");
        makeLoud.append(loud).append(".wav' '").append(loud).append(".mp3'");
        for (const std::string& cmd : {makeMinute, makeLoud}) ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    // Content names resolve inside the test folder; unknown names are missing.
    SdlMixerAudioEngine engine{[](const std::string& f) {
        const fs::path p = dir / f;
        return fs::exists(p) ? p.string() : std::string();
    }};

    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a closed
    // device.
    void SetUp() override { ASSERT_TRUE(engine.isOpen()); }
};
fs::path SdlMixer::dir;

}  // namespace

TEST_F(SdlMixer, DecodesMp3OnceAndGivesFreshIds) {
    // MP3 holds whole frames, 576 samples or about 26 ms each at this rate, so the tolerance
    // allows for roughly three frames of padding.
    EXPECT_NEAR(engine.clipSeconds("short.mp3"), 0.3, 0.08);
    EXPECT_NEAR(engine.clipSeconds("long.mp3"), 3.0, 0.08);
    const unsigned a = engine.playEffect("short.mp3");
    const unsigned b = engine.playEffect("short.mp3");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(engine.isEffectPlaying(a));
    EXPECT_TRUE(engine.isEffectPlaying(b));
    // Asking for the length already decodes a clip, so the two plays of short.mp3 must add nothing
    // here.
    EXPECT_EQ(engine.cachedClipCount(), 2u);  // short and long, each decoded once
}

TEST_F(SdlMixer, OneShotEndsLoopKeepsGoingAndStaleIdCutsNothing) {
    const unsigned once = engine.playEffect("short.mp3");
    const unsigned loop = engine.playEffect("short.mp3", true);
    // The steady clock does not jump when the system time is set, so the wait stays bounded at 5
    // s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine.isEffectPlaying(once) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(engine.isEffectPlaying(once)) << "a 0.3 s clip still plays after 5 s";
    // The loop uses the same clip as the one-shot, so it has passed its own end by now and must
    // have started over.
    EXPECT_TRUE(engine.isEffectPlaying(loop));

    // The next effect takes the freed channel; the ended id must not stop it.
    const unsigned next = engine.playEffect("long.mp3");
    // Three ids that name nothing playing: one that has ended, the 0 that no play returns, and one
    // never handed out here. None may touch next or loop.
    engine.stopEffect(once);
    engine.stopEffect(0);
    engine.stopEffect(987654);
    EXPECT_TRUE(engine.isEffectPlaying(next));
    EXPECT_TRUE(engine.isEffectPlaying(loop));

    engine.stopEffect(loop);
    EXPECT_FALSE(engine.isEffectPlaying(loop));
    EXPECT_TRUE(engine.isEffectPlaying(next));
}

TEST_F(SdlMixer, ManyEffectsAtOnceGrowThePool) {
    std::vector<unsigned> ids;
    ids.reserve(70);
    // Looping keeps the early effects alive while the later ones start, so all 70 need a channel
    // at the same moment.
    for (int i = 0; i < 70; ++i) ids.push_back(engine.playEffect("long.mp3", true));
    EXPECT_GE(engine.channelCount(), 70);
    for (unsigned id : ids) EXPECT_TRUE(engine.isEffectPlaying(id)) << id;
    engine.stopAllEffects();
    for (unsigned id : ids) EXPECT_FALSE(engine.isEffectPlaying(id)) << id;
}

TEST_F(SdlMixer, VolumesActAtOnceOnWhatPlays) {
    const unsigned a = engine.playEffect("long.mp3", true);
    engine.setEffectsVolume(0.5f);
    const unsigned b = engine.playEffect("long.mp3", true);
    // SDL_mixer counts volume from 0 to 128, so 0.5 becomes 64. Effect a was playing before the
    // change and b started after it; both must follow it.
    EXPECT_EQ(engine.effectChannelVolume(a), 64);
    EXPECT_EQ(engine.effectChannelVolume(b), 64);
    engine.setEffectsVolume(0);
    EXPECT_EQ(engine.effectChannelVolume(a), 0);
    EXPECT_TRUE(engine.isEffectPlaying(a));  // silenced, not stopped

    engine.playBackgroundMusic("long.mp3");
    EXPECT_TRUE(engine.isMusicPlaying());
    engine.setBackgroundMusicVolume(0.25f);
    // 0.25 * 128 = 32. The music has its own volume, unaffected by the effects volume of 0 set
    // above.
    EXPECT_EQ(engine.musicMixerVolume(), 32);
    engine.setBackgroundMusicVolume(1);
    EXPECT_EQ(engine.musicMixerVolume(), 128);
}

TEST_F(SdlMixer, BackgroundTrackPauseResumeReplaceStop) {
    engine.setBackgroundMusicVolume(0);
    engine.playBackgroundMusic("long.mp3");
    EXPECT_EQ(engine.musicMixerVolume(), 0);  // a new track starts at the set volume
    engine.pauseBackgroundMusic();
    EXPECT_TRUE(engine.isMusicPaused());
    engine.resumeBackgroundMusic();
    EXPECT_FALSE(engine.isMusicPaused());
    EXPECT_TRUE(engine.isMusicPlaying());
    // Started over a playing track with no stop in between: the new one has to take its place.
    engine.playBackgroundMusic("short.mp3", true);
    EXPECT_TRUE(engine.isMusicPlaying());
    engine.stopBackgroundMusic();
    EXPECT_FALSE(engine.isMusicPlaying());
}

TEST_F(SdlMixer, MissingOrBrokenClipsLogOnceAndPlaySilence) {
    struct Case { const char* file; const char* logged; };
    // A file that is not found is logged by name, while one that cannot be decoded also gives a
    // reason in brackets.
    const Case cases[] = {{"nowhere.mp3", "missing content: nowhere.mp3"},
                          {"broken.mp3", "missing content: broken.mp3 (cannot decode"}};
    for (const Case& c : cases) {
        const uint64_t mark = Log::sequence();
        const unsigned first = engine.playEffect(c.file);
        const unsigned second = engine.playEffect(c.file, true);
        // A failed play still returns a fresh id other than 0, so callers can keep it and stop it
        // later like any other.
        EXPECT_NE(first, 0u);
        EXPECT_NE(first, second);
        EXPECT_FALSE(engine.isEffectPlaying(first));
        engine.stopEffect(second);  // valid to stop, does nothing
        const std::vector<std::string> problems = logcheck::problemTextsSince(mark);
        ASSERT_EQ(problems.size(), 1u) << c.file;  // one warning for both plays
        EXPECT_NE(problems[0].find(c.logged), std::string::npos) << problems[0];
    }
    // A missing track replaces the current one with silence.
    engine.playBackgroundMusic("long.mp3");
    // Not the name used above, so nothing remembered about nowhere.mp3 can affect the result.
    engine.playBackgroundMusic("nowhere-music.mp3");
    EXPECT_FALSE(engine.isMusicPlaying());
}

TEST_F(SdlMixer, OverlongOrOversizedEffectsAreRefusedUndecodedWhileTheMusicStreamsAnyLength) {
    // These two checks keep the reasons apart: minute.mp3 is within the byte limit, so only its
    // length can get it refused, while loud.mp3 is over the limit.
    ASSERT_LT(fs::file_size(dir / "minute.mp3"), static_cast<uintmax_t>(SdlMixerAudioEngine::kMaxEffectBytes));
    ASSERT_GT(fs::file_size(dir / "loud.mp3"), static_cast<uintmax_t>(SdlMixerAudioEngine::kMaxEffectBytes));
    struct Case { const char* file; const char* logged; };
    const Case cases[] = {{"minute.mp3", "missing content: minute.mp3 (an effect of 60 s, longer than an effect may be"},
                          {"loud.mp3", "missing content: loud.mp3 (an effect of "}};
    for (const Case& c : cases) {
        const uint64_t mark = Log::sequence();
        const unsigned first = engine.playEffect(c.file);
        engine.playEffect(c.file);
        EXPECT_NE(first, 0u);
        EXPECT_FALSE(engine.isEffectPlaying(first)) << c.file;
        // A refused clip has length 0. This is asked before the log is read, so the single warning
        // has to cover both plays and this query.
        EXPECT_EQ(engine.clipSeconds(c.file), 0.0) << c.file;
        const std::vector<std::string> problems = logcheck::problemTextsSince(mark);
        ASSERT_EQ(problems.size(), 1u) << c.file;
        EXPECT_NE(problems[0].find(c.logged), std::string::npos) << problems[0];
    }
    // The effects the game plays are far inside the bounds.
    EXPECT_NEAR(engine.clipSeconds("long.mp3"), 3.0, 0.08);
    // As the background track the minute plays: music is streamed, never decoded whole.
    engine.playBackgroundMusic("minute.mp3");
    EXPECT_TRUE(engine.isMusicPlaying());
    engine.stopBackgroundMusic();
}

TEST(SdlMixerDevice, AlsaKeepsItsOwnLinesOffStandardError) {
    // A child opens the device through ALSA (on a machine without a sound card ALSA
    // fails with lines of its own) with its standard error in a file.
    const fs::path errors = fs::temp_directory_path() / ("tressaly-alsa-" + std::to_string(::getpid()) + ".txt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on every path. A normal exit would run the test program's own
    // exit handlers and flush output buffers copied from the parent.
    if (child == 0) {
        if (!std::freopen(errors.c_str(), "w", stderr)) ::_exit(2);
        ::setenv("SDL_AUDIODRIVER", "alsa", 1);
        { SdlMixerAudioEngine device; }
        // _exit does not flush stdio, so lines still buffered would be lost. The engine's block
        // has closed by now, so anything written while shutting down is included.
        std::fflush(stderr);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status means something only after a normal exit. Without this check a crashed child
    // could leave an empty file and the test would pass.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(errors);
    std::string line, alsaLines;
    // Only ALSA's own lines count; other output on standard error is allowed.
    while (std::getline(in, line))
        if (line.rfind("ALSA lib", 0) == 0) alsaLines += line + "\n";
    fs::remove(errors);
    // Comparing the text rather than a flag makes a failure print the very lines that got through.
    EXPECT_EQ(alsaLines, "");
}
