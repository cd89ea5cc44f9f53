// atlas_test.cpp: pictures drawn from atlas pages: the same pixels as from their own files, and
// the fall-backs to the file when the index does not list a name or the file has changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/draw_context.h"
#include "engine/picture_handle.h"
#include "engine/texture_cache.h"
#include "engine/texture_region.h"
#include "tests/backend/test_files.h"

namespace {

using eng::Affine;
using eng::Rect;

constexpr int kSurface = 1300;  // pixels: the tallest picture on a page fits

// The cache hands out handles; the texture behind one lies on a page when it draws from another.
bool onAPage(const std::shared_ptr<eng::Texture>& t) {
    const auto* handle = dynamic_cast<const eng::PictureHandle*>(t.get());
    const eng::Texture* inner = handle != nullptr ? handle->texture().get() : t.get();
    return inner->drawTexture() != inner;
}

// Draws `texture` with its top left at (2, 2), scaled by `scale` across and `scaleUp` up (the same
// when left out), on mid grey; returns the pixels of the box it covers (plus a pixel round it).
std::vector<uint32_t> drawn(eng::HeadlessBackend& backend, const eng::Texture& texture, float scale,
                            float scaleUp = -1.0f) {
    if (scaleUp < 0.0f) scaleUp = scale;
    auto& device = backend.device();
    device.beginFrame(eng::Color{128, 128, 128, 255});
    {
        eng::DrawContext ctx(device, Affine::identity());
        Affine at = Affine::identity();
        at.tx = 2.0f;
        at.ty = 2.0f;
        const float w = static_cast<float>(texture.pixelWidth()) * scale;
        const float h = static_cast<float>(texture.pixelHeight()) * scaleUp;
        // The context puts v = 1 at the local rect's minimum y: (0, h) .. (w, 0) keeps it upright.
        ctx.drawQuad(&texture, eng::BlendMode::Alpha, at, Rect(0, 0, w, h), Rect(0, 0, 1, 1), eng::Color{});
        ctx.flush();
    }
    device.endFrame();
    std::vector<uint32_t> out;
    const int w = static_cast<int>(static_cast<float>(texture.pixelWidth()) * scale) + 5;
    const int h = static_cast<int>(static_cast<float>(texture.pixelHeight()) * scaleUp) + 5;
    for (int y = 0; y < h && y < kSurface; ++y) {
        for (int x = 0; x < w && x < kSurface; ++x) out.push_back(backend.pixelAt(x, y));
    }
    return out;
}

// A PNG of `w` x `h` pixels of one colour, written through the headless surface.
void writePicture(const std::string& path, int w, int h, eng::Color colour) {
    eng::HeadlessBackend painter(w, h);
    painter.device().beginFrame(colour);
    painter.device().endFrame();
    ASSERT_TRUE(painter.device().saveScreenshot(path));
}

// Pixels that differ between two drawings, and the largest difference of one channel.
struct Difference {
    int pixels = 0;
    int largest = 0;
    double mean = 0.0;  ///< of every channel of every pixel
};
Difference compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Difference d;
    long sum = 0;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        ++d.pixels;
        for (int shift = 0; shift < 32; shift += 8) {
            const int ca = static_cast<int>((a[i] >> shift) & 0xFFu),
                      cb = static_cast<int>((b[i] >> shift) & 0xFFu);
            d.largest = std::max(d.largest, std::abs(ca - cb));
            sum += std::abs(ca - cb);
        }
    }
    d.mean = n > 0 ? static_cast<double>(sum) / static_cast<double>(4 * n) : 0.0;
    return d;
}

// The words of an index line: name page x y w h bytes left top width height [own width height].
std::vector<std::string> fieldsOf(const std::string& line) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string w; fields >> w;) f.push_back(w);
    return f;
}

// The part of the picture inside its clear margins, from its index line.
Rect contentOf(const std::string& line) {
    const std::vector<std::string> f = fieldsOf(line);
    if (f.size() < 11) return Rect();
    return Rect(std::stof(f[7]), std::stof(f[8]), std::stof(f[9]), std::stof(f[10]));
}

// The scales a page holds a picture at, across and up: below 1 when its index line ends with the
// own file's size (13 fields), the page's width and height over it.
struct Held {
    float across = 1.0f, up = 1.0f;
};
Held heldScale(const std::string& line) {
    const std::vector<std::string> f = fieldsOf(line);
    if (f.size() != 13) return {};
    return {std::stof(f[4]) / std::stof(f[11]), std::stof(f[5]) / std::stof(f[12])};
}

long bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return static_cast<long>(in.tellg());
}

TEST(AtlasPictures, EveryIndexedPictureDrawsTheSamePixelsAsItsOwnFile) {
    eng::HeadlessBackend backend(kSurface, kSurface);
    eng::TextureCache atlas(backend.device(), PT_ASSET_DIR);
    eng::TextureCache files(backend.device(), PT_ASSET_DIR, false);
    ASSERT_GT(atlas.atlasEntries(), 0u) << "the asset folder has an atlas index";
    EXPECT_EQ(files.atlasEntries(), 0u);

    std::ifstream index(std::string(PT_ASSET_DIR) + "/" + eng::TextureCache::kAtlasIndex);
    std::string line;
    int checked = 0;
    while (std::getline(index, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string name = line.substr(0, line.find(' '));
        auto fromPage = atlas.get(name);
        auto fromFile = files.get(name);
        ASSERT_TRUE(onAPage(fromPage)) << name;
        ASSERT_FALSE(onAPage(fromFile)) << name;
        EXPECT_EQ(fromPage->pixelWidth(), fromFile->pixelWidth()) << name;
        EXPECT_EQ(fromPage->pixelHeight(), fromFile->pixelHeight()) << name;
        EXPECT_EQ(fromPage->sourceFile(), name);
        // SDL's blitter blends runs of pixels with SIMD and the ends of a row one by one, which
        // round half-transparent pixels a unit apart; where a row starts on the page moves that
        // split. So: the same pixels, up to that unit.
        const Held held = heldScale(line);
        if (held.across < 1.0f || held.up < 1.0f) {
            // Held at the largest size it is drawn each way: drawn there it is the file's picture,
            // its pixels averaged where the file's are sampled.
            const Difference d = compare(drawn(backend, *fromPage, held.across, held.up),
                                         drawn(backend, *fromFile, held.across, held.up));
            EXPECT_LE(d.mean, 3.0) << name << " at " << held.across << " x " << held.up << ": " << d.pixels
                                   << " pixels differ, mean " << d.mean << " largest " << d.largest;
            ++checked;
            continue;
        }
        if (!fromPage->marginsStored()) {
            // Its page holds only the content (and its gutter), which at its own size and at
            // half of it (the content's edges on even pixels) draws as its whole file.
            const Rect content = contentOf(line);
            const eng::Texture& page = *fromPage->drawTexture();
            EXPECT_LE(page.pixelWidth(), static_cast<int>(content.size.width) + 2 * 2) << name;
            EXPECT_LE(page.pixelHeight(), static_cast<int>(content.size.height) + 2 * 2) << name;
            for (float scale : {1.0f, 0.5f}) {
                const Difference d = compare(drawn(backend, *fromPage, scale), drawn(backend, *fromFile, scale));
                EXPECT_LE(d.largest, 1) << name << " at " << scale << ": " << d.pixels << " pixels differ";
            }
            ++checked;
            continue;
        }
        for (float scale : {1.0f, 0.55f}) {
            const Difference d = compare(drawn(backend, *fromPage, scale), drawn(backend, *fromFile, scale));
            EXPECT_LE(d.largest, 1) << name << " at " << scale << ": " << d.pixels << " pixels differ";
        }
        ++checked;
    }
    EXPECT_EQ(static_cast<size_t>(checked), atlas.atlasEntries());
}

// Rect.png is on Balance's page and on Light's: a screen draws it from the page its other
// pictures need, whether the page is chosen to decode ahead or as the picture is asked for.
TEST(AtlasPictures, APictureOnTwoPagesComesFromThePageItsNeighboursNeed) {
    for (const char* neighbour : {"wood.png", "Circle.png"}) {
        SCOPED_TRACE(neighbour);
        const std::vector<std::string> sources =
            eng::TextureCache::sourceFiles(PT_ASSET_DIR, {"Rect.png", neighbour});
        EXPECT_EQ(sources.size(), 1u) << "one page for both";
        eng::HeadlessBackend backend(64, 64);
        eng::TextureCache atlas(backend.device(), PT_ASSET_DIR);
        atlas.release({}, {"Rect.png", neighbour});
        auto block = atlas.get("Rect.png");
        auto other = atlas.get(neighbour);
        ASSERT_TRUE(onAPage(block));
        EXPECT_EQ(block->drawTexture(), other->drawTexture());
        EXPECT_EQ(block->drawTexture()->sourceFile(), sources.front());
    }
}

TEST(AtlasPictures, PicturesOnOnePageShareOneGeometryCall) {
    eng::HeadlessBackend backend(64, 64);
    eng::TextureCache atlas(backend.device(), PT_ASSET_DIR);
    auto a = atlas.get("gamescore.png");
    auto b = atlas.get("gamehelp.png");
    ASSERT_EQ(a->drawTexture(), b->drawTexture()) << "both are on the in-game frame's page";
    backend.device().beginFrame(eng::Color{0, 0, 0, 255});
    {
        eng::DrawContext ctx(backend.device(), Affine::identity());
        ctx.drawQuad(a.get(), eng::BlendMode::Alpha, Affine::identity(), Rect(0, 0, 10, 10), Rect(0, 0, 1, 1),
                     eng::Color{});
        ctx.drawQuad(b.get(), eng::BlendMode::Alpha, Affine::identity(), Rect(20, 0, 10, 10),
                     Rect(0, 0, 1, 1), eng::Color{});
        ctx.flush();
    }
    EXPECT_EQ(backend.device().geometryCalls(), 1);
    backend.device().endFrame();
}

// A folder with page.png holding a.png's pixels and an index naming only a.png.
struct SmallAtlas {
    testing_files::TempDir dir;
    SmallAtlas(long aBytes = -1) {
        writePicture(dir.file("a.png"), 8, 6, eng::Color{200, 40, 40, 255});
        writePicture(dir.file("b.png"), 5, 7, eng::Color{40, 200, 40, 255});
        writePicture(dir.file("page.png"), 16, 16, eng::Color{200, 40, 40, 255});
        std::ofstream index(dir.file(eng::TextureCache::kAtlasIndex));
        index << "# name page x y w h bytes\n";
        index << "a.png page.png 2 2 8 6 " << (aBytes >= 0 ? aBytes : bytesOf(dir.file("a.png"))) << "\n";
    }
};

TEST(AtlasPictures, ANameMissingFromTheIndexLoadsItsOwnFile) {
    SmallAtlas folder;
    eng::HeadlessBackend backend(16, 16);
    eng::TextureCache cache(backend.device(), folder.dir.path());
    auto a = cache.get("a.png");
    auto b = cache.get("b.png");
    EXPECT_TRUE(onAPage(a));
    EXPECT_EQ(a->pixelWidth(), 8);
    EXPECT_EQ(a->pixelHeight(), 6);
    EXPECT_FALSE(onAPage(b));
    EXPECT_FALSE(b->isPlaceholder());
    EXPECT_EQ(b->pixelWidth(), 5);
    EXPECT_EQ(b->pixelHeight(), 7);
    EXPECT_TRUE(cache.missingFiles().empty());
}

TEST(AtlasPictures, APictureWhoseFileChangedSinceThePageWasMadeLoadsItsOwnFile) {
    SmallAtlas folder(12345);
    eng::HeadlessBackend backend(16, 16);
    eng::TextureCache cache(backend.device(), folder.dir.path());
    auto a = cache.get("a.png");
    EXPECT_FALSE(onAPage(a));
    EXPECT_EQ(a->pixelWidth(), 8);
}

TEST(AtlasPictures, AnIndexedPictureWhoseFileIsGoneIsMissing) {
    SmallAtlas folder;
    std::remove(folder.dir.file("a.png").c_str());
    eng::HeadlessBackend backend(16, 16);
    eng::TextureCache cache(backend.device(), folder.dir.path());
    EXPECT_TRUE(cache.get("a.png")->isPlaceholder());
    EXPECT_EQ(cache.missingFiles().count("a.png"), 1u);
}

TEST(AtlasPictures, RegionsMapTheirCoordinatesOntoThePage) {
    SmallAtlas folder;
    eng::HeadlessBackend backend(16, 16);
    eng::TextureCache cache(backend.device(), folder.dir.path());
    auto a = cache.get("a.png");
    const Rect uv = a->mapUv(Rect(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(uv.minX(), 2.0f / 16.0f);
    EXPECT_FLOAT_EQ(uv.minY(), 2.0f / 16.0f);
    EXPECT_FLOAT_EQ(uv.maxX(), 10.0f / 16.0f);
    EXPECT_FLOAT_EQ(uv.maxY(), 8.0f / 16.0f);
    const Rect flipped = a->mapUv(Rect(1, 0, -1, 1));
    EXPECT_FLOAT_EQ(flipped.minX(), 10.0f / 16.0f);
    EXPECT_FLOAT_EQ(flipped.maxX(), 2.0f / 16.0f);
}

}  // namespace

namespace {

// page.png is red all over; the index says a.png's pixels outside (2, 1, 4 x 3) are clear, which
// the page does not bear out: whatever of the margin is drawn shows red. With `contentOnly` the
// page holds only that content, a.png's corner off its left edge.
struct MarginAtlas {
    testing_files::TempDir dir;
    explicit MarginAtlas(bool contentOnly = false) {
        writePicture(dir.file("a.png"), 8, 6, eng::Color{200, 40, 40, 255});
        writePicture(dir.file("page.png"), contentOnly ? 6 : 16, contentOnly ? 5 : 16, eng::Color{200, 40, 40, 255});
        std::ofstream index(dir.file(eng::TextureCache::kAtlasIndex));
        index << "a.png page.png " << (contentOnly ? "-1 0" : "2 2") << " 8 6 " << bytesOf(dir.file("a.png"))
              << " 2 1 4 3\n";
    }
};

}  // namespace

TEST(AtlasPictures, AQuadIsCutToThePictureInsideItsClearMargins) {
    struct Case {
        const char* name;
        float scale;
        bool cut;  // a blitter stretching from the first texel keeps the whole picture
        bool contentOnly;  // unless the page holds only the content: the rest is not the picture's
    };
    const Case cases[] = {{"at its own size", 1.0f, true, false},
                          {"stretched", 2.0f, false, false},
                          {"at its own size, the page holding only its content", 1.0f, true, true},
                          {"stretched, the page holding only its content", 2.0f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarginAtlas folder(c.contentOnly);
        eng::HeadlessBackend backend(40, 40);
        eng::TextureCache cache(backend.device(), folder.dir.path());
        auto a = cache.get("a.png");
        ASSERT_TRUE(onAPage(a));
        EXPECT_EQ(a->marginsStored(), !c.contentOnly);
        const Rect content = a->contentUv();
        EXPECT_FLOAT_EQ(content.minX(), 2.0f / 8.0f);
        EXPECT_FLOAT_EQ(content.maxY(), 4.0f / 6.0f);
        const std::vector<uint32_t> pixels = drawn(backend, *a, c.scale);
        const int w = static_cast<int>(8 * c.scale) + 5;
        for (int y = 0; y < static_cast<int>(6 * c.scale); ++y) {
            for (int x = 0; x < static_cast<int>(8 * c.scale); ++x) {
                // drawn() shows the picture upside down (v = 1 at the top row), from (2, 2).
                const int px = static_cast<int>(static_cast<float>(x) / c.scale);
                const int py = static_cast<int>((6.0f * c.scale - static_cast<float>(y) - 0.5f) / c.scale);
                const bool inContent = px >= 2 && px < 6 && py >= 1 && py < 4;
                const uint32_t p = pixels[static_cast<size_t>(y + 2) * w + (x + 2)];
                uint8_t rgba[4];
                std::memcpy(rgba, &p, 4);
                const bool red = rgba[0] == 200;
                EXPECT_EQ(red, inContent || !c.cut) << "pixel " << x << "," << y;
            }
        }
    }
}

// A screen that is leaving lets go of what it still holds: its pictures draw nothing, keep
// their size, and their textures and pages are freed before the next screen loads its own.
TEST(AtlasPictures, ALeavingScreensHeldPicturesAreFreedAtOnceAndDrawNothing) {
    for (bool leaving : {false, true}) {
        SCOPED_TRACE(leaving ? "leaving" : "released only");
        eng::HeadlessBackend backend(64, 64);
        eng::TextureCache atlas(backend.device(), PT_ASSET_DIR);
        // Held as a screen's nodes hold them: menusky.png has a file of its own, play.png lies on
        // the menu's page, back.png on the shared page the next screen wants.
        auto sky = atlas.get("menusky.png");
        auto play = atlas.get("play.png");
        auto back = atlas.get("back.png");
        const auto* handle = dynamic_cast<const eng::PictureHandle*>(play.get());
        ASSERT_NE(handle, nullptr);
        const auto* region = dynamic_cast<const eng::TextureRegion*>(handle->texture().get());
        ASSERT_NE(region, nullptr);
        std::weak_ptr<eng::Texture> menuPage = region->page();
        const eng::Texture* skyPixels = sky->drawTexture();
        atlas.release({"menusky.png", "play.png", "back.png"}, {"back.png"});
        if (leaving) atlas.releaseHeld();
        EXPECT_EQ(atlas.resident("menusky.png"), !leaving);
        EXPECT_EQ(atlas.resident("play.png"), !leaving);
        EXPECT_EQ(menuPage.expired(), leaving);
        EXPECT_TRUE(atlas.resident("back.png")) << "wanted";
        EXPECT_EQ(sky->drawTexture() != skyPixels, leaving);
        EXPECT_EQ(sky->pixelWidth(), 960) << "its size stays";
        EXPECT_EQ(play->pixelWidth(), 400);
        if (leaving) {
            EXPECT_NE(atlas.get("play.png"), play) << "asked for again, it loads anew";
        }
    }
}
