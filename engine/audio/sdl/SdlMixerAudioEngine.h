// SdlMixerAudioEngine: the AudioEngine on SDL2_mixer. Decodes each effect once, whole
// (cached by content name), mixes many effects at once on a channel pool that grows when
// full, and streams the background track from its file as SDL_mixer music. A missing or
// undecodable clip, or an effect over kMaxEffectBytes or kMaxEffectSeconds, is reported
// once as missing content and plays silence. ALSA's own error lines are kept off
// standard error (the engine's one line says what became of the device).
// Lifetime: opens the audio device in the constructor and closes it in the destructor;
// one instance at a time per process (SDL_mixer is process-wide). Decoded clips live
// until the engine goes. A device that cannot open leaves a working, silent engine.
// Main thread only.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name

namespace engine {

class SdlMixerAudioEngine : public AudioEngine {
public:
    // Turns a content file name into a path to open; "" when there is no such file.
    using Resolver = std::function<std::string(const std::string& file)>;

    // What one effect may cost. Effects are decoded whole on the main thread, so a long
    // one costs its length in memory (10 MB a minute) and its decoding time in one frame.
    // The game's longest effect is 2.2 s and its largest file 18 KB.
    static constexpr long long kMaxEffectBytes = 512 * 1024;
    static constexpr double kMaxEffectSeconds = 30;

    // Opens the device; the resolver maps names to paths (none: FileUtils' content lookup).
    explicit SdlMixerAudioEngine(Resolver resolver = {});
    ~SdlMixerAudioEngine() override;
    SdlMixerAudioEngine(const SdlMixerAudioEngine&) = delete;
    SdlMixerAudioEngine& operator=(const SdlMixerAudioEngine&) = delete;

    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }

    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    // True when the audio device opened.
    bool isOpen() const { return open_; }
    // True while the effect with that id is sounding.
    bool isEffectPlaying(unsigned id) const;
    // The mixer volume (0..128) of the channel playing that effect, or -1.
    int effectChannelVolume(unsigned id) const;
    // True while a background track plays or is paused.
    bool isMusicPlaying() const;
    // True while the background track is paused.
    bool isMusicPaused() const;
    // The mixer's music volume (0..128).
    int musicMixerVolume() const;
    // The number of mixing channels allocated now.
    int channelCount() const { return static_cast<int>(channelIds_.size()); }
    // The decoded length of a clip in seconds (0 when missing or undecodable).
    double clipSeconds(const std::string& file);
    // The number of clips decoded so far (each name once).
    size_t cachedClipCount() const { return clips_.size(); }

private:
    Mix_Chunk* clip(const std::string& file);
    // Decodes an effect's file, or gives null with the reason why it may not be one.
    Mix_Chunk* decodeEffect(const std::string& path, std::string& problem) const;
    Mix_Music* track(const std::string& file);
    std::string resolve(const std::string& file) const;
    int channelOf(unsigned id) const;
    bool growChannels();

    Resolver resolver_;
    bool open_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned lastId_ = 0;
    std::vector<unsigned> channelIds_;  // the effect id each channel last played
    std::unordered_map<std::string, Mix_Chunk*> clips_;   // nullptr: missing or broken
    std::unordered_map<std::string, Mix_Music*> tracks_;  // nullptr: missing or broken
    bool channelLimitLogged_ = false;
};

}  // namespace engine
