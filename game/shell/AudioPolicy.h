// Audio policy: the music and voice switches act only through the two volumes of the
// audio engine (no playback is ever skipped because a switch is off), the lifecycle
// steps silence and restore them, and the shared click and praise pick live here.
// Lifetime: stateless; uses engine::AudioEngine::shared() and the switches in GameState.
#pragma once
#include <cstddef>
#include <string>

// The click every button of the title screen, hub, settings panel and popups plays.
inline constexpr const char* kButtonClick = "Other button.mp3";

// Launch: both volumes to 1.
void audioOnLaunch();
// Music switch: sets musicBG and the background volume (0 or 1).
void setMusicSwitch(bool on);
// Voice switch: sets musicVocal and the effects volume (0 or 1).
void setVoiceSwitch(bool on);
// The app went to the background: pause the track, both volumes to 0.
void audioOnBackground();
// The app came back: resume the track; a volume comes back only if its switch is on.
void audioOnForeground();
// Plays the shared button click once; returns its effect id.
unsigned playButtonClick();
// Plays one effect once; returns its id.
unsigned playEffectOnce(const std::string& file);
// Stops every effect (leaving a room, so no clip runs into the next).
void stopAllEffects();
// Starts a scene's background track looped; `stopFirst` stops the current one before.
void playSceneTrack(const std::string& file, bool stopFirst);
// The praise pick: a random 32-bit number modulo the list length picks the clip,
// which plays once. Returns its id (0 for an empty list, which plays nothing).
unsigned playPraise(const std::string* clips, size_t count);
template <size_t N>
unsigned playPraise(const std::string (&clips)[N]) { return playPraise(clips, N); }
