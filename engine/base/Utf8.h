// Utf8: one code point at a time, to and from UTF-8. A malformed, overlong or
// surrogate sequence decodes as U+FFFD and consumes a single byte, so bad text still
// shows something and the character after it is not lost.
// Lifetime: free functions over plain values.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the UTF-8 bytes of one code point (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);
// The code point that starts at byte `i` of the text (i < size); moves `i` past it.
char32_t nextUtf8(std::string_view text, size_t& i);

}  // namespace engine
