// Preloading pictures: files decoded on worker threads, made textures on the main thread; a
// picture asked for while it decodes comes back whole, a missing one logs once and draws a
// placeholder, and nothing is started before the first frame that was asked to wait for it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/sdl_render_device.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/picture_loader.h"
#include "engine/sprite.h"
#include "support/test_stage.h"

using namespace eng;
using namespace testing_support;

namespace {

// Decodes like the device does, but holds each decode until released, so that a test can ask
// for a picture while its decode is still running.
struct GatedDecoder {
    // The lambda from decoder() reads this through the gate at call time, so a test sets it before
    // its first request.
    PictureDecoder inner;
    std::atomic<bool> open{false};
    // Raised before the wait begins, so a nonzero count tells a test that a decode has been
    // entered and is being held, not merely queued.
    std::atomic<int> started{0};
    // The returned function captures this, so the gate has to outlive any decode. The tests
    // declare it before the loader, which makes it the later of the two to be destroyed.
    PictureDecoder decoder() {
        return [this](const std::string& path) {
            ++started;
            while (!open.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return inner(path);
        };
    }
};

// Counts log lines that contain part. A line counts once however often part occurs in it.
int countLines(const TestStage& t, const std::string& part) {
    int n = 0;
    for (const std::string& line : t.logLines()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace

// The loop after request() waits until a worker is inside the decoder, so take() is called on a
// decode that is running and still held. It must block until the gate opens and then hand over the
// whole 300 x 200 picture.
TEST(PictureLoader, TakingAPictureWhileItDecodesWaitsForAllOfIt) {
    TestStage t;
    writePng(t.assetDir(), "big.png", 300, 200, Rgba{10, 200, 30, 255});
    GatedDecoder gate;
    gate.inner = t.backend().device().pictureDecoder();
    ASSERT_TRUE(gate.inner);
    PictureLoader loader(gate.decoder(), 2, 2);
    const std::string path = t.assetDir() + "/big.png";
    loader.request(path);
    while (gate.started.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Another thread has to open the gate because take() blocks this one. The 30 ms give take()
    // time to begin waiting first.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        gate.open = true;
    });
    std::unique_ptr<DecodedPicture> picture = loader.take(path);
    // Joined before the assertions: a failed ASSERT returns from the test, and destroying a
    // std::thread that is still joinable ends the program.
    release.join();
    ASSERT_NE(picture, nullptr);
    auto texture = t.backend().device().textureFromDecoded(*picture, path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelWidth(), 300);
    EXPECT_EQ(texture->pixelHeight(), 200);
    // take() hands the picture over and forgets the path, so the loader keeps no second copy of
    // it.
    EXPECT_FALSE(loader.has(path));
}

// The single worker is held inside a.png, so b.png is still in the queue when it is requested.
// take() on a queued picture must return it without needing a worker to have picked it up.
TEST(PictureLoader, APictureNoWorkerReachedIsDecodedByTheCaller) {
    TestStage t;
    writePng(t.assetDir(), "a.png", 8, 8, Rgba{1, 2, 3, 255});
    writePng(t.assetDir(), "b.png", 16, 4, Rgba{1, 2, 3, 255});
    GatedDecoder gate;
    gate.inner = t.backend().device().pictureDecoder();
    PictureLoader loader(gate.decoder(), 1, 1);
    loader.request(t.assetDir() + "/a.png");
    while (gate.started.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    loader.request(t.assetDir() + "/b.png");  // queued behind a.png, which is held
    // Opened before take(), because the caller may decode b.png itself through this same gated
    // decoder. With the gate shut it would wait in there for a release that only this thread can
    // give.
    gate.open = true;
    std::unique_ptr<DecodedPicture> b = loader.take(t.assetDir() + "/b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(t.backend().device().textureFromDecoded(*b, t.assetDir() + "/b.png")->pixelWidth(), 16);
}

TEST(PictureLoader, AbandoningDropsTheQueueWithoutWaitingForARunningDecode) {
    TestStage t;
    writePng(t.assetDir(), "a.png", 8, 8, Rgba{1, 2, 3, 255});
    writePng(t.assetDir(), "b.png", 8, 8, Rgba{1, 2, 3, 255});
    // Held by the decoder itself: a let-go worker may still be inside it after the loader is gone.
    struct Gate {
        std::atomic<bool> open{false};
        std::atomic<int> started{0};
        std::atomic<int> ended{0};
    };
    auto gate = std::make_shared<Gate>();
    // Copied into the lambda beside the shared gate, so the worker's decode uses no local variable
    // of this test.
    PictureDecoder inner = t.backend().device().pictureDecoder();
    auto loader = std::make_unique<PictureLoader>(
        [gate, inner](const std::string& path) {
            ++gate->started;
            while (!gate->open.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            auto picture = inner(path);
            // Counted only after the real decode returns, so zero means that the held worker has
            // not come out yet.
            ++gate->ended;
            return picture;
        },
        1, 1);
    loader->request(t.assetDir() + "/a.png");
    while (gate->started.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    loader->request(t.assetDir() + "/b.png");  // queued behind a.png, which is held
    // Forgets both the running a.png and the queued b.png. The two checks below cover one case
    // each.
    loader->abandon();
    EXPECT_FALSE(loader->has(t.assetDir() + "/a.png"));
    EXPECT_FALSE(loader->has(t.assetDir() + "/b.png"));
    loader->request(t.assetDir() + "/b.png");
    EXPECT_FALSE(loader->has(t.assetDir() + "/b.png")) << "nothing is queued once abandoned";
    loader.reset();  // returns at once although a.png is still decoding
    // The gate is still shut here. Had the reset waited for its worker, the test would hang on the
    // line above instead of reaching this check.
    EXPECT_EQ(gate->ended.load(), 0);
    // The worker is let out and waited for, so that it has left the real decoder before the stage
    // and its asset folder go away.
    gate->open = true;
    while (gate->ended.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Gives a worker that wrongly went on to b.png time to show itself. That would raise started
    // to 2.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(gate->started.load(), 1) << "b.png was never decoded";
}

// The same file is asked for both ways, held back and at once, so abandoning has to clear both
// lists before preloading() turns false. get() then has no preload to take from and reads the file
// itself.
TEST(TexturePreload, AbandonedPreloadsStillLoadFromTheirFilesWhenAskedFor) {
    TestStage t;
    writePng(t.assetDir(), "late.png", 12, 6, Rgba{9, 8, 7, 255});
    t.stage().textures().preloadAfterFirstFrame({"late.png"});
    t.stage().textures().preload({"late.png"});
    t.stage().textures().abandonPreloads();
    EXPECT_FALSE(t.stage().textures().preloading());
    auto texture = t.stage().textures().get("late.png");
    EXPECT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(texture->pixelWidth(), 12);
}

TEST(PictureLoader, WithoutThreadsNothingDecodesUntilTheCallerAsksOneAtATime) {
    TestStage t;
    writePng(t.assetDir(), "a.png", 8, 8, Rgba{1, 2, 3, 255});
    writePng(t.assetDir(), "b.png", 16, 4, Rgba{1, 2, 3, 255});
    PictureDecoder inner = t.backend().device().pictureDecoder();
    std::atomic<int> decodes{0};
    // A plain variable is enough: with zero workers the decoder runs on the thread that calls the
    // loader.
    std::thread::id decodedOn;
    PictureLoader loader(
        [&](const std::string& path) {
            ++decodes;
            decodedOn = std::this_thread::get_id();
            return inner(path);
        },
        0, 1);
    EXPECT_TRUE(loader.threadless());
    const std::string a = t.assetDir() + "/a.png";
    const std::string b = t.assetDir() + "/b.png";
    loader.request(a);
    loader.request(b);
    // A pause long enough for a stray worker to start on the two requests, so the zero below means
    // something.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(decodes.load(), 0) << "no worker ever starts";
    EXPECT_FALSE(loader.idle());
    ASSERT_TRUE(loader.decodeNext());
    EXPECT_EQ(decodes.load(), 1);
    EXPECT_EQ(decodedOn, std::this_thread::get_id());
    EXPECT_EQ(loader.finished(), std::vector<std::string>{a}) << "the oldest request first";
    // The loader was built to hold one decoded picture. a.png fills that place, so b.png stays
    // queued until take(a) frees it, which keeps decoded pixels from piling up in memory.
    EXPECT_FALSE(loader.decodeNext()) << "one decoded picture already waits";
    std::unique_ptr<DecodedPicture> first = loader.take(a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(t.backend().device().textureFromDecoded(*first, a)->pixelWidth(), 8);
    ASSERT_TRUE(loader.decodeNext());
    std::unique_ptr<DecodedPicture> second = loader.take(b);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(t.backend().device().textureFromDecoded(*second, b)->pixelWidth(), 16);
    // Refused for a different reason than before: no picture is waiting now, but the queue is
    // empty. Only in this state is the loader idle.
    EXPECT_FALSE(loader.decodeNext());
    EXPECT_TRUE(loader.idle());
}

TEST(TexturePreload, AThreadlessLoaderDecodesHeldBackPicturesOnTheMainThreadFrameByFrame) {
    TestStage t;
    for (const char* name : {"one.png", "two.png", "three.png"}) {
        writePng(t.assetDir(), name, 12, 10, Rgba{5, 90, 5, 255});
    }
    TextureCache& cache = t.stage().textures();
    PictureDecoder inner = t.backend().device().pictureDecoder();
    std::vector<std::thread::id> decodedOn;
    // The loader is adopted before anything is requested, so that the cache's preloads go through
    // this recording decoder.
    cache.adoptLoader(std::make_shared<PictureLoader>(
        [&](const std::string& path) {
            decodedOn.push_back(std::this_thread::get_id());
            return inner(path);
        },
        0, 1));
    cache.preloadAfterFirstFrame({"one.png", "two.png", "three.png"});
    // With no workers, decoding moves on only as frames are stepped. The limit of 50 frames turns
    // a stalled preload into a failed check below instead of an endless loop.
    for (int i = 0; i < 50 && cache.preloading(); ++i) t.step();
    EXPECT_FALSE(cache.preloading());
    ASSERT_EQ(decodedOn.size(), 3u) << "each picture decoded once";
    for (const std::thread::id& id : decodedOn) EXPECT_EQ(id, std::this_thread::get_id());
    for (const char* name : {"one.png", "two.png", "three.png"}) {
        EXPECT_FALSE(cache.get(name)->isPlaceholder()) << name;
        EXPECT_EQ(cache.get(name)->pixelWidth(), 12) << name;
    }
    EXPECT_EQ(decodedOn.size(), 3u) << "get() found them made";
}

TEST(TexturePreload, TheLargestPicturesAreDecodedFirst) {
    // A decoded picture and its texture meet in memory: the largest is made while the fewest
    // others are resident. Pictures of one size keep the order they were asked in.
    TestStage t;
    struct Picture {
        const char* name;
        int w, h;
    };
    // Size means area: large 40 x 30 = 1200, tall 6 x 50 = 300, wide 64 x 4 = 256 and the two
    // small ones 64 each. Wide has the greatest width and tall the greatest height, so ordering by
    // either side alone would not put large first.
    const Picture pictures[] = {{"small.png", 8, 8},
                                {"wide.png", 64, 4},
                                {"large.png", 40, 30},
                                {"small2.png", 8, 8},
                                {"tall.png", 6, 50}};
    for (const Picture& p : pictures) writePng(t.assetDir(), p.name, p.w, p.h, Rgba{5, 90, 5, 255});
    TextureCache& cache = t.stage().textures();
    PictureDecoder inner = t.backend().device().pictureDecoder();
    std::vector<std::string> order;
    // Without threads the pictures are decoded one after another, so the recorded order is exact
    // and needs no lock.
    cache.adoptLoader(std::make_shared<PictureLoader>(
        [&](const std::string& path) {
            // Keeps what follows the last slash, so "dir/large.png" is recorded as "large.png".
            order.push_back(path.substr(path.rfind('/') + 1));
            return inner(path);
        },
        0, 1));
    cache.preloadAfterFirstFrame({"small.png", "wide.png", "large.png", "small2.png", "tall.png"});
    for (int i = 0; i < 50 && cache.preloading(); ++i) t.step();
    EXPECT_FALSE(cache.preloading());
    const std::vector<std::string> want = {"large.png", "tall.png", "wide.png", "small.png", "small2.png"};
    EXPECT_EQ(order, want);
}

TEST(TexturePreload, APreloadedPictureIsTheSameAsALoadedOne) {
    TestStage t;
    writePng(t.assetDir(), "sky.png", 40, 20, Rgba{0, 0, 255, 255});
    TextureCache& cache = t.stage().textures();
    cache.preload({"sky.png"});
    // True even if a worker has already finished decoding: the preload is over only once its
    // texture is made, and nothing has asked for that yet.
    EXPECT_TRUE(cache.preloading());
    auto sprite = Sprite::create("sky.png");
    EXPECT_EQ(sprite->texture()->pixelWidth(), 40);
    EXPECT_EQ(sprite->texture()->pixelHeight(), 20);
    EXPECT_FALSE(sprite->texture()->isPlaceholder());
    EXPECT_EQ(sprite->texture()->sourceFile(), "sky.png");
    // No frame was stepped. Creating the sprite took the only preload and finished it.
    EXPECT_FALSE(cache.preloading());
    EXPECT_EQ(cache.get("sky.png"), sprite->texture()) << "cached once";
}

TEST(TexturePreload, AMissingPictureInTheListLogsOneLineAndTheGameGoesOn) {
    TestStage t;
    writePng(t.assetDir(), "here.png", 8, 8, Rgba{9, 9, 9, 255});
    TextureCache& cache = t.stage().textures();
    cache.preload({"gone.png", "here.png"});
    // Completes the whole list here, so the log can be checked without stepping frames.
    cache.finishPreloads();
    EXPECT_EQ(countLines(t, "gone.png"), 1);
    // The failure is remembered along with its placeholder, which is why the later get() neither
    // tries the file again nor logs.
    EXPECT_EQ(cache.missingFiles().count("gone.png"), 1u);
    EXPECT_TRUE(cache.get("gone.png")->isPlaceholder());
    EXPECT_FALSE(cache.get("here.png")->isPlaceholder());
    EXPECT_EQ(countLines(t, "gone.png"), 1) << "asking for it again logs nothing more";
    t.step(3);
}

TEST(TexturePreload, HeldBackPicturesWaitForTheFirstShownFrame) {
    TestStage t;
    writePng(t.assetDir(), "later.png", 12, 12, Rgba{5, 5, 5, 255});
    TextureCache& cache = t.stage().textures();
    cache.preloadAfterFirstFrame({"later.png", "nowhere.png"});
    EXPECT_TRUE(cache.preloading());
    // Nothing is cached yet, not even a placeholder for the missing name, because no frame has
    // been shown.
    EXPECT_EQ(cache.size(), 0u);
    // Frames are shown until the textures are made, a few each frame.
    for (int i = 0; i < 200 && cache.preloading(); ++i) {
        // Each step lets the cache make textures, while the sleep gives the workers real time to
        // decode between frames.
        t.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(cache.preloading());
    // The missing picture counts too: its placeholder is cached like any texture.
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_FALSE(cache.get("later.png")->isPlaceholder());
    EXPECT_EQ(countLines(t, "nowhere.png"), 1);
}

TEST(TexturePreload, PicturesRequestedBeforeTheStageAreDecodedOnceAndShown) {
    // A shell starts the first screen's pictures before its window (and so its renderer)
    // exists, decoding for the renderer it expects; either guess must show the right pixels.
    for (const bool softwareGuess : {false, true}) {
        TestStage t;
        writePng(t.assetDir(), "menu.png", 60, 40, Rgba{200, 40, 10, 255});
        std::atomic<int> decodes{0};
        // The guess may differ from the renderer the stage really has, so the device must accept
        // pictures decoded for either.
        PictureDecoder inner = SdlRenderDevice::decoderFor(softwareGuess);
        auto loader = std::make_shared<PictureLoader>(
            [&decodes, inner](const std::string& path) {
                ++decodes;
                return inner(path);
            },
            2, 2);
        // Requests the files that really hold the pictures. There is no atlas here, so that is
        // menu.png itself. The path has to match the one the cache looks up later, or the picture
        // would be decoded a second time.
        for (const std::string& source : TextureCache::sourceFiles(t.assetDir(), {"menu.png"})) {
            loader->request(t.assetDir() + "/" + source);
        }
        TextureCache& cache = t.stage().textures();
        // Adopted before preload(), so the cache finds the request already made instead of
        // starting its own.
        cache.adoptLoader(loader);
        cache.preload({"menu.png"});
        auto sprite = Sprite::create("menu.png");
        sprite->setPosition(100, 100);
        auto scene = Scene::create();
        scene->addChild(sprite);
        t.stage().runWithScene(scene);
        t.step();
        EXPECT_FALSE(sprite->texture()->isPlaceholder()) << softwareGuess;
        EXPECT_EQ(sprite->texture()->pixelWidth(), 60);
        // The three channels differ, so a wrong channel order shows: with red and blue swapped
        // this would read 10, 40, 200.
        const Rgba p = t.pixelAtPoint(100, 100);
        EXPECT_EQ(p.r, 200) << softwareGuess;
        EXPECT_EQ(p.g, 40);
        EXPECT_EQ(p.b, 10);
        EXPECT_EQ(decodes.load(), 1) << "decoded once, by the early request";
    }
}

TEST(TexturePreload, SourceFilesNameEachAtlasPageOnce) {
    TestStage t;
    writePng(t.assetDir(), "a.png", 8, 8, Rgba{1, 1, 1, 255});
    writePng(t.assetDir(), "b.png", 8, 8, Rgba{2, 2, 2, 255});
    writePng(t.assetDir(), "own.png", 8, 8, Rgba{3, 3, 3, 255});
    // Opened at its end, so the read position is the file's size in bytes.
    auto bytes = [&t](const std::string& file) {
        std::ifstream in(t.assetDir() + "/" + file, std::ios::binary | std::ios::ate);
        return static_cast<long>(in.tellg());
    };
    {
        // The inner scope closes the index, which writes it out before sourceFiles() reads it.
        std::ofstream index(t.assetDir() + "/atlas.txt");
        index << "# name page x y w h bytes\n";
        index << "a.png atlas_x_1.png 2 2 8 8 " << bytes("a.png") << "\n";
        index << "b.png atlas_x_1.png 14 2 8 8 " << bytes("b.png") << "\n";
        // The recorded size is one byte more than the file's, so the atlas copy counts as out of
        // date and own.png is read from its own file.
        index << "own.png atlas_x_1.png 26 2 8 8 " << bytes("own.png") + 1 << "\n";  // changed since
    }
    const std::vector<std::string> sources =
        TextureCache::sourceFiles(t.assetDir(), {"a.png", "b.png", "own.png", "../escape.png"});
    // a.png and b.png share a page, which is named once, and the name that climbs out of the
    // folder is dropped.
    EXPECT_EQ(sources, (std::vector<std::string>{"atlas_x_1.png", "own.png"}));
}
