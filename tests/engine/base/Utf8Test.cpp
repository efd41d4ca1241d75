#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Utf8.h"

namespace {

std::vector<char32_t> decodeAll(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(engine::nextUtf8(s, i));
    return out;
}

TEST(Utf8, EveryLengthBoundaryGoesBothWays) {
    for (char32_t cp : {0x0u, 0x41u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xE9u, 0xFFFDu, 0xFFFFu, 0x10000u, 0x1F600u,
                        0x10FFFFu}) {
        std::string bytes;
        engine::appendUtf8(bytes, cp);
        EXPECT_EQ(bytes.size(), cp < 0x80 ? 1u : cp < 0x800 ? 2u : cp < 0x10000 ? 3u : 4u) << std::hex << uint32_t(cp);
        EXPECT_EQ(decodeAll(bytes), std::vector<char32_t>{cp}) << std::hex << uint32_t(cp);
    }
}

TEST(Utf8, EachBadByteBecomesOneReplacementAndTheNextCharacterSurvives) {
    constexpr char32_t R = engine::kReplacementCharacter;
    struct Case { std::string bytes; std::vector<char32_t> decoded; };
    const Case cases[] = {
        {"\x80" "a", {R, 'a'}},                       // a continuation byte alone
        {"\xC3" "a", {R, 'a'}},                       // a lead byte cut off by a character
        {"\xE2\x82", {R, R}},                         // cut off by the end
        {"\xC0\xAF", {R, R}},                         // overlong
        {"\xED\xA0\x80", {R, R, R}},                  // a surrogate
        {"\xF5\x80\x80\x80", {R, R, R, R}},           // beyond U+10FFFF
        {"\xFF\xE2\x82\xAC", {R, 0x20AC}},            // the euro sign after a stray byte
    };
    for (const Case& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.decoded);
}

}  // namespace
