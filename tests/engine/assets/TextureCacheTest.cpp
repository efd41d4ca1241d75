/*
 * Runs the shared texture cache against real PNG files in a temporary folder, checking that
 * repeated loads of a name share one texture and that a failed load still gives a usable one.
 * FileUtils and the cache are singletons, so each test first points the content folder at its own
 * files and then empties the cache, or a texture left by an earlier test could answer for the same
 * name.
 */
#include <gtest/gtest.h>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "tests/engine/assets/TempFolder.h"

using namespace engine;

namespace {

// Counts log lines that begin with the given text, whatever follows it, so a text ending in "("
// matches any reason in the brackets.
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
    // The odd pixel sits in the last column and row, so a flipped picture would show another color
    // at (2, 1).
    picture.setPixel(2, 1, {40, 0, 0, 128});
    folder.write("rooms/Spa Back.png", encodePng(picture, true));
    FileUtils::instance().setContentFolder(folder.path.string());
    TextureCache& cache = TextureCache::instance();
    cache.removeAll();

    // The file lies in a subfolder, yet its bare name finds it.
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
    // The old texture is still held here, so its address cannot be reused and a different pointer
    // proves a new object.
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
    // Emptying the cache must not forget what was already reported: three loads, one line.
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
        // The placeholder is a checkerboard of 8-pixel squares: (0, 0) is magenta, (8, 0) white
        // and (8, 8) magenta again.
        EXPECT_EQ(t->image().pixel(8, 0), (Color4B{255, 255, 255, 255}));
        EXPECT_EQ(t->image().pixel(8, 8), (Color4B{255, 0, 255, 255}));
    }
    EXPECT_TRUE(cache.isPlaceholder("Never There.png"));
    EXPECT_TRUE(cache.isPlaceholder("Broken Picture.png"));
    cache.removeAll();
}
