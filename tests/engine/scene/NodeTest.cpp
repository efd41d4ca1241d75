/*
 * Checks the node tree: how anchor, scale and rotation place a node, how children are ordered,
 * found and refused, and how entering, leaving and drawing travel through the tree. Most tests
 * build a few nodes off stage and query them directly, while the one on moments runs a scene
 * through the Director. Two node subclasses write their callbacks to a list owned by the test,
 * which turns the order of a walk into something that can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/draw/Renderer.h"
#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/engine/base/LogCheck.h"

using namespace engine;

namespace {

// Rotation brings in sines and cosines, so results are compared within a tolerance and not
// exactly.
void expectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

void expectRectNear(const Rect& got, const Rect& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.minX(), want.minX(), tol);
    EXPECT_NEAR(got.minY(), want.minY(), tol);
    EXPECT_NEAR(got.size.width, want.size.width, tol);
    EXPECT_NEAR(got.size.height, want.size.height, tol);
}

// The default anchor is the lower left corner, which puts the local origin right on the node's
// position.
RefPtr<Node> sized(float w, float h, Vec2 anchor = {0, 0}) {
    auto n = Node::create();
    n->setContentSize({w, h});
    n->setAnchorPoint(anchor);
    return n;
}

// Records the moments of a node into a shared journal.
class Journal : public Node {
public:
    static RefPtr<Journal> make(std::string name, std::vector<std::string>& out) {
        RefPtr<Journal> j(new Journal());
        j->name_ = std::move(name);
        j->out_ = &out;
        return j;
    }
    // Writes its line before calling the base, which passes the moment on to the children, so a
    // parent is listed ahead of them.
    void onEnter() override { out_->push_back(name_ + ".enter"); Node::onEnter(); }
    // Here the base goes first, so the children's lines come before the parent's. Swapping the two
    // calls would change the expected order below.
    void onExit() override { Node::onExit(); out_->push_back(name_ + ".exit"); }
    void onEnterTransitionDidFinish() override {
        out_->push_back(name_ + ".finish");
        Node::onEnterTransitionDidFinish();
    }

private:
    std::string name_;
    std::vector<std::string>* out_ = nullptr;
};

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override { Director::instance().reset(); }
};

}  // namespace

// The anchor is a fraction of the size: half of 100 x 50 is the local point (50, 25), and that
// point lands on (200, 300). The corner is then at 200 - 50 = 150 and 300 - 25 = 275.
TEST_F(NodeTest, AnchorSitsOnPosition) {
    auto n = sized(100, 50, {0.5f, 0.5f});
    n->setPosition(200, 300);
    expectNear(n->convertToWorldSpace({50, 25}), {200, 300});
    expectNear(n->convertToWorldSpace({0, 0}), {150, 275});
    expectRectNear(n->boundingBox(), Rect(150, 275, 100, 50));
}

TEST_F(NodeTest, RotationIsClockwiseAboutTheAnchor) {
    auto n = sized(100, 50, {0, 0});
    n->setRotation(90);
    // Clockwise with y up: the local x axis turns to point down.
    expectNear(n->convertToWorldSpace({100, 0}), {0, -100});
    // The local y axis turns to point right, so the upright 50 becomes the width of the box and
    // the 100 hangs below the origin.
    expectNear(n->convertToWorldSpace({0, 50}), {50, 0});
    expectRectNear(n->boundingBox(), Rect(0, -100, 50, 100));
}

TEST_F(NodeTest, BoundingBoxUnderScaleAndRotation) {
    struct Case { Vec2 anchor; float rotation, sx, sy; Rect box; };
    // Scale applies before rotation: in the 90 degree case the node first becomes 100 x 100 and
    // stays that size when turned, whereas the other order would give 50 x 200. A negative scale
    // mirrors the node, but its box keeps a positive width. At 45 degrees each side is (100 + 50)
    // * 0.7071 = 106.066.
    const Case cases[] = {
        {{0.5f, 0.5f}, 0, 2, 1, Rect(-100, -25, 200, 50)},
        {{0, 0}, 0, -1, 1, Rect(-100, 0, 100, 50)},
        {{0.5f, 0.5f}, 180, 1, 1, Rect(-50, -25, 100, 50)},
        {{0.5f, 0.5f}, 90, 1, 2, Rect(-50, -50, 100, 100)},
        {{0.5f, 0.5f}, 45, 1, 1, Rect(-53.033f, -53.033f, 106.066f, 106.066f)},
        {{0.5f, 0.5f}, 0, 0, 0, Rect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " scale " << c.sx << "," << c.sy);
        auto n = sized(100, 50, c.anchor);
        n->setRotation(c.rotation);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        expectRectNear(n->boundingBox(), c.box);
    }
}

TEST_F(NodeTest, LayersAreDesignSizedAndPlacedByTheirCorner) {
    // A room layer scaled 0.85 vertically about its top edge keeps that edge in place.
    auto room = Layer::create();
    EXPECT_EQ(room->contentSize(), Director::kDesignSize);
    // For a layer the anchor is only the pivot for scaling and does not shift it. A plain node
    // with this anchor would move left by half its width and down by its full height.
    room->setAnchorPoint({0.5f, 1});
    room->setScaleY(0.85f);
    expectNear(room->convertToWorldSpace({0, 1024}), {0, 1024});
    // The bottom edge rises to 1024 - 870.4 = 153.6 while the top stays put.
    expectNear(room->convertToWorldSpace({0, 0}), {0, 1024 - 0.85f * 1024});
    // A character layer at (0, 50) shrinks towards its bottom centre.
    auto girl = Layer::create();
    girl->setAnchorPoint({0.5f, 0});
    girl->setScaleY(0.8f);
    girl->setPosition(0, 50);
    expectNear(girl->convertToWorldSpace({384, 0}), {384, 50});
    // A point 100 above the pivot ends up 80 above it, and 50 + 80 = 130.
    expectNear(girl->convertToWorldSpace({384, 100}), {384, 130});
    auto scene = Scene::create();
    expectNear(scene->convertToWorldSpace({0, 0}), {0, 0});
}

// Parent and child both have an offset, a rotation and a scale, so the way back matches only if
// every step is undone in reverse order.
TEST_F(NodeTest, ConversionsRoundTripThroughParents) {
    auto parent = sized(200, 200, {0.5f, 0.5f});
    parent->setPosition(400, 500);
    parent->setRotation(30);
    parent->setScale(1.5f);
    auto child = sized(40, 20, {0.5f, 0.5f});
    child->setPosition(10, 70);
    child->setRotation(-75);
    child->setScaleX(0.5f);
    parent->addChild(child);
    const Vec2 local{3, 17};
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace(local)), local);
}

// A zero scale has no inverse, and dividing by it would give infinities or NaN. The item has a
// normal scale of its own and collapses through its parent, so both levels are tried.
TEST_F(NodeTest, ZeroScaleConvertsWithoutNaN) {
    auto menu = sized(100, 100);
    menu->setScale(0);
    auto item = sized(10, 10);
    menu->addChild(item);
    for (const Node* n : {menu.get(), item.get()}) {
        const Vec2 p = n->convertToNodeSpace({5, 5});
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        // The result must also miss the node. Handing (5, 5) back unchanged would be finite, but
        // would count as a hit.
        EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint(p));
    }
}

TEST_F(NodeTest, ChildrenKeepZOrderThenInsertionOrder) {
    auto parent = Node::create();
    // Bare pointers are enough, because the parent keeps the children alive once the loop variable
    // is gone.
    std::vector<Node*> made;
    for (int z : {2, 0, -1, 0, 2, -1}) {
        auto c = Node::create();
        made.push_back(c.get());
        parent->addChild(c, z);
    }
    // By position in the list above, z -1 was given to 2 and 5, z 0 to 1 and 3, and z 2 to 0 and
    // 4.
    const std::vector<Node*> want = {made[2], made[5], made[1], made[3], made[0], made[4]};
    std::vector<Node*> got;
    for (const auto& c : parent->children()) got.push_back(c.get());
    EXPECT_EQ(got, want);
    // Reordering to an existing z puts the child after its new equals.
    parent->reorderChild(made[4], 0);
    EXPECT_EQ(parent->children()[4].get(), made[4]);
    // Changing z on the child itself must re-sort the parent's list as well. The order is now 5,
    // 1, 3, 4, 2, 0, so the moved child is at index 4.
    made[2]->setZOrder(0);
    EXPECT_EQ(parent->children()[4].get(), made[2]);
}

// Tags need not be unique. A lookup gives the first match in child order, and a removal takes out
// that one alone, so b is found once a has gone.
TEST_F(NodeTest, TagsFindAndRemoveChildren) {
    auto parent = Node::create();
    auto a = Node::create();
    auto b = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), a.get());
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), b.get());
    EXPECT_EQ(a->parent(), nullptr);
    b->removeFromParent();
    EXPECT_TRUE(parent->children().empty());
}

// A refused add leaves both trees as they were. In particular, adding a child that already has a
// parent does not move it.
TEST_F(NodeTest, BadAddsAreRefused) {
    auto p = Node::create();
    auto q = Node::create();
    auto c = Node::create();
    p->addChild(c);
    q->addChild(c);  // already has a parent
    p->addChild(p);  // itself
    p->addChild(nullptr);
    EXPECT_EQ(c->parent(), p.get());
    EXPECT_TRUE(q->children().empty());
    EXPECT_EQ(p->children().size(), 1u);
}

TEST_F(NodeTest, AnAncestorIsRefusedAsAChild) {
    // Root r holds a, a holds b, b holds c. Only a node without a parent can be
    // offered at all, so the root is the ancestor to try, at every depth.
    auto r = Node::create();
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    r->addChild(a);
    a->addChild(b);
    b->addChild(c);
    for (Node* below : {a.get(), b.get(), c.get()}) {
        const size_t before = below->children().size();
        // Only problems logged after this mark are compared, so each refusal must account for
        // exactly one error of its own.
        const uint64_t mark = Log::sequence();
        below->addChild(r);
        EXPECT_EQ(below->children().size(), before);
        ASSERT_EQ(r->parent(), nullptr);  // a loop would hang the walks below
        EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"error insertChild"}) << below;
    }
    // The two-node loop: x takes y, then y takes x.
    auto x = Node::create();
    auto y = Node::create();
    x->addChild(y);
    // The parentless x would pass a check for an existing parent, so only the search through the
    // ancestors of y can refuse it.
    y->addChild(x);
    EXPECT_TRUE(y->children().empty());
    ASSERT_EQ(x->parent(), nullptr);
    // The tree still walks: a world transform climbs to the root and ends.
    a->setPosition(10, 0);
    c->setPosition(3, 4);
    // The offsets add up along the path: 10 from a, 0 from b and 3 from c.
    EXPECT_EQ(c->convertToWorldSpace({0, 0}).x, 13.0f);
    // A node that is no ancestor is still taken.
    auto d = Node::create();
    c->addChild(d);
    EXPECT_EQ(d->parent(), c.get());
}

// The whole tree enters before the first finish is sent, and both go from parent to child. Leaving
// runs the other way, with the children first, in their own order.
TEST_F(NodeTest, MomentsFollowTheTree) {
    std::vector<std::string> j;
    auto scene = Scene::create();
    auto a = Journal::make("a", j);
    auto b = Journal::make("b", j);
    a->addChild(b);
    scene->addChild(a);
    EXPECT_TRUE(j.empty());  // not on stage yet
    Director::instance().runWithScene(scene);
    EXPECT_EQ(j, (std::vector<std::string>{"a.enter", "b.enter", "a.finish", "b.finish"}));
    EXPECT_TRUE(b->isRunning());
    j.clear();
    auto c = Journal::make("c", j);
    a->addChild(c);  // joining a running node enters at once
    EXPECT_EQ(j, (std::vector<std::string>{"c.enter", "c.finish"}));
    j.clear();
    // The local reference keeps the detached node alive, so its subtree can still be examined.
    a->removeFromParent();
    EXPECT_EQ(j, (std::vector<std::string>{"b.exit", "c.exit", "a.exit"}));
    EXPECT_FALSE(b->isRunning());
}

// The name comes without its namespace, and it is that of the actual class: Journal defines no
// name of its own.
TEST_F(NodeTest, TypeNameIsTheClassName) {
    EXPECT_EQ(Node::create()->typeName(), "Node");
    EXPECT_EQ(Layer::create()->typeName(), "Layer");
    std::vector<std::string> j;
    EXPECT_EQ(Journal::make("x", j)->typeName(), "Journal");
}

// A child keeps its defaults, white and 255, whatever its parent is given.
TEST_F(NodeTest, ColourAndOpacityDoNotCascade) {
    auto p = Node::create();
    auto c = Node::create();
    p->addChild(c);
    p->setColor({10, 20, 30});
    p->setOpacity(40);
    EXPECT_EQ(c->color(), Color3B::white());
    EXPECT_EQ(c->opacity(), 255);
}

namespace {

// Notes the order in which nodes draw, with the transform they were given.
class Painter : public Node {
public:
    static RefPtr<Painter> make(int id, std::vector<int>& out) {
        RefPtr<Painter> p(new Painter());
        p->id_ = id;
        p->out_ = &out;
        return p;
    }
    // Keeps the transform of the latest draw, so that a test can map points through it afterwards.
    void draw(Renderer&, const Affine& t) override {
        out_->push_back(id_);
        last = t;
    }
    Affine last;

private:
    int id_ = 0;
    std::vector<int>* out_ = nullptr;
};

}  // namespace

// Children below z 0 draw before their parent and the others after it, which gives 2, 0, 1. Node 4
// is itself visible but is skipped along with its hidden parent.
TEST_F(NodeTest, VisitDrawsNegativeZFirstAndSkipsInvisibleSubtrees) {
    std::vector<int> order;
    auto root = Painter::make(0, order);
    auto front = Painter::make(1, order);
    auto back = Painter::make(2, order);
    auto hidden = Painter::make(3, order);
    auto underHidden = Painter::make(4, order);
    root->addChild(front, 1);
    root->addChild(back, -1);
    root->addChild(hidden, 0);
    hidden->addChild(underHidden);
    hidden->setVisible(false);
    front->setPosition(10, 20);
    root->setScale(2);
    // The renderer needs a target, but these nodes paint nothing, so a tiny one will do.
    Image target(4, 4);
    Renderer r(target);
    root->visit(r, Affine::translation(100, 0));
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1}));
    // The point (1, 1) becomes (11, 21) in the root, doubles to (22, 42), and the starting offset
    // of 100 brings it to (122, 42).
    expectNear(front->last.apply({1, 1}), {100 + 2 * 11, 2 * 21});
}
