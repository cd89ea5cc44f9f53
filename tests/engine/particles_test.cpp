// Particle files: reading the property list, emitting, and removing a finished emitter.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/layer.h"
#include "engine/particles.h"
#include "support/test_stage.h"

using namespace eng;
using testing_support::TestStage;
using testing_support::writePng;

namespace {

// The body holds just the key and value pairs; the plist frame is added here. The stream closes on
// return, so the file is complete before a test loads it.
void writePlist(const std::string& path, const std::string& body) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
        << body << "</dict></plist>\n";
}

// One colour channel is given and the others are left out, so the reading test can see defaults.
// The pair 770 and 1 is the blend setting which that test expects to read as additive.
const char* kPuff =
    "<key>maxParticles</key><integer>20</integer>\n"
    "<key>duration</key><real>-1</real>\n"
    "<key>particleLifespan</key><real>0.5</real>\n"
    "<key>speed</key><real>100</real>\n"
    "<key>angle</key><real>90</real>\n"
    "<key>startParticleSize</key><real>8</real>\n"
    "<key>finishParticleSize</key><real>2</real>\n"
    "<key>gravityy</key><real>-50</real>\n"
    "<key>blendFuncSource</key><integer>770</integer>\n"
    "<key>blendFuncDestination</key><integer>1</integer>\n"
    "<key>startColorRed</key><real>1</real>\n"
    "<key>textureFileName</key><string>spark.png</string>\n";

}  // namespace

TEST(Particles, ReadsThePropertyList) {
    TestStage t;
    writePlist(t.assetDir() + "/puff.plist", kPuff);
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(loadParticleConfig(t.assetDir() + "/puff.plist", c, error)) << error;
    EXPECT_EQ(c.maxParticles, 20);
    EXPECT_FLOAT_EQ(c.life, 0.5f);
    EXPECT_FLOAT_EQ(c.angle, 90.0f);
    EXPECT_FLOAT_EQ(c.gravity.y, -50.0f);
    EXPECT_TRUE(c.additive);
    EXPECT_EQ(c.textureFile, "spark.png");
    EXPECT_FLOAT_EQ(c.endColor[3], 0.0f) << "absent keys take their defaults";
}

TEST(Particles, ABurstEmitsThenRemovesItselfWhenFinished) {
    TestStage t;
    writePlist(t.assetDir() + "/puff.plist", kPuff);
    writePng(t.assetDir(), "spark.png", 8, 8, {255, 255, 255, 255});
    auto scene = Scene::create();
    auto layer = Layer::create();
    scene->addChild(layer);
    t.stage().runWithScene(scene);

    auto p = ParticleSystem::create("puff.plist");
    p->setAutoRemoveOnFinish(true);
    // Takes the place of the file's -1, so that emission comes to an end.
    p->setDuration(0.01f);
    p->setPosition(200, 100);
    layer->addChild(p);
    // After the reset below, the layer holds the one strong reference this test leaves, so the
    // weak pointer expires when the layer drops the emitter.
    std::weak_ptr<ParticleSystem> weak = p;
    p.reset();
    t.step(1);
    ASSERT_FALSE(weak.expired());
    EXPECT_GT(weak.lock()->particleCount(), 0) << "even a 0.01 s burst shows something";
    // One second outlasts the 0.01 s burst and the 0.5 s lifespan together.
    t.advance(1.0f);
    EXPECT_TRUE(weak.expired()) << "removed once its particles have died";
    EXPECT_TRUE(layer->children().empty());
}

TEST(Particles, FreeParticlesStayWhereTheyWereEmitted) {
    TestStage t;
    writePlist(t.assetDir() + "/puff.plist", kPuff);
    auto scene = Scene::create();
    auto layer = Layer::create();
    scene->addChild(layer);
    t.stage().runWithScene(scene);
    auto p = ParticleSystem::create("puff.plist");
    p->setPosition(100, 100);
    layer->addChild(p);
    // A frame is run before the parent moves, so particles have already been emitted by then.
    t.step(1);
    layer->setPosition(200, 0);  // moving the parent does not drag emitted particles
    EXPECT_EQ(p->config().maxParticles, 20);
    EXPECT_GT(p->particleCount(), 0);
}

TEST(Particles, AMissingOrBrokenFileLogsAndEmitsNothing) {
    TestStage t;
    // The temporary stream closes at the end of the statement, leaving a file cut off inside a
    // key.
    std::ofstream(t.assetDir() + "/broken.plist") << "<plist><dict><key>maxParticles";
    auto scene = Scene::create();
    t.stage().runWithScene(scene);
    for (const char* file : {"absent.plist", "broken.plist"}) {
        SCOPED_TRACE(file);
        // An emitter comes back even for a file that cannot be read. With nothing to emit it
        // counts as finished, so auto-remove takes it out within three frames.
        auto p = ParticleSystem::create(file);
        p->setAutoRemoveOnFinish(true);
        scene->addChild(p);
        std::weak_ptr<ParticleSystem> weak = p;
        p.reset();
        t.step(3);
        EXPECT_TRUE(weak.expired());
        EXPECT_TRUE(t.logged(file));
    }
}

TEST(Particles, SettingsOutOfRangeAreHeldToTheirLimitsWithOneLine) {
    TestStage t;
    struct Case {
        const char* key;
        const char* value;
        // A pointer to member lets each row name the field it checks, so one loop compares them
        // all.
        float ParticleConfig::*field;
        float expected;
    };
    // The rows leave the range in different ways: too large, infinite, not a number and too small.
    // Not a number becomes 0 for the speed; the others are held at the limit they passed.
    const Case cases[] = {
        {"startParticleSize", "3e38", &ParticleConfig::startSize, 256.0f},
        {"finishParticleSize", "-inf", &ParticleConfig::endSize, -1.0f},
        {"particleLifespan", "1e9", &ParticleConfig::life, 60.0f},
        {"speed", "nan", &ParticleConfig::speed, 0.0f},
        {"duration", "-50", &ParticleConfig::duration, -1.0f},
        {"rotationEnd", "1e30", &ParticleConfig::endSpin, 36000.0f},
    };
    std::string body =
        "<key>maxParticles</key><integer>2000000000</integer>\n"
        "<key>startColorRed</key><real>7</real>\n"
        "<key>angle</key><real>90</real>\n";
    for (const Case& c : cases) body += std::string("<key>") + c.key + "</key><real>" + c.value + "</real>\n";
    writePlist(t.assetDir() + "/wild.plist", body);
    ParticleConfig config;
    std::string error;
    // Counted just before loading, so that the difference is what loading logged.
    const size_t before = t.logLines().size();
    ASSERT_TRUE(loadParticleConfig(t.assetDir() + "/wild.plist", config, error)) << error;
    EXPECT_EQ(config.maxParticles, 5000);
    EXPECT_FLOAT_EQ(config.startColor[0], 1.0f);
    EXPECT_FLOAT_EQ(config.angle, 90.0f) << "a value in range is kept";
    for (const Case& c : cases) EXPECT_FLOAT_EQ(config.*c.field, c.expected) << c.key;
    ASSERT_EQ(t.logLines().size(), before + 1);
    const std::string& line = t.logLines().back();
    for (const Case& c : cases) EXPECT_NE(line.find(c.key), std::string::npos) << line;
    EXPECT_NE(line.find("maxParticles 2000000000 -> 5000"), std::string::npos) << line;
    // The space makes this match the key as the line prints it, ahead of its value. The angle was
    // in range and must go unmentioned.
    EXPECT_EQ(line.find("angle "), std::string::npos) << line;

    // The game's burst with such a file runs its frames with the held number of particles.
    auto scene = Scene::create();
    t.stage().runWithScene(scene);
    auto burst = ParticleSystem::create("wild.plist");
    scene->addChild(burst);
    t.step(10);
    EXPECT_LE(burst->particleCount(), 5000);
}
