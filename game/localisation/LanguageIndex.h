// The language index: the fixed list of 55 two-letter codes that every localised
// table is ordered by, and the rules that turn a device code and the stored choice
// into LanguageID.
// Lifetime: stateless; the code list is a constant table.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr int kLanguageCount = 55;
inline constexpr int kEnglishIndex = 13;

// The code at an index ("en" for 13); "" outside 0..54.
std::string_view languageCode(int index);
// The index of a device language code: exact, case-sensitive, first match; a code
// not in the list gives 13. An empty code or one that is not two letters is logged.
int languageIndexForCode(std::string_view code);
// LanguageID from the device code and the stored choice: the stored index wins when
// the player picked one. A stored index outside 0..54 or missing is logged and gives 13.
int resolveLanguageID(std::string_view deviceCode, bool pickedByPlayer,
                      std::optional<int64_t> storedIndex);
