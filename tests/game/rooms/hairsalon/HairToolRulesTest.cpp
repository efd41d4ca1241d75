#include <gtest/gtest.h>

#include "game/rooms/hairsalon/HairToolRules.h"
#include "tests/game/rooms/hairsalon/HairFixture.h"

namespace {

using engine::Vec2;

// A few strands on a bare room with every tool picture; the hit marker is 30 x 30.
class HairToolRulesTest : public HairFixture {
protected:
    void SetUp() override {
        HairFixture::SetUp();
        engine::Image dot(30, 30);
        dot.fill({0, 0, 0, 255});
        engine::TextureCache::instance().add("Black_Dot.png", engine::makeRef<engine::Texture>(std::move(dot), "dot"));
        tools_ = std::make_unique<HairToolRules>(room_.get(), *hair_);
        tools_->buildBatches();
        tools_->buildToolSprites();
    }
    void TearDown() override {
        tools_.reset();
        HairFixture::TearDown();
    }
    int bubbles() const { return int(tools_->bubbles()->children().size()); }
    int drops() const { return int(tools_->drops()->children().size()); }
    // Children beyond the strands and the tools' own nine nodes: pieces and dots.
    int loose() const { return extraChildren() - 9; }

    std::unique_ptr<HairToolRules> tools_;
};

TEST_F(HairToolRulesTest, ShampooFoamsOnlyOverFrontHairInsideTheWashingArea) {
    strand(HairLayer::Front, {300, 300});
    strand(HairLayer::Front, {690, 900});  // reaches past x 700 and above y 1050
    strand(HairLayer::Back, {100, 300});
    front(0)->setVisible(false);  // visibility is not asked
    struct Case { Vec2 p; int added; };
    for (Case c : {Case{{300, 350}, 1}, Case{{100, 350}, 0}, Case{{500, 350}, 0}, Case{{695, 1000}, 1},
                   Case{{705, 1000}, 0}, Case{{690, 1055}, 0}}) {
        const int before = bubbles();
        tools_->Shampoo_Method(c.p);
        EXPECT_EQ(bubbles() - before, c.added) << c.p.x << "," << c.p.y;
        EXPECT_EQ(tools_->shampooHand()->position(), c.p);
    }
    // Tags count up from 5000; a bubble grows out of nothing and keeps breathing.
    EXPECT_EQ(tools_->nextBubbleTag(), 5002);
    engine::Node* b = tools_->bubbles()->getChildByTag(5000);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->scale(), 0);
    step(0.3f);
    EXPECT_GT(b->scale(), 0.4f);
    step(3.0f);
    EXPECT_EQ(b->numberOfRunningActions(), 1);
    EXPECT_GE(b->scale(), 0.69f);
}

TEST_F(HairToolRulesTest, LongScrubbingKeepsTheNewestBubblesAndTheOldestFadeOut) {
    strand(HairLayer::Front, {300, 300});
    constexpr int kCap = HairToolRules::kBatchCapacity, kSteps = 3 * kCap;
    const auto live = [&] {
        int n = 0;
        for (const auto& k : tools_->bubbles()->children()) n += k->tag() >= HairToolRules::kFirstBubbleTag;
        return n;
    };
    for (int k = 0; k < kSteps; ++k) {
        tools_->Shampoo_Method({300.0f + float(k % 7), 350.0f + float(k % 5)});
        step();
        // Leaving ones take their fade (0.3 s, 18 frames) and are gone.
        ASSERT_LE(bubbles(), kCap + 19) << "after " << k + 1 << " steps";
    }
    EXPECT_EQ(live(), kCap);
    // The live ones are the newest, oldest first, and every one still breathes.
    const auto& kids = tools_->bubbles()->children();
    int expected = HairToolRules::kFirstBubbleTag + kSteps - kCap;
    for (const auto& k : kids) {
        if (k->tag() == HairToolRules::kLeavingTag) {
            EXPECT_LT(k->opacity(), 255);  // on its way out
            continue;
        }
        EXPECT_EQ(k->tag(), expected++);
        EXPECT_EQ(k->numberOfRunningActions(), 1);
    }
    step(HairToolRules::kLeaveSeconds + 0.05f);
    EXPECT_EQ(bubbles(), kCap);
    // A towel still takes live ones; a page change takes everything.
    tools_->RemoveChildBubble(kids.back()->boundingBox());
    EXPECT_LT(bubbles(), kCap);
    tools_->Shampoo_Method({300, 350});
    tools_->removeAllBubblesAndDrops();
    EXPECT_EQ(bubbles(), 0);
}

TEST_F(HairToolRulesTest, ShowerWetsOneStrandPerLayerPerStepAndRinsesFoam) {
    // The reach is the 120 x 120 box centred 120 left of and 11 above the finger.
    for (int k = 0; k < 3; ++k) strand(HairLayer::Front, {180.0f + 10 * k, 300}, -40, 1);
    strand(HairLayer::Front, {200, 320}, 180, 1);   // already hanging: skipped
    strand(HairLayer::Back, {190, 300}, 60, 1);
    strand(HairLayer::Back, {195, 300}, 70, 1);
    hair_->stub(HairLayer::Back, 0);                 // stubs are skipped
    tools_->Shampoo_Method({185, 330});
    const int foam = bubbles();
    ASSERT_EQ(foam, 1);
    // Up at the ceiling nothing happens, not even the head moving.
    const Vec2 headBefore = tools_->showerHead()->position();
    tools_->Shower_Method({320, 1101});
    EXPECT_EQ(tools_->showerHead()->position(), headBefore);
    for (int s = 1; s <= 3; ++s) {
        tools_->Shower_Method({310, 320});
        int wet = 0;
        for (int k = 0; k < 3; ++k) wet += front(k)->rotation() == 180.0f;
        EXPECT_EQ(wet, s);
        EXPECT_FLOAT_EQ(back(1)->rotation(), 180);
        EXPECT_FLOAT_EQ(back(0)->rotation(), 60);
        EXPECT_EQ(bubbles(), 0);
    }
    EXPECT_EQ(tools_->showerHead()->position(), Vec2(420, 321));
    EXPECT_EQ(tools_->showerHead()->zOrder(), 10000);
    EXPECT_FLOAT_EQ(tools_->hitMarker()->scale(), 4.0f);
    // The wet strands are the new snapshot, so a comb stroke starts from them.
    EXPECT_FLOAT_EQ(hair_->previousRotation(HairLayer::Front, 0), 180);
    // Drops sit on the wet strands and count their tags from 2000.
    EXPECT_EQ(tools_->nextDropTag() - 2000, drops());
}

TEST_F(HairToolRulesTest, TowelTurnsWetHairAlongTheStrokeAndWipesWhatItPasses) {
    // A thick lock straight up from (300, 300): the shower wets it strand by strand and
    // drops land on the line below the roots.
    for (int k = 0; k < 20; ++k) strand(HairLayer::Front, {300, 300}, -40, 1);
    strand(HairLayer::Back, {300, 300}, -40, 1);
    strand(HairLayer::Front, {310, 300}, -40, 1);
    hair_->stub(HairLayer::Front, 20);
    strand(HairLayer::Front, {500, 300}, 0, 1);  // out of the shower's and towel's way
    for (int k = 0; k < 20; ++k) tools_->Shower_Method({420, 250});
    ASSERT_GT(drops(), 0);
    EXPECT_FLOAT_EQ(front(19)->rotation(), 180);
    tools_->Shampoo_Method({300, 250});
    tools_->Shampoo_Method({500, 350});
    ASSERT_EQ(bubbles(), 2);
    // A stroke to the right through the lock turns it the stroke's way.
    tools_->Towel_Method({300, 250}, {250, 250});
    EXPECT_FLOAT_EQ(front(0)->rotation(), 90);
    EXPECT_FLOAT_EQ(back(0)->rotation(), 90);
    EXPECT_FLOAT_EQ(front(20)->rotation(), -40);  // the stub is left alone
    EXPECT_EQ(tools_->towel()->zOrder(), 8000);
    EXPECT_EQ(bubbles(), 1);
    // Wiping down the line below the roots takes every drop.
    for (float y = 300; y >= 90; y -= 10) tools_->Towel_Method({300, y}, {300, 310});
    EXPECT_EQ(drops(), 0);
    EXPECT_EQ(bubbles(), 1);
}

TEST_F(HairToolRulesTest, GrowthOilRegrowsUnderTheFingerAndAroundHiddenRoots) {
    strand(HairLayer::Front, {300, 300}, 0, 0.5f);  // under the finger
    strand(HairLayer::Back, {400, 300}, 90, 0.1f);  // removed by the laser, root under the marker
    back(0)->setVisible(false);
    strand(HairLayer::Front, {600, 300}, 0, 0.1f);  // out of reach
    tools_->HairOilMethod({300, 350});
    EXPECT_FLOAT_EQ(front(0)->scaleY(), 0.6f);
    EXPECT_FLOAT_EQ(back(0)->scaleY(), 0.1f);
    EXPECT_EQ(tools_->oilEmitter()->position(), Vec2(300, 350));
    tools_->HairOilMethod({405, 310});  // not over the hidden strand's picture
    EXPECT_TRUE(back(0)->isVisible());
    EXPECT_FLOAT_EQ(back(0)->scaleY(), 0.2f);
    EXPECT_FLOAT_EQ(front(1)->scaleY(), 0.1f);
}

TEST_F(HairToolRulesTest, DryerEmitterFollowsAndTakesTheSecondFrontStrandsTurn) {
    strand(HairLayer::Front, {300, 300});
    strand(HairLayer::Front, {350, 300});
    tools_->BlowerMethod({350, 100});
    EXPECT_EQ(tools_->dryerEmitter()->position(), Vec2(350, 100));
    EXPECT_FLOAT_EQ(std::fmod(front(1)->rotation(), 360), 0);  // blown straight up
    // It takes the turn the strand had before this step's blow.
    EXPECT_FLOAT_EQ(tools_->dryerEmitter()->rotation(), 0);
    tools_->BlowerMethod({350, 120});
    EXPECT_FLOAT_EQ(tools_->dryerEmitter()->rotation(), 360);
    EXPECT_TRUE(tools_->dryerEmitter()->isActive());
    tools_->parkToolSprites();
    EXPECT_EQ(tools_->dryerEmitter()->position(), HairToolRules::kParked);
}

TEST_F(HairToolRulesTest, CombLaysEveryStrandUnderTheFingerAlongTheStroke) {
    strand(HairLayer::Front, {300, 300}, 0, 1);      // blown upwards by the dryer
    strand(HairLayer::Back, {305, 300}, 20, 1);
    strand(HairLayer::Front, {300, 300}, 0, 0.04f);  // very short, width 1: the second pass
    strand(HairLayer::Front, {310, 300}, 0, 1);
    hair_->stub(HairLayer::Front, 2);
    strand(HairLayer::Front, {295, 300}, 0, 1);
    front(3)->setVisible(false);
    hair_->SetPreviousRotation();
    // A downward stroke ending at (300, 301), just above the roots.
    tools_->CombMethod({300, 301}, {300, 400});
    EXPECT_FLOAT_EQ(front(0)->rotation(), 180);
    EXPECT_FLOAT_EQ(back(0)->rotation(), 180);
    EXPECT_FLOAT_EQ(front(1)->rotation(), 180);
    EXPECT_FLOAT_EQ(front(2)->rotation(), 0);
    EXPECT_FLOAT_EQ(front(3)->rotation(), 0);
    for (HairLayer l : {HairLayer::Front, HairLayer::Back})
        for (int i = 0; i < hair_->count(l); ++i)
            EXPECT_FLOAT_EQ(hair_->previousRotation(l, i), hair_->sprite(l, i)->rotation());
}

TEST_F(HairToolRulesTest, CuttingToolsTable) {
    // One strand straight up from (300, 300), 190 units long at length 1, cut 20 units
    // up (ratio 0.1) or half way (ratio 0.5). A strand the tool stubs or wipes out drops
    // itself whole, as it was before any stub, so the piece can be seen falling.
    enum Tool { Scissors, Trimmer, Laser };
    struct Case {
        const char* what;
        Tool tool;
        float length, width;
        bool stubbed;  // trimmed to a stub from that length and width first
        float cutAt;   // units above the root
        float length2, width2;
        bool visible2;
        int piecesAtLeast;
        float pieceLength, pieceWidth;  // of a piece that must fall (piecesAtLeast 1)
    };
    const Case cases[] = {
        {"scissors near the root", Scissors, 1.0f, 1.0f, false, 20, 0.1f, 1.0f, true, 0, 0.9f, 1.0f},
        {"scissors on a short strand", Scissors, 0.2f, 1.0f, false, 20, 0.2f, 1.0f, true, 0, 0, 0},
        {"trimmer on a long strand", Trimmer, 1.0f, 1.0f, false, 100, 0.5f, 1.0f, true, 0, 0.5f, 1.0f},
        {"trimmer on a short strand", Trimmer, 0.2f, 1.0f, false, 20, 0.04f, 0.04f, true, 1, 0.2f, 1.0f},
        {"laser on a long strand", Laser, 1.0f, 1.0f, false, 100, 0.5f, 1.0f, true, 0, 0.5f, 1.0f},
        {"laser on a short strand", Laser, 0.2f, 1.0f, false, 20, 0.2f, 1.0f, false, 1, 0.2f, 1.0f},
        {"laser on a stub", Laser, 0.6f, 1.0f, true, 30, 0.04f, 0.04f, false, 1, 0.6f, 1.0f},
    };
    for (const Case& c : cases) {
        room_->removeAllChildren();
        hair_ = std::make_unique<HairStrands>(room_.get());
        tools_ = std::make_unique<HairToolRules>(room_.get(), *hair_);
        tools_->buildBatches();
        tools_->buildToolSprites();
        strand(HairLayer::Front, {300, 300}, 0, c.length);
        front(0)->setScaleX(c.width);
        if (c.stubbed) hair_->stub(HairLayer::Front, 0);
        const Vec2 p(300, 300 + c.cutAt);
        if (c.tool == Scissors) tools_->SccisorMethod(p);
        if (c.tool == Trimmer) tools_->TrimmerMethod(p);
        if (c.tool == Laser) tools_->RazorMethod(p);
        EXPECT_FLOAT_EQ(front(0)->scaleY(), c.length2) << c.what;
        EXPECT_FLOAT_EQ(front(0)->scaleX(), c.width2) << c.what;
        EXPECT_EQ(front(0)->isVisible(), c.visible2) << c.what;
        EXPECT_GE(loose(), c.piecesAtLeast) << c.what;
        EXPECT_LE(loose(), 1) << c.what;
        if (loose() == 1) {
            const engine::Sprite* piece = nullptr;  // the one strand picture that is not the strand
            for (const auto& child : room_->children())
                if (auto* s = dynamic_cast<const engine::Sprite*>(child.get()); s && s != front(0) &&
                                                                                s->texture() == front(0)->texture())
                    piece = s;
            ASSERT_NE(piece, nullptr) << c.what;
            EXPECT_NEAR(piece->scaleY(), c.pieceLength, 1e-5) << c.what;
            EXPECT_FLOAT_EQ(piece->scaleX(), c.pieceWidth) << c.what;
            EXPECT_TRUE(piece->isVisible()) << c.what;
        }
        // A second stroke further out never lengthens or brings anything back.
        const float after = front(0)->scaleY();
        if (c.tool == Scissors) tools_->SccisorMethod({300, 300 + c.cutAt + 40});
        EXPECT_FLOAT_EQ(front(0)->scaleY(), after) << c.what;
    }
}

TEST_F(HairToolRulesTest, LaserReachesStubsByItsWideBoxButNotFarOnes) {
    strand(HairLayer::Front, {300, 300}, 0, 1);
    strand(HairLayer::Back, {340, 300}, 0, 1);
    hair_->stub(HairLayer::Front, 0);
    hair_->stub(HairLayer::Back, 0);
    tools_->RazorMethod({330, 310});  // 90 x 90 box: reaches both stubs' boxes
    EXPECT_FALSE(front(0)->isVisible());
    EXPECT_FALSE(back(0)->isVisible());
    EXPECT_FLOAT_EQ(tools_->hitMarker()->scale(), 1.0f);
    strand(HairLayer::Front, {600, 300}, 0, 1);
    hair_->stub(HairLayer::Front, 1);
    tools_->RazorMethod({300, 300});
    EXPECT_TRUE(front(1)->isVisible());
}

TEST_F(HairToolRulesTest, IronsRestyleUsableStrandsAndKeepEverythingElse) {
    strand(HairLayer::Front, {300, 300}, 0, 0.6f);
    hair_->tint(HairLayer::Front, 0, {200, 10, 10});
    strand(HairLayer::Back, {305, 300}, 0, 1);
    hair_->stub(HairLayer::Back, 0);
    tools_->CurlMethod({300, 350});
    EXPECT_EQ(hair_->style(HairLayer::Front, 0), 2);
    EXPECT_EQ(hair_->style(HairLayer::Back, 0), 1);
    tools_->SoftCurlMethod({300, 350});
    EXPECT_EQ(front(0)->texture(), hair_->styleTexture(3, 1));
    tools_->StraightMethod({300, 350});
    EXPECT_EQ(front(0)->texture(), hair_->styleTexture(1, 1));
    EXPECT_EQ(front(0)->color(), (engine::Color3B{200, 10, 10}));
    EXPECT_FLOAT_EQ(front(0)->scaleY(), 0.6f);
    tools_->CurlMethod({300, 500});  // beyond the cut tip
    EXPECT_EQ(hair_->style(HairLayer::Front, 0), 1);
}

TEST_F(HairToolRulesTest, ColourSprayTintsAndLeavesOneShortLivedDotPerStrand) {
    strand(HairLayer::Front, {300, 300});
    room_->reorderChild(front(0), 1500);
    strand(HairLayer::Back, {305, 300});
    strand(HairLayer::Front, {310, 300});
    hair_->stub(HairLayer::Front, 1);
    const engine::Color3B blue{6, 68, 185};
    tools_->ColorMethod({302, 350}, blue);
    EXPECT_EQ(front(0)->color(), blue);
    EXPECT_EQ(back(0)->color(), blue);
    EXPECT_EQ(front(1)->color(), HairStrands::kStartTint);
    ASSERT_EQ(loose(), 2);
    bool above = false;
    for (const auto& c : room_->children())
        if (c->zOrder() == 1501) above = c->color() == blue && c->position() == Vec2(302, 350);
    EXPECT_TRUE(above);
    // Another colour changes only what is sprayed from now on.
    tools_->ColorMethod({302, 250}, {255, 0, 0});
    EXPECT_EQ(front(0)->color(), blue);
    step(0.2f);
    EXPECT_EQ(loose(), 0);
}

TEST_F(HairToolRulesTest, RemovingAllBubblesAndDropsSkipsOnesAlreadyGone) {
    strand(HairLayer::Front, {300, 300});
    for (int k = 0; k < 4; ++k) tools_->Shampoo_Method({300, 320.0f + 10 * k});
    tools_->RemoveChildBubble(tools_->bubbles()->getChildByTag(5001)->boundingBox());
    EXPECT_LT(bubbles(), 4);
    tools_->removeAllBubblesAndDrops();
    tools_->removeAllBubblesAndDrops();
    EXPECT_EQ(bubbles(), 0);
    EXPECT_EQ(drops(), 0);
    tools_->Shampoo_Method({300, 320});
    EXPECT_EQ(tools_->bubbles()->children().front()->tag(), 5004);
}

}  // namespace
