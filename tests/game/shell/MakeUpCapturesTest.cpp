#include <gtest/gtest.h>

#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/base/Log.h"
#include "game/shell/MakeUpCaptures.h"
#include "tests/game/shell/GameHarness.h"
#include "tests/engine/base/LogCheck.h"

namespace {

// The sizes the make-up room cuts its captures at are its make-up pictures' sizes.
TEST(MakeUpCaptures, EachCaptureIsCutAtItsMakeUpPicturesSize) {
    GameHarness game;
    struct Case { const char* capture; const char* picture; };
    for (const Case c : {Case{kBrowCaptureFile, "Eye-Brow-1_Use_3_4.png"}, Case{kShadowCaptureFile, "Eye Shadow 10_Use.png"},
                         Case{kBlushCaptureFile, "Blusher 7_Use.png"}, Case{kLipsCaptureFile, "Lipe 5_Use.png"}}) {
        const engine::Image picture = engine::loadPngFile(engine::FileUtils::instance().fullPathFor(c.picture));
        ASSERT_FALSE(picture.empty()) << c.picture;
        EXPECT_EQ(makeUpCaptureSize(c.capture), engine::Size(float(picture.width()), float(picture.height())))
            << c.capture;
    }
    EXPECT_EQ(makeUpCaptureSize("Image_Save.png"), engine::Size());
}

// A capture of the size the room cuts is read; any other size is refused with one line,
// like a corrupt file, and a huge one before its pixels are decoded.
TEST(MakeUpCaptures, OnlyACaptureOfTheCutSizeIsRead) {
    GameHarness game;
    const engine::Size cut = makeUpCaptureSize(kLipsCaptureFile);
    ASSERT_GT(cut.width, 0);
    const int w = int(cut.width), h = int(cut.height);
    const std::string path = engine::FileUtils::instance().writablePath(kLipsCaptureFile);
    auto write = [&path](int width, int height) {
        engine::Image im(width, height);
        im.fill({200, 40, 90, 255});
        ASSERT_TRUE(engine::savePngFile(im, path, true));
    };

    write(w, h);
    engine::RefPtr<engine::Texture> ok = loadMakeUpCapture(kLipsCaptureFile);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->width(), w);
    EXPECT_EQ(ok->height(), h);

    struct Case { int width, height; };
    for (const Case c : {Case{w + 1, h}, Case{w, h - 1}, Case{w / 2, h / 2}, Case{768, 1024}}) {
        write(c.width, c.height);
        const uint64_t mark = engine::Log::sequence();
        EXPECT_EQ(loadMakeUpCapture(kLipsCaptureFile), nullptr) << c.width << "x" << c.height;
        EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning shell"}) << c.width << "x" << c.height;
    }

    // An 8192 x 4096 header: refused from the header alone (the pixels are not even there).
    std::string huge;
    {
        engine::Image tiny(1, 1);
        huge = engine::encodePng(tiny, true);
        ASSERT_GE(huge.size(), 24u);
        const unsigned char size[8] = {0, 0, 0x20, 0, 0, 0, 0x10, 0};
        huge.replace(16, 8, reinterpret_cast<const char*>(size), 8);
    }
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(path, huge));
    const uint64_t mark = engine::Log::sequence();
    EXPECT_EQ(loadMakeUpCapture(kLipsCaptureFile), nullptr);
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning shell"});
    EXPECT_TRUE(engine::Log::containsSince(mark, "it is 8192 x 4096"));  // the size read from the header
}

}  // namespace
