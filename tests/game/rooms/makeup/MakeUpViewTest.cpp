#include <set>
#include <string>
#include <vector>

#include "engine/assets/TextureCache.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/EntryPoints.h"
#include "tests/game/rooms/makeup/MakeUpFixture.h"

namespace {

using MakeUpRoom = MakeUpFixture;
using makeup::Step;

TEST_F(MakeUpRoom, OpensWithItsClipThenTouchThenTheBackKey) {
    EXPECT_EQ(setting3, room_->settingPanel());
    EXPECT_NE(particle3, nullptr);
    EXPECT_TRUE(game_.audio().musicLoops());
    EXPECT_EQ(room_->character()->position(), Vec2(0, 50));
    EXPECT_FLOAT_EQ(room_->character()->scaleY(), 0.8f);
    EXPECT_EQ(room_->dotsCategory(), Paint::EyeBrow);
    EXPECT_EQ(room_->dot(0)->position(), makeup::dotPosition(Paint::EyeBrow, 0));
    EXPECT_FALSE(room_->dot(0)->isVisible());
    ASSERT_FALSE(game_.host().calls().empty());
    EXPECT_EQ(game_.host().calls().back().name, "setHomeScreenPromotion");
    EXPECT_EQ(game_.host().calls().back().args, std::vector<std::string>{"false"});

    until(0.95);
    EXPECT_FALSE(game_.audio().wasStarted(MakeUpView::kOpeningClip));
    until(1.05);
    EXPECT_TRUE(game_.audio().wasStarted(MakeUpView::kOpeningClip));
    EXPECT_TRUE(room_->isPraiseBusy());  // no praise over the opening clip
    until(1.9);
    tapMain(1, 0.05f);
    EXPECT_EQ(room_->heldTool(), 0);
    EXPECT_EQ(room_->bar().openCategory(), 0);
    until(2.1);
    game_.back();  // still off
    EXPECT_EQ(game_.screen<MakeUpView>(), room_);
    tapMain(1);
    EXPECT_EQ(room_->bar().openCategory(), 1);
    // Praise waits 2 s after the opening clip began.
    until(2.95);
    EXPECT_TRUE(room_->isPraiseBusy());
    until(3.05);
    EXPECT_FALSE(room_->isPraiseBusy());
}

TEST_F(MakeUpRoom, PicksFollowTheToolTableAndOneToolAtATime) {
    ready();
    struct Pick {
        int page;
        bool extra;
        int tool;
        bool drags;
    };
    const Pick picks[] = {
        {2, false, 4, false},  // an eyebrow shape
        {2, false, 7, true},   // an eyebrow brush
        {5, true, 3, true},    // an eye-shadow applicator over its palette
        {5, false, 25, false}, // a palette tile away from its applicator
        {9, false, 44, true},  // a lipstick
    };
    for (const Pick& p : picks) {
        turnTo(p.page);
        engine::Sprite* tool = p.extra ? room_->bar().extraTool(p.tool) : room_->bar().mainTool(p.tool);
        const Vec2 home = tool->position();
        press(tool);
        EXPECT_EQ(room_->heldTool(), p.tool);
        EXPECT_EQ(room_->isExtraHeld(), p.extra);
        EXPECT_EQ(room_->isDragging(), p.drags);
        // A second finger on another tool of the page picks nothing while one is held.
        int other = makeup::lastMainTool(p.page - 1) + 1;
        if (other == p.tool) other = makeup::lastMainTool(p.page);
        const Vec2 second = GameHarness::centreOf(room_->bar().mainTool(other));
        engine::Director::instance().queueTouches(engine::TouchPhase::Began, {{2, second}});
        game_.frame();
        EXPECT_EQ(room_->heldTool(), p.tool);
        EXPECT_EQ(room_->isExtraHeld(), p.extra);
        engine::Director::instance().queueTouches(engine::TouchPhase::Ended, {{2, second}});
        game_.frame();
        EXPECT_EQ(room_->heldTool(), 0);  // any lifted finger lets go of the tool
        game_.run(0.7f);
        press(tool);
        game_.touch(engine::TouchPhase::Moved, GameHarness::centreOf(tool) + Vec2(0, 300));
        EXPECT_EQ(tool->position() != home, p.drags) << p.tool;
        lift();
        EXPECT_EQ(room_->heldTool(), 0);
        EXPECT_EQ(tool->position(), home);
    }
    // A palette tile makes its applicator hop instead of moving itself.
    turnTo(6);
    press(room_->bar().mainTool(28));
    EXPECT_GT(room_->bar().extraTool(8)->numberOfRunningActions(), 0);
    lift();
}

TEST_F(MakeUpRoom, NoNewPickUntilSixTenthsOfASecondAfterTheRelease) {
    ready();
    turnTo(2);
    game_.tap(GameHarness::centreOf(room_->bar().mainTool(4)));
    EXPECT_TRUE(room_->isToolInUse());
    game_.run(0.3f);
    game_.tap(GameHarness::centreOf(room_->bar().mainTool(5)));
    EXPECT_EQ(room_->eyeBrowShape(), 2);
    game_.run(0.4f);
    EXPECT_FALSE(room_->isToolInUse());
    game_.tap(GameHarness::centreOf(room_->bar().mainTool(5)));
    EXPECT_EQ(room_->eyeBrowShape(), 3);
    // The shape's base picture and the brushes' pictures follow the shape.
    EXPECT_EQ(room_->paint().baseImage(Paint::EyeBrow)->texture()->name(), "EyeBrowDummyMP_3.png");
    EXPECT_EQ(room_->bar().mainTool(8)->texture()->name(), "EyeBrow_Pattern_3_3.png");
    EXPECT_GT(room_->bar().mainTool(5)->numberOfRunningActions(), 0);
    EXPECT_EQ(room_->bar().mainTool(3)->numberOfRunningActions(), 0);
}

TEST_F(MakeUpRoom, RubbingShowsHintsThenHidesThemAndEyesFollowAboveTwoHundred) {
    ready();
    turnTo(9);
    const Vec2 home0 = room_->eyeHome(0);
    press(room_->bar().mainTool(42));
    EXPECT_EQ(room_->hint(6)->opacity(), 255);
    EXPECT_EQ(room_->paint().makeUpSprite(Paint::Lips)->texture()->name(), "Lipe 1_Use.png");
    game_.touch(engine::TouchPhase::Moved, Vec2(300, 150));
    EXPECT_EQ(room_->part(2)->position(), home0);  // finger too low
    game_.touch(engine::TouchPhase::Moved, Vec2(300, 800));
    const Vec2 moved = room_->part(2)->position();
    EXPECT_NEAR(moved.x, home0.x + (300 - home0.x) * 0.009f, 1e-3);
    EXPECT_NEAR(moved.y, home0.y + (800 - home0.y) * 0.009f, 1e-3);
    EXPECT_FALSE(room_->settingPanel()->isVisible() && room_->settingPanel()->menu()->isVisible());
    brushOver(Paint::Lips, room_->hint(6)->position());
    EXPECT_EQ(room_->hint(6)->opacity(), 0);  // the brush went over it
    lift();
    EXPECT_EQ(room_->part(2)->position(), home0);
}

TEST_F(MakeUpRoom, LipsCompleteWhenEveryDotIsCoveredAndANewColourStartsOver) {
    ready();
    turnTo(9);
    const int layers = celebrationLayers();
    rubDots(room_->bar().mainTool(44), Paint::Lips, 0, 2);
    const int partly = room_->coveredCount(Paint::Lips);
    EXPECT_GT(partly, 0);
    EXPECT_LT(partly, makeup::kDots);
    EXPECT_FALSE(room_->step(Step::Lips));
    // Another colour rubbed once clears what the first one covered, this movement's
    // dots included.
    press(room_->bar().mainTool(46));
    game_.touch(engine::TouchPhase::Moved, charWorld(fingerFor(Paint::Lips, makeup::dotPosition(Paint::Lips, 0))));
    game_.touch(engine::TouchPhase::Moved, charWorld(fingerFor(Paint::Lips, makeup::dotPosition(Paint::Lips, 1))));
    EXPECT_EQ(room_->coveredCount(Paint::Lips), 0);
    lift();
    press(room_->bar().mainTool(46));
    for (int k = 0; k < makeup::kDots; ++k) brushOver(Paint::Lips, makeup::dotPosition(Paint::Lips, k));
    // The completion let go of the tool by itself and celebrated at the lips.
    EXPECT_TRUE(room_->step(Step::Lips));
    EXPECT_EQ(room_->heldTool(), 0);
    EXPECT_EQ(celebrationLayers(), layers + 1);
    EXPECT_TRUE(isLipsticSet);
    // The whole lips show colour 5 now.
    const engine::Image five = contentImage("Lipe 5_Use.png");
    const Vec2 centre = room_->paint().makeUpSprite(Paint::Lips)->position();
    const engine::Color4B want = five.pixel(five.width() / 2, five.height() / 2);
    const engine::Color4B got = canvasAt(Paint::Lips, centre);
    EXPECT_NEAR(got.r, want.r, 8);
    EXPECT_NEAR(got.g, want.g, 8);
    EXPECT_NEAR(got.b, want.b, 8);
    // That same movement started the category over: it completes again only when all
    // dots are covered again.
    EXPECT_EQ(room_->coveredCount(Paint::Lips), 0);
    lift();
}

TEST_F(MakeUpRoom, BlushCelebratesEachHalfThenCountsItsStep) {
    ready();
    turnTo(7);
    const int layers = celebrationLayers();
    rubDots(room_->bar().extraTool(13), Paint::Blush, 0, makeup::kHalfDots - 1);
    EXPECT_TRUE(room_->halfDone(Paint::Blush, false));
    EXPECT_FALSE(room_->halfDone(Paint::Blush, true));
    EXPECT_EQ(celebrationLayers(), layers + 1);
    EXPECT_FALSE(room_->step(Step::Blush));
    rubDots(room_->bar().extraTool(13), Paint::Blush, makeup::kHalfDots, makeup::kDots - 1);
    EXPECT_TRUE(room_->step(Step::Blush));
    EXPECT_EQ(celebrationLayers(), layers + 2);
}

TEST_F(MakeUpRoom, AllElevenStepsFinishTheRoomOnce) {
    ready();
    // Lens, liner (page 1).
    tapMain(1);
    tapThumb(1, 3);
    tapMain(2);
    tapThumb(2, 1);
    // Eyebrows (page 2), lashes (page 3), shadow (5), blush (7), lips (9).
    turnTo(2);
    rubDots(room_->bar().mainTool(6), Paint::EyeBrow);
    turnTo(3);
    tapMain(13, 1.0f);
    turnTo(5);
    rubDots(room_->bar().extraTool(2), Paint::EyeShadow);
    turnTo(7);
    rubDots(room_->bar().extraTool(12), Paint::Blush);
    turnTo(9);
    rubDots(room_->bar().mainTool(42), Paint::Lips);
    turnTo(11);
    tapMain(52);
    tapThumb(3, 1);
    tapMain(53);
    tapThumb(4, 1);
    turnTo(12);
    tapMain(54);
    tapThumb(5, 1);
    tapMain(55);
    const size_t mark = game_.audio().mark();
    EXPECT_FALSE(room_->isFinished());
    tapThumb(6, 1, 1.0f);
    EXPECT_TRUE(room_->isFinished());
    EXPECT_EQ(started(MakeUpView::kClosingClip, mark), 1);
    EXPECT_EQ(started(ParticleSetup::kShowerSound, mark), 1);
    EXPECT_GT(room_->settingPanel()->item(SettingPanel::kNext)->numberOfRunningActions(), 0);
    // Further choices praise but never finish the room again.
    tapThumb(6, 2, 1.0f);
    EXPECT_EQ(started(MakeUpView::kClosingClip, mark), 1);
    EXPECT_EQ(started(ParticleSetup::kShowerSound, mark), 1);
}

TEST_F(MakeUpRoom, PraiseIsOneOfThirteenClipsAndWaitsFourSeconds) {
    ready();
    const std::set<std::string> praise(std::begin(makeup::kPraiseClips), std::end(makeup::kPraiseClips));
    const size_t mark = game_.audio().mark();
    tapMain(1);
    tapThumb(1, 2);
    tapThumb(1, 5);
    int praised = 0;
    for (const auto& e : game_.audio().startedSince(mark)) praised += int(praise.count(e.file));
    EXPECT_EQ(praised, 1);  // the second choice came within 4 s
    game_.run(3.0f);
    tapThumb(1, 6);
    praised = 0;
    for (const auto& e : game_.audio().startedSince(mark)) praised += int(praise.count(e.file));
    EXPECT_EQ(praised, 2);
}

TEST_F(MakeUpRoom, TheBackKeyGoesToTheHubWithoutWritingCaptures) {
    ready();
    turnTo(9);
    rubDots(room_->bar().mainTool(42), Paint::Lips, 0, 10);
    EXPECT_TRUE(isLipsticSet);
    game_.back();
    game_.run(1.6f);
    EXPECT_NE(game_.screen<LevelScreen>(), nullptr);
    EXPECT_TRUE(isLipsticSet);
    EXPECT_FALSE(captureExists(Paint::Lips));
}

// The shared picture is her face at the mirror, without the tool bar, its page arrows
// or the side panel; all of them are back on the screen right after.
TEST_F(MakeUpRoom, SharePictureLeavesOutTheToolBarAndTheSidePanel) {
    ready();
    tapMain(1);  // lenses: the side panel slides in
    SettingPanel* setting = room_->settingPanel();
    tapNode(setting->item(SettingPanel::kToggle), 1.1f);
    // Shared between frames, so the room below is drawn in the very same state.
    setting->ActionOnSettingPanel(setting->item(SettingPanel::kShare));
    MakeUpToolBar& bar = room_->bar();
    std::vector<engine::Node*> tools = {room_->bottomPanel(), bar.arrowMenu(), bar.sidePanel()};
    for (int p = 1; p <= makeup::kPageLayers; ++p) tools.push_back(bar.pageLayer(p));
    for (engine::Node* n : tools) EXPECT_TRUE(n->isVisible());
    EXPECT_GT(bar.sidePanel()->scaleX(), 0);
    // The screen as it is, with the settings panel and every tool away.
    setting->setVisible(false);
    for (engine::Node* n : tools) n->setVisible(false);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the frame is drawn again below
    const engine::Image expected = appDrawFrame();
    setting->setVisible(true);
    for (engine::Node* n : tools) n->setVisible(true);
    game_.runUntilShared();
    ASSERT_EQ(game_.host().count("sharePicture"), 1u);

    const engine::Image picture = engine::loadPngFile(engine::FileUtils::instance().writablePath(SettingPanel::kShareFile));
    ASSERT_EQ(picture.width(), 768);
    ASSERT_EQ(picture.height(), 1024);
    EXPECT_EQ(GameHarness::differingPixels(picture, expected), 0);
}

}  // namespace

// The room draws its canvases in the frame that builds it, from the bare and starting
// pictures: the hub's door asks for those while its burst plays, so they decode on the
// workers instead of in that frame. Checked by the cache: each is there, decoding, before
// the room is built, and the room draws from that very texture.
TEST_F(MakeUpRoom, TheHubDoorRequestsTheCanvasPicturesBeforeTheRoomIsBuilt) {
    std::vector<std::string> drawnFrom;
    MakeUpPaint& paint = room_->paint();
    for (Paint c : {Paint::EyeBrow, Paint::EyeShadow, Paint::Blush, Paint::Lips})
        drawnFrom.push_back(paint.baseImage(c)->texture()->name());
    // The brows' colour sprite changes picture once its canvas is drawn; the others keep theirs.
    for (Paint c : {Paint::EyeShadow, Paint::Blush, Paint::Lips})
        drawnFrom.push_back(paint.makeUpSprite(c)->texture()->name());
    drawnFrom.push_back(paint.brush()->texture()->name());

    ready();
    game_.back();
    game_.run(1.6f);
    LevelScreen* hub = game_.screen<LevelScreen>();
    ASSERT_NE(hub, nullptr);
    game_.run(2.0f);  // the hub's touch comes on 2 s after it is made
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.removeAll();  // so only what the door asks for is there
    game_.tap(GameHarness::centreOf(hub->roomSprite("makeup", 0)));
    ASSERT_EQ(whichLevel, 4);
    ASSERT_EQ(game_.screen<LevelScreen>(), hub);  // the room is not built yet
    std::vector<engine::RefPtr<engine::Texture>> requested;
    for (const std::string& name : drawnFrom) {
        requested.push_back(cache.find(name));
        EXPECT_NE(requested.back(), nullptr) << name << " is not requested before the room is built";
    }

    game_.run(0.7f);
    game_.frame();
    MakeUpView* room = game_.screen<MakeUpView>();
    ASSERT_NE(room, nullptr);
    MakeUpPaint& built = room->paint();
    const engine::Texture* used[] = {
        built.baseImage(Paint::EyeBrow)->texture(),    built.baseImage(Paint::EyeShadow)->texture(),
        built.baseImage(Paint::Blush)->texture(),      built.baseImage(Paint::Lips)->texture(),
        built.makeUpSprite(Paint::EyeShadow)->texture(), built.makeUpSprite(Paint::Blush)->texture(),
        built.makeUpSprite(Paint::Lips)->texture(),    built.brush()->texture(),
    };
    for (size_t i = 0; i < drawnFrom.size(); ++i) {
        if (requested[i]) {
            EXPECT_EQ(used[i], requested[i].get()) << drawnFrom[i];
        }
    }
}
