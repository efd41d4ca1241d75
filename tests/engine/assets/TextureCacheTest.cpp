/*
 * Writes PNG files into a temporary content folder, loads them by name through TextureCache and
 * checks the texture, the placeholder flag and the logged warnings against each other. The cache,
 * FileUtils and the log outlive a single test, so each test points the content folder at its own
 * TempFolder and empties the cache before it loads anything. Tests that check warnings take
 * Log::sequence() first and look only at what was written after that mark.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include <cstring>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "tests/engine/assets/TempFolder.h"
#include "tests/engine/base/LogCheck.h"

using namespace engine;

namespace {

// The warnings and errors since the mark that begin with `exact` (the file and why).
int countLines(uint64_t mark, const std::string& exact) {
    int n = 0;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test. The
    // bool adds 0 or 1 to the count.
    for (const std::string& line : logcheck::problemTextsSince(mark)) n += line.rfind(exact, 0) == 0;
    return n;
}

// A black 1-bit grey PNG of any size, a few kilobytes even when it is huge decoded.
std::string blackPng(int width, int height) {
    // PNG stores its integers with the highest byte first: 1024 goes out as 00 00 04 00.
    auto be32 = [](std::string& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    // A chunk is length, type, data and CRC. The length counts the data alone, while the CRC runs
    // over type and data together, which is why the two are joined in body first.
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, static_cast<uint32_t>(data.size()));
        const std::string body = std::string(type, 4) + data;
        out += body;
        be32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string header;
    be32(header, static_cast<uint32_t>(width));
    be32(header, static_cast<uint32_t>(height));
    // The length 5 must be given: built from the literal alone, the string would end at the first
    // zero byte.
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter, not interlaced
    // Each row is a filter byte followed by the pixels, eight to a byte and rounded up. A width of
    // 64 gives 1 + 8 = 9 bytes, and 65 gives 10. Zeros mean both "no filter" and black.
    const std::string rows(static_cast<size_t>(height) * (1 + (static_cast<size_t>(width) + 7) / 8), '\0');
    // compressBound gives the worst case for the buffer. compress2 then overwrites packedSize with
    // the length it used, and the string is cut to that, or the IDAT chunk would carry trailing
    // bytes.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
              static_cast<uLong>(rows.size()), 9);
    packed.resize(packedSize);
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}

}  // namespace

TEST(TextureCache, PicturesLargerThanTheSideLimitAreRefusedFromTheirHeader) {
    const int limit = TextureCache::kMaxSide;
    struct Case {
        int width, height;
        bool loads;
    };
    // The limit + 1 pictures have only 64 on their other side, far fewer pixels than the accepted
    // ones with 1024, so it is the side and not the area that gets them refused.
    const Case cases[] = {{limit, 1024, true}, {1024, limit, true}, {limit + 1, 64, false},
                          {64, limit + 1, false}, {8192, 4096, false}};
    TempFolder folder;
    for (const Case& c : cases) folder.write(std::to_string(c.width) + "x" + std::to_string(c.height) + ".png", blackPng(c.width, c.height));
    FileUtils::instance().setContentFolder(folder.path.string());
    TextureCache& cache = TextureCache::instance();
    cache.removeAll();
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
        const uint64_t mark = Log::sequence();
        RefPtr<Texture> texture = cache.load(name);
        // A refused picture must still give a texture, since callers use the result without a
        // check, as the lines below do.
        ASSERT_TRUE(texture);
        EXPECT_EQ(cache.isPlaceholder(name), !c.loads) << name;
        if (c.loads) {
            EXPECT_EQ(texture->width(), c.width) << name;
            EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{}) << name;
        } else {
            EXPECT_EQ(texture->width(), 32) << name;
            EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning assets"}) << name;
            // The text is compared only up to "is larger than", so the wording after it can change
            // without breaking this.
            EXPECT_EQ(countLines(mark, "missing content: " + name + " (picture of " + std::to_string(c.width) + " x " +
                                           std::to_string(c.height) + " is larger than"),
                      1)
                << name;
        }
    }
    cache.removeAll();
}

TEST(TextureCache, LoadsEachPictureOnce) {
    TempFolder folder;
    Image picture(3, 2);
    picture.fill({0, 0, 255, 255});
    picture.setPixel(2, 1, {40, 0, 0, 128});
    // The file lies in a subfolder but is loaded below by its bare file name, so the lookup has to
    // find it there.
    folder.write("rooms/Spa Back.png", encodePng(picture, true));
    FileUtils::instance().setContentFolder(folder.path.string());
    TextureCache& cache = TextureCache::instance();
    cache.removeAll();

    RefPtr<Texture> first = cache.load("Spa Back.png");
    EXPECT_EQ(cache.load("Spa Back.png").get(), first.get());
    EXPECT_EQ(cache.find("Spa Back.png").get(), first.get());
    EXPECT_FALSE(cache.isPlaceholder("Spa Back.png"));
    EXPECT_EQ(first->width(), 3);
    EXPECT_EQ(first->image().pixel(2, 1), (Color4B{40, 0, 0, 128}));
    EXPECT_EQ(first->name(), "Spa Back.png");

    cache.removeAll();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_FALSE(cache.find("Spa Back.png"));
    EXPECT_EQ(first->width(), 3);  // a holder keeps its texture after the cache lets go
    // first is still held here, so its address cannot be reused and different pointers really mean
    // a new texture.
    EXPECT_NE(cache.load("Spa Back.png").get(), first.get());
}

TEST(TextureCache, MissingOrBrokenPicturesLogOnceAndShowPlaceholder) {
    TempFolder folder;
    // The signature is valid but no header chunk follows, so not even a size can be read and the
    // 32 x 32 placeholder stands in.
    folder.write("Broken Picture.png", "\x89PNG\r\n\x1a\n and then nothing");
    FileUtils::instance().setContentFolder(folder.path.string());
    TextureCache& cache = TextureCache::instance();
    cache.removeAll();

    const uint64_t mark = Log::sequence();
    RefPtr<Texture> missing = cache.load("Never There.png");
    cache.load("Never There.png");
    // Emptying the cache forces a second real lookup of the absent file. The count of 1 below
    // therefore requires the record of reported names to outlive the cached textures.
    cache.removeAll();
    RefPtr<Texture> again = cache.load("Never There.png");
    RefPtr<Texture> broken = cache.load("Broken Picture.png");
    EXPECT_EQ(countLines(mark, "missing content: Never There.png"), 1);
    EXPECT_EQ(countLines(mark, "missing content: Broken Picture.png ("), 1);

    for (const RefPtr<Texture>& t : {missing, again, broken}) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), 32);
        EXPECT_EQ(t->height(), 32);
        // The checker has squares of 8 pixels: magenta where x / 8 + y / 8 is even, white where it
        // is odd. (8, 0) gives 1 and is white, (8, 8) gives 2 and is magenta again.
        EXPECT_EQ(t->image().pixel(0, 0), (Color4B{255, 0, 255, 255}));
        EXPECT_EQ(t->image().pixel(8, 0), (Color4B{255, 255, 255, 255}));
        EXPECT_EQ(t->image().pixel(8, 8), (Color4B{255, 0, 255, 255}));
    }
    EXPECT_TRUE(cache.isPlaceholder("Never There.png"));
    EXPECT_TRUE(cache.isPlaceholder("Broken Picture.png"));
    cache.removeAll();
}

namespace {

// Pictures whose coverage differs in every way the renderer asks about.
Image coveragePicture(int kind) {
    // Case 1 returns this image untouched, so it relies on a new Image being fully transparent.
    Image im(40, 24);
    switch (kind) {
        case 0: im.fill({10, 20, 30, 255}); break;  // opaque
        case 1: break;                              // all clear
        // Columns 3 to 19 are opaque and 20 to 29 have alpha 40, in rows 5 to 19. The clear border
        // differs on each side (3, 5, 10 and 4 pixels), so swapped edges would show.
        default:
            // A clear border round a half-clear patch and an opaque block.
            for (int y = 5; y < 20; ++y)
                for (int x = 3; x < 30; ++x) im.setPixel(x, y, x < 20 ? Color4B{60, 0, 0, 255} : Color4B{8, 8, 8, 40});
            break;
    }
    return im;
}

}  // namespace

TEST(TextureCache, DecodedInTheBackgroundAsIfLoadedAtOnce) {
    TempFolder folder;
    FileUtils::instance().setContentFolder(folder.path.string());
    TextureCache& cache = TextureCache::instance();
    cache.removeAll();
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        const std::string name = "Coverage " + std::to_string(kind) + ".png";
        const std::string bytes = encodePng(coveragePicture(kind), true);
        folder.write(name, bytes);
        RefPtr<Texture> loaded = cache.load(name);
        // The size is there before the pixels are needed, and the file as it was then counts.
        EXPECT_EQ(loaded->width(), 40);
        EXPECT_EQ(loaded->height(), 24);
        // Had load() put off reading the file as well as decoding it, this 2 x 2 picture would
        // turn up in the checks below.
        folder.write(name, encodePng(Image(2, 2), true));
        // Against the same picture wrapped whole, its coverage worked out on first use.
        const Texture plain(decodePng(bytes), "plain");
        // The sizes are asserted first because memcmp reads 40 * 24 * 4 = 3840 bytes from both
        // buffers.
        ASSERT_EQ(loaded->image().width(), plain.image().width());
        ASSERT_EQ(loaded->image().height(), plain.image().height());
        EXPECT_EQ(std::memcmp(loaded->image().data(), plain.image().data(), 40 * 24 * 4), 0);
        EXPECT_FALSE(loaded->isPending());
        EXPECT_EQ(loaded->isOpaque(), plain.isOpaque());
        EXPECT_EQ(loaded->opaqueInteriors(), plain.opaqueInteriors());
        EXPECT_EQ(loaded->visibleArea(), plain.visibleArea());
        // In the third picture these cover the clear left border, two areas that reach into the
        // painted part, the inside of the opaque block, and a corner outside the picture.
        for (const PixelRect& r : {PixelRect{0, 0, 3, 24}, PixelRect{0, 0, 40, 6}, PixelRect{28, 4, 40, 24},
                                   PixelRect{10, 10, 12, 12}, PixelRect{-5, -5, 0, 0}})
            EXPECT_EQ(loaded->isClearIn(r), plain.isClearIn(r)) << r.x0 << "," << r.y0 << " " << r.x1 << "," << r.y1;
        EXPECT_FALSE(cache.isPlaceholder(name));
    }
    cache.removeAll();
}

TEST(TextureCache, APictureBrokenAfterItsHeaderKeepsItsSizeAndShowsTheChecker) {
    TempFolder folder;
    Image picture(20, 12);
    picture.fill({0, 200, 0, 255});
    std::string bytes = encodePng(picture, true);
    // The signature takes 8 bytes and the header chunk 25, so 33 are whole. The 7 left over end
    // inside the type of the next chunk.
    bytes.resize(40);  // the header survives, the pixels do not
    folder.write("Cut Short.png", bytes);
    FileUtils::instance().setContentFolder(folder.path.string());
    TextureCache& cache = TextureCache::instance();
    cache.removeAll();
    const uint64_t mark = Log::sequence();
    RefPtr<Texture> t = cache.load("Cut Short.png");
    EXPECT_EQ(t->width(), 20);
    EXPECT_EQ(t->height(), 12);
    // Asked before any call to image(), so the answer must not depend on someone having used the
    // pixels already.
    EXPECT_TRUE(cache.isPlaceholder("Cut Short.png"));
    ASSERT_EQ(t->image().width(), 20);
    ASSERT_EQ(t->image().height(), 12);
    EXPECT_EQ(t->image().pixel(0, 0), (Color4B{255, 0, 255, 255}));
    EXPECT_EQ(t->image().pixel(8, 0), (Color4B{255, 255, 255, 255}));
    // The checker fills the picture's own 20 x 12 here: (19, 11) gives 2 + 1 = 3, odd and so
    // white.
    EXPECT_EQ(t->image().pixel(19, 11), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(t->image().pixel(16, 0), (Color4B{255, 0, 255, 255}));
    // Asking for the pixels once more must not log the failure a second time.
    t->image();
    EXPECT_EQ(countLines(mark, "missing content: Cut Short.png (unreadable picture"), 1);
    cache.removeAll();
}
