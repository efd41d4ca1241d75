/*
 * Turns the game globals into text by name through one table. Each row pairs a variable's name
 * with a function that reads it, and overload resolution on the variable's type picks the text
 * form. The table is built once, on first use, but a value is read anew at each lookup, so it
 * cannot go stale. One more row makes a new global visible to both public functions.
 */
#include "game/shell/GameVariables.h"

#include <cstdio>
#include <functional>

#include "game/shell/GameState.h"

namespace {

std::string text(int v) { return std::to_string(v); }
std::string text(bool v) { return v ? "true" : "false"; }
std::string text(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
std::string text(engine::Size s) { return text(s.width) + "x" + text(s.height); }
// Handles land here because C++ prefers converting a pointer to void over converting it to bool;
// without this overload they would read "true" or "false".
std::string text(const void* p) { return p ? "set" : "null"; }

struct Entry {
    const char* name;
    std::function<std::string()> read;
};

// #v spells the variable's own name, so renaming a global also renames the key that scripts look
// up.
#define GAME_VAR(v) Entry{#v, [] { return text(v); }}

const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = {
        GAME_VAR(musicBG), GAME_VAR(musicVocal), GAME_VAR(LanguageID),
        GAME_VAR(isMultiLanguagePopupOpen), GAME_VAR(whichLevel), GAME_VAR(isMainScreen),
        GAME_VAR(isMainSettingOpen), GAME_VAR(My_ScreenSize), GAME_VAR(ScalePixels),
        GAME_VAR(IsScaleWithAnimation), GAME_VAR(eyeBallNo), GAME_VAR(eyeLinerNo),
        GAME_VAR(eyeLashNo), GAME_VAR(eyeLashColorNo), GAME_VAR(hairNo), GAME_VAR(crownNo),
        GAME_VAR(earingNo), GAME_VAR(NecklashNo), GAME_VAR(SetDress), GAME_VAR(SetShoes),
        GAME_VAR(SetHandObject), GAME_VAR(isEyeShadowSet), GAME_VAR(isEyeBrowSet),
        GAME_VAR(isLipsticSet), GAME_VAR(isBlushSet), GAME_VAR(Settinghairsalon),
        GAME_VAR(ParticleHairSalon), GAME_VAR(SpaSetting), GAME_VAR(Spaparticle),
        GAME_VAR(settingHD), GAME_VAR(setting3), GAME_VAR(particle3),
        GAME_VAR(Settingdressup), GAME_VAR(Particledressup), GAME_VAR(parOBJ),
        GAME_VAR(ParticleLS), GAME_VAR(MultiLanguage), GAME_VAR(MultiLanguageLevel),
    };
    return table;
}

#undef GAME_VAR

}  // namespace

std::optional<std::string> gameVariable(std::string_view name) {
    for (const Entry& e : entries())
        if (name == e.name) return e.read();
    return std::nullopt;
}

std::vector<std::string> gameVariableNames() {
    std::vector<std::string> names;
    for (const Entry& e : entries()) names.emplace_back(e.name);
    return names;
}
