/*
 * Plays the whole game into the dress-up room and checks what the player sees, hears and gets
 * saved: the look carried in, the finished state, the shared picture and the ways out. The look
 * comes from global item numbers, painted flags and capture files, so a test sets these before
 * enter() or enterSettled() opens the room. until() counts from the room's birth, while
 * game_.run() counts from wherever the test stands. An audio mark is taken just before an action
 * so that earlier sounds are not counted.
 */
#include <fstream>
#include <functional>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "game/effects/ParticleSetup.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/AudioPolicy.h"
#include "game/shell/MakeUpCaptures.h"
#include "tests/game/rooms/dressup/DressupFixture.h"

namespace {

using engine::Vec2;

// Adds capture files to the fixture. writeCapture() returns the full path, which the room also
// uses as the texture's name, so tests can compare the two directly.
class DressupRoom : public DressupFixture {
protected:
    // A capture picture of one flat colour in the writable folder, of the size the
    // make-up room cuts it at unless told otherwise.
    std::string writeCapture(const char* file, engine::Color4B colour, engine::Size size = {}) {
        // An empty size is the default argument and stands for the cut size of this file; only a
        // test that wants a wrong size passes one.
        if (size == engine::Size()) size = makeUpCaptureSize(file);
        engine::Image im(int(size.width), int(size.height));
        im.fill(colour);
        std::string path = engine::FileUtils::instance().writablePath(file);
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns without a value and
        // this helper returns a string.
        EXPECT_TRUE(engine::savePngFile(im, path, true));
        return path;
    }
};

// Nothing is set before entering, so each layer must fall back to its default picture or hide.
TEST_F(DressupRoom, WithoutTheMakeUpRoomSheWearsTheBareLook) {
    enter();
    DressupGirl& g = room_->girl();
    EXPECT_EQ(Settingdressup, room_->settingPanel());
    EXPECT_EQ(Particledressup, room_->particles());
    EXPECT_FLOAT_EQ(room_->scaleY(), 1.0f);
    // The character layer is stretched unequally on its own, even with the room at scale 1, so
    // positions inside it are not screen positions.
    EXPECT_FLOAT_EQ(room_->characterLayer()->scaleX(), 1.03f);
    EXPECT_FLOAT_EQ(room_->characterLayer()->scaleY(), 0.85f);
    EXPECT_EQ(name(g.eyeBrows()), "Dressup_DefaultEyeBrow.png");
    EXPECT_EQ(g.eyeBrows()->position(), Vec2(385, 872));
    EXPECT_EQ(name(g.lips()), "DressupDefaultLip.png");
    EXPECT_EQ(name(g.lashes()), "EyeLashC1_1.png");
    EXPECT_EQ(name(g.leftEye()), "dressup_EyeBall.png");
    EXPECT_TRUE(g.eyeBrows()->isVisible() && g.lips()->isVisible() && g.lashes()->isVisible());
    EXPECT_FALSE(g.eyePart(2)->isVisible());
    for (engine::Sprite* hidden : {g.blush(), g.eyeShadow(), g.liner(), g.crown(), g.necklace()})
        EXPECT_FALSE(hidden->isVisible()) << name(hidden);
    EXPECT_EQ(name(worn(dressup::kHair)), "dressup_Hair.png");
    EXPECT_EQ(name(worn(dressup::kDress)), "dressup_Dress.png");
    EXPECT_TRUE(worn(dressup::kHair)->isVisible() && worn(dressup::kDress)->isVisible());
    // Hair and dress have a bare picture to fall back on; these three categories have none, so
    // their worn sprite hides.
    for (int c : {dressup::kEarrings, dressup::kShoes, dressup::kHandObject}) EXPECT_FALSE(worn(c)->isVisible());
    EXPECT_EQ(problemsFrom("assets"), 0);
}

// One row per carried-over item: the game-state value and where it shows.
struct Carried {
    const char* what;
    // Runs before the room exists, so it may touch only the globals.
    std::function<void()> set;
    // Looks the sprite up from the room passed in, so it can be called only after enter().
    std::function<engine::Sprite*(DressupView&)> sprite;
    const char* picture;
};

// One visit checks all the rows together, which works because no two rows write the same variable.
TEST_F(DressupRoom, ItemsChosenEarlierAreWornWhenTheRoomOpens) {
    using D = DressupView;
    const Carried rows[] = {
        {"lens", [] { eyeBallNo = 3; }, [](D& r) { return r.girl().rightEye(); }, "dressup_Lence3.png"},
        {"liner", [] { eyeLinerNo = 2; }, [](D& r) { return r.girl().liner(); }, "Dressup_EyeLiner2.png"},
        {"lashes", [] { eyeLashNo = 5; eyeLashColorNo = 2; }, [](D& r) { return r.girl().lashes(); },
         "EyeLashC5_2.png"},
        {"crown", [] { crownNo = 10; }, [](D& r) { return r.girl().crown(); }, "dressup_Crown10.png"},
        {"necklace", [] { NecklashNo = 7; }, [](D& r) { return r.girl().necklace(); }, "dressup_Neckles7.png"},
        {"hair", [] { hairNo = 6; }, [](D& r) { return r.wardrobe().shelf(1).worn.get(); }, "dressup_HairUse6.png"},
        {"earrings", [] { earingNo = 5; }, [](D& r) { return r.wardrobe().shelf(2).worn.get(); },
         "dressup_EaringUse5.png"},
        {"dress", [] { SetDress = 2; }, [](D& r) { return r.wardrobe().shelf(3).worn.get(); },
         "dressup_DressUse2.png"},
        {"shoes", [] { SetShoes = 9; }, [](D& r) { return r.wardrobe().shelf(4).worn.get(); }, "dressupShoeUse9.png"},
        {"hand object", [] { SetHandObject = 1; }, [](D& r) { return r.wardrobe().shelf(5).worn.get(); },
         "dressup_HandObject_Use1.png"},
    };
    // All values must be in place before enter(), as the look is expected on the girl from the
    // room's opening.
    for (const Carried& row : rows) row.set();
    enter();
    for (const Carried& row : rows) {
        engine::Sprite* s = row.sprite(*room_);
        EXPECT_EQ(name(s), row.picture) << row.what;
        EXPECT_TRUE(s->isVisible()) << row.what;
    }
}

// Each value is rejected by itself: the lash colour 0 becomes 1 while the valid style 2 is kept,
// which gives EyeLashC2_1.png.
TEST_F(DressupRoom, ANumberOutsideItsFamilyIsLoggedAndShownAsNone) {
    eyeBallNo = 11;
    eyeLashNo = 2;
    eyeLashColorNo = 0;
    crownNo = -1;
    SetDress = 12;
    enter();
    EXPECT_EQ(name(room_->girl().leftEye()), "dressup_EyeBall.png");
    EXPECT_EQ(name(room_->girl().lashes()), "EyeLashC2_1.png");
    EXPECT_FALSE(room_->girl().crown()->isVisible());
    EXPECT_EQ(name(worn(dressup::kDress)), "dressup_Dress.png");
    // The dress number itself goes back to 0, not only the picture, so the state agrees with the
    // bare dress she is shown in.
    EXPECT_EQ(SetDress, 0);
    EXPECT_EQ(logged("eyeBallNo 11"), 1);
    EXPECT_EQ(logged("eyeLashColorNo 0"), 1);
    EXPECT_EQ(logged("crownNo -1"), 1);
    EXPECT_EQ(logged("SetDress 12"), 1);
    // No asset problem is logged, so a bad number must be caught before it is turned into a
    // picture name that does not exist.
    EXPECT_EQ(problemsFrom("assets"), 0);
}

// Gives each layer its own flat colour and file, then checks the place, scale and full pixel width
// of what the room loads.
TEST_F(DressupRoom, PaintedMakeUpIsReadBackFromTheCapturesAndReducedOntoHerFace) {
    const std::string brows = writeCapture(DressupGirl::kBrowCapture, {90, 50, 20, 255});
    const std::string blush = writeCapture(DressupGirl::kBlushCapture, {250, 120, 140, 255});
    const std::string shadow = writeCapture(DressupGirl::kShadowCapture, {120, 60, 200, 255});
    const std::string lips = writeCapture(DressupGirl::kLipsCapture, {220, 20, 60, 255});
    // The room needs both the flag and the file; the next test sets the flags without usable
    // files.
    isEyeBrowSet = isBlushSet = isEyeShadowSet = isLipsticSet = true;
    enter();
    DressupGirl& g = room_->girl();
    struct Row { engine::Sprite* s; std::string path; Vec2 at; float sx, sy; int w; };
    // The painted brows sit at y 875, three units above the default brows at 872, so position
    // depends on which picture was chosen.
    const Row rows[] = {
        {g.eyeBrows(), brows, {385, 875}, 0.3f, 0.3f, int(makeUpCaptureSize(DressupGirl::kBrowCapture).width)},
        {g.blush(), blush, {383, 807}, 0.29f, 0.3f, int(makeUpCaptureSize(DressupGirl::kBlushCapture).width)},
        {g.eyeShadow(), shadow, {384, 859}, 0.29f, 0.3f, int(makeUpCaptureSize(DressupGirl::kShadowCapture).width)},
        {g.lips(), lips, {384, 812}, 0.3f, 0.3f, int(makeUpCaptureSize(DressupGirl::kLipsCapture).width)},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(name(r.s), r.path);
        EXPECT_EQ(r.s->position(), r.at) << r.path;
        EXPECT_FLOAT_EQ(r.s->scaleX(), r.sx) << r.path;
        EXPECT_FLOAT_EQ(r.s->scaleY(), r.sy) << r.path;
        // The texture keeps the capture's full width: the reduction comes from the sprite's scale,
        // so a picture 1000 pixels wide would show 300 units wide at 0.3.
        EXPECT_EQ(r.s->texture()->width(), r.w) << r.path;
        EXPECT_TRUE(r.s->isVisible()) << r.path;
        EXPECT_EQ(logged(r.path), 1) << "each path is logged before it is read";
    }
    // With the anchor at the middle of the bottom edge, the blush's y of 807 is its lower edge,
    // and the picture extends upwards from there.
    EXPECT_EQ(g.blush()->anchorPoint(), Vec2(0.5f, 0.0f));

    // The make-up room rewrites a capture on a later visit: the next visit sees it.
    writeCapture(DressupGirl::kLipsCapture, {200, 0, 0, 255});
    // enter() builds a new room and moves room_, born_ and logMark_ to it, so `g` and the rows
    // above belong to the earlier visit and must not be used from here on.
    enter();
    // The file has the same path as before, so a texture kept from the first visit would still
    // show {220, 20, 60}. The extra parentheses keep the commas of the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(room_->girl().lips()->texture()->image().pixel(0, 0), (engine::Color4B{200, 0, 0, 255}));
}

// Covers three failures at once: brows and blush have no file, the lips file holds plain text, and
// the shadow is a valid picture of the wrong size.
TEST_F(DressupRoom, AMissingOrBrokenCaptureLeavesThatLayerBareWithOneLogLine) {
    // Painted, then the make-up room was left by the back key: no file was written.
    isEyeBrowSet = isBlushSet = isEyeShadowSet = true;
    isLipsticSet = true;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before enter() reads it.
    std::ofstream(engine::FileUtils::instance().writablePath(DressupGirl::kLipsCapture)) << "not a picture";
    // A picture, but not of the size the make-up room cuts.
    writeCapture(DressupGirl::kShadowCapture, {120, 60, 200, 255}, engine::Size(2048, 1024));
    enter();
    DressupGirl& g = room_->girl();
    EXPECT_EQ(name(g.eyeBrows()), "Dressup_DefaultEyeBrow.png");
    EXPECT_EQ(g.eyeBrows()->position(), Vec2(385, 872));
    EXPECT_EQ(name(g.lips()), "DressupDefaultLip.png");
    EXPECT_FALSE(g.blush()->isVisible());
    EXPECT_FALSE(g.eyeShadow()->isVisible());
    // The blush keeps its bottom anchor even when it has no picture to show.
    EXPECT_EQ(g.blush()->anchorPoint(), Vec2(0.5f, 0.0f));
    EXPECT_EQ(logged("is not there: that layer stays bare"), 2);
    // The lips and the shadow share this wording; the shadow's wrong size is also named, which the
    // next check counts once.
    EXPECT_EQ(logged("cannot be read"), 2);
    EXPECT_EQ(logged("it is 2048 x 1024"), 1);
    EXPECT_EQ(problemsFrom("assets"), 0) << "no stand-in picture on her face";
}

// Each eye moves from its home by 0.004 of the distance to the finger, so a finger 250 units away
// shifts it by 1 unit. Both eyes use their own home, so their shifts differ slightly.
TEST_F(DressupRoom, HerEyesFollowTheFingerAndComeBackWhenItLifts) {
    enterSettled();
    const Vec2 finger(250, 300);
    game_.touch(engine::TouchPhase::Began, finger);
    game_.touch(engine::TouchPhase::Moved, finger);
    const Vec2 left = DressupGirl::kLeftEyeHome, right = DressupGirl::kRightEyeHome;
    EXPECT_NEAR(room_->girl().leftEye()->position().x, left.x + (finger.x - left.x) * 0.004f, 1e-3);
    EXPECT_NEAR(room_->girl().leftEye()->position().y, left.y + (finger.y - left.y) * 0.004f, 1e-3);
    EXPECT_NEAR(room_->girl().rightEye()->position().x, right.x + (finger.x - right.x) * 0.004f, 1e-3);
    game_.touch(engine::TouchPhase::Ended, finger);
    EXPECT_EQ(room_->girl().leftEye()->position(), left);
    EXPECT_EQ(room_->girl().rightEye()->position(), right);
    // Press, move and lift at the same point leave one such line in the log, not three.
    EXPECT_EQ(logged("ccp(POSX*250,POSY*300)"), 1);
}

// The checks stand in pairs just before and just after a limit: 0.95 and 1.05 s around the clip's
// start at 1 s, 2.9 and 3.1 s around the back key coming on at 3 s.
TEST_F(DressupRoom, OpensWithItsClipAndKeepsTheBackKeyOffForThreeSeconds) {
    enter();
    until(0.95);
    EXPECT_FALSE(game_.audio().wasStarted(DressupView::kOpeningClip));
    until(1.05);
    EXPECT_TRUE(game_.audio().wasStarted(DressupView::kOpeningClip));
    EXPECT_TRUE(room_->isPraiseBusy());
    until(2.2);
    EXPECT_FALSE(room_->isPraiseBusy());
    until(2.9);
    game_.back();
    // The same room pointer shows that the early press was ignored altogether, not merely delayed.
    EXPECT_EQ(game_.screen<DressupView>(), room_);
    until(3.1);
    // Only events after this index are searched, so a stop from an earlier moment cannot satisfy
    // the check below.
    const size_t before = game_.audio().events().size();
    game_.back();
    EXPECT_FALSE(room_->isTouchEnabled());
    bool stopsAll = false;
    for (size_t i = before; i < game_.audio().events().size(); ++i)
        stopsAll |= game_.audio().events()[i].kind == engine::AudioEvent::Kind::StopAllEffects;
    EXPECT_TRUE(stopsAll);
    // Touch goes off and sounds stop at once, but the hub replaces the room only after a delay,
    // which this wait covers.
    game_.run(1.6f);
    EXPECT_NE(game_.screen<LevelScreen>(), nullptr);
}

// Done acts at once on the buttons and the wardrobe, while touch and the shower follow about 2 s
// later; the two runs of 1.9 and 0.3 s bracket that moment.
TEST_F(DressupRoom, DoneFinishesTheRoomEvenWithNothingChosen) {
    enterSettled();
    const size_t mark = game_.audio().mark();
    tapNode(room_->doneButton());
    EXPECT_TRUE(room_->isFinished());
    EXPECT_EQ(started(kButtonClick, mark), 1);
    EXPECT_EQ(started(DressupView::kFinishedClip, mark), 1);
    EXPECT_FALSE(room_->doneButton()->isVisible());
    EXPECT_TRUE(room_->shareButton()->isVisible() && room_->homeButton()->isVisible());
    EXPECT_GT(room_->homeButton()->numberOfRunningActions(), 0);
    EXPECT_FALSE(room_->settingPanel()->menu()->isVisible());
    EXPECT_FALSE(wardrobe().upButton()->isVisible());
    for (int c = 1; c <= dressup::kCategoryCount; ++c) {
        EXPECT_FALSE(wardrobe().shelf(c).button->isVisible());
        EXPECT_FALSE(wardrobe().shelf(c).panel->isVisible());
    }
    EXPECT_FALSE(room_->isTouchEnabled());
    game_.run(1.9f);
    EXPECT_EQ(started(ParticleSetup::kShowerSound, mark), 0) << "the shower waits 2 s";
    game_.run(0.3f);
    EXPECT_TRUE(room_->isTouchEnabled());
    EXPECT_EQ(started(ParticleSetup::kShowerSound, mark), 1);

    // The hidden wardrobe ignores taps where its thumbnails were.
    const Vec2 hair1 = GameHarness::centreOf(thumb(dressup::kHair, 1));
    // Touch is on again by now, so if this tap is lost it is because the wardrobe is hidden, not
    // because the room is locked.
    game_.tap(hair1);
    game_.run(0.6f);
    EXPECT_EQ(hairNo, 0);
    EXPECT_EQ(name(worn(dressup::kHair)), "dressup_Hair.png");
}

// Leaving by the back key before the shower cancels it: nothing of the room is heard
// in the hub.
TEST_F(DressupRoom, TheBackKeyInsideTheTwoSecondsBeforeTheShowerCancelsIt) {
    enter();
    until(3.1);  // the back key is on from 3 s
    const size_t mark = game_.audio().mark();
    tapNode(room_->doneButton());
    // Leaves 0.5 s after done, well inside the 2 s wait, with the back key working although done
    // has turned touch off.
    game_.run(0.5f);
    game_.back();
    // Runs past the moment the shower was due, 2 s after done, so a shower still scheduled would
    // be heard here.
    game_.run(3.0f);
    EXPECT_NE(game_.screen<LevelScreen>(), nullptr);
    EXPECT_EQ(started(ParticleSetup::kShowerSound, mark), 0);
}

// Done tapped in the very frame after an item showed up: its sparkle still goes off
// on the item, and the shower still comes 2 s after done.
TEST_F(DressupRoom, TheShowerComesTwoSecondsAfterDoneWhateverSparkleWasPending) {
    enterSettled();
    tapNode(thumb(dressup::kHair, 2));
    // Steps one frame at a time to stop in the very frame the hair changes. The limit of 60 frames
    // keeps a flight that never lands from hanging the test, and the ASSERT below then reports it.
    for (int guard = 0; name(worn(dressup::kHair)) != "dressup_HairUse2.png" && guard < 60; ++guard) game_.frame();
    ASSERT_EQ(name(worn(dressup::kHair)), "dressup_HairUse2.png");
    const size_t mark = game_.audio().mark();
    // Sends only the press, since done acts on it; this keeps the finish as close as possible to
    // the frame the item appeared in.
    game_.touch(engine::TouchPhase::Began, GameHarness::centreOf(room_->doneButton()));
    ASSERT_TRUE(room_->isFinished());
    game_.touch(engine::TouchPhase::Ended, GameHarness::centreOf(room_->doneButton()));
    int sparkles = 0;
    // Particledressup may hold other children, so the sparkle is picked out by its z order.
    for (const auto& child : Particledressup->children()) sparkles += child->zOrder() == ParticleSetup::kBurstZ;
    EXPECT_EQ(sparkles, 1);
    game_.run(1.9f);
    EXPECT_EQ(started(ParticleSetup::kShowerSound, mark), 0) << "the shower waits 2 s";
    game_.run(0.3f);
    EXPECT_EQ(started(ParticleSetup::kShowerSound, mark), 1);
}

// Compares the saved file with a frame drawn just before the share button is tapped, when the
// buttons are still on screen.
TEST_F(DressupRoom, TheFinishedPictureIsSavedWithoutButtonsAndSharedOnceAtATime) {
    hairNo = 3;
    enterSettled();
    tapNode(room_->doneButton());
    // Done turns touch off until the shower 2 s later, so the share button cannot be tapped
    // sooner.
    game_.run(2.2f);
    const engine::Image frame = engine::Director::instance().drawFrame();
    const Vec2 shareAt = GameHarness::centreOf(room_->shareButton());
    tapNode(room_->shareButton());
    EXPECT_EQ(game_.host().count("sharePicture"), 0u) << "the sheet waits for the picture to be written";
    game_.runUntilShared();
    EXPECT_EQ(game_.host().count("sharePicture"), 1u);
    EXPECT_TRUE(room_->isShareBusy());
    EXPECT_FALSE(room_->isTouchEnabled());
    EXPECT_TRUE(room_->shareButton()->isVisible() && room_->homeButton()->isVisible());

    const std::string path = engine::FileUtils::instance().writablePath(DressupView::kShareFile);
    std::string bytes;
    ASSERT_TRUE(engine::FileUtils::readFile(path, bytes));
    // Guards the read of byte 25 below and the decoding after it.
    ASSERT_GT(bytes.size(), 26u);
    // Byte 25 is the colour type in a PNG header: 8 bytes of signature, 4 of length, 4 of chunk
    // name, 4 of width, 4 of height and 1 of bit depth come before it. The value 2 means plain
    // RGB.
    EXPECT_EQ(bytes[25], 2) << "an RGB picture, without alpha";
    const engine::Image picture = engine::decodePng(bytes);
    ASSERT_EQ(picture.width(), 768);
    ASSERT_EQ(picture.height(), 1024);
    // Where the share button stands on screen, the picture shows the room behind it.
    const int x = int(shareAt.x), y = 1023 - int(shareAt.y);
    // Screen y counts up from the bottom and image rows count down from the top, hence 1023 - y: a
    // point at y 0 is in row 1023.
    EXPECT_NE(picture.pixel(x, y), frame.pixel(x, y));
    // The girl is in it: her body's middle is drawn as on screen.
    const Vec2 body = GameHarness::centreOf(room_->girl().body());
    EXPECT_EQ(picture.pixel(int(body.x), 1023 - int(body.y)), frame.pixel(int(body.x), 1023 - int(body.y)));

    // Touch comes back after 5 s; the busy flag has long gone by then.
    game_.run(2.0f - SettingPanel::kShareSheetDelay);
    // The wait above leaves out the sheet's delay, which has already passed, so this is about 2 s
    // after the tap.
    EXPECT_FALSE(room_->isShareBusy());
    EXPECT_FALSE(room_->isTouchEnabled());
    // With the 2 s before it this makes about 5.1 s since the tap, just past the 5 s hold.
    game_.run(3.1f);
    EXPECT_TRUE(room_->isTouchEnabled());
    tapNode(room_->shareButton());
    game_.runUntilShared();
    // The count runs from the start of the test, so 2 means one more share.
    EXPECT_EQ(game_.host().count("sharePicture"), 2u);
}

TEST_F(DressupRoom, TheFinishedPictureIsFullSizeWhileTheRoomIsDrawnSqueezed) {
    // A percentage: 90 draws the room at a vertical scale of 0.9.
    ScalePixels = 90;
    enterSettled();
    EXPECT_FLOAT_EQ(room_->scaleY(), 0.9f);
    tapNode(room_->doneButton());
    game_.run(2.2f);
    const engine::Image frame = engine::Director::instance().drawFrame();
    tapNode(room_->shareButton());
    // The room is taken to full height only while the picture is drawn, and the scale must be
    // restored afterwards or the screen would jump.
    EXPECT_FLOAT_EQ(room_->scaleY(), 0.9f) << "the squeeze comes back after the picture";
    game_.runUntilShared();
    std::string bytes;
    ASSERT_TRUE(engine::FileUtils::readFile(engine::FileUtils::instance().writablePath(DressupView::kShareFile), bytes));
    const engine::Image picture = engine::decodePng(bytes);
    ASSERT_EQ(picture.height(), 1024);
    // On screen the bottom tenth is left empty; the picture has the floor there.
    const engine::Color4B black{0, 0, 0, 255};
    // Row 1020 is 3 units above the bottom edge, well inside the empty band of about 102 rows (a
    // tenth of 1024).
    EXPECT_EQ(frame.pixel(384, 1020), black);
    EXPECT_NE(picture.pixel(384, 1020), black);
}

// Sharing from the panel happens with the wardrobe still in use, so it is hidden for the picture
// and shown again before the tap is over.
TEST_F(DressupRoom, TheSettingsPanelsShareHidesTheWardrobeFromThePicture) {
    enterSettled();
    SettingPanel* panel = room_->settingPanel();
    tapNode(panel->item(SettingPanel::kToggle));
    game_.run(2.1f);
    // Taken while the wardrobe is visible, so that the done button and a thumbnail are in this
    // frame and can be missed in the saved one.
    const engine::Image frame = engine::Director::instance().drawFrame();
    const Vec2 doneAt = GameHarness::centreOf(room_->doneButton());
    const Vec2 thumbAt = GameHarness::centreOf(thumb(dressup::kHair, 2));
    tapNode(panel->item(SettingPanel::kShare));
    // Shown again at once.
    EXPECT_TRUE(room_->doneButton()->isVisible());
    EXPECT_TRUE(wardrobe().shelf(dressup::kHair).panel->isVisible());
    game_.runUntilShared();
    EXPECT_EQ(game_.host().count("sharePicture"), 1u);
    std::string bytes;
    ASSERT_TRUE(engine::FileUtils::readFile(engine::FileUtils::instance().writablePath("Image_Save.png"), bytes));
    const engine::Image picture = engine::decodePng(bytes);
    ASSERT_EQ(picture.width(), 768);
    for (Vec2 p : {doneAt, thumbAt})
        EXPECT_NE(picture.pixel(int(p.x), 1023 - int(p.y)), frame.pixel(int(p.x), 1023 - int(p.y)));
    // Touch held for 5 s.
    EXPECT_FALSE(room_->isTouchEnabled());
    // Takes off the sheet's delay and one frame already spent since the tap, which puts this check
    // at about 4.9 s and the next at 5.1 s, either side of the hold.
    game_.run(4.9f - SettingPanel::kShareSheetDelay - GameHarness::kFrame);
    EXPECT_FALSE(room_->isTouchEnabled());
    game_.run(0.2f);
    EXPECT_TRUE(room_->isTouchEnabled());
}

// The wait after done is needed for touch to return; the home button then turns it off again until
// the hub appears.
TEST_F(DressupRoom, TheFinishedRoomsHomeButtonLeavesForTheHub) {
    enterSettled();
    tapNode(room_->doneButton());
    game_.run(2.2f);
    const size_t mark = game_.audio().mark();
    tapNode(room_->homeButton());
    EXPECT_EQ(started(kButtonClick, mark), 1);
    EXPECT_FALSE(room_->isTouchEnabled());
    game_.run(1.6f);
    EXPECT_NE(game_.screen<LevelScreen>(), nullptr);
}

TEST_F(DressupRoom, ThePanelsPreviousButtonOpensTheMakeUpRoomAndThereIsNoNext) {
    enterSettled();
    SettingPanel* panel = room_->settingPanel();
    EXPECT_EQ(panel->item(SettingPanel::kNext), nullptr);
    ASSERT_NE(panel->item(SettingPanel::kPrevious), nullptr);
    tapNode(panel->item(SettingPanel::kPrevious));
    // The level number changes with the tap itself, before the scene is replaced.
    EXPECT_EQ(whichLevel, 4);
    game_.run(1.6f);
    engine::Scene* next = engine::Director::instance().runningScene();
    // ASSERT, because front() on an empty list is undefined behaviour.
    ASSERT_FALSE(next->children().empty());
    EXPECT_EQ(next->children().front()->typeName(), "MakeUpView");
}

}  // namespace
