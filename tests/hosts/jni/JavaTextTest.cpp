#include <gtest/gtest.h>

#include "hosts/jni/JavaText.h"

namespace {

using jnihost::utf16ToUtf8;
using jnihost::utf8ToUtf16;

TEST(JavaText, WellFormedTextGoesBothWaysUnchanged) {
    // ASCII, two- and three-byte characters, a character beyond the first 65536 (a
    // surrogate pair in Java, which JNI's own "UTF" calls spell wrongly), and NUL.
    struct Case { std::string utf8; std::u16string utf16; };
    const Case cases[] = {
        {"Image_Save.png", u"Image_Save.png"},
        {"/home/zoë/Tressaly", u"/home/zoë/Tressaly"},
        {"/data/ユーザー", u"/data/ユーザー"},
        {"pack-\xF0\x9F\x98\x80", u"pack-\U0001F600"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(JavaText, BrokenSequencesBecomeTheReplacementCharacter) {
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', char16_t(0xD83D)}), "a\xEF\xBF\xBD");  // a lone high surrogate
    EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDE00), u'b'}), "\xEF\xBF\xBD" "b");  // a lone low one
    struct Case { std::string utf8; std::u16string utf16; };
    const Case cases[] = {
        {"\xFF" "a", u"\uFFFDa"},                  // not a lead byte
        {"\xE6\x97", u"\uFFFD\uFFFD"},             // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"},             // overlong '/', which could sneak past a path check
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},   // a surrogate spelt in UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
}

}  // namespace
