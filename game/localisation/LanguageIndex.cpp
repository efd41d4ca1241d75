/*
 * Maps between language codes and their positions in one constant table, then settles which
 * position applies: a valid stored choice beats the device code, and unusable input to either step
 * falls back to kEnglishIndex.
 */
#include "game/localisation/LanguageIndex.h"

#include <string>

#include "engine/base/Log.h"

namespace {

// Stored choices are positions in this table, so inserting or reordering codes would change what a
// saved index means.
constexpr std::string_view kCodes[kLanguageCount] = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en",
    "eo", "es", "et", "fa", "fi", "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka",
    "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru",
    "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh",
};

bool isTwoLetters(std::string_view code) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return code.size() == 2 && letter(code[0]) && letter(code[1]);
}

}  // namespace

std::string_view languageCode(int index) {
    return index >= 0 && index < kLanguageCount ? kCodes[index] : std::string_view();
}

int languageIndexForCode(std::string_view code) {
    if (!isTwoLetters(code)) {
        engine::logf(engine::LogLevel::Warning, "language", "language: the device language \"%s\" is not a two-letter code; using English",
                     std::string(code.substr(0, 16)).c_str());
        return kEnglishIndex;
    }
    for (int i = 0; i < kLanguageCount; ++i)
        if (kCodes[i] == code) return i;
    // "EN" passes the letter check but matches no lower-case entry, so it gives 13 without a log
    // line.
    return kEnglishIndex;
}

int resolveLanguageID(std::string_view deviceCode, bool pickedByPlayer,
                      std::optional<int64_t> storedIndex) {
    const int device = languageIndexForCode(deviceCode);
    if (!pickedByPlayer) return device;
    // A picked but unusable index, such as 55, gives English even when the device code was found.
    if (!storedIndex || *storedIndex < 0 || *storedIndex >= kLanguageCount) {
        engine::logf(engine::LogLevel::Warning, "language", "language: the stored language choice %s is not an index 0..54; using English",
                     storedIndex ? std::to_string(*storedIndex).c_str() : "(none)");
        return kEnglishIndex;
    }
    return static_cast<int>(*storedIndex);
}
