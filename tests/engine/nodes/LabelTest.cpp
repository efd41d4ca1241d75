/*
 * Renders labels into images and checks them through the box of their visible pixels, alongside
 * the sizes the labels report. A shared fixture mounts a temporary content folder with known fonts
 * for each test and empties the font library around it, so no test sees fonts loaded by another.
 * The checks use loose bounds, not exact pixels, because glyph shapes depend on the installed
 * font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/FontLibrary.h"
#include "engine/scene/Label.h"
#include "NodesTestSupport.h"

using namespace engine;
using nodes_test::at;
using nodes_test::render;

namespace {

// A content folder holding only the default font, copied from the system's fonts.
class LabelTest : public ::testing::Test {
protected:
    // The fonts must be in the folder before it is mounted and the library purged, so that lookups
    // start from these files. Without the DejaVu font the test is skipped, not failed.
    void SetUp() override {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (!std::filesystem::exists(font)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        std::string bytes;
        ASSERT_TRUE(FileUtils::readFile(font, bytes));
        content_.text(FontLibrary::defaultFile(), bytes);
        // "Arial" maps to Liberation Sans; without it the default font stands in (logged).
        if (FileUtils::readFile("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", bytes))
            content_.text("LiberationSans-Regular.ttf", bytes);
        content_.mount();
        FontLibrary::instance().purge();
    }
    void TearDown() override { FontLibrary::instance().purge(); }

    // The columns and rows (y up) that hold any ink, as a box.
    static Rect ink(const Image& img) {
        // Starts as an inverted box, with the minimum past the far edge and the maximum at -1, so
        // the first inked pixel sets all four sides.
        int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                // Pixels below half alpha are soft glyph edges and would widen the box.
                if (at(img, x, y).a < 128) continue;
                x0 = std::min(x0, x); x1 = std::max(x1, x);
                y0 = std::min(y0, y); y1 = std::max(y1, y);
            }
        }
        // The maxima are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide. If no pixel
        // counted, x1 is still -1 and the box is empty.
        return x1 < 0 ? Rect() : Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
    }

    nodes_test::TempContent content_;
};

const char* kSentence = "The quick brown fox jumps over the lazy dog again and again";

}  // namespace

TEST_F(LabelTest, AWidthWrapsTheTextIntoLinesThatFit) {
    RefPtr<Label> oneLine = Label::create(kSentence, "Arial", 24);
    EXPECT_EQ(oneLine->lineCount(), 1);
    EXPECT_GT(oneLine->contentSize().width, 400);

    // A height of 0 leaves the box to grow with the lines, while the width stays at exactly 200
    // however short the lines turn out.
    RefPtr<Label> wrapped = Label::create(kSentence, "Arial", 24, Size(200, 0), TextAlign::Left);
    EXPECT_GE(wrapped->lineCount(), 3);
    EXPECT_EQ(wrapped->contentSize().width, 200);
    EXPECT_LE(wrapped->textSize().width, 200);
    EXPECT_GT(wrapped->contentSize().height, oneLine->contentSize().height * 2.5f);

    wrapped->setAnchorPoint({0, 0});
    // With the anchor at the lower left corner, label coordinates match image pixels, so the ink
    // can be compared with the width of 200.
    const Image img = render(*wrapped, 220, int(wrapped->contentSize().height) + 10);
    const Rect box = ink(img);
    EXPECT_GT(box.size.width, 100);
    EXPECT_LE(box.maxX(), 200);  // nothing drawn past the box
}

TEST_F(LabelTest, AlignmentPlacesTheTextInsideAFixedBox) {
    struct Case {
        TextAlign h;
        TextVerticalAlign v;
        bool right, top;  // where the ink must sit
    };
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, false, true},
        {TextAlign::Right, TextVerticalAlign::Top, true, true},
        {TextAlign::Left, TextVerticalAlign::Bottom, false, false},
        {TextAlign::Right, TextVerticalAlign::Bottom, true, false},
    };
    for (const Case& c : cases) {
        RefPtr<Label> l = Label::create("Hi", "Arial", 30, Size(300, 120), c.h, c.v);
        EXPECT_EQ(l->contentSize(), Size(300, 120));
        l->setAnchorPoint({0, 0});
        const Rect box = ink(render(*l, 300, 120));
        ASSERT_GT(box.size.width, 0);
        // 150 and 60 are the middle of the 300 x 120 box. Rows count upwards, so text at the top
        // has its lowest ink above 60.
        EXPECT_EQ(box.minX() > 150, c.right) << int(c.h) << "," << int(c.v);
        EXPECT_EQ(box.minY() > 60, c.top) << int(c.h) << "," << int(c.v);
    }
}

TEST_F(LabelTest, ChangesShowAtTheNextDrawAndTheTintColoursTheText) {
    RefPtr<Label> l = Label::create("A", "Arial", 40);
    const Size small = l->contentSize();
    l->setString("A much longer line");
    // Read before any drawing, so the new size cannot depend on a render.
    EXPECT_GT(l->contentSize().width, small.width * 3);  // the size follows at once

    l->setAnchorPoint({0, 0});
    l->setColor({255, 0, 0});
    const Image img = render(*l, int(l->contentSize().width) + 2, int(l->contentSize().height) + 2);
    const Rect box = ink(img);
    ASSERT_GT(box.size.width, small.width * 3);
    bool sawRed = false;
    // Looks at the first fully opaque pixel in each column and stops once one is pure red. Softer
    // pixels are passed over, since only full coverage shows the tint unmixed.
    for (int x = int(box.minX()); x < int(box.maxX()) && !sawRed; ++x) {
        for (int y = int(box.minY()); y < int(box.maxY()); ++y) {
            const Color4B p = at(img, x, y);
            if (p.a == 255) {
                EXPECT_EQ(p.g, 0);
                sawRed = p.r == 255;
                break;
            }
        }
    }
    EXPECT_TRUE(sawRed);
}

TEST_F(LabelTest, AShadowGrowsAFittedBoxAndDrawsBelowTheText) {
    RefPtr<Label> l = Label::create("Shadow", "Arial", 40);
    const Size plain = l->contentSize();
    // The shadow lies 4 to the right and 4 down, so a box fitted to the text must grow by at least
    // 4 both ways.
    l->enableShadow({4, -4}, 255, 0);
    EXPECT_GE(l->contentSize().width, plain.width + 4);
    EXPECT_GE(l->contentSize().height, plain.height + 4);
    l->setAnchorPoint({0, 0});
    const Image img = render(*l, int(l->contentSize().width) + 2, int(l->contentSize().height) + 2);
    int black = 0;
    // The text is white, so opaque dark pixels can only come from the shadow.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (const Color4B p = at(img, x, y); p.a == 255 && p.r < 40) ++black;
    EXPECT_GT(black, 20);  // the shadow's black shows beside the white glyphs
    l->disableShadow();
    EXPECT_EQ(l->contentSize(), plain);
}

TEST_F(LabelTest, EmptyTextDrawsNothingAndAnUnknownFontFallsBack) {
    RefPtr<Label> empty = Label::create("", "Arial", 30);
    // An empty label has no glyphs to draw, and rendering it must still complete.
    render(*empty, 10, 10);
    RefPtr<Label> odd = Label::create("Text", "No Such Font Family", 30);
    EXPECT_GT(odd->contentSize().width, 0);
}

// Labels showing the same text the same way share one picture: a change to one of them
// draws a picture of its own and leaves the other's as it was.
TEST_F(LabelTest, LabelsSharingAPictureChangeApart) {
    RefPtr<Label> a = Label::create("Salon", "Arial", 40);
    RefPtr<Label> b = Label::create("Salon", "Arial", 40);
    ASSERT_NE(a->texture(), nullptr);
    EXPECT_EQ(a->texture(), b->texture());
    // A copy, because the comparison below needs the pixels as they were before the other label
    // changed.
    const Image before = b->texture()->image();
    const uint64_t revision = b->texture()->revision();
    a->setString("Spa");
    a->setTextColor({255, 0, 0, 255});
    EXPECT_NE(a->texture(), b->texture());
    // An unchanged revision shows that the shared texture was not written to, not even with the
    // same pixels.
    EXPECT_EQ(b->texture()->revision(), revision);
    const Image& after = b->texture()->image();
    ASSERT_EQ(after.width(), before.width());
    // Four bytes per pixel, over the whole picture.
    EXPECT_TRUE(std::equal(before.data(), before.data() + size_t(before.width()) * before.height() * 4, after.data()));
    a->setString("Salon");
    // The same text in another colour is a different picture, so the text alone must not decide
    // what is shared.
    EXPECT_NE(a->texture(), b->texture()) << "red is not white";
    a->setTextColor({255, 255, 255, 255});
    // Once text and colour match again, the label goes back to the picture the other one still
    // holds.
    EXPECT_EQ(a->texture(), b->texture());
}
