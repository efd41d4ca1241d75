/*
 * Works out which language index applies and looks texts up by it. storeLanguageChoice() writes a
 * flag and an index, and currentLanguageID() reads them back and weighs them against the device
 * language. restoreLanguageID() and NimbMultiLanguageString() both put the result in the global
 * LanguageID.
 */
#include "game/localisation/LocalisedStrings.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/platform/Host.h"
#include "engine/store/UserDefaults.h"
#include "game/bridge/demoClass.h"
#include "game/localisation/LanguageIndex.h"
#include "game/shell/GameState.h"

int currentLanguageID() {
    engine::UserDefaults& store = engine::UserDefaults::shared();
    const bool picked = store.getBoolForKey(kIsLocalAppLanguageKey, false);
    std::optional<int64_t> stored;
    // Without the flag the stored index is not even read, and stored stays empty.
    if (picked) {
        // INT_MIN marks "absent or not an int": the store answers the default then.
        const int v = store.getIntegerForKey(kMyMultiLanguageIdKey, INT_MIN);
        if (v != INT_MIN) stored = v;
    }
    return resolveLanguageID(engine::Host::shared().deviceLanguageCode(), picked, stored);
}

void restoreLanguageID() {
    LanguageID = currentLanguageID();
    demoClass::My_LanguageCodeIs(LanguageID);
}

void storeLanguageChoice(int languageID) {
    engine::UserDefaults& store = engine::UserDefaults::shared();
    // The flag goes first, so an interruption between the flushes can leave it without an index;
    // currentLanguageID() then passes an empty stored.
    store.setBoolForKey(kIsLocalAppLanguageKey, true);
    store.flush();
    store.setIntegerForKey(kMyMultiLanguageIdKey, languageID);
    store.flush();
}

std::optional<std::string> localisedText(const engine::PlistValue& table, const std::string& key, int index) {
    const engine::PlistValue& texts = table[key];
    // The sign is tested before the cast, which would turn -1 into a huge size_t.
    if (texts.type() != engine::PlistValue::Type::Array || index < 0 ||
        static_cast<size_t>(index) >= texts.array().size())
        return std::nullopt;
    const engine::PlistValue& text = texts.array()[static_cast<size_t>(index)];
    if (text.type() != engine::PlistValue::Type::String) return std::nullopt;
    return text.asString();
}

const char* NimbMultiLanguageString(const std::string& key) {
    static std::string last;
    LanguageID = currentLanguageID();
    // The file is loaded on each call; code needing many texts can load it once and use
    // localisedText().
    const engine::PlistValue table = engine::loadPropertyListFile("MultiLanguage.plist");
    if (std::optional<std::string> text = localisedText(table, key, LanguageID)) {
        last = std::move(*text);
    } else {
        engine::logf(engine::LogLevel::Warning, "language", "MultiLanguage.plist has no text for \"%s\" in language %d; showing the key",
                     key.c_str(), LanguageID);
        last = key;
    }
    return last.c_str();
}
