#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/FontLibrary.h"
#include "engine/assets/TextPictures.h"
#include "engine/assets/TextRenderer.h"
#include "tests/engine/assets/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/";

// A content folder with the system's copies of a few pack fonts.
struct Fonts : TempFolder {
    explicit Fonts(std::initializer_list<const char*> fonts) {
        fs::create_directories(path / "fonts");
        for (const char* font : fonts) add(font);
        FileUtils::instance().setContentFolder(path.string());
    }
    // Into the folder's top, where a file that arrives after the folder was indexed is found.
    void add(const char* font, bool late = false) const {
        const fs::path source = fs::path(kSystemFonts) / font;
        fs::create_symlink(source, (late ? path : path / "fonts") / source.filename());
    }
};

bool samePixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + size_t(a.width()) * a.height() * 4, b.data());
}

TextStyle styleOf(float size) {
    TextStyle s;
    s.fontName = "Arial";
    s.fontSize = size;
    return s;
}

}  // namespace

// Whatever the style, the store gives the renderer's own measure and picture, hands the
// same texture out again, and tells apart styles that differ in any one setting.
TEST(TextPictures, GiveWhatTheRendererDrawsOncePerTextAndStyle) {
    Fonts fonts({"dejavu/DejaVuSans.ttf", "liberation/LiberationSans-Regular.ttf"});
    TextPictures& store = TextPictures::instance();
    const TextStyle base = styleOf(30);
    std::vector<TextStyle> styles{base};
    auto vary = [&](auto change) {
        TextStyle s = base;
        change(s);
        styles.push_back(s);
    };
    vary([](TextStyle& s) { s.fontSize = 31; });
    vary([](TextStyle& s) { s.fontName = "DejaVuSans.ttf"; });
    vary([](TextStyle& s) { s.color = {255, 0, 0, 255}; });
    vary([](TextStyle& s) { s.color = {255, 255, 255, 128}; });
    vary([](TextStyle& s) { s.boxWidth = 90; });
    vary([](TextStyle& s) { s.boxWidth = 300, s.boxHeight = 80, s.align = TextAlign::Right; });
    vary([](TextStyle& s) { s.boxWidth = 300, s.boxHeight = 80, s.verticalAlign = TextVerticalAlign::Bottom; });
    vary([](TextStyle& s) { s.shadow = {true, 3, -3, 200, 0}; });
    vary([](TextStyle& s) { s.shadow = {true, 3, -3, 200, 2}; });
    const std::string text = "Hello salon friends";
    std::vector<RefPtr<Texture>> pictures;
    for (size_t k = 0; k < styles.size(); ++k) {
        SCOPED_TRACE(k);
        const TextStyle& s = styles[k];
        const TextMeasure m = store.measure(s, text);
        EXPECT_EQ(m.size, TextRenderer::measure(s, text));
        const TextLayout l = TextRenderer::layout(s, text);
        EXPECT_EQ(m.lines, int(l.lineWidths.size()));
        EXPECT_EQ(m.textSize.height, l.lineHeight * float(m.lines));
        RefPtr<Texture> picture = store.picture(s, text);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(samePixels(picture->image(), TextRenderer::render(s, text)));
        EXPECT_EQ(store.picture(s, text).get(), picture.get()) << "drawn again";
        EXPECT_TRUE(store.holds(s, text));
        for (const RefPtr<Texture>& earlier : pictures) EXPECT_NE(earlier.get(), picture.get()) << "two styles, one key";
        pictures.push_back(picture);
    }
    EXPECT_NE(store.picture(base, "Hello salon friend").get(), pictures[0].get());
    EXPECT_FALSE(store.holds(base, "never asked for"));
}

// A picture drawn with the fonts of one moment is not given out once they change: the
// browser's CJK font arriving late, a purge, another content folder.
TEST(TextPictures, AreForgottenWhenTheFontsChange) {
    Fonts fonts({"dejavu/DejaVuSans.ttf"});
    TextPictures& store = TextPictures::instance();
    const TextStyle s = styleOf(30);
    const RefPtr<Texture> boxed = store.picture(s, "中文");
    fonts.add("droid/DroidSansFallbackFull.ttf", true);
    EXPECT_EQ(store.picture(s, "中文").get(), boxed.get()) << "nothing changed yet";
    FontLibrary::instance().forgetMissing();
    EXPECT_FALSE(store.holds(s, "中文"));
    const RefPtr<Texture> drawn = store.picture(s, "中文");
    EXPECT_FALSE(samePixels(drawn->image(), boxed->image())) << "still the missing-glyph boxes";
    EXPECT_TRUE(samePixels(drawn->image(), TextRenderer::render(s, "中文")));

    FontLibrary::instance().purge();
    EXPECT_FALSE(store.holds(s, "中文"));
    store.picture(s, "Latin");
    Fonts other({"dejavu/DejaVuSans.ttf"});
    EXPECT_FALSE(store.holds(s, "Latin")) << "a picture from another content folder";
    const TextMeasure m = store.measure(s, "Latin");
    EXPECT_EQ(m.size, TextRenderer::measure(s, "Latin"));
}

// Many different texts never hold more than the bound, the latest stay and the
// oldest go; a label still showing a dropped picture keeps it.
TEST(TextPictures, StayWithinTheirBoundDroppingTheLeastRecentlyUsed) {
    Fonts fonts({"dejavu/DejaVuSans.ttf"});
    TextPictures& store = TextPictures::instance();
    store.clear();
    const TextStyle s = styleOf(120);
    const RefPtr<Texture> first = store.picture(s, "text 0");
    const std::string kept = "text 1";
    store.picture(s, kept);
    int made = 2;
    for (; made < 2000 && store.holds(s, "text 0"); ++made) {
        store.picture(s, "text " + std::to_string(made));
        store.measure(s, kept);  // used again and again: it stays
        ASSERT_LE(store.bytes(), TextPictures::kMaxBytes);
    }
    EXPECT_FALSE(store.holds(s, "text 0")) << "never dropped after " << made << " texts";
    EXPECT_TRUE(store.holds(s, kept));
    EXPECT_TRUE(store.holds(s, "text " + std::to_string(made - 1)));
    EXPECT_TRUE(samePixels(first->image(), TextRenderer::render(s, "text 0")));
}
