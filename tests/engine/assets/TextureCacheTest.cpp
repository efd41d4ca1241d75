#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "tests/engine/assets/TempFolder.h"

using namespace engine;

namespace {

int countLines(uint64_t mark, const std::string& exact) {
    int n = 0;
    for (const std::string& line : Log::linesSince(mark)) n += line.rfind(exact, 0) == 0;
    return n;
}

}  // namespace

TEST(TextureCache, LoadsEachPictureOnce) {
    TempFolder folder;
    Image picture(3, 2);
    picture.fill({0, 0, 255, 255});
    picture.setPixel(2, 1, {40, 0, 0, 128});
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
    EXPECT_NE(cache.load("Spa Back.png").get(), first.get());
}

TEST(TextureCache, MissingOrBrokenPicturesLogOnceAndShowPlaceholder) {
    TempFolder folder;
    folder.write("Broken Picture.png", "\x89PNG\r\n\x1a\n and then nothing");
    FileUtils::instance().setContentFolder(folder.path.string());
    TextureCache& cache = TextureCache::instance();
    cache.removeAll();

    const uint64_t mark = Log::sequence();
    RefPtr<Texture> missing = cache.load("Never There.png");
    cache.load("Never There.png");
    cache.removeAll();
    RefPtr<Texture> again = cache.load("Never There.png");
    RefPtr<Texture> broken = cache.load("Broken Picture.png");
    EXPECT_EQ(countLines(mark, "missing content: Never There.png"), 1);
    EXPECT_EQ(countLines(mark, "missing content: Broken Picture.png ("), 1);

    for (const RefPtr<Texture>& t : {missing, again, broken}) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), 32);
        EXPECT_EQ(t->height(), 32);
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
    Image im(40, 24);
    switch (kind) {
        case 0: im.fill({10, 20, 30, 255}); break;  // opaque
        case 1: break;                              // all clear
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
        folder.write(name, encodePng(Image(2, 2), true));
        // Against the same picture wrapped whole, its coverage worked out on first use.
        const Texture plain(decodePng(bytes), "plain");
        ASSERT_EQ(loaded->image().width(), plain.image().width());
        ASSERT_EQ(loaded->image().height(), plain.image().height());
        EXPECT_EQ(std::memcmp(loaded->image().data(), plain.image().data(), 40 * 24 * 4), 0);
        EXPECT_FALSE(loaded->isPending());
        EXPECT_EQ(loaded->isOpaque(), plain.isOpaque());
        EXPECT_EQ(loaded->opaqueInteriors(), plain.opaqueInteriors());
        EXPECT_EQ(loaded->visibleArea(), plain.visibleArea());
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
    bytes.resize(40);  // the header survives, the pixels do not
    folder.write("Cut Short.png", bytes);
    FileUtils::instance().setContentFolder(folder.path.string());
    TextureCache& cache = TextureCache::instance();
    cache.removeAll();
    const uint64_t mark = Log::sequence();
    RefPtr<Texture> t = cache.load("Cut Short.png");
    EXPECT_EQ(t->width(), 20);
    EXPECT_EQ(t->height(), 12);
    EXPECT_TRUE(cache.isPlaceholder("Cut Short.png"));
    ASSERT_EQ(t->image().width(), 20);
    ASSERT_EQ(t->image().height(), 12);
    EXPECT_EQ(t->image().pixel(0, 0), (Color4B{255, 0, 255, 255}));
    EXPECT_EQ(t->image().pixel(8, 0), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(t->image().pixel(19, 11), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(t->image().pixel(16, 0), (Color4B{255, 0, 255, 255}));
    t->image();
    EXPECT_EQ(countLines(mark, "missing content: Cut Short.png (unreadable picture"), 1);
    cache.removeAll();
}
