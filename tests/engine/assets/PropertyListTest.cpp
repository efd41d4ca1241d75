/*
 * Exercises the property list reader and writer: values built in memory are written and read back,
 * hand-written XML is parsed, malformed text is refused, and files are loaded by name through
 * FileUtils. A refused parse yields a value of type None and puts the reason in the error string,
 * so the tests look at both. The file-loading test also needs the shared FileUtils content folder
 * to be set first, because names are looked up there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PropertyList.h"
#include "engine/base/Log.h"
#include "tests/engine/assets/TempFolder.h"
#include "tests/engine/base/LogCheck.h"

using namespace engine;

namespace {

// Compares two trees by recursion, types first, so an integer 3 and a real 3.0 count as different.
// Reals must match exactly, without a tolerance, because the writer promises text that reads back
// to the same number.
bool sameValue(const PlistValue& a, const PlistValue& b) {
    using T = PlistValue::Type;
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case T::None: return true;
        case T::String: return a.asString() == b.asString();
        case T::Integer: return a.asInteger() == b.asInteger();
        // NaN is unequal to itself, so two NaNs need their own check to count as the same value.
        case T::Real: return a.asReal() == b.asReal() || (std::isnan(a.asReal()) && std::isnan(b.asReal()));
        case T::Bool: return a.asBool() == b.asBool();
        case T::Data:
        case T::Date: return a.asBytes() == b.asBytes();
        case T::Array:
            if (a.array().size() != b.array().size()) return false;
            for (size_t i = 0; i < a.array().size(); ++i)
                if (!sameValue(a.array()[i], b.array()[i])) return false;
            return true;
        case T::Dict:
            // With equal sizes and unique keys, finding each key of a in b is enough to prove that
            // b has no extra ones.
            if (a.dict().size() != b.dict().size()) return false;
            for (const auto& [key, value] : a.dict()) {
                auto it = b.dict().find(key);
                if (it == b.dict().end() || !sameValue(value, it->second)) return false;
            }
            return true;
    }
    return false;
}

std::string wrap(const std::string& body) { return "<plist version=\"1.0\">" + body + "</plist>"; }

}  // namespace

TEST(PropertyList, EveryTypeSurvivesWriteAndRead) {
    // Holds each byte value once, including zero and those above 127. Its length of 256 is 85
    // groups of three plus one byte, so its base64 ends in two padding signs, while the two-byte
    // value "ab" below ends in one.
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    PlistValue root = PlistValue::makeDict();
    auto& d = root.mutableDict();
    d["plain"] = PlistValue::makeString("Tressaly");
    // Both the key and the text contain markup characters, so escaping has to work in both places;
    // "]]>" is the sequence that would end a CDATA section.
    d["markup & quotes"] = PlistValue::makeString("a < b > c & \"d\" 'e' ]]>");
    d["utf8"] = PlistValue::makeString("Привет — مرحبا — नमस्ते — 日本語 😀");
    d["spaces"] = PlistValue::makeString("  two ends \n\t");
    d["empty"] = PlistValue::makeString("");
    // The smallest value has no positive counterpart in 64 bits, so a reader that parsed the
    // digits first and negated afterwards would overflow here.
    d["min"] = PlistValue::makeInteger(std::numeric_limits<int64_t>::min());
    d["max"] = PlistValue::makeInteger(std::numeric_limits<int64_t>::max());
    d["tenth"] = PlistValue::makeReal(0.1);
    d["huge"] = PlistValue::makeReal(-2.5e300);
    // A real without a fraction must not come back as an integer, which the type check after
    // parsing confirms.
    d["whole real"] = PlistValue::makeReal(3.0);
    d["infinity"] = PlistValue::makeReal(HUGE_VAL);
    d["yes"] = PlistValue::makeBool(true);
    d["no"] = PlistValue::makeBool(false);
    d["bytes"] = PlistValue::makeData(bytes);
    d["two bytes"] = PlistValue::makeData("ab");
    d["when"] = PlistValue::makeDate("2024-05-06T07:08:09Z");
    d["empty dict"] = PlistValue::makeDict();
    d["empty array"] = PlistValue::makeArray();
    PlistValue list = PlistValue::makeArray();
    PlistValue inner = PlistValue::makeDict();
    inner.mutableDict()["k"] = PlistValue::makeArray();
    inner.mutableDict()["k"].mutableArray().push_back(PlistValue::makeInteger(-7));
    list.mutableArray().push_back(inner);
    list.mutableArray().push_back(PlistValue::makeString("second"));
    d["nested"] = list;

    const std::string text = writePropertyList(root);
    std::string error;
    const PlistValue back = parsePropertyList(text, &error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(sameValue(root, back)) << text;
    EXPECT_EQ(back["whole real"].type(), PlistValue::Type::Real);
    // Writing the parsed tree again must give identical text, so a load followed by a save leaves
    // a file unchanged.
    EXPECT_EQ(writePropertyList(back), text);
    // Reals are written as the shortest text that reads back exactly.
    EXPECT_NE(text.find("<real>0.1</real>"), std::string::npos) << text;
    EXPECT_NE(text.find("<real>-2.5e+300</real>"), std::string::npos) << text;
}

TEST(PropertyList, ReadsHandWrittenFiles) {
    // Starts with a UTF-8 byte order mark, then an XML declaration, a document type and a comment,
    // which the reader has to pass over before reaching the root.
    const std::string xml =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<!-- the language table -->\n"
        "<plist version=\"1.0\"><dict>\n"
        "  <key>Tressaly</key><array><string>caf&#233; &#x1F600; &amp;&apos;&quot;&lt;&gt;</string>"
        "<string><![CDATA[<raw & kept>]]></string><string/></array>\n"
        "  <key>hex</key><integer> 0x1F </integer>\n"
        "  <key>neg</key><integer>-42</integer>\n"
        "  <key>exp</key><real>1.5e3</real>\n"
        "  <key>flag</key><true/>\n"
        "  <key>blob</key><data>\n  SGVs\n  bG8=\n</data>\n"
        "</dict></plist>\n";
    std::string error;
    const PlistValue v = parsePropertyList(xml, &error);
    ASSERT_EQ(v.type(), PlistValue::Type::Dict) << error;
    const auto& strings = v["Tressaly"].array();
    ASSERT_EQ(strings.size(), 3u);
    // Character references become UTF-8: 233 is é, the bytes C3 A9, and hexadecimal 1F600 takes
    // the four bytes F0 9F 98 80.
    EXPECT_EQ(strings[0].asString(), "caf\xC3\xA9 \xF0\x9F\x98\x80 &'\"<>");
    EXPECT_EQ(strings[1].asString(), "<raw & kept>");
    EXPECT_EQ(strings[2].type(), PlistValue::Type::String);
    EXPECT_EQ(v["hex"].asInteger(), 31);
    EXPECT_EQ(v["neg"].asInteger(), -42);
    EXPECT_DOUBLE_EQ(v["exp"].asReal(), 1500);
    EXPECT_TRUE(v["flag"].asBool());
    // The base64 is split over two indented lines, "SGVs" for "Hel" and "bG8=" for "lo", so
    // whitespace inside data has to be ignored.
    EXPECT_EQ(v["blob"].asBytes(), "Hello");
    // Lookups that miss, or ask the wrong type, give the fallback.
    EXPECT_TRUE(v["absent"].isNone());
    EXPECT_TRUE(v["neg"]["x"].isNone());
    EXPECT_EQ(v["neg"].asString("fallback"), "fallback");
    // A real converts when asked for as an integer, but a boolean does not and gives the fallback
    // 9.
    EXPECT_EQ(v["exp"].asInteger(), 1500);
    EXPECT_EQ(v["flag"].asInteger(9), 9);
}

TEST(PropertyList, RefusesGarbage) {
    // Some cases would pass a lenient number parser: strtod reads 0x1p3 as 8, and twenty nines
    // exceed the 64-bit maximum of 9223372036854775807. Others break XML itself, such as a
    // reference to half a surrogate pair or an entity without its semicolon.
    const char* cases[] = {
        "",
        "garbage",
        "<plist version=\"1.0\">",
        "<dict><key>a</key></dict>",
        "<dict><string>no key</string></dict>",
        "<dict><key>a</key><key>b</key><true/></dict>",
        "<array></dict>",
        "<array><string>open",
        "<integer>12x</integer>",
        "<integer></integer>",
        "<integer>99999999999999999999</integer>",
        "<real>abc</real>",
        "<real>0x1p3</real>",
        "<real>1e999</real>",
        "<real>1.5.2</real>",
        "<data>@@@@</data>",
        "<string>&bogus;</string>",
        "<string>&#0;</string>",
        "<string>&#xD800;</string>",
        "<string>no end &amp</string>",
        "<date>yesterday</date>",
        "<true>yes</true>",
        "<frob/>",
        "<key>lonely</key>",
        "<true/><true/>",
        "<plist><true/>",
        "<plist><true/></plist>trailing",
        "<!-- open comment",
    };
    for (const char* xml : cases) {
        // A fresh string for each case keeps the message of an earlier one from satisfying the
        // check below.
        std::string error;
        const PlistValue v = parsePropertyList(xml, &error);
        EXPECT_TRUE(v.isNone()) << xml;
        EXPECT_NE(error, "") << xml;
    }
}

// The limit is tested from both sides: 256 arrays around an integer are accepted and one more is
// refused.
TEST(PropertyList, NestingIsCappedWithoutRecursion) {
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "<array>";
        s += "<integer>1</integer>";
        for (int i = 0; i < depth; ++i) s += "</array>";
        return wrap(s);
    };
    std::string error;
    EXPECT_EQ(parsePropertyList(nested(256), &error).type(), PlistValue::Type::Array) << error;
    EXPECT_TRUE(parsePropertyList(nested(257), &error).isNone());
    EXPECT_NE(error.find("deeper"), std::string::npos) << error;
    // Ten thousand open arrays, never closed: refused cleanly, not a stack overflow.
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "<array>";
    EXPECT_TRUE(parsePropertyList(deep, &error).isNone());
    EXPECT_NE(error.find("deeper"), std::string::npos) << error;
}

TEST(PropertyList, LoadsContentFilesAndReportsMissingOnce) {
    TempFolder folder;
    folder.write("tables/Lang Table.plist", wrap("<dict><key>k</key><string>v</string></dict>"));
    // Ends inside an open key, so the file is found but cannot be parsed, unlike the missing
    // table.
    folder.write("Broken.plist", "<dict><key>");
    FileUtils::instance().setContentFolder(folder.path.string());

    EXPECT_EQ(loadPropertyListFile("Lang Table.plist")["k"].asString(), "v");

    const uint64_t mark = Log::sequence();
    EXPECT_TRUE(loadPropertyListFile("NoSuchTable.plist").isNone());
    EXPECT_TRUE(loadPropertyListFile("NoSuchTable.plist").isNone());
    EXPECT_TRUE(loadPropertyListFile("Broken.plist").isNone());
    // One warning per bad table (the missing one asked for twice), each naming its file.
    const std::vector<std::string> problems = logcheck::problemTextsSince(mark);
    // The count is asserted before the texts are indexed, since a missing warning would otherwise
    // make problems[1] read past the end.
    ASSERT_EQ(logcheck::problemsSince(mark), (logcheck::Problems{"warning assets", "warning assets"}));
    EXPECT_NE(problems[0].find("NoSuchTable.plist"), std::string::npos) << problems[0];
    // The opening bracket after the name shows that a reason follows, which sets a broken file
    // apart from a missing one.
    EXPECT_NE(problems[1].find("Broken.plist ("), std::string::npos) << problems[1];
}
