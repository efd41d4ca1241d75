// Localised strings: the lookup of an English key in "MultiLanguage.plist" for the
// current language, and the player's stored language choice.
// Lifetime: stateless apart from the text of the last lookup, which NimbMultiLanguageString
// keeps until its next call (callers copy it into a label at once).
#pragma once
#include <optional>
#include <string>

#include "engine/assets/PropertyList.h"

// Store keys of the player's pick.
inline constexpr const char* kIsLocalAppLanguageKey = "IsLocalAppLanguage";
inline constexpr const char* kMyMultiLanguageIdKey = "MyMultiLanguageID";

// LanguageID from the device language and the stored choice (the choice wins).
int currentLanguageID();
// Sets LanguageID as at launch and tells the host.
void restoreLanguageID();
// Remembers the player's pick in the store (each value flushed at once).
void storeLanguageChoice(int languageID);

// The text for key in language `index` of a loaded table; nothing when the key is
// missing or its array is too short.
std::optional<std::string> localisedText(const engine::PlistValue& table, const std::string& key, int index);

// The localised text for key: sets LanguageID as at launch, reads the table and picks
// element LanguageID. A missing key or a short array is logged and gives the key itself.
// The text stays valid until the next call.
const char* NimbMultiLanguageString(const std::string& key);
