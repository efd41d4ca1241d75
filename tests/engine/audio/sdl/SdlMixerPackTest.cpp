// The generated pack's own clips through real SDL_mixer: each decodes to the very
// length lame decodes it to. The clips carry lame's gapless header (its encoder delay
// and end padding); a decoder that ignored it would add tens of milliseconds of
// silence to every clip, and the tools' hums and the music would stutter at each loop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/sdl/SdlMixerAudioEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kPack = TRESSALY_CONTENT_DIR;

// Seconds of a 16-bit PCM WAV that lame wrote, from its header; -1 if unreadable.
double wavSeconds(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF") return -1;
    uint32_t rate = 0, bytesPerFrame = 0;
    char id[4];
    uint32_t size = 0;
    while (in.read(id, 4) && in.read(reinterpret_cast<char*>(&size), 4)) {
        const std::string tag(id, 4);
        if (tag == "fmt ") {
            std::vector<char> fmt(size);
            in.read(fmt.data(), size);
            rate = *reinterpret_cast<const uint32_t*>(&fmt[4]);
            bytesPerFrame = *reinterpret_cast<const uint16_t*>(&fmt[12]);
        } else if (tag == "data") {
            return rate && bytesPerFrame ? static_cast<double>(size) / bytesPerFrame / rate : -1;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return -1;
}

// The path in single quotes for the shell, its own quotes escaped (the pack has "THAT'S NICE").
std::string quoted(const fs::path& path) {
    std::string out = "'";
    for (char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

TEST(SdlMixerPack, EveryClipDecodesToItsExactLength) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<fs::path> clips;
    if (fs::is_directory(kPack))
        for (const auto& e : fs::directory_iterator(kPack))
            if (e.path().extension() == ".mp3") clips.push_back(e.path());
    ASSERT_FALSE(clips.empty()) << "no clips in " << kPack;

    SdlMixerAudioEngine engine{[](const std::string& f) { return (kPack / f).string(); }};
    ASSERT_TRUE(engine.isOpen());
    const fs::path wav = fs::temp_directory_path() / ("tressaly-pack-" + std::to_string(::getpid()) + ".wav");
    for (const fs::path& clip : clips) {
        const std::string cmd = "lame --quiet --decode " + quoted(clip) + " " + quoted(wav);
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        const double want = wavSeconds(wav);
        ASSERT_GT(want, 0) << clip;
        // One sample of slack at the mixer's rate, for a resampling round-off.
        EXPECT_NEAR(engine.clipSeconds(clip.filename().string()), want, 1.5 / 44100) << clip.filename();
    }
    fs::remove(wav);
}
