// Pictures decoded in bands: every row arrives once and in place whatever the band size, the
// opaque runs match a whole-picture scan, a file broken halfway fails cleanly, a get() during a
// banded preload waits for all of it, and a decode cut off at quit ends without its bands taken.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/png_bands.h"
#include "engine/backend/sdl/sdl_render_device.h"
#include "engine/picture_handle.h"
#include "engine/picture_loader.h"
#include "support/test_stage.h"

using namespace eng;
using namespace testing_support;

namespace {

// Every pixel its own: colour from its place, alpha in stretches of opaque, clear and between.
uint32_t pixelAt(int x, int y) {
    const uint8_t r = static_cast<uint8_t>(x * 7);
    const uint8_t g = static_cast<uint8_t>(y);
    // Green repeats after 256 rows, so blue moves on by 40 with each 256: rows 44 and 300 have
    // equal green but blue 40 apart, and mixing them up would be noticed.
    const uint8_t b = static_cast<uint8_t>((y >> 8) * 40 + x);
    // Blocks of 5 columns by 3 rows take turns: at y 0, x 0 to 4 is opaque, 5 to 9 clear and 10 to
    // 14 in between.
    const int kind = (x / 5 + y / 3) % 3;
    const uint8_t a = kind == 0 ? 255 : kind == 1 ? 0 : static_cast<uint8_t>(x * y);
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
           static_cast<uint32_t>(a) << 24;
}

// RGBA32 pixels of pixelAt(), written with SDL_image.
void writeMarkedPng(const std::string& path, int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = SDL_SwapLE32(pixelAt(x, y));
    // The surface borrows px instead of copying it, so the vector must live until the surface has
    // been saved and freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

void truncateFile(const std::string& path, double keep) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The input is closed before the same path is reopened with trunc; the bytes are already in
    // memory by then.
    in.close();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size() * keep));
}

// The pixel a band holds, as RGBA32 whatever its layout.
uint32_t asRgba(uint32_t word, bool bgra) {
    if (!bgra) return SDL_SwapLE32(word);
    // Green and alpha stay, red and blue change places: 0xFF102030 becomes 0xFF302010.
    return (word & 0xFF00FF00u) | (word >> 16 & 0xFFu) | (word & 0xFFu) << 16;
}

enum class Decoder { Taker, Worker, EagerWorker };

// Every row taken from `pipe` (decoded by the taker, or by a thread of its own that rests for
// bands to be taken or not), in place.
std::vector<uint32_t> drain(PngBandPipe& pipe, Decoder decoder, int& bands, bool& failed) {
    std::thread producer;
    if (decoder != Decoder::Taker) {
        // Called before the thread starts and before the first take(), so the pipe knows of its
        // producer when the taking begins.
        pipe.willProduce(decoder == Decoder::EagerWorker);
        producer = std::thread([&pipe] { pipe.produce(); });
    }
    std::vector<uint32_t> out(static_cast<size_t>(pipe.width()) * static_cast<size_t>(pipe.height()), 0u);
    // Counting rows catches one delivered twice as well as one left out; the pixels alone would
    // hide a repeat.
    std::vector<int> seen(static_cast<size_t>(pipe.height()), 0);
    PngBand band;
    bands = 0;
    // The loop ends both at the end of the picture and on a failure; failed() below tells which it
    // was.
    while (pipe.take(band, true)) {
        ++bands;
        for (int r = 0; r < band.rows; ++r) {
            ++seen[static_cast<size_t>(band.y + r)];
            // A band is indexed in bytes and the result in pixels, so the pitch must equal four
            // bytes times the width; padding would spill into the next row.
            std::memcpy(&out[static_cast<size_t>(band.y + r) * pipe.width()], &band.pixels[r * pipe.pitch()],
                        pipe.pitch());
        }
    }
    // The producer is joined before failed() and ended() are read, so that their answers are
    // final.
    if (producer.joinable()) producer.join();
    failed = pipe.failed();
    EXPECT_TRUE(pipe.ended());
    if (!failed) {
        for (size_t y = 0; y < seen.size(); ++y) EXPECT_EQ(seen[y], 1) << "row " << y;
    }
    return out;
}

// Removes the directory on leaving the scope, also when an ASSERT returns early. Declare it before
// whatever uses its files, so that it goes last.
struct Folder {
    std::string path = makeTempDir("bands");
    ~Folder() { removeTree(path); }
};

}  // namespace

TEST(PictureBands, EveryRowArrivesOnceInItsPlaceWhateverTheBandSize) {
    Folder dir;
    const int w = 37, h = 53;
    const std::string path = dir.path + "/marked.png";
    writeMarkedPng(path, w, h);
    struct Case {
        size_t bandBytes;
        int bands;  // 53 rows: 5-row bands leave 3 over, 1-row bands 53, a large band one
    };
    // A row is 37 * 4 = 148 bytes. Seven rows and 3 bytes still make 7-row bands, so 53 rows give
    // 7 full bands and one of 4, which is 8. A band size of 1 byte is raised to a whole row.
    for (const Case c : {Case{37 * 4 * 5, 11}, Case{1, 53}, Case{37 * 4 * 7 + 3, 8}, Case{1u << 20, 1}}) {
        for (const bool bgra : {false, true}) {
            for (const Decoder decoder : {Decoder::Taker, Decoder::Worker, Decoder::EagerWorker}) {
                auto reader = PngRowReader::open(path, bgra);
                ASSERT_NE(reader, nullptr);
                PngBandPipe pipe(std::move(reader), c.bandBytes, 2, true);
                int bands = 0;
                bool failed = true;
                const std::vector<uint32_t> got = drain(pipe, decoder, bands, failed);
                SCOPED_TRACE(testing::Message() << c.bandBytes << " bytes a band, bgra " << bgra << ", decoder "
                                                << static_cast<int>(decoder));
                EXPECT_FALSE(failed);
                EXPECT_EQ(bands, c.bands);
                // Mismatches are added up and checked once; a misplaced picture would otherwise
                // report up to 1961 pixels one by one.
                int wrong = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) wrong += asRgba(got[static_cast<size_t>(y) * w + x], bgra) != pixelAt(x, y);
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

TEST(PictureBands, OpaqueRunsFoundBandByBandMatchAWholeScan) {
    Folder dir;
    const int w = 61, h = 45;
    const std::string path = dir.path + "/marked.png";
    writeMarkedPng(path, w, h);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(whole, nullptr);
    OpaqueRuns expected;
    expected.scan(whole);
    // The surface goes before covers() is asked, so the runs must not depend on its pixels.
    SDL_FreeSurface(whole);
    auto reader = PngRowReader::open(path, true);
    ASSERT_NE(reader, nullptr);
    // Bands of 4 rows split the 45 rows into 12, the last of them a single row.
    PngBandPipe pipe(std::move(reader), static_cast<size_t>(w) * 4 * 4, 2, true);
    int bands = 0;
    bool failed = true;
    drain(pipe, Decoder::Worker, bands, failed);
    ASSERT_FALSE(failed);
    const OpaqueRuns got = pipe.takeOpaque();
    int checked = 0;
    int opaque = 0;
    for (int y = 0; y < h; y += 2) {
        for (int x = 0; x < w; x += 3) {
            // An opaque block is 5 columns by 3 rows, so squares of 1 and 2 can fit in one; 4 and
            // 9 are too tall.
            for (const int size : {1, 2, 4, 9}) {
                const bool want = expected.covers(x, y, size, size);
                EXPECT_EQ(got.covers(x, y, size, size), want) << x << "," << y << " size " << size;
                ++checked;
                opaque += want ? 1 : 0;
            }
        }
    }
    // Both answers must turn up, or two results that say the same thing everywhere would agree and
    // prove nothing.
    EXPECT_GT(opaque, 0);
    EXPECT_LT(opaque, checked);
}

TEST(PictureBands, AFileBrokenHalfwayFailsAfterItsFirstBands) {
    Folder dir;
    const std::string path = dir.path + "/broken.png";
    writeMarkedPng(path, 200, 300);
    truncateFile(path, 0.5);
    for (const Decoder decoder : {Decoder::Taker, Decoder::Worker, Decoder::EagerWorker}) {
        auto reader = PngRowReader::open(path, false);
        ASSERT_NE(reader, nullptr) << "the header is whole";
        // Ten rows a band make 30 bands for the whole 300 rows, hence the bound of fewer than 30
        // below.
        PngBandPipe pipe(std::move(reader), 200 * 4 * 10, 2, false);
        int bands = 0;
        bool failed = false;
        drain(pipe, decoder, bands, failed);
        EXPECT_TRUE(failed) << static_cast<int>(decoder);
        EXPECT_GT(bands, 0) << "the rows before the break were decoded";
        EXPECT_LT(bands, 30);
    }
}

TEST(PictureBands, ABrokenFileDrawsThePlaceholderAndLogsOnceLoadedOrPreloaded) {
    for (const bool preloaded : {false, true}) {
        // A new stage for each pass starts with its own cache and log, so the lines are counted
        // per route.
        TestStage t;
        const std::string path = t.assetDir() + "/broken.png";
        writeMarkedPng(path, 300, 400);
        truncateFile(path, 0.5);
        TextureCache& cache = t.stage().textures();
        if (preloaded) {
            cache.preload({"broken.png"});
            // Each turn runs a frame, which can take what is decoded, and sleeps to give the
            // decoding thread time. The limit of 200 turns a stuck preload into a failure.
            for (int i = 0; i < 200 && cache.preloading(); ++i) {
                t.step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_FALSE(cache.preloading());
        }
        auto texture = cache.get("broken.png");
        EXPECT_TRUE(texture->isPlaceholder()) << preloaded;
        cache.get("broken.png");
        int lines = 0;
        for (const std::string& line : t.logLines()) lines += line.find("broken.png") != std::string::npos;
        EXPECT_EQ(lines, 1) << preloaded;
    }
}

namespace {
// Reads back a picture's texture on the headless (software) renderer: ARGB8888, streaming.
std::vector<uint32_t> texels(const std::shared_ptr<Texture>& picture) {
    auto* handle = dynamic_cast<PictureHandle*>(picture.get());
    EXPECT_NE(handle, nullptr);
    auto* sdl = dynamic_cast<const SdlTexture*>(handle->texture()->drawTexture());
    EXPECT_NE(sdl, nullptr);
    // Stays empty if the texture cannot be cast or locked; wrongTexels() then counts the whole
    // picture as wrong, so the failure is not lost.
    std::vector<uint32_t> out;
    if (sdl == nullptr) return out;
    void* pixels = nullptr;
    int pitch = 0;
    // SDL defines locking as write access and does not promise the old contents; reading relies on
    // the software renderer handing out the texture's own memory.
    if (SDL_LockTexture(sdl->sdlTexture(), nullptr, &pixels, &pitch) != 0) return out;
    const int w = sdl->pixelWidth();
    const int h = sdl->pixelHeight();
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Copied row by row, since the pitch may be wider than w * 4 bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * w], static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockTexture(sdl->sdlTexture());
    return out;
}

int wrongTexels(const std::vector<uint32_t>& got, int w, int h) {
    if (got.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return w * h;
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) wrong += asRgba(got[static_cast<size_t>(y) * w + x], true) != pixelAt(x, y);
    return wrong;
}
}  // namespace

TEST(PictureBands, AGetWhileABandedPreloadIsUnderWayWaitsForEveryBand) {
    TestStage t;
    // 1000 rows of 1200 bytes: bands of 218 rows, the last one shorter.
    const int w = 300, h = 1000;
    writeMarkedPng(t.assetDir() + "/tall.png", w, h);
    // The decoder begins the picture, then holds the rest of its decode until the gate opens.
    auto gate = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::thread> rests;
    PictureDecoder inner = t.backend().device().pictureDecoder();
    auto loader = std::make_shared<PictureLoader>(
        [&rests, gate, inner](const std::string& path) {
            std::unique_ptr<DecodedPicture> picture = inner(path);
            // The remaining decode comes back as a function, empty when there is nothing to put
            // off; a null picture is passed on as it is.
            std::function<void()> rest = picture ? picture->decodeRestElsewhere(false) : nullptr;
            if (rest) {
                rests.emplace_back([gate, rest] {
                    while (!gate->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    rest();
                });
            }
            return picture;
        },
        1, 1);
    loader->request(t.assetDir() + "/tall.png");
    TextureCache& cache = t.stage().textures();
    cache.adoptLoader(loader);
    cache.preload({"tall.png"});
    while (loader->finished().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The decoder fills rests on the loader's thread, so it is read here only after finished() has
    // shown the picture.
    ASSERT_EQ(rests.size(), 1u) << "the picture was begun in bands";
    t.step();  // its texture is begun; no band has come yet
    EXPECT_TRUE(loader->finished().empty()) << "taken by the frame";
    EXPECT_TRUE(cache.preloading());
    // The call to get() below blocks this thread until the picture is whole, so another thread has
    // to open the gate; a line after get() would never be reached.
    std::thread open([gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        *gate = true;
    });
    auto picture = cache.get("tall.png");
    // A std::thread destroyed while joinable ends the program, so all of them are joined before
    // the checks.
    open.join();
    for (std::thread& rest : rests) rest.join();
    EXPECT_FALSE(picture->isPlaceholder());
    EXPECT_FALSE(cache.preloading());
    EXPECT_EQ(wrongTexels(texels(picture), w, h), 0);
}

TEST(PictureBands, APreloadFilledOverSeveralFramesHasEveryTexel) {
    TestStage t;
    const int w = 700, h = 900;  // bands of 93 rows
    writeMarkedPng(t.assetDir() + "/page.png", w, h);
    TextureCache& cache = t.stage().textures();
    cache.preload({"page.png"});
    int frames = 0;
    while (cache.preloading() && frames < 2000) {
        t.step();
        ++frames;
    }
    EXPECT_FALSE(cache.preloading());
    // Checked before get(), which could load the picture itself and hide a preload that never
    // finished.
    EXPECT_TRUE(cache.resident("page.png"));
    EXPECT_EQ(wrongTexels(texels(cache.get("page.png")), w, h), 0);
    EXPECT_FALSE(t.logged("page.png"));
}

TEST(PictureBands, ADecodeCutOffEndsWithoutItsBandsTaken) {
    Folder dir;
    const std::string path = dir.path + "/tall.png";
    writeMarkedPng(path, 300, 2000);
    // The pipe alone: a band taken, then cancelled as a dropped picture is.
    for (const bool eager : {false, true}) {
        auto reader = PngRowReader::open(path, false);
        ASSERT_NE(reader, nullptr);
        // The producer thread holds its own share of the pipe. At 16 rows a band, 2000 rows make
        // 125 bands, far more than the one taken.
        auto pipe = std::make_shared<PngBandPipe>(std::move(reader), 300 * 4 * 16, 2, false);
        pipe->willProduce(eager);
        std::thread producer([pipe] { pipe->produce(); });
        PngBand band;
        // Taking one band first makes sure that decoding is under way when the cancel comes.
        ASSERT_TRUE(pipe->take(band, true));
        pipe->cancel();
        producer.join();  // returns although most bands were never taken
        EXPECT_TRUE(pipe->failed());
        EXPECT_TRUE(pipe->ended());
        // Once cancelled, even a take() that is told to wait returns false instead of blocking.
        EXPECT_FALSE(pipe->take(band, true));
    }
    // A loader going away with a begun picture nobody took: its worker, resting until bands are
    // taken, is let go rather than waited for forever.
    {
        PictureDecoder decoder = SdlRenderDevice::decoderFor(true);
        auto loader = std::make_unique<PictureLoader>(decoder, 1, 1);
        loader->request(path);
        while (loader->finished().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The check is that this returns: a worker left resting would hang the test here.
        loader.reset();
    }
    // Quitting with a banded preload under way.
    {
        TestStage t(dir.path);
        TextureCache& cache = t.stage().textures();
        cache.preload({"tall.png"});
        t.step();
        // The preload is dropped after one frame, whatever share of its bands had come; the later
        // get() must not hand out a half-filled texture.
        cache.abandonPreloads();
        EXPECT_FALSE(cache.preloading());
        EXPECT_EQ(wrongTexels(texels(cache.get("tall.png")), 300, 2000), 0) << "asked for later, it loads whole";
    }
}
