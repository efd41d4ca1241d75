#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"

#include "game/effects/ParticleSetup.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/EntryPoints.h"
#include "tests/game/rooms/spa/SpaFixture.h"
#include "tests/engine/base/LogCheck.h"

namespace {

using SpaRoom = SpaFixture;
using engine::Vec2;

TEST_F(SpaRoom, OpensWithAFreshLookAndWaitsForTheOpeningClip) {
    EXPECT_EQ(eyeBallNo, 0);
    EXPECT_EQ(SetDress, 0);
    EXPECT_FALSE(isBlushSet);
    EXPECT_EQ(eyeLashColorNo, 1);
    EXPECT_EQ(SpaSetting, room_->settingPanel());
    EXPECT_NE(Spaparticle, nullptr);
    EXPECT_EQ(room_->whichTool(), SpaView::kNoTool);
    EXPECT_EQ(room_->scaleY(), 1.0f);
    EXPECT_EQ(room_->bodyLayer()->scaleY(), 0.85f);
    // The eyes open with a blink: closed for 0.4 s.
    EXPECT_EQ(room_->body(7)->opacity(), 255);
    EXPECT_EQ(room_->pageButton(SpaView::kPrevTag)->opacity(), 150);
    EXPECT_EQ(room_->icon(2)->opacity(), 150);

    until(0.5);
    EXPECT_EQ(room_->body(7)->opacity(), 0);
    EXPECT_EQ(room_->body(6)->opacity(), 255);
    until(1.45);
    EXPECT_FALSE(game_.audio().wasStarted(SpaView::kOpeningClip));
    until(1.6);
    EXPECT_TRUE(game_.audio().wasStarted(SpaView::kOpeningClip));
    // The back key waits 3 s, touches 4.5 s.
    until(2.9);
    game_.back();
    EXPECT_EQ(game_.screen<SpaView>(), room_);
    until(4.4);
    game_.tap(centre(room_->icon(1)));
    EXPECT_EQ(room_->icon(1)->scale(), 1.0f);
    EXPECT_FALSE(room_->isTouch());
    until(4.6);
    pick(room_->icon(1));
    EXPECT_EQ(room_->whichTool(), SpaView::Shower0);
    EXPECT_EQ(room_->icon(1)->scale(), 0.0f);
}

TEST_F(SpaRoom, APickedToolGoesBackOnLiftAndTheNextPickWaitsHalfASecond) {
    ready();
    pick(room_->icon(1));
    move({100, 200});  // the water misses the eyes, so the towel stays dim
    EXPECT_FALSE(room_->settingPanel()->menu()->isVisible());
    up({100, 200});
    EXPECT_TRUE(room_->settingPanel()->menu()->isVisible());
    EXPECT_EQ(room_->whichTool(), SpaView::kNoTool);
    EXPECT_EQ(room_->icon(1)->scale(), 1.0f);
    EXPECT_TRUE(room_->isTouch());
    // The shower loop stopped with the lift.
    for (const auto& e : game_.audio().effects())
        if (e.file == "Spa_Shower.mp3") {
            EXPECT_TRUE(e.stopped);
        }
    game_.run(0.3f);
    game_.tap(centre(room_->icon(1)));
    EXPECT_EQ(room_->icon(1)->scale(), 1.0f);
    game_.run(0.3f);
    EXPECT_FALSE(room_->isTouch());
    // A towel at 150 is not ready: no pick.
    const size_t mark = game_.audio().mark();
    pick(room_->icon(2));
    EXPECT_EQ(room_->whichTool(), SpaView::kNoTool);
    EXPECT_EQ(started(SpaView::kTap, mark), 0);
    lift();
}

// A touch the system takes away (a call, a gesture of the tablet's) is no lift, but the
// shower in hand must go back as if it were, or its loop sounds on.
TEST_F(SpaRoom, ACancelledDragPutsTheToolBackAsALiftDoes) {
    ready();
    pick(room_->icon(1));
    move({100, 200});
    ASSERT_EQ(room_->whichTool(), SpaView::Shower0);
    game_.touch(Phase::Cancelled, {100, 200});
    EXPECT_EQ(room_->whichTool(), SpaView::kNoTool);
    EXPECT_EQ(room_->icon(1)->scale(), 1.0f);
    EXPECT_TRUE(room_->settingPanel()->menu()->isVisible());
    int loops = 0;
    for (const auto& e : game_.audio().effects())
        if (e.file == "Spa_Shower.mp3") {
            ++loops;
            EXPECT_TRUE(e.stopped);
        }
    EXPECT_GT(loops, 0) << "the shower was heard";
}

TEST_F(SpaRoom, PageButtonsStopAtBothEndsAndIgnoreTapsWhileSliding) {
    ready();
    engine::MenuItemImage* prev = room_->pageButton(SpaView::kPrevTag);
    engine::MenuItemImage* next = room_->pageButton(SpaView::kNextTag);
    size_t mark = game_.audio().mark();
    tap(prev);
    EXPECT_EQ(room_->currentPage(), 0);
    EXPECT_EQ(started(kButtonClick, mark), 0);
    game_.run(0.6f);
    tap(next);
    EXPECT_EQ(room_->currentPage(), 1);
    tap(next);  // still sliding
    EXPECT_EQ(room_->currentPage(), 1);
    game_.run(0.6f);
    EXPECT_FLOAT_EQ(room_->panelLayer()->position().x, -768);
    EXPECT_EQ(prev->opacity(), 255);
    nextPage(6);
    EXPECT_EQ(room_->currentPage(), 7);
    EXPECT_EQ(next->opacity(), 150);
    mark = game_.audio().mark();
    tap(next);
    game_.run(0.6f);
    EXPECT_EQ(room_->currentPage(), 7);
    EXPECT_EQ(started(kButtonClick, mark), 0);
    EXPECT_FLOAT_EQ(room_->panelLayer()->position().x, -7 * 768);
    // The panel point follows the page: the page-7 powder applier is picked where it shows.
    pick(room_->powderPick());
    EXPECT_EQ(room_->whichTool(), SpaView::PowderApplier);
    lift();
}

// The page arrows are menus of their own; they wait for the opening clip like the
// rest of the room (touches come on at 4.5 s).
TEST_F(SpaRoom, PageButtonsWaitForTheOpeningLockToo) {
    engine::MenuItemImage* next = room_->pageButton(SpaView::kNextTag);
    for (double at : {2.0, 3.5, 4.4}) {
        until(at);
        const size_t mark = game_.audio().mark();
        tap(next);
        game_.run(0.6f);
        EXPECT_EQ(room_->currentPage(), 0) << at;
        EXPECT_FLOAT_EQ(room_->panelLayer()->position().x, 0) << at;
        EXPECT_EQ(started(kButtonClick, mark), 0) << at;
    }
    until(5.1);
    tap(next);
    EXPECT_EQ(room_->currentPage(), 1);
}

// The shared picture is the girl's face in the spa, without the tool bar and its page
// arrows; they are back on the screen right after.
TEST_F(SpaRoom, SharePictureLeavesOutTheToolBarAndItsArrows) {
    ready();
    SettingPanel* setting = room_->settingPanel();
    game_.tap(centre(setting->item(SettingPanel::kToggle)));
    game_.run(1.1f);
    // Shared between frames, so the room below is drawn in the very same state.
    setting->ActionOnSettingPanel(setting->item(SettingPanel::kShare));
    engine::Node* toolBar[] = {room_->panelBar(), room_->panelLayer(), room_->pageButton(SpaView::kPrevTag),
                               room_->pageButton(SpaView::kNextTag)};
    for (engine::Node* n : toolBar) EXPECT_TRUE(n->isVisible());
    // The screen as it is, with the panel, the tool bar and the arrows away.
    setting->setVisible(false);
    for (engine::Node* n : toolBar) n->setVisible(false);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the frame is drawn again below
    const engine::Image expected = appDrawFrame();
    setting->setVisible(true);
    for (engine::Node* n : toolBar) n->setVisible(true);
    game_.runUntilShared();
    ASSERT_EQ(game_.host().count("sharePicture"), 1u);

    std::ifstream in(engine::FileUtils::instance().writablePath(SettingPanel::kShareFile), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const engine::Image picture = engine::decodePng(bytes);
    ASSERT_EQ(picture.width(), 768);
    ASSERT_EQ(picture.height(), 1024);
    EXPECT_EQ(GameHarness::differingPixels(picture, expected), 0);
}

TEST_F(SpaRoom, AHostSqueezeFinishesThoughTheEyesStartBlinkingAgain) {
    ready();
    appScaleMyView("89");
    game_.frame();
    // Putting the shower back restarts the blinking half-way through the squeeze.
    pick(room_->icon(1));
    lift();
    EXPECT_LT(room_->scaleY(), 1.0f);
    EXPECT_GT(room_->scaleY(), 0.9f);
    game_.run(0.6f);
    EXPECT_FLOAT_EQ(room_->scaleY(), 0.9f);
    EXPECT_EQ(room_->anchorPoint(), Vec2(0.5f, 1.0f));
}

TEST_F(SpaRoom, LeavingAPageUndoesItsHalfDoneWork) {
    ready();
    soapFace(20);
    EXPECT_EQ(room_->soapStage(), 0);
    EXPECT_GT(room_->foam(12)->opacity(), 0);
    nextPage();
    for (int i = 0; i < 25; ++i) EXPECT_EQ(room_->foam(i)->opacity(), 0) << i;
    EXPECT_EQ(room_->soapPick()->opacity(), 255);
    // Slices on the eyes slide off on the next page change and go back to the plate.
    nextPage();
    laySlices();
    ASSERT_TRUE(room_->bothSlicesOnEyes());
    EXPECT_EQ(room_->cucumberStage(), 1);
    nextPage();
    EXPECT_FALSE(room_->sliceOnEye(0) || room_->sliceOnEye(1) || room_->bothSlicesOnEyes());
    game_.run(0.6f);
    EXPECT_EQ(room_->sliceInHand(0)->position(), SpaView::kParked);
    EXPECT_EQ(room_->slicePick(1)->scaleX(), 1.0f);
    // Laying them again does not count the step twice.
    const int counted = room_->completionCount();
    tap(room_->pageButton(SpaView::kPrevTag));
    game_.run(0.6f);
    laySlices();
    EXPECT_TRUE(room_->bothSlicesOnEyes());
    EXPECT_EQ(room_->completionCount(), counted);
    EXPECT_EQ(room_->cucumberStage(), 1);
}

TEST_F(SpaRoom, NineteenStepsInAnyPageOrderFinishTheRoomOnce) {
    ready();
    // Pages 7, 5, 3 first, then back down, then the wash chains.
    nextPage(7);
    cleanCreamDirt();
    powderFace();
    EXPECT_EQ(room_->completionCount(), 2);
    tap(room_->pageButton(SpaView::kPrevTag));
    game_.run(0.6f);
    steamFace();
    towelDrops(16);
    EXPECT_EQ(room_->steamStage(), 2);
    tap(room_->pageButton(SpaView::kPrevTag));
    game_.run(0.6f);
    layNoseStrip();
    pullNoseStrip();
    paintSpray();
    EXPECT_EQ(room_->completionCount(), 6);
    tap(room_->pageButton(SpaView::kPrevTag));
    game_.run(0.6f);
    layPatches();
    pluckEyebrows();
    tap(room_->pageButton(SpaView::kPrevTag));
    game_.run(0.6f);
    removePimples();
    removeTraces();
    EXPECT_EQ(room_->completionCount(), 10);
    tap(room_->pageButton(SpaView::kPrevTag));
    game_.run(0.6f);
    laySlices();
    washSlices();
    towelDrops(8);
    EXPECT_EQ(room_->cucumberStage(), 3);
    tap(room_->pageButton(SpaView::kPrevTag));
    game_.run(0.6f);
    paintCream();
    washMask();
    towelDrops(5);
    EXPECT_EQ(room_->creamStage(), 3);
    EXPECT_EQ(room_->completionCount(), 16);
    tap(room_->pageButton(SpaView::kPrevTag));
    game_.run(0.6f);
    soapFace();
    showerOver(1, points(spa::kFoamPoints), 110);
    const size_t mark = game_.audio().mark();
    towelDrops(2);
    EXPECT_EQ(room_->soapStage(), 3);
    EXPECT_EQ(room_->completionCount(), 19);
    EXPECT_EQ(started(SpaView::kClosingClip, mark), 0);
    game_.run(1.1f);
    EXPECT_EQ(started(SpaView::kClosingClip, mark), 1);
    EXPECT_GT(room_->settingPanel()->item(SettingPanel::kNext)->numberOfRunningActions(), 0);
    EXPECT_TRUE(game_.audio().wasStarted(ParticleSetup::kShowerSound));
    // The room stays playable and leaves by the back key.
    game_.back();
    game_.run(1.6f);
    EXPECT_NE(game_.screen<LevelScreen>(), nullptr);
}

}  // namespace

namespace {

// The content pack with the cream mask's picture broken one way: gone, cut short (its
// header still promises the size), cut inside its header, or garbled (the bytes of the
// right length, none of them a picture).
struct PackWithBrokenMask {
    std::filesystem::path folder;
    explicit PackWithBrokenMask(const std::string& how) {
        namespace fs = std::filesystem;
        folder = fs::temp_directory_path() / ("tressaly-broken-mask-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(TRESSALY_CONTENT_DIR))
            if (entry.path().filename() != "spa_mask_1.png") fs::create_symlink(entry.path(), folder / entry.path().filename());
        std::ifstream in(std::string(TRESSALY_CONTENT_DIR) + "/spa_mask_1.png", std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (how == "cut") bytes.resize(bytes.size() / 3);
        if (how == "cut in its header") bytes.resize(16);
        if (how == "garbled")
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7919u + 13u) & 0xff);
        if (how != "missing") std::ofstream(folder / "spa_mask_1.png", std::ios::binary) << bytes;
    }
    ~PackWithBrokenMask() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Without a usable mask picture the steps that work over the mask's area (washing it off,
// the steam, the powder) still complete, so the room can still be finished.
class SpaWithBrokenMask : public SpaFixture {
protected:
    void SetUp() override {}
    void open(const std::string& how) {
        pack_ = std::make_unique<PackWithBrokenMask>(how);
        game_.launchToTitle();
        engine::FileUtils::instance().setContentFolder(pack_->folder.string());
        engine::TextureCache::instance().removeAll();
        whichLevel = 2;
        engine::Director::instance().replaceScene(SpaView::scene());
        game_.frame();
        room_ = game_.screen<SpaView>();
        born_ = engine::Director::instance().elapsed();
    }
    void TearDown() override { pack_.reset(); }
    std::unique_ptr<PackWithBrokenMask> pack_;
};

TEST_F(SpaWithBrokenMask, TheMaskStepsCompleteWithoutTheirPicture) {
    for (const char* how : {"missing", "cut", "cut in its header", "garbled"}) {
        SCOPED_TRACE(how);
        const uint64_t mark = engine::Log::sequence();
        open(how);
        ASSERT_NE(room_, nullptr);
        ready();
        nextPage(1);
        paintCream();
        washMask();
        EXPECT_TRUE(room_->maskWashed());
        nextPage(5);
        steamFace();
        EXPECT_EQ(room_->steamStage(), 1);
        nextPage(1);
        const int before = room_->completionCount();
        powderFace();
        EXPECT_EQ(room_->completionCount(), before + 1);
        // The picture's fault, said once, as a warning naming it.
        int said = 0;
        for (const std::string& line : logcheck::problemTextsSince(mark)) said += line.find("spa_mask_1.png") != std::string::npos;
        EXPECT_EQ(said, 1);
    }
}

}  // namespace
