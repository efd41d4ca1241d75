/*
 * Checks how particle emitters are built from property lists or plain definitions, how their
 * particles come and go over time, and what ends up in the picture. plist() writes the XML that is
 * either stored in a temporary content folder or parsed directly, and run() then advances the
 * emitter in fixed steps of a sixtieth of a second, so expected counts and positions follow from
 * rate, lifespan and speed. Tests that look at logging take Log::sequence() first and count only
 * the problems reported after that mark. Pictures and lists have to be written before mount(),
 * because mounting is what indexes the content folder.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ParticleEmitter.h"
#include "NodesTestSupport.h"
#include "../assets/EmbeddedPictureSupport.h"
#include "tests/engine/base/LogCheck.h"

using namespace engine;
using nodes_test::at;
using nodes_test::render;
using nodes_test::solid;

namespace {

// A particle-definition property list from key/value pairs (reals, or strings when
// the value is quoted).
std::string plist(std::initializer_list<std::pair<const char*, std::string>> entries) {
    // Keys and values go in unescaped, so neither may contain characters such as & or < that mean
    // something in XML.
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [k, v] : entries) {
        o << "<key>" << k << "</key>";
        // A leading quote only marks the value as a string; both quotes are cut off here. A pair
        // of quotes with nothing between them therefore gives an empty string element, and the
        // empty() test keeps v[0] from being read on an empty value.
        if (!v.empty() && v[0] == '"') o << "<string>" << v.substr(1, v.size() - 2) << "</string>\n";
        else o << "<real>" << v << "</real>\n";
    }
    o << "</dict></plist>\n";
    return o.str();
}

// Steps an emitter like the frame loop does, `seconds` at 60 frames a second.
void run(ParticleEmitter& e, float seconds) {
    // Rounds to the nearest whole number of frames, so float error cannot lose one: 0.1 s gives
    // int(6.5) = 6 steps and 0.25 s gives 15.
    for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) e.update(1.0f / 60);
}

constexpr float kStep = 1.0f / 60;

// A solid white square, so a particle shows at full strength wherever it covers.
RefPtr<Texture> square() { return makeRef<Texture>(solid(4, 4, {255, 255, 255, 255}), "square"); }

}  // namespace

TEST(ParticleEmitter, FromAFileSpawnsAndEndsOnTime) {
    nodes_test::TempContent content;
    content.picture("spark.png", solid(4, 4, {255, 255, 255, 255}));
    content.text("burst.plist", plist({{"duration", "0.5"},
                                       {"maxParticles", "50"},
                                       {"particleLifespan", "0.25"},
                                       {"emissionRate", "40"},
                                       {"startParticleSize", "8"},
                                       {"textureFileName", "\"spark.png\""},
                                       {"blendFuncSource", "1"},
                                       {"blendFuncDestination", "1"}}));
    content.mount();
    // A fixed seed makes the random draws, and so the counts below, the same on every run.
    seedRandom(7);
    RefPtr<Node> parent = Node::create();
    // The test keeps its own reference, so the emitter can still be questioned after it has
    // removed itself from the parent.
    RefPtr<ParticleEmitter> e = ParticleEmitter::create("burst.plist");
    e->setAutoRemoveOnFinish(true);
    parent->addChild(e);
    EXPECT_EQ(e->definition().blend, (BlendFunc{BlendFactor::One, BlendFactor::One}));
    EXPECT_EQ(e->texture()->width(), 4);

    run(*e, 0.1f);
    EXPECT_TRUE(e->isActive());
    EXPECT_GE(e->particleCount(), 3);
    EXPECT_LE(e->particleCount(), 5);  // 40 a second for 0.1 s
    run(*e, 0.3f);
    // Lifespan 0.25 s at 40 a second: about ten alive at once, never more.
    EXPECT_NEAR(e->particleCount(), 10, 1);
    // Seven more steps make 31 in all, about 0.517 s, which is past the 0.5 s duration; particles
    // born in the last quarter second are still alive.
    run(*e, 0.1f + kStep);
    EXPECT_FALSE(e->isActive());  // the half second of emission is over
    EXPECT_GT(e->particleCount(), 0);
    EXPECT_EQ(e->parent(), parent.get());
    // Nothing is born after emission ends, so one more lifespan of 15 steps clears the rest and
    // lets the emitter finish.
    run(*e, 0.25f);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_EQ(e->parent(), nullptr);  // auto-removed once finished
}

TEST(ParticleEmitter, EmissionRateDefaultsToMaxOverLifespanAndStopLetsParticlesLive) {
    ParticleDefinition d = ParticleDefinition::fromPropertyList(
        parsePropertyList(plist({{"maxParticles", "30"}, {"particleLifespan", "1.5"}, {"duration", "-1"}})), "t");
    // No emissionRate was given, so it is derived as 30 particles / 1.5 s = 20 a second, the rate
    // that just keeps the emitter full.
    EXPECT_FLOAT_EQ(d.emissionRate, 20);
    EXPECT_EQ(d.duration, ParticleDefinition::kForever);
    RefPtr<ParticleEmitter> e = ParticleEmitter::createWithDefinition(d);
    // Twice the lifespan, long enough for births and deaths to balance at 20 * 1.5 = 30.
    run(*e, 3);
    EXPECT_TRUE(e->isActive());  // forever
    EXPECT_NEAR(e->particleCount(), 30, 1);
    e->stop();
    // After stop() the particles already out live on: those younger than 0.5 s at that moment
    // survive this second. The next 0.6 s brings the total to 1.6 s, past the 1.5 s lifespan, and
    // only then is the emitter finished.
    run(*e, 1);
    EXPECT_GT(e->particleCount(), 0);
    EXPECT_FALSE(e->isFinished());
    run(*e, 0.6f);
    EXPECT_TRUE(e->isFinished());
    e->start();
    run(*e, 0.1f);
    EXPECT_GT(e->particleCount(), 0);
    // Unlike stop(), reset() drops the living particles at once and leaves the emitter active.
    e->reset();
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_TRUE(e->isActive());
}

TEST(ParticleEmitter, ParticlesMoveAndStayBehindWhenTheEmitterMoves) {
    ParticleDefinition d;
    d.maxParticles = 1;
    // About 16 births fall due in each step, so the single slot is filled on the first one; with a
    // life of 10 s the same particle is followed through the whole test.
    d.emissionRate = 1000;
    d.life = 10;
    d.speed = 60;
    d.angle = 90;  // straight up
    d.startSize = 4;
    d.startColor = {1, 0, 0, 1};
    d.finishColor = {1, 0, 0, 1};
    RefPtr<Node> root = Node::create();
    RefPtr<ParticleEmitter> e = ParticleEmitter::createWithDefinition(d);
    e->setTexture(square());
    e->setPosition(10, 10);
    root->addChild(e);
    run(*e, 0.5f);  // 60 units a second for about half a second: near (10, 40)
    ASSERT_EQ(e->particleCount(), 1);
    Image img = render(*root, 64, 64);
    EXPECT_GT(at(img, 10, 39).a, 200);
    EXPECT_EQ(at(img, 10, 10).a, 0);

    e->setPosition(50, 10);  // the source moves; the particle already out does not
    // No update runs between the two pictures, so only the emitter's position has changed. A
    // particle stored relative to its emitter would now show at x = 50.
    img = render(*root, 64, 64);
    EXPECT_GT(at(img, 10, 39).a, 200);
    EXPECT_EQ(at(img, 50, 39).a, 0);
}

TEST(ParticleEmitter, RadiusModeCirclesTheSource) {
    ParticleDefinition d;
    d.mode = ParticleDefinition::Mode::Radius;
    d.maxParticles = 1;
    d.emissionRate = 1000;
    d.life = 10;
    // Equal radii keep the distance constant, so the path is a circle and not a spiral.
    d.startRadius = d.endRadius = 20;
    d.angle = 0;
    d.rotatePerSecond = 90;
    d.startSize = 4;
    d.finishSize = ParticleDefinition::kSameAsStart;
    RefPtr<Node> root = Node::create();
    RefPtr<ParticleEmitter> e = ParticleEmitter::createWithDefinition(d);
    e->setTexture(square());
    e->setPosition(32, 32);
    root->addChild(e);
    // 90 degrees a second for 60 steps takes the particle from (52, 32) counter-clockwise to (32,
    // 52); the 4-unit square leaves room for the step in which it is born.
    run(*e, 1.0f);  // a quarter turn from +x: above the source
    const Image img = render(*root, 64, 64);
    EXPECT_GT(at(img, 32, 52).a, 200);
    EXPECT_EQ(at(img, 52, 32).a, 0);
}

TEST(ParticleEmitter, MissingOrBrokenDefinitionEmitsNothingAndLogs) {
    nodes_test::TempContent content;
    content.text("broken.plist", "<plist><dict><key>oops");
    content.text("list.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>");
    content.mount();
    // Three ways to fail: no file, XML that breaks off, and well-formed XML whose top value is an
    // array instead of a dictionary. Each must give a usable emitter and exactly one problem that
    // names the file.
    for (const char* name : {"no such.plist", "broken.plist", "list.plist"}) {
        const uint64_t mark = Log::sequence();
        RefPtr<Node> parent = Node::create();
        RefPtr<ParticleEmitter> e = ParticleEmitter::create(name);
        const std::vector<std::string> problems = logcheck::problemTextsSince(mark);
        ASSERT_EQ(problems.size(), 1u) << name;
        EXPECT_NE(problems[0].find(name), std::string::npos) << problems[0];
        e->setAutoRemoveOnFinish(true);
        parent->addChild(e);
        run(*e, 0.5f);
        EXPECT_EQ(e->particleCount(), 0) << name;
        EXPECT_TRUE(e->isFinished()) << name;
        EXPECT_EQ(e->parent(), nullptr) << name << ": a placeholder emitter must not linger";
        render(*parent, 8, 8);
    }
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    ParticleDefinition d;
    d.maxParticles = 20;
    d.emissionRate = 100;
    d.life = 1;
    d.lifeVariance = 0.5f;
    d.speed = 40;
    d.speedVariance = 30;
    d.angleVariance = 180;
    d.startSize = 6;
    d.startSizeVariance = 3;
    auto picture = [&d] {
        // Seeding inside the lambda restarts the random sequence for each picture; seeding once
        // outside would let the second run continue where the first stopped.
        seedRandom(42);
        RefPtr<ParticleEmitter> e = ParticleEmitter::createWithDefinition(d);
        e->setPosition(32, 32);
        run(*e, 0.4f);
        return render(*e, 64, 64);
    };
    const Image a = picture(), b = picture();
    EXPECT_TRUE(std::equal(a.data(), a.data() + 64 * 64 * 4, b.data()));
}

TEST(ParticleEmitter, DrawsThePictureItsDefinitionCarriesOrFallsBackWithOneLine) {
    nodes_test::TempContent content;
    content.picture("spark.png", solid(4, 4, {255, 255, 255, 255}));
    content.mount();
    // The embedded picture is 10 wide and the named file 4, so the width of the texture tells
    // which source was used. Embedded data wins, then the named file, then a 32-wide built-in dot.
    const std::string star = encodePng(solid(10, 12, {255, 200, 0, 255}), true);
    struct Case {
        const char* what;
        std::string data;
        std::string file;
        int width;  // of the texture drawn
        bool logs;
    };
    const Case cases[] = {
        {"plain", embedded_test::base64(star), "spark.png", 10, false},
        {"gzip", embedded_test::base64(embedded_test::gzip(star)), "spark.png", 10, false},
        {"broken, named file", "bm90IGEgcG5n", "spark.png", 4, true},
        {"oversized, soft dot",
         embedded_test::base64(embedded_test::gzip(encodePng(solid(1024, 2, {0, 0, 0, 255}), true))), "", 32, true},
    };
    for (const Case& c : cases) {
        ParticleDefinition d = ParticleDefinition::fromPropertyList(
            parsePropertyList(plist({{"maxParticles", "4"},
                                        {"particleLifespan", "1"},
                                        {"textureFileName", "\"" + c.file + "\""},
                                        {"textureImageData", "\"" + c.data + "\""}})),
            c.what);
        EXPECT_EQ(d.textureImageData, c.data) << c.what;
        // Marked after parsing, so only what creating the emitter reports is counted.
        const uint64_t mark = Log::sequence();
        RefPtr<ParticleEmitter> e = ParticleEmitter::createWithDefinition(d);
        ASSERT_NE(e->texture(), nullptr) << c.what;
        EXPECT_EQ(e->texture()->width(), c.width) << c.what;
        EXPECT_EQ(logcheck::problemsSince(mark), c.logs ? logcheck::Problems{"warning scene"} : logcheck::Problems{}) << c.what;
    }
}

TEST(ParticleEmitter, MaxParticlesPastTheLimitIsCutWithOneLine) {
    struct Case {
        const char* asked;
        int kept;
        bool logged;
    } cases[] = {
        {"2147483648", ParticleDefinition::kMaxParticles, true},  // past int: undefined to convert as it was
        {"1e300", ParticleDefinition::kMaxParticles, true},
        {"+infinity", ParticleDefinition::kMaxParticles, true},
        {"10001", ParticleDefinition::kMaxParticles, true},
        {"10000", ParticleDefinition::kMaxParticles, false},
        {"50.7", 50, false},
        {"-3", 0, false},
        {"nan", 0, false},
    };
    // Fractions are cut towards zero, negative numbers and nan become 0, and only values above the
    // limit are logged: 10000 passes silently while 10001 warns.
    for (const Case& c : cases) {
        const uint64_t mark = Log::sequence();
        const ParticleDefinition d = ParticleDefinition::fromPropertyList(
            parsePropertyList(plist({{"maxParticles", c.asked}, {"particleLifespan", "1"}})), "big.plist");
        EXPECT_EQ(d.maxParticles, c.kept) << c.asked;
        EXPECT_EQ(logcheck::problemsSince(mark), c.logged ? logcheck::Problems{"warning scene"} : logcheck::Problems{}) << c.asked;
        EXPECT_EQ(Log::containsSince(mark, "big.plist"), c.logged) << c.asked;  // the line names the definition
        RefPtr<ParticleEmitter> e = ParticleEmitter::createWithDefinition(d);
        run(*e, 0.5f);
        // For a limit of 0 this means that no particle may appear at all.
        EXPECT_LE(e->particleCount(), c.kept) << c.asked;
    }
}

TEST(ParticleEmitter, ATextureNameWithFoldersIsLookedUpInThePackByItsFileName) {
    struct Case {
        const char* written;
        const char* used;
    } cases[] = {
        {"spark.png", "spark.png"},
        {"../../etc/spark.png", "spark.png"},
        {"/home/someone/spark.png", "spark.png"},
        {"art\\\\spark.png", "spark.png"},
    };
    for (const Case& c : cases) {
        const uint64_t mark = Log::sequence();
        const ParticleDefinition d = ParticleDefinition::fromPropertyList(
            parsePropertyList(plist({{"textureFileName", std::string("\"") + c.written + "\""}})), "odd.plist");
        // Just the part after the last slash or backslash is kept, so a definition cannot point
        // outside the content folder; a warning appears only when something was cut off.
        EXPECT_EQ(d.textureFile, c.used) << c.written;
        EXPECT_EQ(logcheck::problemsSince(mark),
                  std::string(c.written) != c.used ? logcheck::Problems{"warning scene"} : logcheck::Problems{}) << c.written;
    }
}
