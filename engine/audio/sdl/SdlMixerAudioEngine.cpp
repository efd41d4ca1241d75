#include "engine/audio/sdl/SdlMixerAudioEngine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <sys/stat.h>
#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Enough for a busy room (loops, praise, clicks); the pool doubles when it fills.
constexpr int kStartChannels = 32;
// A runaway loop of playEffect calls must not eat memory and mixing time forever.
constexpr int kMaxChannels = 512;

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Two bytes for each of two channels, so 4 bytes per frame. It must match the format passed to
// Mix_OpenAudioDevice, because clipSeconds() divides by it.
constexpr int kBytesPerFrame = 2 * kChannels;  // 16-bit samples

// Scales to the mixer's 0..128 steps and rounds to the nearest: 0.5 gives 64, and 0.3 gives 38.4,
// so 38.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

bool isFile(const std::string& path) {
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

long long fileBytes(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

#if defined(__linux__)
// ALSA writes its own lines to standard error (eight of them when there is no sound card)
// before SDL gives up on it. SDL opens the library itself; opening it first, kept open,
// and giving it a handler that says nothing keeps them out of the log.
void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    static const bool done = [] {
        void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return false;  // no ALSA here: nothing to quieten
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(quietAlsaError);
        return true;
    }();
    (void)done;
}
#else
void quietAlsa() {}
#endif

}  // namespace

SdlMixerAudioEngine::SdlMixerAudioEngine(Resolver resolver) : resolver_(std::move(resolver)) {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logf(LogLevel::Warning, "audio", "audio: no sound device (%s); playing silence", SDL_GetError());
        return;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logf(LogLevel::Warning, "audio", "audio: no MP3 decoder (%s); MP3 clips will be silent", Mix_GetError());
    // A fixed mixing format (SDL converts for the device), so clip lengths are known.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
        logf(LogLevel::Warning, "audio", "audio: cannot open the sound device (%s); playing silence", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channelIds_.assign(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)), 0);
    Mix_Volume(-1, mixerVolume(effectsVolume_));
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
    if (!open_) return;
    // Nothing may still read a clip when it is freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : clips_)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [name, music] : tracks_)
        if (music) Mix_FreeMusic(music);
    // Clips and tracks are freed while the mixer is still open; these three calls then undo the
    // constructor's steps in reverse order.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerAudioEngine::resolve(const std::string& file) const {
    return resolver_ ? resolver_(file) : FileUtils::instance().fullPathFor(file);
}

Mix_Chunk* SdlMixerAudioEngine::clip(const std::string& file) {
    auto found = clips_.find(file);
    if (found != clips_.end()) return found->second;
    Mix_Chunk* chunk = nullptr;
    const std::string path = resolve(file);
    if (!isFile(path)) {
        FileUtils::instance().reportMissing(file);
    } else {
        std::string problem;
        chunk = decodeEffect(path, problem);
        if (!chunk) FileUtils::instance().reportMissing(file, problem);
    }
    clips_.emplace(file, chunk);
    return chunk;
}

Mix_Chunk* SdlMixerAudioEngine::decodeEffect(const std::string& path, std::string& problem) const {
    const long long bytes = fileBytes(path);
    if (bytes > kMaxEffectBytes) {
        problem = "an effect of " + std::to_string(bytes) + " bytes, more than an effect may be (" +
                  std::to_string(kMaxEffectBytes) + ")";
        return nullptr;
    }
    // The length a file states, read from its headers through the streaming decoder
    // (a fraction of a millisecond), before anything is decoded.
    if (Mix_Music* probe = Mix_LoadMUS(path.c_str())) {
        const double seconds = Mix_MusicDuration(probe);
        Mix_FreeMusic(probe);
        if (seconds > kMaxEffectSeconds) {
            problem = "an effect of " + std::to_string(static_cast<long long>(std::lround(seconds))) +
                      " s, longer than an effect may be (" + std::to_string(static_cast<int>(kMaxEffectSeconds)) + " s)";
            return nullptr;
        }
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        problem = std::string("cannot decode: ") + Mix_GetError();
        return nullptr;
    }
    // A file whose headers understate its length is caught once decoded.
    const double decoded = static_cast<double>(chunk->alen) / kBytesPerFrame / kFrequency;
    if (decoded > kMaxEffectSeconds) {
        Mix_FreeChunk(chunk);
        problem = "an effect of " + std::to_string(static_cast<long long>(std::lround(decoded))) +
                  " s decoded, longer than an effect may be (" + std::to_string(static_cast<int>(kMaxEffectSeconds)) + " s)";
        return nullptr;
    }
    return chunk;
}

// Works like clip() but with its own map, since music and chunks are different SDL_mixer types;
// one name may sit in both.
Mix_Music* SdlMixerAudioEngine::track(const std::string& file) {
    auto found = tracks_.find(file);
    if (found != tracks_.end()) return found->second;
    Mix_Music* music = nullptr;
    const std::string path = resolve(file);
    if (!isFile(path)) {
        FileUtils::instance().reportMissing(file);
    } else {
        music = Mix_LoadMUS(path.c_str());
        if (!music) FileUtils::instance().reportMissing(file, std::string("cannot decode: ") + Mix_GetError());
    }
    tracks_.emplace(file, music);
    return music;
}

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!open_) return;
    Mix_Music* music = track(file);
    if (!music) {
        Mix_HaltMusic();  // the new track replaces the old one even when it is silent
        return;
    }
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0)
        logf(LogLevel::Warning, "audio", "audio: cannot play %s (%s)", file.c_str(), Mix_GetError());
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void SdlMixerAudioEngine::stopBackgroundMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlMixerAudioEngine::pauseBackgroundMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerAudioEngine::resumeBackgroundMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlMixerAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

bool SdlMixerAudioEngine::growChannels() {
    const int now = channelCount();
    if (now >= kMaxChannels) {
        if (!channelLimitLogged_) logf(LogLevel::Warning, "audio", "audio: all %d channels busy; extra effects play silence", now);
        channelLimitLogged_ = true;
        return false;
    }
    const int grown = Mix_AllocateChannels(std::min(now * 2, kMaxChannels));
    channelIds_.resize(static_cast<size_t>(grown), 0);
    Mix_Volume(-1, mixerVolume(effectsVolume_));  // new channels start at full volume
    return grown > now;
}

unsigned SdlMixerAudioEngine::playEffect(const std::string& file, bool loop) {
    if (++lastId_ == 0) lastId_ = 1;  // 0 means "no effect" to callers
    const unsigned id = lastId_;
    // The id is handed out even when nothing will sound. It never enters channelIds_, so stopping
    // it later does nothing.
    if (!open_) return id;
    Mix_Chunk* chunk = clip(file);
    if (!chunk) return id;
    // Channel -1 asks for the first free one; the call returns -1 when all are busy.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && growChannels()) channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return id;
    // Any older id on this channel has ended, so stopping it must not cut this one.
    channelIds_[static_cast<size_t>(channel)] = id;
    return id;
}

// Entries are not cleared when an effect ends, so a matching id counts only while Mix_Playing
// confirms the channel. Id 0 is turned away first because it would match unused channels.
int SdlMixerAudioEngine::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (size_t c = 0; c < channelIds_.size(); ++c)
        if (channelIds_[c] == id) return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
    return -1;
}

void SdlMixerAudioEngine::stopEffect(unsigned id) {
    if (!open_) return;
    const int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerAudioEngine::stopAllEffects() {
    // Channel -1 means all of them. The ids stay in channelIds_, but channelOf() then returns -1
    // for them.
    if (open_) Mix_HaltChannel(-1);
}

void SdlMixerAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (open_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

bool SdlMixerAudioEngine::isEffectPlaying(unsigned id) const {
    return open_ && channelOf(id) >= 0;
}

int SdlMixerAudioEngine::effectChannelVolume(unsigned id) const {
    const int channel = open_ ? channelOf(id) : -1;
    // A volume of -1 only reads the current value and changes nothing.
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

bool SdlMixerAudioEngine::isMusicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0;
}

bool SdlMixerAudioEngine::isMusicPaused() const {
    return open_ && Mix_PausedMusic() != 0;
}

int SdlMixerAudioEngine::musicMixerVolume() const {
    return open_ ? Mix_VolumeMusic(-1) : 0;
}

// Decodes and caches the clip if it was not used before, so a first call can be slow. Chunks are
// converted to the mixing format on load, so the byte count gives the length: 176400 bytes / 4 /
// 44100 is 1 second.
double SdlMixerAudioEngine::clipSeconds(const std::string& file) {
    Mix_Chunk* chunk = open_ ? clip(file) : nullptr;
    return chunk ? static_cast<double>(chunk->alen) / kBytesPerFrame / kFrequency : 0.0;
}

}  // namespace engine
