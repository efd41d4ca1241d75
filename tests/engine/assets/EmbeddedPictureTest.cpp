/*
 * Checks the path from embedded-picture text to an image: base64 decoding, gzip unpacking and the
 * decoder that joins them. The first two tests take one step each, and the last runs whole
 * pictures through decodeEmbeddedPicture, built with encodePng and the base64 and gzip helpers.
 * Refusals count as much as successes, since a bad input must give false or an empty image.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "engine/assets/EmbeddedPicture.h"
#include "engine/assets/PngCodec.h"
#include "EmbeddedPictureSupport.h"

using namespace engine;
using embedded_test::base64;
using embedded_test::gzip;

TEST(EmbeddedPicture, Base64RoundTripsEveryLengthAndRefusesStrayLetters) {
    // Every tail length (no padding, one '=', two '='), and line breaks as plist
    // writers put them in.
    for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                     std::string("abcd"), std::string("\0\xff\x10\x80", 4)}) {
        // The old content makes the empty input a real check: decoding "" must clear the string,
        // not just append nothing to it.
        std::string out = "left over";
        ASSERT_TRUE(decodeBase64(base64(bytes), &out)) << base64(bytes);
        EXPECT_EQ(out, bytes);
    }
    std::string out;
    ASSERT_TRUE(decodeBase64("aGVs\nbG8g\r\n d29y bGQ=", &out));
    EXPECT_EQ(out, "hello world");
    // In turn: a letter outside the alphabet, data after padding, a lone letter whose 6 bits
    // cannot fill a byte, three padding signs, and a control character that is not a line break.
    for (const char* bad : {"aGVs*G8=", "aGVsbG8=aGVs", "a", "aGVsb===", "aGVs\x01"}) {
        EXPECT_FALSE(decodeBase64(bad, &out)) << bad;
    }
}

TEST(EmbeddedPicture, GzipUnpacksWithinItsLimitOnly) {
    const std::string text(100000, 'x');
    std::string out, error;
    ASSERT_TRUE(inflateGzip(gzip(text), text.size(), &out, &error)) << error;
    EXPECT_EQ(out, text);
    // One byte over the limit, a cut stream and plain noise are all refused.
    EXPECT_FALSE(inflateGzip(gzip(text), text.size() - 1, &out, &error));
    const std::string packed = gzip(text);
    EXPECT_FALSE(inflateGzip(packed.substr(0, packed.size() / 2), text.size(), &out, &error));
    EXPECT_FALSE(inflateGzip("\x1f\x8b not gzip at all", 1000, &out, &error));
}

TEST(EmbeddedPicture, DecodesPlainOrPackedPngAndRefusesBadOrOversizedOnes) {
    Image red(6, 4);
    red.fill(premultiply(Color4B{255, 0, 0, 255}));
    const std::string png = encodePng(red, true);
    for (const std::string& text : {base64(png), base64(gzip(png))}) {
        std::string error;
        const Image got = decodeEmbeddedPicture(text, 64, &error);
        ASSERT_EQ(got.width(), 6) << error;
        EXPECT_EQ(got.height(), 4);
        // The far corner of the 6 by 4 picture; full alpha means premultiplying left red at 255.
        EXPECT_EQ(got.pixel(5, 3).r, 255);
    }
    // A big but very compressible picture is refused from its header, before decoding.
    const std::string big = encodePng(Image(2000, 10), true);
    struct Case { std::string text; int maxSide; };
    // The first two break maxSide, 6 against 5 and 2000 against 512; the last unpacks to one byte
    // more than kMaxEmbeddedBytes.
    for (const Case& c : {Case{base64(png), 5}, Case{base64(gzip(big)), 512}, Case{base64("not a png"), 64},
                          Case{"%%%%", 64}, Case{base64(gzip(std::string(kMaxEmbeddedBytes + 1, 'z'))), 512}}) {
        std::string error;
        EXPECT_TRUE(decodeEmbeddedPicture(c.text, c.maxSide, &error).empty()) << c.text.substr(0, 20);
        EXPECT_FALSE(error.empty());
    }
}
