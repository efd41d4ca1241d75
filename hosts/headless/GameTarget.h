// GameTarget: the ScriptTarget that runs Tressaly itself through the game's entry
// points. Variables are the game-wide ones by name (whichLevel, musicBG, LanguageID,
// ...) plus musicTrack ("none" when silent), musicVolume, effectsVolume, sceneScaleY and sceneAnchorY (the running
// screen layer's squeeze); host callbacks are the game's native callbacks (ScaleMyView ARG,
// saveShareCallback, isAdColonyAdAvailable, AdColonyVideoShown).
// User defaults live in the writable folder ("UserDefault.xml") when the run has one, so
// a later run with the same folder finds them; without one they live in memory only.
// Lifetime: the game's scenes belong to the Director; start() launches afresh (game
// state back to its load values) each time it is called.
#pragma once
#include "hosts/headless/ScriptTarget.h"

namespace headless {

class GameTarget : public ScriptTarget {
public:
    void start(const ScriptOptions& options) override;
    void backKey() override;
    void frame(float dt) override;
    const engine::Image& drawFrame() override;
    void background() override;
    void foreground() override;
    bool hostCallback(const std::string& name, const std::string& arg) override;
    std::optional<std::string> variable(const std::string& name) override;
};

}  // namespace headless
