// picture_set_test.cpp: the 2x and 4x picture sets: the letterbox's pixels per point choose one,
// held pictures follow a change of set at the same natural size, and stretched ends stay round.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/layer.h"
#include "engine/picture_handle.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "support/test_stage.h"
#include "tests/backend/test_files.h"

using namespace eng;
using testing_support::Rgba;
using testing_support::TestStage;
using testing_support::writeBandedPng;
using testing_support::writePng;

namespace {

const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

// An asset folder whose "a.png" is red at 2x and blue at 4x (twice the pixels each way).
void writeTwoSets(const std::string& dir) {
    writePng(dir, "a.png", 40, 20, kRed);
    mkdir((dir + "/" + TextureCache::kLargeSetFolder).c_str(), 0755);
    writePng(dir + "/" + TextureCache::kLargeSetFolder, "a.png", 80, 40, kBlue);
}

// Texels of the texture a picture is drawn from, across.
float drawnTexels(const Texture& picture) {
    return picture.mapUv(Rect(0, 0, 1, 1)).size.width *
           static_cast<float>(picture.drawTexture()->pixelWidth());
}

}  // namespace

TEST(PictureSets, TheLetterboxsPixelsPerPointChooseTheSetAtStart) {
    struct Case {
        int width, height;
        int set;
    };
    // The letterbox scale is the smaller of width / 480 and height / 320.
    const Case cases[] = {{960, 640, 2},  {1200, 800, 2},  {1210, 807, 4}, {1920, 1280, 4},
                          {3000, 700, 2}, {1920, 1080, 4}, {2560, 640, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        testing_files::TempDir dir;
        writeTwoSets(dir.path());
        TestStage t(dir.path(), "", c.width, c.height);
        EXPECT_EQ(t.stage().textures().pixelsPerPoint(), c.set);
        auto scene = Scene::create();
        auto sprite = Sprite::create("a.png");
        sprite->setPosition(240, 160);
        scene->addChild(sprite);
        t.stage().runWithScene(scene);
        t.step();
        // The same natural size in points from either set; the colour says which was drawn.
        EXPECT_EQ(sprite->contentSize().width, 20.0f);
        EXPECT_EQ(sprite->contentSize().height, 10.0f);
        EXPECT_EQ(drawnTexels(*sprite->texture()), c.set == 4 ? 80.0f : 40.0f);
        const Rgba got = t.pixelAtPoint(240, 160);
        EXPECT_EQ(got.b, c.set == 4 ? 255 : 0);
        EXPECT_EQ(got.r, c.set == 4 ? 0 : 255);
    }
}

TEST(PictureSets, HeldPicturesFollowTheSetBothWaysAndUnheldOnesAreLetGo) {
    testing_files::TempDir dir;
    writeTwoSets(dir.path());
    writePng(dir.path(), "b.png", 10, 10, kRed);
    HeadlessBackend backend(960, 640);
    TextureCache cache(backend.device(), dir.path());
    std::shared_ptr<Texture> held = cache.get("a.png");
    std::shared_ptr<Texture> missing = cache.get("gone.png");
    cache.get("b.png");
    ASSERT_EQ(drawnTexels(*held), 40.0f);

    cache.choosePictureSet(3.0f);
    EXPECT_EQ(cache.pixelsPerPoint(), 4);
    EXPECT_EQ(cache.setChanges(), 1);
    EXPECT_EQ(held->pixelWidth(), 40) << "the size nodes see stays the 2x one";
    EXPECT_EQ(drawnTexels(*held), 80.0f);
    EXPECT_TRUE(missing->isPlaceholder());
    EXPECT_EQ(cache.resident("b.png"), false) << "nobody held it";

    cache.choosePictureSet(2.6f);
    EXPECT_EQ(cache.setChanges(), 1) << "no change within the set's range";
    cache.choosePictureSet(2.5f);
    EXPECT_EQ(cache.pixelsPerPoint(), 2);
    EXPECT_EQ(drawnTexels(*held), 40.0f);
    EXPECT_EQ(held->pixelWidth(), 40);
    // A picture the 4x set lacks is drawn from the 2x one.
    cache.choosePictureSet(4.0f);
    auto only2x = cache.get("b.png");
    EXPECT_FALSE(only2x->isPlaceholder());
    EXPECT_EQ(drawnTexels(*only2x), 10.0f);
    EXPECT_EQ(only2x->pixelWidth(), 10);
    EXPECT_EQ(cache.get("a.png"), held);
}

TEST(PictureSets, AnAssetFolderWithoutTheLargeSetKeepsTheTwoTimesSet) {
    testing_files::TempDir dir;
    writePng(dir.path(), "a.png", 40, 20, kRed);
    HeadlessBackend backend(1920, 1280);
    TextureCache cache(backend.device(), dir.path());
    auto held = cache.get("a.png");
    cache.choosePictureSet(4.0f);
    EXPECT_EQ(cache.pixelsPerPoint(), 2);
    EXPECT_EQ(drawnTexels(*held), 40.0f);
    EXPECT_EQ(TextureCache::setFor(dir.path(), 4.0f), 2);
}

TEST(PictureSets, ARepeatedMiddleKeepsWholePeriodsInProportion) {
    // stripes.png: 100 x 20 points: blue 10-point ends, between them four 20-point periods of
    // 10 points green and 10 red. With a period of 20 the middle is whole periods drawn 20 points
    // wide (the y scale), as many as fit; without, the four stretch with the middle.
    const Rgba kGreen{0, 255, 0, 255};
    struct Case {
        const char* name;
        float scaleX;
        bool repeat;
        float at;  // points into the middle, from the left end
        bool green;
    };
    const Case cases[] = {
        {"squeezed, repeated: two periods of 15", 0.5f, true, 10.0f, false},
        {"squeezed, repeated: the second period", 0.5f, true, 18.0f, true},
        {"squeezed, stretched with it", 0.5f, false, 10.0f, true},
        {"widened, repeated: nine periods of 20", 2.0f, true, 14.0f, false},
        {"widened, repeated: the ninth", 2.0f, true, 166.0f, true},
        {"widened, stretched with it", 2.0f, false, 14.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestStage t;
        std::vector<testing_support::Band> bands = {{20, kBlue}};
        for (int i = 0; i < 4; ++i) {
            bands.push_back({20, kGreen});
            bands.push_back({20, kRed});
        }
        bands.push_back({20, kBlue});
        testing_support::writeBandsPng(t.assetDir(), "stripes.png", 40, bands);
        auto scene = Scene::create();
        auto bar = Sprite::create("stripes.png");
        bar->setPosition(240, 160);
        bar->setScaleX(c.scaleX);
        bar->setCaps(10.0f, 10.0f, c.repeat ? 20.0f : 0.0f);
        scene->addChild(bar);
        t.stage().runWithScene(scene);
        t.step();
        const float left = 240.0f - 50.0f * c.scaleX + 10.0f;
        const Rgba got = t.pixelAtPoint(left + c.at, 160);
        EXPECT_EQ(got.g > 200, c.green) << int(got.r) << "," << int(got.g) << "," << int(got.b);
        EXPECT_EQ(got.r > 200, !c.green);
    }
}

TEST(PictureSets, CornersKeepTheirProportionsEitherWayStretched) {
    // frame.png: 100 x 100 points, blue 10 points in from every edge, red inside. With corners of
    // 10 the frame is drawn at the smaller scale all round; without, each side with its own.
    struct Case {
        const char* name;
        float scaleX, scaleY;
        bool corners;
        float x, y;  // points in from the drawn picture's left and bottom
        bool blue;
    };
    const Case cases[] = {
        {"tall: the bottom edge as thick as the sides", 0.5f, 3.0f, true, 25.0f, 3.0f, true},
        {"tall: red just above it", 0.5f, 3.0f, true, 25.0f, 8.0f, false},
        {"tall, stretched: the bottom edge thick", 0.5f, 3.0f, false, 25.0f, 8.0f, true},
        {"tall: a side", 0.5f, 3.0f, true, 3.0f, 150.0f, true},
        {"tall: inside the side", 0.5f, 3.0f, true, 7.0f, 150.0f, false},
        {"wide: a side as thick as the top", 3.0f, 0.4f, true, 3.0f, 20.0f, true},
        {"wide: inside the side", 3.0f, 0.4f, true, 6.0f, 20.0f, false},
        {"wide, stretched: the side thick", 3.0f, 0.4f, false, 6.0f, 20.0f, true},
        {"wide: the top", 3.0f, 0.4f, true, 150.0f, 38.0f, true},
        {"both doubled: everything doubles", 2.0f, 2.0f, true, 18.0f, 100.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestStage t;
        testing_support::writeFramedPng(t.assetDir(), "frame.png", 200, 200, kRed, kBlue, 20);
        auto scene = Scene::create();
        auto frame = Sprite::create("frame.png");
        frame->setPosition(240, 160);
        frame->setScaleX(c.scaleX);
        frame->setScaleY(c.scaleY);
        if (c.corners) frame->setCorners(10.0f);
        scene->addChild(frame);
        t.stage().runWithScene(scene);
        t.step();
        const Rgba got = t.pixelAtPoint(240.0f - 50.0f * c.scaleX + c.x, 160.0f - 50.0f * c.scaleY + c.y);
        EXPECT_EQ(got.b > 200 && got.r < 50, c.blue) << int(got.r) << "," << int(got.g) << "," << int(got.b);
        EXPECT_EQ(got.r > 200 && got.b < 50, !c.blue);
    }
}

TEST(PictureSets, StretchedEndsKeepTheirProportions) {
    struct Case {
        const char* name;
        float scaleX, scaleY;
        bool caps;
        float blueAt, redAt;  // points in from the left end of the drawn bar
    };
    // bar.png: 100 x 20 points, its first and last 10 points blue, red between.
    const Case cases[] = {
        {"stretched, ends kept", 2.0f, 1.0f, true, 8.0f, 14.0f},
        {"stretched, ends stretched too", 2.0f, 1.0f, false, 18.0f, 22.0f},
        {"squeezed, ends kept", 0.5f, 1.0f, true, 8.0f, 14.0f},
        {"squeezed, ends squeezed", 0.5f, 1.0f, false, 3.0f, 7.0f},
        {"both halved, ends halve with it", 0.5f, 0.5f, true, 3.0f, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestStage t;
        writeBandedPng(t.assetDir(), "bar.png", 200, 40, kRed, kBlue, 20);
        auto scene = Scene::create();
        auto bar = Sprite::create("bar.png");
        bar->setPosition(240, 160);
        bar->setScaleX(c.scaleX);
        bar->setScaleY(c.scaleY);
        if (c.caps) bar->setCaps(10.0f, 10.0f);
        scene->addChild(bar);
        t.stage().runWithScene(scene);
        t.step();
        const float left = 240.0f - 50.0f * c.scaleX, right = 240.0f + 50.0f * c.scaleX;
        for (float from : {left + c.blueAt, right - c.blueAt}) {
            const Rgba got = t.pixelAtPoint(from, 160);
            EXPECT_GT(got.b, 200) << "end at " << from;
            EXPECT_LT(got.r, 50) << "end at " << from;
        }
        for (float from : {left + c.redAt, right - c.redAt}) {
            const Rgba got = t.pixelAtPoint(from, 160);
            EXPECT_GT(got.r, 200) << "middle at " << from;
            EXPECT_LT(got.b, 50) << "middle at " << from;
        }
    }
}
