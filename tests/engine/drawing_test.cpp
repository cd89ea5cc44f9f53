// What the stage draws: sprites where their transforms put them, in z order, with opacity,
// digit labels with the extra minus cell, placeholders for missing pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/labels.h"
#include "engine/layer.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "support/test_stage.h"

using namespace eng;
using testing_support::Rgba;
using testing_support::TestStage;
using testing_support::writePng;

namespace {

// Draws solid-colour PNGs through a stage and checks the outcome from pixels, log lines and
// texture state. A typical test writes its pictures into the stage's asset folder, creates sprites
// or labels from them by file name, hangs those on the layer and calls step() before reading
// anything back. The fixture supplies a running scene with one layer; the letterbox test builds
// its own stage because it needs another window size. Positions are in points with y growing
// upwards, while PNG sizes are in pixels, two to the point.
struct Fixture {
    // Declared before the layer, so it is constructed first and destroyed last; the constructor
    // body already needs it to run the scene.
    TestStage t;
    Ref<Layer> layer;
    Fixture() {
        auto scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        t.stage().runWithScene(scene);
    }
};

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 6) {
    // Each colour channel may differ by the tolerance, which absorbs rounding in blending and
    // scaling. Alpha is not compared.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    // The casts to int make the channels print as numbers; a byte-sized channel would print as a
    // character.
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want (" << int(want.r)
           << "," << int(want.g) << "," << int(want.b) << ")";
}

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

}  // namespace

TEST(Drawing, SpritesLandWhereTheirTransformsPutThem) {
    Fixture f;
    // A 100 x 20 point bar (200 x 40 pixels).
    writePng(f.t.assetDir(), "bar.png", 200, 40, kRed);
    writePng(f.t.assetDir(), "dot.png", 40, 40, kBlue);

    auto turned = Sprite::create("bar.png");
    turned->setPosition(100, 160);
    // The turned bar covers x 90..110 and y 110..210. The samples at y 205 and 115 are therefore
    // inside only if the turn happened, and (130, 160) is inside only if it did not.
    turned->setRotation(90);  // now 20 wide, 100 tall
    f.layer->addChild(turned);

    auto scaled = Sprite::create("bar.png");
    scaled->setPosition(340, 250);
    // Half of 100 points is 50, so the bar spans x 315..365. Unscaled it would span 290..390,
    // which is why the sample at x 380 tells the two apart.
    scaled->setScaleX(0.5f);  // 50 x 20
    f.layer->addChild(scaled);

    auto faded = Sprite::create("dot.png");
    faded->setPosition(340, 80);
    faded->setOpacity(128);
    f.layer->addChild(faded);
    f.t.step();

    EXPECT_TRUE(near(f.t.pixelAtPoint(100, 205), kRed)) << "inside the turned bar, near its top";
    EXPECT_TRUE(near(f.t.pixelAtPoint(100, 115), kRed));
    EXPECT_TRUE(near(f.t.pixelAtPoint(130, 160), kBlack)) << "where the bar was before the turn";
    EXPECT_TRUE(near(f.t.pixelAtPoint(320, 250), kRed));
    EXPECT_TRUE(near(f.t.pixelAtPoint(380, 250), kBlack)) << "cut off by the half scale";
    Rgba half = f.t.pixelAtPoint(340, 80);
    // Blue 255 at opacity 128 of 255 over black gives 255 * 128 / 255 = 128; the margin of 8
    // allows for rounding.
    EXPECT_NEAR(half.b, 128, 8) << "half opacity over black";
    EXPECT_EQ(half.r, 0);

    std::string out = f.t.assetDir() + "/frame.png";
    EXPECT_TRUE(f.t.screenshot(out));
}

TEST(Drawing, HigherZDrawsOverAndNegativeZBelowTheParent) {
    Fixture f;
    writePng(f.t.assetDir(), "red.png", 40, 40, kRed);
    writePng(f.t.assetDir(), "blue.png", 40, 40, kBlue);
    auto low = Sprite::create("red.png");
    low->setPosition(100, 100);
    auto high = Sprite::create("blue.png");
    high->setPosition(100, 100);
    // The higher z is added first on purpose: if the order of adding decided, the red sprite would
    // end up on top and the check for blue would fail.
    f.layer->addChild(high, 2);
    f.layer->addChild(low, 1);
    // A child with negative z draws under its parent.
    auto parent = Sprite::create("red.png");
    parent->setPosition(300, 100);
    auto under = Sprite::create("blue.png");
    // The parent is 20 x 20 points, so (10, 10) measured from its corner is its centre. The child
    // is the same size and would hide the parent completely if it were drawn later.
    under->setPosition(10, 10);
    parent->addChild(under, -1);
    f.layer->addChild(parent);
    f.t.step();
    EXPECT_TRUE(near(f.t.pixelAtPoint(100, 100), kBlue));
    EXPECT_TRUE(near(f.t.pixelAtPoint(300, 100), kRed));
}

TEST(Drawing, OneGeometryCallPerRunOfTheSameTexture) {
    Fixture f;
    writePng(f.t.assetDir(), "red.png", 8, 8, kRed);
    writePng(f.t.assetDir(), "blue.png", 8, 8, kBlue);
    // Five red sprites followed by five blue ones make two runs of one texture, hence two calls
    // for ten sprites. Alternating the pictures would break the runs, so the order of adding
    // matters here.
    for (int i = 0; i < 10; ++i) {
        auto s = Sprite::create(i < 5 ? "red.png" : "blue.png");
        s->setPosition(20.0f + 10 * i, 20);
        f.layer->addChild(s);
    }
    f.t.step();
    EXPECT_EQ(f.t.stage().lastGeometryCalls(), 2);
}

TEST(Drawing, DigitLabelsDrawMinusFromTheCellAfterTheLastDigit) {
    Fixture f;
    // Cells of 10 x 10 points: "/", "0".."9", "-" -> 12 cells, 240 x 20 pixels.
    writePng(f.t.assetDir(), "digits.png", 240, 20, kRed);
    // Three characters of 10 points each give the content size of 30 x 10. The fourth argument is
    // the character in cell 0, and digits follow it in character order.
    auto label = LabelAtlas::create("-12", "digits.png", 10, 10, '/');
    EXPECT_EQ(label->cellIndex('/'), 0);
    EXPECT_EQ(label->cellIndex('0'), 1);
    EXPECT_EQ(label->cellIndex('9'), 10);
    // In ASCII '-' comes before '/', so subtracting the first character would give -2. The minus
    // needs its own rule: the cell after '9', here 11, provided that the strip is wide enough to
    // hold it.
    EXPECT_EQ(label->cellIndex('-'), 11);
    // '.' lies just before '/' in ASCII and has no cell of its own; -1 means there is nothing to
    // draw.
    EXPECT_EQ(label->cellIndex('.'), -1);
    EXPECT_EQ(label->contentSize(), Size(30, 10));
    label->setPosition(100, 100);
    f.layer->addChild(label);
    f.t.step();
    // The minus is the first character, so it fills the first 10 x 10 points from (100, 100), and
    // (105, 105) is its middle.
    EXPECT_TRUE(near(f.t.pixelAtPoint(105, 105), kRed)) << "the minus is drawn";

    // A strip without the extra cell draws nothing for '-'.
    writePng(f.t.assetDir(), "short.png", 220, 20, kRed);
    auto plain = LabelAtlas::create("-1", "short.png", 10, 10, '/');
    // 220 pixels are 110 points, which makes 11 cells: '/' and the ten digits. Index 11 would be
    // past the end of the strip.
    EXPECT_EQ(plain->cellIndex('-'), -1);
}

TEST(Drawing, AMissingPictureLogsOnceAndDrawsAPlaceholder) {
    Fixture f;
    auto a = Sprite::create("nowhere.png");
    // The second sprite asks for the same missing name, so a loader that forgot the failure would
    // log a second line.
    auto b = Sprite::create("nowhere.png");
    a->setPosition(240, 160);
    f.layer->addChild(a);
    f.layer->addChild(b);
    f.t.step();
    int lines = 0;
    // The comparison yields 0 or 1, so the sum counts the lines that mention the file.
    for (const auto& l : f.t.logLines()) lines += l.find("nowhere.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(a->texture()->isPlaceholder());
    // A placeholder with no width would leave nothing to see on the stage.
    EXPECT_GT(a->contentSize().width, 0);
    EXPECT_EQ(f.t.stage().textures().missingFiles().count("nowhere.png"), 1u);
    Rgba px = f.t.pixelAtPoint(240, 160);
    // The exact placeholder colour is left open; a strong red or green is enough to stand out from
    // the black background.
    EXPECT_TRUE(px.r > 200 || px.g > 200) << "something visible is drawn";
}

TEST(Drawing, PicturesOverTheSideLimitAreRefusedWithOneLineAndAPlaceholder) {
    Fixture f;
    writePng(f.t.assetDir(), "wide.png", 8193, 1, kRed);
    writePng(f.t.assetDir(), "tall.png", 1, 8193, kRed);
    // Exactly 8192 is still accepted, so this picture pins the limit from below as the 8193 ones
    // do from above.
    writePng(f.t.assetDir(), "edge.png", 8192, 1, kRed);
    writePng(f.t.assetDir(), "early.png", 1, 9000, kRed);
    {
        // Only the header of a 20000 x 20000 picture: refused before any pixel is read.
        const unsigned char header[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a, '\n', 0,    0,
                                        0,    13,  'I',  'H',  'D',  'R',  0,    0,    0x4e, 0x20,
                                        0,    0,   0x4e, 0x20, 8,    6,    0,    0,    0};
        std::ofstream out(f.t.assetDir() + "/huge.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    struct Case {
        const char* file;
        bool refused;
        // Text that the log line must contain; it is empty for the accepted picture, which must
        // not be logged at all.
        const char* why;
    };
    const Case cases[] = {
        {"wide.png", true, "8193 x 1 pixels, more than 8192 on a side"},
        {"tall.png", true, "1 x 8193 pixels"},
        {"huge.png", true, "20000 x 20000 pixels"},
        {"early.png", true, "1 x 9000 pixels"},
        {"edge.png", false, ""},
    };
    // One of them goes through the decoding threads that preload a screen's pictures.
    f.t.stage().textures().preload({"early.png"});
    // Waits for the preload to finish before the loop, so that early.png has already been refused
    // when its sprites are created. Its count must still be one, which shows that the preload and
    // the later loads share one report.
    f.t.stage().textures().finishPreloads();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto a = Sprite::create(c.file);
        auto b = Sprite::create(c.file);
        f.layer->addChild(a);
        f.layer->addChild(b);
        f.t.step();
        EXPECT_EQ(a->texture()->isPlaceholder(), c.refused);
        int lines = 0;
        for (const auto& l : f.t.logLines()) {
            // One stage serves all the cases, so lines about the other pictures have to be
            // skipped.
            if (l.find(c.file) == std::string::npos) continue;
            ++lines;
            EXPECT_NE(l.find(c.why), std::string::npos) << l;
        }
        EXPECT_EQ(lines, c.refused ? 1 : 0);
    }
}

TEST(Drawing, NamesThatLeaveTheAssetFolderAreRefused) {
    Fixture f;
    writePng(f.t.assetDir(), "ok.png", 8, 8, kRed);
    EXPECT_TRUE(f.t.stage().textures().exists("ok.png"));
    EXPECT_FALSE(f.t.stage().textures().exists("../ok.png"));
    // An absolute path that normally exists on a Unix-like system, so the answer has to come from
    // the form of the name and not from a failed lookup.
    EXPECT_FALSE(f.t.stage().textures().exists("/etc/passwd"));
}

TEST(Drawing, NothingIsDrawnIntoTheLetterboxBars) {
    // 1200 x 560 pixels: the 480 x 320 picture is 840 x 560, with bars 180 pixels wide each side.
    struct Case {
        const char* name;
        float rotation;  ///< upright sprites and turned ones take different paths to the pixels
    };
    for (const Case& c : {Case{"upright", 0.0f}, Case{"turned", 10.0f}}) {
        SCOPED_TRACE(c.name);
        // The scale is the smaller of 1200 / 480 = 2.5 and 560 / 320 = 1.75, so the picture is 840
        // pixels wide and starts at x 180.
        TestStage t("", "", 1200, 560);
        auto scene = Scene::create();
        auto layer = Layer::create();
        scene->addChild(layer);
        t.stage().runWithScene(scene);
        writePng(t.assetDir(), "wide.png", 1400, 200, kRed);  // 700 x 100 points
        auto wide = Sprite::create("wide.png");
        wide->setPosition(240, 160);
        // At 1.75 pixels per point the upright sprite is 1225 pixels wide and would cover both
        // bars. Turned by 10 degrees it still reaches from about x 96 to 1104 on the middle row,
        // so the samples at 175 and 1025 test the clipping in both cases.
        wide->setRotation(c.rotation);
        layer->addChild(wide);
        t.step();
        // Takes window pixels instead of points, because the bars lie outside the 480 x 320 points
        // of the stage. The four bytes are taken in memory order as red, green, blue and alpha.
        auto pixel = [&](int x, int y) {
            const uint32_t v = t.backend().pixelAt(x, y);
            uint8_t bytes[4];
            std::memcpy(bytes, &v, 4);
            return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
        };
        EXPECT_TRUE(near(pixel(185, 280), kRed)) << "inside the picture, left edge";
        EXPECT_TRUE(near(pixel(1015, 280), kRed)) << "inside the picture, right edge";
        EXPECT_TRUE(near(pixel(175, 280), kBlack)) << "left bar";
        EXPECT_TRUE(near(pixel(1025, 280), kBlack)) << "right bar";
        EXPECT_TRUE(near(pixel(60, 280), kBlack));
        EXPECT_TRUE(near(pixel(1140, 280), kBlack));
    }
}
