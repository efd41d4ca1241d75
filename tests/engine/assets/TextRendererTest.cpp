/*
 * Lays out and draws text with real font files, then checks the faces chosen, the glyph positions,
 * the pixels and the problems logged. Each test first fills a temporary folder with fonts and
 * makes it the content folder of the shared FileUtils instance; this has to come before its first
 * drawing, and the folder object has to outlive the last one. Tests about warnings take a mark
 * from Log::sequence() and later ask only for problems since that mark. The last tests hash whole
 * layouts and pictures against pinned values, and compare the time of wrapped and unwrapped
 * layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/FontFace.h"
#include "engine/assets/FontLibrary.h"
#include "engine/assets/TextRenderer.h"
#include "engine/base/Log.h"
#include "tests/engine/assets/TempFolder.h"
#include "tests/engine/base/LogCheck.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The paths are relative to the system's truetype folder. Only the last part survives in the test
// folder, where the links lie side by side under fonts/, so two entries must not share a file
// name.
const char* const kPackFonts[] = {
    "liberation/LiberationSans-Regular.ttf", "liberation/LiberationSans-Bold.ttf", "dejavu/DejaVuSans.ttf",
    "dejavu/DejaVuSans-Bold.ttf",            "noto/NotoSansArabic-Regular.ttf",    "noto/NotoSansHebrew-Regular.ttf",
    "noto/NotoSansDevanagari-Regular.ttf",   "tlwg/Loma.ttf",                      "tlwg/Loma-Bold.ttf",                     "droid/DroidSansFallbackFull.ttf",
    "nanum/NanumGothic.ttf",                 "comfortaa/Comfortaa-Bold.ttf",
};

// A content folder holding the system's copies of the pack fonts (all, or a few).
struct FontFolder : TempFolder {
    // An empty list means every pack font. Otherwise the entries are bare file names without the
    // package folder: "DejaVuSans.ttf" matches, "dejavu/DejaVuSans.ttf" does not. A name that
    // matches nothing is no error and leaves fonts/ empty, which one test relies on.
    explicit FontFolder(std::initializer_list<const char*> only = {}) {
        fs::create_directories(path / "fonts");
        for (const char* font : kPackFonts) {
            const fs::path source = fs::path("/usr/share/fonts/truetype") / font;
            const bool wanted = only.size() == 0 ||
                                std::any_of(only.begin(), only.end(), [&](const char* f) { return source.filename() == f; });
            if (wanted) fs::create_symlink(source, path / "fonts" / source.filename());
        }
        // Set last, when all the links exist, so the folder is complete by the time anything looks
        // a font up in it.
        FileUtils::instance().setContentFolder(path.string());
    }
};

// Bounds of the pixels that count, both ends inclusive. The minima start huge and the maxima at
// -1, so the first pixel sets all four; until then they are no real bounds, so check any() or
// pixels first.
struct Ink {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int pixels = 0;
    bool any() const { return pixels > 0; }
    // The added 1 makes up for maxX being inclusive: ink in columns 10 to 19 covers 10 to 20 on
    // the pixel grid, so its centre is 15.
    float centreX() const { return (minX + maxX + 1) / 2.f; }
};

// Tests alpha alone, whatever the colour. The default of 1 takes in the faintest edge pixel, 255
// only the fully opaque ones; a threshold of 0 would count the whole picture.
Ink inkOf(const Image& image, uint8_t threshold = 1) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y).a >= threshold) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
                ++ink.pixels;
            }
    return ink;
}

// A box side left at 0 sets no limit on that side: with no width the text stays on one line unless
// it holds a line break, and the picture takes the size of the text.
TextStyle style(const char* font, float size, float boxWidth = 0, float boxHeight = 0) {
    TextStyle s;
    s.fontName = font;
    s.fontSize = size;
    s.boxWidth = boxWidth;
    s.boxHeight = boxHeight;
    return s;
}

// Counts the bytes that are not of the form 10xxxxxx, as each UTF-8 character has exactly one such
// byte: "日本" is 6 bytes, 4 of them continuations, so 2. Combining marks count as characters of
// their own.
size_t codePoints(std::string_view utf8) {
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

// Every font name the game writes text with draws from its own pack file: no name falls
// back to the default face without a word, and a face is made once per size.
TEST(FontLibrary, GameFontNamesDrawFromTheirOwnPackFiles) {
    FontFolder fonts;
    FontLibrary& library = FontLibrary::instance();
    const struct {
        const char* name;
        const char* file;
    } names[] = {
        {"Arial", "LiberationSans-Regular.ttf"},
        {"Arial Bold", "LiberationSans-Bold.ttf"},
        {"Arial Rounded MT Bold", "Comfortaa-Bold.ttf"},
        {"fonts/DejaVuSans.ttf", "DejaVuSans.ttf"},
    };
    // Taken before the first lookup, so that a warning about any of the names below would show up
    // in the final check.
    const uint64_t mark = Log::sequence();
    for (const auto& n : names) {
        EXPECT_EQ(library.fileFor(n.name), n.file) << n.name;
        const auto* face = library.primaryFace(n.name, 30);
        ASSERT_NE(face, nullptr) << n.name;
        EXPECT_EQ(face->file(), n.file) << n.name << " is drawn by another face";
        // Compares addresses, not contents: asking again for the same name and size must give the
        // very same face object, while size 31 on the next line must give another.
        EXPECT_EQ(library.primaryFace(n.name, 30), face) << n.name << ": made again";
        EXPECT_NE(library.primaryFace(n.name, 31), face) << n.name << ": one face for two sizes";
    }
    EXPECT_TRUE(Log::problemsSince(mark).empty());
}

TEST(FontLibrary, UnknownFontLogsOnceAndDrawsWithTheDefault) {
    FontFolder fonts;
    const uint64_t mark = Log::sequence();
    const Image unknown = TextRenderer::render(style("Marker Felt Wide", 30), "Tressaly");
    TextRenderer::render(style("Marker Felt Wide", 40), "again");
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning assets"});  // once for both sizes
    const Image fallback = TextRenderer::render(style("DejaVuSans.ttf", 30), "Tressaly");
    // Both sizes must match before the pixels are compared, because std::equal reads as many bytes
    // from the second picture as the first one has, at 4 bytes a pixel.
    ASSERT_EQ(unknown.width(), fallback.width());
    ASSERT_EQ(unknown.height(), fallback.height());
    EXPECT_TRUE(std::equal(unknown.data(), unknown.data() + unknown.width() * unknown.height() * 4, fallback.data()));
}

TEST(FontLibrary, MissingFontFilesNeverStopText) {
    {
        // "Arial" stands for LiberationSans-Regular.ttf, which this folder lacks, so the text has
        // to come from the default face with one warning. The inner block removes this folder
        // before the next one is made.
        FontFolder onlyDefault({"DejaVuSans.ttf"});
        const uint64_t mark = Log::sequence();
        const Image image = TextRenderer::render(style("Arial", 30), "still drawn");
        EXPECT_TRUE(inkOf(image).any());
        EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning assets"});
    }
    // No font has this name, so fonts/ stays empty and there is not even a default face. The
    // picture must still have the size of its box, with every pixel fully transparent.
    FontFolder none({"no such font"});
    const Image boxed = TextRenderer::render(style("Arial", 30, 200, 50), "nothing to draw with");
    EXPECT_EQ(boxed.width(), 200);
    EXPECT_EQ(boxed.height(), 50);
    EXPECT_FALSE(inkOf(boxed).any());
    // Empty text without a box has no extent, so the result is an empty image.
    EXPECT_TRUE(TextRenderer::render(style("Arial", 30), "").empty());
}

TEST(FontLibrary, AFontThatArrivesLaterDrawsOnceMissingFilesAreForgotten) {
    // The browser build fetches the CJK font only when a CJK language is chosen: the
    // language list may have drawn its name (with boxes) before the file arrived.
    FontFolder latin({"DejaVuSans.ttf"});
    FontLibrary& library = FontLibrary::instance();
    const Image before = TextRenderer::render(style("Arial", 30), "中文");
    FontFace* held = library.primaryFace("Arial", 30);  // a face a label holds meanwhile
    ASSERT_NE(held, nullptr);
    // The late file goes to the top of the content folder, not into fonts/ with the others.
    fs::create_symlink("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                       latin.path / "DroidSansFallbackFull.ttf");
    const Image stillBoxed = TextRenderer::render(style("Arial", 30), "中文");
    EXPECT_TRUE(before.width() == stillBoxed.width() &&
                std::equal(before.data(), before.data() + before.width() * before.height() * 4, stillBoxed.data()))
        << "a file found missing stays missing until told";
    // Drops only what is remembered about files not found. The face fetched above must keep its
    // address, since a holder of that pointer would otherwise be left with a dangling one.
    library.forgetMissing();
    EXPECT_EQ(library.primaryFace("Arial", 30), held) << "faces already open stay";
    const TextLayout layout = TextRenderer::layout(style("Arial", 30), "中文");
    // Without this the loop below would pass on a layout with no glyphs at all.
    ASSERT_FALSE(layout.glyphs.empty());
    for (const PlacedGlyph& g : layout.glyphs) EXPECT_EQ(g.face->file(), "DroidSansFallbackFull.ttf");
}

TEST(TextRenderer, LongTextWrapsWithinTheBox) {
    FontFolder fonts;
    const std::string text = "the girl visits the salon with five rooms";
    const TextLayout one = TextRenderer::layout(style("Arial", 30), text);
    ASSERT_EQ(one.lineWidths.size(), 1u);
    // An unboxed layout is as wide as its line rounded up to whole pixels, while the line width
    // itself keeps its fraction.
    EXPECT_FLOAT_EQ(one.width, std::ceil(one.lineWidths[0]));

    // Gives at least three lines: if the single line is 500 wide, the box is 200 and two lines
    // hold at most 400. The one space dropped at a break cannot make up the missing fifth.
    const float box = one.width / 2.5f;
    const TextLayout wrapped = TextRenderer::layout(style("Arial", 30, box), text);
    EXPECT_GE(wrapped.lineWidths.size(), 3u);
    for (float w : wrapped.lineWidths) EXPECT_LE(w, box);
    EXPECT_FLOAT_EQ(wrapped.height, wrapped.lineHeight * static_cast<float>(wrapped.lineWidths.size()));
    // Wrapping moves words and drops only the one space at each break.
    EXPECT_EQ(wrapped.glyphs.size(), one.glyphs.size() - (wrapped.lineWidths.size() - 1));
    const Image image = TextRenderer::render(style("Arial", 30, box), text);
    // The picture takes the width of the box, rounded up, and not that of the longest line; its
    // height still follows the lines, as the box has none.
    EXPECT_EQ(image.width(), static_cast<int>(std::ceil(box)));
    EXPECT_EQ(image.height(), static_cast<int>(wrapped.height));

    // A word wider than the box is split between characters; CJK breaks between ideographs.
    const TextLayout word = TextRenderer::layout(style("Arial", 30, 60), "Supercalifragilistic");
    // There is no space to break at, yet no line may be wider than the 60 of the box.
    EXPECT_GT(word.lineWidths.size(), 2u);
    for (float w : word.lineWidths) EXPECT_LE(w, 60);
    const TextLayout cjk = TextRenderer::layout(style("Arial", 30, 70), "日本語のテキストです");
    EXPECT_GT(cjk.lineWidths.size(), 2u);
    for (float w : cjk.lineWidths) EXPECT_LE(w, 70);

    // A line break in the text starts a new line even when there is no box width to wrap to.
    EXPECT_EQ(TextRenderer::layout(style("Arial", 30), "two\nlines").lineWidths.size(), 2u);
}

TEST(TextRenderer, AlignmentMovesInkWithinTheBox) {
    FontFolder fonts;
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
    };
    // Each case pairs one horizontal with one vertical setting, so three pictures cover both axes.
    // The checks after the loop index the inks in this order.
    const Case cases[] = {{TextAlign::Left, TextVerticalAlign::Top},
                          {TextAlign::Center, TextVerticalAlign::Center},
                          {TextAlign::Right, TextVerticalAlign::Bottom}};
    std::vector<Ink> inks;
    for (const Case& c : cases) {
        TextStyle s = style("Arial Bold", 40, 400, 200);
        s.align = c.align;
        s.verticalAlign = c.vertical;
        s.color = {255, 0, 0, 255};
        const Image image = TextRenderer::render(s, "Hi");
        // The pixel loops below use 400 and 200 directly, so the picture must have exactly that
        // size before they run.
        ASSERT_EQ(image.width(), 400);
        ASSERT_EQ(image.height(), 200);
        inks.push_back(inkOf(image));
        // Fully covered pixels carry exactly the text colour.
        int solid = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x)
                if (image.pixel(x, y).a == 255) {
                    ++solid;
                    ASSERT_EQ(image.pixel(x, y), (Color4B{255, 0, 0, 255}));
                }
        // Makes sure the colour check above had pixels to look at; with no opaque pixel it would
        // pass without testing anything.
        EXPECT_GT(solid, 50);
    }
    EXPECT_LT(inks[0].minX, 10);
    EXPECT_NEAR(inks[1].centreX(), 200, 4);
    EXPECT_GT(inks[2].maxX, 390);
    EXPECT_LT(inks[0].minY, 20);
    // The margin is wider than the 4 allowed sideways, because the line is what gets centred: "Hi"
    // has nothing below the baseline, so its ink need not be centred within the line height.
    EXPECT_NEAR((inks[1].minY + inks[1].maxY) / 2.f, 100, 15);
    EXPECT_GT(inks[2].maxY, 180);
}

TEST(TextRenderer, ArabicAndHindiShapeIntoJoinedGlyphs) {
    FontFolder fonts;
    struct Case {
        const char* text;
        const char* font;
    };
    for (const Case& c : {Case{"سلام عليكم", "NotoSansArabic-Regular.ttf"}, Case{"नमस्ते", "NotoSansDevanagari-Regular.ttf"}}) {
        const TextLayout word = TextRenderer::layout(style("Arial", 40), c.text);
        ASSERT_FALSE(word.glyphs.empty()) << c.text;
        EXPECT_EQ(word.glyphs[0].face->file(), c.font);
        // Each character drawn on its own gives its isolated form; the word must use
        // other (joined, conjunct or ligature) glyphs, or fewer of them.
        std::set<uint32_t> isolated, joined;
        std::string_view rest = c.text;
        // Cuts one UTF-8 character off the front each time: the first byte, then the continuation
        // bytes after it. The first byte is taken whatever it is, so len is at least 1 and the
        // loop ends. The Arabic letter "س" is 2 bytes, giving len 2.
        while (!rest.empty()) {
            size_t len = 1;
            while (len < rest.size() && (rest[len] & 0xC0) == 0x80) ++len;
            for (const PlacedGlyph& g : TextRenderer::layout(style("Arial", 40), rest.substr(0, len)).glyphs)
                isolated.insert(g.glyph);
            rest.remove_prefix(len);
        }
        for (const PlacedGlyph& g : word.glyphs) joined.insert(g.glyph);
        // One glyph that no character gives on its own is enough to show shaping by context.
        // Failing that, the word must have fewer glyphs than characters, as when a ligature merges
        // some.
        const bool contextual = std::any_of(joined.begin(), joined.end(), [&](uint32_t g) { return !isolated.count(g); });
        EXPECT_TRUE(contextual || word.glyphs.size() < codePoints(c.text)) << c.text;
    }
    // The word has six code points, among them the virama that joins स and त, so at most five
    // glyphs may come out.
    const TextLayout hindi = TextRenderer::layout(style("Arial", 40), "नमस्ते");
    EXPECT_LT(hindi.glyphs.size(), codePoints("नमस्ते"));  // स्त is one conjunct
}

TEST(TextRenderer, RightToLeftTextStartsAtTheRight) {
    FontFolder fonts;
    for (const char* text : {"שלום", "مرحبا"}) {
        // No alignment is set here. The 400 wide box leaves plenty of room on the left, so the ink
        // checks below show that the direction of the text alone moves it to the right edge.
        const TextLayout layout = TextRenderer::layout(style("Arial", 40, 400, 60), text);
        ASSERT_GT(layout.glyphs.size(), 1u);
        // The first character read is the rightmost glyph.
        const auto first = std::find_if(layout.glyphs.begin(), layout.glyphs.end(),
                                        [](const PlacedGlyph& g) { return g.byteOffset == 0; });
        // Must hold before first is dereferenced in the loop below.
        ASSERT_NE(first, layout.glyphs.end());
        for (const PlacedGlyph& g : layout.glyphs) EXPECT_LE(g.x, first->x) << text;
        const Ink ink = inkOf(TextRenderer::render(style("Arial", 40, 400, 60), text));
        EXPECT_GT(ink.minX, 250) << text;
        EXPECT_GT(ink.maxX, 380) << text;
    }
    // A Latin word inside a Hebrew sentence keeps its own left-to-right order.
    const std::string mixed = "שלום abc עולם";
    // Read from the right, the line shows "שלום" first, then "abc", then "עולם". So the x
    // positions must rise in the order עולם, a, c, שלום, although the bytes are stored the other
    // way round for the Hebrew words.
    const TextLayout layout = TextRenderer::layout(style("Arial", 40), mixed);
    float xa = 0, xc = 0, xShalom = 0, xOlam = 0;
    for (const PlacedGlyph& g : layout.glyphs) {
        // Glyphs are matched by byte offset, not by their index in the layout. Each Hebrew letter
        // takes 2 bytes, so "a" is at 9, "c" at 11 and the last word starts at 13.
        if (g.byteOffset == mixed.find('a')) xa = g.x;
        if (g.byteOffset == mixed.find('c')) xc = g.x;
        if (g.byteOffset == 0) xShalom = g.x;
        if (g.byteOffset == mixed.rfind(' ') + 1) xOlam = g.x;
    }
    EXPECT_LT(xa, xc);
    EXPECT_LT(xOlam, xa);
    EXPECT_GT(xShalom, xc);
}

TEST(TextRenderer, ShadowFallsBelowRightAndBlurSpreadsIt) {
    FontFolder fonts;
    TextStyle plain = style("Arial", 40);
    plain.color = {253, 150, 1, 255};
    TextStyle shaded = plain;
    // A negative vertical offset moves the shadow down. With no blur, the picture grows by just
    // the offset: 4 to the right and 4 at the bottom.
    shaded.shadow = {true, 4, -4, 150, 0};
    const Image a = TextRenderer::render(plain, "Tressaly");
    const Image b = TextRenderer::render(shaded, "Tressaly");
    ASSERT_EQ(b.width(), a.width() + 4);
    ASSERT_EQ(b.height(), a.height() + 4);
    // The measured size has to include the shadow, as callers use it in place of the drawn
    // picture's size.
    const Size measured = TextRenderer::measure(shaded, "Tressaly");
    EXPECT_EQ(measured.width, b.width());
    EXPECT_EQ(measured.height, b.height());
    // The text itself sits where it was; under and beside it lies the black shadow.
    const Ink text = inkOf(a, 255);
    ASSERT_TRUE(text.any());
    int shadowPixels = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const Color4B p = b.pixel(x, y);
            // Counts only bare shadow at its full strength of 150. Shadow that lies under the text
            // takes the text's colour or a mix, and softened edges have a lower alpha.
            if (p.a == 150 && p.r == 0 && p.g == 0 && p.b == 0) ++shadowPixels;
        }
    // A quarter is asked for, not all, because the letters cover much of a shadow moved by only 4
    // pixels.
    EXPECT_GT(shadowPixels, text.pixels / 4);
    EXPECT_EQ(b.pixel(text.minX, text.minY), a.pixel(text.minX, text.minY));

    shaded.shadow.blur = 2;
    const Image blurred = TextRenderer::render(shaded, "Tressaly");
    // The 4 of the offset, and 4 more for a blur of 2.
    EXPECT_EQ(blurred.width(), a.width() + 8);
    EXPECT_GT(inkOf(blurred).pixels, inkOf(b).pixels);
}

TEST(TextRenderer, OddInputStaysSafe) {
    FontFolder fonts;
    // The first two bytes can never occur in UTF-8, and the last two begin a three-byte character
    // that is cut off. The valid letters between them must still be drawn.
    EXPECT_TRUE(inkOf(TextRenderer::render(style("Arial", 20), "\xff\xfe ok \xe2\x82")).any());
    EXPECT_FALSE(TextRenderer::render(style("Arial", -5), "tiny").empty());
    const Image huge = TextRenderer::render(style("Arial", 30, 100000, 100000), "x");
    // However large the box, the picture stays within 8192 pixels in width and 33,554,432 in all,
    // which at full width means 4096 rows. The product is taken in 64 bits, since 100000 by 100000
    // would overflow an int.
    EXPECT_LE(huge.width(), 8192);
    EXPECT_LE(static_cast<long long>(huge.width()) * huge.height(), 32LL * 1024 * 1024);
    const TextLayout mixed = TextRenderer::layout(style("Arial", 30), "Tressaly 日本 ไทย 안녕");
    std::set<std::string> files;
    // One style gives a single font name, but each script takes its glyphs from a face that has
    // them, so one layout refers to several files.
    for (const PlacedGlyph& g : mixed.glyphs) files.insert(g.face->file());
    EXPECT_TRUE(files.count("LiberationSans-Regular.ttf"));
    EXPECT_TRUE(files.count("DroidSansFallbackFull.ttf"));
    EXPECT_TRUE(files.count("Loma.ttf"));
    EXPECT_TRUE(files.count("NanumGothic.ttf"));
    // Bold text (the title) keeps its weight in Thai too.
    const TextLayout boldThai = TextRenderer::layout(style("Arial Rounded MT Bold", 30), "ไทย");
    ASSERT_FALSE(boldThai.glyphs.empty());
    for (const PlacedGlyph& g : boldThai.glyphs) EXPECT_EQ(g.face->file(), "Loma-Bold.ttf");
}

TEST(FontLibrary, FontFileCutShortLogsOnceAndTheFallbackDraws) {
    // Half of the file the game's "Arial" stands for, beside the default font.
    std::string whole;
    ASSERT_TRUE(FileUtils::readFile("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", whole));
    TempFolder folder;
    // A plain TempFolder is used because the cut font has to be a real file and not a link to the
    // whole one. This write also makes fonts/, which the link on the next line needs, as
    // create_symlink makes no folders.
    folder.write("fonts/LiberationSans-Regular.ttf", std::string_view(whole).substr(0, whole.size() / 2));
    fs::create_symlink("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder.path / "fonts/DejaVuSans.ttf");
    FileUtils::instance().setContentFolder(folder.path.string());
    const uint64_t mark = Log::sequence();
    // One Latin and one Cyrillic text: both must match the default font's own picture byte for
    // byte, so no glyph may come from the part of the cut file that is still there.
    for (const char* name : {"English", "Русский"}) {
        const Image cut = TextRenderer::render(style("Arial", 30), name);
        const Image fallback = TextRenderer::render(style("DejaVuSans.ttf", 30), name);
        EXPECT_TRUE(inkOf(cut).any()) << name;
        ASSERT_EQ(cut.width(), fallback.width()) << name;
        ASSERT_EQ(cut.height(), fallback.height()) << name;
        EXPECT_TRUE(std::equal(cut.data(), cut.data() + cut.width() * cut.height() * 4, fallback.data())) << name;
    }
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning assets"});  // once for both texts
}

TEST(TextRenderer, FitLinesFindsTheLargestSizeOrCutsInBoundedTime) {
    FontFolder fonts;
    const TextStyle box = style("Arial Rounded MT Bold", 70, 400);
    // Counts the lines a text takes at a given size in the same 400 wide box, and so checks the
    // fitted result through layout itself and not through what fitLines reports.
    auto lines = [&](const std::string& text, float size) {
        TextStyle s = box;
        s.fontSize = size;
        return TextRenderer::layout(s, text).lineWidths.size();
    };
    std::string huge;
    while (huge.size() < 160000) huge += "Are you sure you want to ";
    // The phrase has 25 bytes, so 6,400 copies already end exactly at 160,000; the resize keeps
    // that length should the phrase change.
    huge.resize(160000);
    const struct Case {
        std::string text;
        bool cut;
    } cases[] = {{"Tressaly", false}, {"Are you sure?", false}, {huge, true},
                 {std::string(3000, 'W'), true}};
    for (const Case& c : cases) {
        const uint64_t mark = Log::sequence();
        const auto started = std::chrono::steady_clock::now();
        // One line is allowed, starting from the style's size of 70 and going down in steps of 2
        // to no less than 30. Text still too wide at 30 is cut.
        const FittedText fitted = TextRenderer::fitLines(box, c.text, 1, 30, 2);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string what = c.text.substr(0, 40);
        EXPECT_LT(seconds, 2.0) << what;
        EXPECT_EQ(lines(fitted.text, fitted.fontSize), 1u) << what;
        EXPECT_EQ(logcheck::problemsSince(mark), c.cut ? logcheck::Problems{"warning assets"} : logcheck::Problems{}) << what;
        if (c.cut) {
            EXPECT_EQ(fitted.fontSize, 30) << what;
            // The ellipsis alone takes 3 bytes in UTF-8, so something of the text must be left
            // before it. This also keeps the subtractions below from wrapping round.
            ASSERT_GT(fitted.text.size(), 3u) << what;
            EXPECT_EQ(fitted.text.substr(fitted.text.size() - 3), "\u2026") << what;
            // What stands before the ellipsis must be an unchanged beginning of the text: of a
            // 10-byte result, the first 7 bytes are compared.
            EXPECT_EQ(c.text.compare(0, fitted.text.size() - 3, fitted.text, 0, fitted.text.size() - 3), 0) << what;
        } else {
            EXPECT_EQ(fitted.text, c.text);
            // The largest size that fits: one step up wraps (or is past the start size).
            EXPECT_TRUE(fitted.fontSize == 70 || lines(c.text, fitted.fontSize + 2) > 1) << what;
        }
    }
}

// ---- layouts pinned to what they were ----------------------------------------------

namespace {

// FNV-1a over every field of layouts and pictures, so any moved glyph shows.
struct Fingerprint {
    uint64_t value = 14695981039346656037ull;
    void bytes(const void* data, size_t size) {
        // The order of the bytes matters, and the product is meant to wrap modulo 2^64. Reading
        // through unsigned char keeps bytes above 127 from being sign-extended.
        for (size_t i = 0; i < size; ++i) value = (value ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
    }
    template <class T>
    void add(T v) {
        // Hashes the value as it lies in memory, so its type and width matter as well: changing a
        // field from int to size_t moves the pins, and 0.0f differs from -0.0f. Use it only for
        // types without padding. Layouts and images go to the overloads below, which win over the
        // template.
        bytes(&v, sizeof v);
    }
    void add(const TextLayout& l) {
        // Counts go in before the items, so that glyphs and line widths cannot run into each other
        // and give the same bytes for different layouts.
        add(l.glyphs.size());
        for (const PlacedGlyph& g : l.glyphs) {
            add(g.glyph);
            add(g.byteOffset);
            add(g.x);
            add(g.y);
            const std::string file = g.face ? g.face->file() : "";
            // The extra byte is the string's closing zero, which marks where the name ends. A
            // glyph without a face adds an empty name and a size of 0.
            bytes(file.data(), file.size() + 1);
            add(g.face ? g.face->pixelSize() : 0.f);
        }
        add(l.lineWidths.size());
        for (float w : l.lineWidths) add(w);
        add(l.width);
        add(l.height);
        add(l.lineHeight);
    }
    void add(const Image& image) {
        add(image.width());
        add(image.height());
        if (!image.empty()) bytes(image.data(), static_cast<size_t>(image.width()) * image.height() * 4);
    }
};

// The texts of layout-samples.txt beside this file, escapes decoded.
std::vector<std::string> layoutSamples() {
    std::string file;
    // A failed read is reported here but does not stop the function; it then returns no samples,
    // and the caller's check on their number ends the test.
    EXPECT_TRUE(FileUtils::readFile(TRESSALY_SOURCE_DIR "/tests/engine/assets/layout-samples.txt", file));
    std::vector<std::string> samples;
    std::istringstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        // A sample that itself begins with '#' has to be written "\#", which the decoding below
        // turns back into "#".
        if (line.empty() || line[0] == '#') continue;
        std::string text;
        for (size_t i = 0; i < line.size(); ++i) {
            // A backslash at the very end of a line has nothing to escape and is kept as it is.
            if (line[i] != '\\' || i + 1 == line.size()) {
                text += line[i];
                continue;
            }
            const char e = line[++i];
            if (e == 'x') {
                // Two hex digits make one byte, not one character: "\x41" gives "A", while "\xff"
                // gives a lone byte, so samples can hold malformed UTF-8. std::stoi throws if no
                // hex digit follows.
                text += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                text += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
            }
        }
        samples.push_back(text);
    }
    return samples;
}

// The unit again and again, to at least `characters` characters.
std::string repeatedTo(std::string_view unit, size_t characters) {
    std::string text;
    // Appends whole units only, so the text can run over: with 14 characters a unit, 11,429 copies
    // give 160,006. The unit must hold at least one character, or the loop would not end.
    for (size_t count = 0; count < characters; count += codePoints(unit)) text += unit;
    return text;
}

}  // namespace

// The pinned values were printed by this test built against the engine_assets of commit
// d8c554a, whose layout placed every line by walking its whole paragraph, with the fonts
// and libraries of tools/packages.txt (HarfBuzz 6.0.0, FriBidi 1.0.8, FreeType 2.12.1).
// Faster placing must keep every glyph, position, line, bidi order and pixel. If a font
// or library upgrade moves them, look at the pictures and pin the values the failures
// print. (The two cases in "Arial Rounded MT Bold" were pinned again when that name came
// to stand for Comfortaa Bold.)
TEST(TextRenderer, SampleLayoutsAndPicturesStayAsPinned) {
    FontFolder fonts;
    const std::vector<std::string> samples = layoutSamples();
    // With few or no samples the hashes would cover next to nothing, so the test stops here if the
    // file was not read.
    ASSERT_GT(samples.size(), 300u);
    auto boxed = [](const char* font, float size, float width, float height, TextAlign align, TextVerticalAlign vertical) {
        TextStyle s = style(font, size, width, height);
        s.align = align;
        s.verticalAlign = vertical;
        return s;
    };
    TextStyle shaded = boxed("Arial", 24, 120, 0, TextAlign::Center, TextVerticalAlign::Top);
    shaded.color = {200, 100, 50, 230};
    shaded.shadow = {true, 2, -3, 150, 1};
    TextStyle fittedShade = style("Arial Rounded MT Bold", 30);
    fittedShade.shadow = {true, -2, 2, 255, 2};
    const struct Case {
        const char* what;
        TextStyle style;
        bool picture;
        uint64_t pinned;
    } cases[] = {
        {"Arial 24, fitted", style("Arial", 24), false, 0x6a37b72b25f5011a},
        {"Arial 30, 120 wide, centred in 200", boxed("Arial", 30, 120, 200, TextAlign::Center, TextVerticalAlign::Center),
         false, 0x1a4dbe988ff9e233},
        {"bold 30, 400 wide, right", boxed("Arial Rounded MT Bold", 30, 400, 0, TextAlign::Right, TextVerticalAlign::Top),
         false, 0x34aed15c56dc443f},
        {"DejaVu 12, 37 wide, at the bottom of 90",
         boxed("DejaVuSans.ttf", 12, 37, 90, TextAlign::Left, TextVerticalAlign::Bottom), false, 0xe716340a3b3afbb3},
        {"Arial 37.5, 1 wide", style("Arial", 37.5f, 1), false, 0x2da8e56718ce252f},
        {"pictures: Arial 24, 120 wide, shadow", shaded, true, 0xf4ebc233b83d3769},
        {"pictures: bold 30, fitted, blurred shadow", fittedShade, true, 0x43aeee9f0d63965f},
    };
    for (const Case& c : cases) {
        // One hash runs through all the samples in file order, so adding, removing or moving a
        // single line of the samples file changes every pinned value in this table.
        Fingerprint f;
        for (const std::string& text : samples) {
            if (c.picture) f.add(TextRenderer::render(c.style, text));
            else f.add(TextRenderer::layout(c.style, text));
        }
        EXPECT_EQ(f.value, c.pinned) << c.what << ": now 0x" << std::hex << f.value;
    }

    // Long texts of each script, and of all samples at once, wrapped narrow and wide.
    std::string mixed, paragraphs;
    // The same samples joined in two ways: with spaces, so that many scripts meet in one
    // paragraph, and with line breaks, so that each sample starts a new one.
    for (const std::string& text : samples) {
        mixed += text + " ";
        paragraphs += text + "\n";
    }
    const struct Long {
        const char* what;
        std::string text;
        uint64_t pinned;
    } longs[] = {
        {"Latin", repeatedTo("Are you sure you want to ", 160000), 0x5c0eb107b9343c99},
        {"Arabic", repeatedTo("هل أنت متأكد أنك تريد إعادة الضبط؟ ", 160000), 0x761883cd103c1611},
        {"Hebrew", repeatedTo("האם את בטוחה שאת רוצה לאפס? ", 160000), 0x4e0bc5aa7cacdfe1},
        {"Devanagari", repeatedTo("क्या आप निश्चित हैं कि आप रीसेट करना चाहते हैं? ", 160000), 0x53e47950d9b8a0c3},
        {"Thai", repeatedTo("แน่ใจไหมว่าต้องการเริ่มใหม่?", 160000), 0x4efdc546c3b2bd06},
        {"CJK", repeatedTo("你确定要重新开始吗？ほんとうにリセットしますか？", 160000), 0x0f025bef12d09eec},
        {"Korean", repeatedTo("정말로 다시 시작할까요? ", 160000), 0x6af94e770a4499d4},
        {"bidi runs", repeatedTo("abc \u202bאבג 12\u202c (\u0661\u0662) \u2067שלום x\u2069 ", 160000), 0xe8d16b7eb565aae4},
        {"all samples", repeatedTo(mixed, 160000), 0x6291bce339417d0f},
        {"all samples, one a line", repeatedTo(paragraphs, 160000), 0x0f9b299e01927771},
        {"spaces", "a" + std::string(160000, ' ') + "b", 0x8a24affc73bf3188},
    };
    for (const Long& l : longs) {
        Fingerprint f;
        // Unwrapped, narrow and wide layouts and then one picture all go into a single value, so a
        // mismatch does not tell which of the four has changed.
        for (float width : {0.f, 50.f, 400.f}) f.add(TextRenderer::layout(style("Arial", 30, width), l.text));
        f.add(TextRenderer::render(style("Arial", 30, 400), l.text));
        EXPECT_EQ(f.value, l.pinned) << l.what << ": now 0x" << std::hex << f.value;
    }
}

TEST(TextRenderer, WrappingALongTextCostsAboutWhatShapingItDoes) {
    // Placing each line used to walk the whole paragraph (and each line end every space
    // before it), so wrapping a 160,000-character text narrow cost 30 to 300 times its
    // one-line layout. Now the two differ by the lines' own work.
    FontFolder fonts;
    auto seconds = [](const TextStyle& s, const std::string& text) {
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {  // the best of three, against shared cores
            const auto started = std::chrono::steady_clock::now();
            const TextLayout l = TextRenderer::layout(s, text);
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
            EXPECT_FALSE(l.glyphs.empty());
        }
        return best;
    };
    const struct Long {
        const char* what;
        std::string text;
    } longs[] = {
        {"words", repeatedTo("Are you sure you want to ", 160000)},
        {"spaces", "a" + std::string(160000, ' ') + "b"},
        {"many runs", repeatedTo("abc \u05d0\u05d1\u05d2 12 \u65e5 ", 160000)},
    };
    for (const Long& l : longs) {
        // Both timings are of the same text and font, so the speed of the machine largely cancels
        // out.
        const double oneLine = seconds(style("Arial", 30), l.text);
        const double wrapped = seconds(style("Arial", 30, 50), l.text);
        // The fixed 0.02 s keeps timer noise from deciding when the one-line layout is very quick.
        // If that takes 0.1 s, wrapping may take up to 0.32 s.
        EXPECT_LT(wrapped, 3 * oneLine + 0.02) << l.what << ": " << wrapped << " s wrapped, " << oneLine << " s on one line";
    }
}
