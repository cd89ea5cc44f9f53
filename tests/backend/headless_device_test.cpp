// headless_device_test.cpp: the software-surface device draws, counts, loads, renders text and
// writes PNG screenshots that read back as drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "tests/backend/test_files.h"

namespace {

using eng::BlendMode;
using eng::Color;
using eng::HeadlessBackend;
using eng::Vertex;

struct Rgba {
    uint8_t r, g, b, a;
};

Rgba unpack(uint32_t pixel) {
    Rgba c{};
    SDL_memcpy(&c, &pixel, 4);
    return c;
}

/// One quad of four corners in drawing order, as two triangles.
void drawQuadVertices(eng::RenderDevice& device, const eng::Texture* texture, BlendMode blend,
                      const Vertex v[4]) {
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    device.drawGeometry(texture, blend, v, 4, indices, 6);
}

/// An upright quad at [x0,x1) x [y0,y1) pixels showing the part `uv` of `texture`.
void drawPart(eng::RenderDevice& device, const eng::Texture* texture, BlendMode blend, float x0, float y0,
              float x1, float y1, eng::Rect uv, Color color) {
    Vertex v[4];
    const float xs[4] = {x0, x1, x1, x0};
    const float ys[4] = {y0, y0, y1, y1};
    const float us[4] = {uv.minX(), uv.maxX(), uv.maxX(), uv.minX()};
    const float vs[4] = {uv.minY(), uv.minY(), uv.maxY(), uv.maxY()};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].color = color;
        v[i].u = us[i];
        v[i].v = vs[i];
    }
    drawQuadVertices(device, texture, blend, v);
}

void drawPart(eng::RenderDevice& device, const eng::Texture* texture, float x0, float y0, float x1, float y1,
              eng::Rect uv, Color color) {
    drawPart(device, texture, BlendMode::Alpha, x0, y0, x1, y1, uv, color);
}

/// Two triangles covering [x0,x1) x [y0,y1) in pixels, showing the whole texture.
void drawQuad(eng::RenderDevice& device, const eng::Texture* texture, BlendMode blend, float x0, float y0,
              float x1, float y1, Color color) {
    drawPart(device, texture, blend, x0, y0, x1, y1, eng::Rect(0.0f, 0.0f, 1.0f, 1.0f), color);
}

/// Reads a PNG back as RGBA32 pixels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    Rgba at(int x, int y) const { return unpack(pixels[static_cast<size_t>(y) * width + x]); }
};

bool readPng(const std::string& path, Image& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        SDL_memcpy(&out.pixels[static_cast<size_t>(y) * out.width],
                   static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(out.width) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

const Color kBlack{0, 0, 0, 255};
const Color kRed{255, 0, 0, 255};
const Color kWhite{255, 255, 255, 255};

}  // namespace

TEST(HeadlessDevice, RedQuadLandsOnItsPixelsInTheScreenshot) {
    testing_files::TempDir dir;
    HeadlessBackend backend(160, 120);
    auto& device = backend.device();
    device.beginFrame(kBlack);
    drawQuad(device, nullptr, BlendMode::Alpha, 20.0f, 10.0f, 60.0f, 40.0f, kRed);
    device.endFrame();
    std::string png = dir.file("frame.png");
    ASSERT_TRUE(device.saveScreenshot(png));

    Image image;
    ASSERT_TRUE(readPng(png, image));
    ASSERT_EQ(image.width, 160);
    ASSERT_EQ(image.height, 120);
    struct Probe {
        int x, y;
        bool red;
    };
    const Probe probes[] = {{20, 10, true},  {59, 39, true}, {40, 25, true},  {19, 25, false},
                            {60, 25, false}, {40, 9, false}, {40, 40, false}, {0, 0, false}};
    for (const Probe& p : probes) {
        Rgba c = image.at(p.x, p.y);
        SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
        EXPECT_EQ(c.r, p.red ? 255 : 0);
        EXPECT_EQ(c.g, 0);
        EXPECT_EQ(c.b, 0);
        EXPECT_EQ(c.a, 255);
    }
}

TEST(HeadlessDevice, CountsGeometryCallsPerFrame) {
    HeadlessBackend backend(64, 64);
    auto& device = backend.device();
    device.beginFrame(kBlack);
    EXPECT_EQ(device.geometryCalls(), 0);
    drawQuad(device, nullptr, BlendMode::Alpha, 0, 0, 8, 8, kRed);
    drawQuad(device, nullptr, BlendMode::Additive, 8, 8, 16, 16, kRed);
    drawQuad(device, nullptr, BlendMode::Alpha, 16, 16, 24, 24, kRed);
    EXPECT_EQ(device.geometryCalls(), 3);
    device.endFrame();
    EXPECT_EQ(device.geometryCalls(), 3);
    device.beginFrame(kBlack);
    EXPECT_EQ(device.geometryCalls(), 0);
}

TEST(HeadlessDevice, TexturedQuadIsTintedByVertexColour) {
    HeadlessBackend backend(64, 64);
    auto& device = backend.device();
    std::vector<uint32_t> white(4 * 4);
    for (uint32_t& p : white) {
        const uint8_t bytes[4] = {255, 255, 255, 255};
        SDL_memcpy(&p, bytes, 4);
    }
    auto texture = device.createTexture(4, 4, white.data(), false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelWidth(), 4);
    EXPECT_FALSE(texture->isPlaceholder());

    device.beginFrame(kBlack);
    drawQuad(device, texture.get(), BlendMode::Alpha, 0, 0, 32, 32, Color{0, 255, 0, 255});
    device.endFrame();
    Rgba inside = unpack(backend.pixelAt(16, 16));
    EXPECT_EQ(inside.r, 0);
    EXPECT_EQ(inside.g, 255);
    EXPECT_EQ(inside.b, 0);
    Rgba outside = unpack(backend.pixelAt(40, 40));
    EXPECT_EQ(outside.g, 0);
}

TEST(HeadlessDevice, CreatedTextureKeepsRgbaByteOrder) {
    HeadlessBackend backend(16, 16);
    auto& device = backend.device();
    uint32_t blue = 0;
    const uint8_t bytes[4] = {0, 0, 255, 255};
    SDL_memcpy(&blue, bytes, 4);
    std::vector<uint32_t> pixels(4, blue);
    auto texture = device.createTexture(2, 2, pixels.data(), true);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    device.beginFrame(kBlack);
    drawQuad(device, texture.get(), BlendMode::Alpha, 0, 0, 16, 16, kWhite);
    device.endFrame();
    Rgba c = unpack(backend.pixelAt(8, 8));
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 255);
}

TEST(HeadlessDevice, AdditiveBlendAddsAndAlphaBlendCovers) {
    HeadlessBackend backend(32, 16);
    auto& device = backend.device();
    device.beginFrame(kBlack);
    drawQuad(device, nullptr, BlendMode::Alpha, 0, 0, 32, 16, kRed);
    drawQuad(device, nullptr, BlendMode::Additive, 0, 0, 16, 16, Color{0, 255, 0, 255});
    drawQuad(device, nullptr, BlendMode::Alpha, 16, 0, 32, 16, Color{0, 255, 0, 255});
    device.endFrame();
    Rgba added = unpack(backend.pixelAt(8, 8));
    EXPECT_EQ(added.r, 255);
    EXPECT_EQ(added.g, 255);
    Rgba covered = unpack(backend.pixelAt(24, 8));
    EXPECT_EQ(covered.r, 0);
    EXPECT_EQ(covered.g, 255);
}

TEST(HeadlessDevice, MissingOrBrokenPictureGivesNull) {
    testing_files::TempDir dir;
    HeadlessBackend backend(16, 16);
    EXPECT_EQ(backend.device().loadTexture(dir.file("no-such-picture.png")), nullptr);
    std::string broken = dir.file("broken.png");
    FILE* f = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("this is not a PNG", f);
    std::fclose(f);
    EXPECT_EQ(backend.device().loadTexture(broken), nullptr);
}

TEST(HeadlessDevice, LoadsAPngAtItsSizeAndReloadsItFromTheFile) {
    testing_files::TempDir dir;
    std::string path = dir.file("picture.png");
    auto writePng = [&](int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    };
    writePng(12, 7);
    HeadlessBackend backend(16, 16);
    auto texture = backend.device().loadTexture(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelWidth(), 12);
    EXPECT_EQ(texture->pixelHeight(), 7);

    writePng(20, 9);
    backend.device().reloadTextures();
    EXPECT_EQ(backend.device().reloadCount(), 1);
    EXPECT_EQ(texture->pixelWidth(), 20);
    EXPECT_EQ(texture->pixelHeight(), 9);
}

TEST(HeadlessDevice, ReloadRebuildsMadeTexturesFromTheirPixels) {
    HeadlessBackend backend(16, 16);
    auto& device = backend.device();
    uint32_t blue = 0;
    const uint8_t bytes[4] = {0, 0, 255, 255};
    SDL_memcpy(&blue, bytes, 4);
    std::vector<uint32_t> pixels(4, blue);
    auto texture = device.createTexture(2, 2, pixels.data(), false);
    auto text = device.renderText(PT_TEST_FONT, 12, "Go");
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(text, nullptr);
    int textWidth = text->pixelWidth();
    pixels.assign(4, 0u);  // the device keeps its own copy
    device.reloadTextures();
    EXPECT_NE(static_cast<eng::SdlTexture*>(texture.get())->sdlTexture(), nullptr);
    EXPECT_EQ(text->pixelWidth(), textWidth);
    device.beginFrame(kBlack);
    drawQuad(device, texture.get(), BlendMode::Alpha, 0, 0, 16, 16, kWhite);
    device.endFrame();
    Rgba c = unpack(backend.pixelAt(8, 8));
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(c.r, 0);
}

TEST(HeadlessDevice, RendersTextWithATrueTypeFont) {
    HeadlessBackend backend(16, 16);
    auto text = backend.device().renderText(PT_TEST_FONT, 24, "SCORE 1000");
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->pixelWidth(), 24);
    EXPECT_GT(text->pixelHeight(), 0);
    auto again = backend.device().renderText(PT_TEST_FONT, 24, "SCORE 1000");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixelWidth(), text->pixelWidth());
    EXPECT_EQ(backend.device().renderText("/no/such/font.ttf", 24, "x"), nullptr);
}

TEST(HeadlessDevice, TextureOutlivingItsDeviceIsHarmless) {
    std::shared_ptr<eng::Texture> kept;
    {
        HeadlessBackend backend(16, 16);
        uint32_t pixel = 0xFFFFFFFFu;
        kept = backend.device().createTexture(1, 1, &pixel, false);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(backend.device().liveTextureCount(), 1u);
    }
    EXPECT_EQ(static_cast<eng::SdlTexture*>(kept.get())->sdlTexture(), nullptr);
    kept.reset();
}

TEST(HeadlessDevice, OutputSizeIsTheSurfaceSize) {
    HeadlessBackend defaults;
    EXPECT_EQ(defaults.device().outputSize(), eng::Size(960.0f, 640.0f));
    HeadlessBackend wide(1920, 640);
    EXPECT_EQ(wide.device().outputSize(), eng::Size(1920.0f, 640.0f));
}

// --- the software renderer's blits: copies of opaque pictures, prepared copies of tinted and
// scaled ones. Both must draw what blending the picture would.

namespace {

/// RGBA32 pixels of a `w` x `h` opaque picture with a different colour at every pixel.
std::vector<uint32_t> patterned(int w, int h) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t bytes[4] = {static_cast<uint8_t>(x * 37 + y * 11),
                                      static_cast<uint8_t>(x * 5 + y * 53),
                                      static_cast<uint8_t>(200 - x * 3 - y * 7), 255};
            SDL_memcpy(&pixels[static_cast<size_t>(y) * w + x], bytes, 4);
        }
    }
    return pixels;
}

void setAlpha(std::vector<uint32_t>& pixels, int w, int x, int y, uint8_t alpha) {
    uint8_t bytes[4];
    SDL_memcpy(bytes, &pixels[static_cast<size_t>(y) * w + x], 4);
    bytes[3] = alpha;
    SDL_memcpy(&pixels[static_cast<size_t>(y) * w + x], bytes, 4);
}

/// A background that is not one colour, so that a blend and a copy would differ.
void paintBackground(eng::RenderDevice& device, const eng::Texture* stripes, int w, int h) {
    drawPart(device, stripes, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), eng::Rect(0, 0, 1, 1),
             Color{255, 255, 255, 100});
}

int channelDifference(Rgba a, Rgba b) {
    return std::max(std::max(std::abs(a.r - b.r), std::abs(a.g - b.g)),
                    std::max(std::abs(a.b - b.b), std::abs(a.a - b.a)));
}

}  // namespace

TEST(SoftwareBlits, AnOpaquePictureDrawsWhatBlendingItWould) {
    // The twin differs by one pixel of alpha 254 in its top left corner, so it is always blended.
    constexpr int kW = 40, kH = 30;
    std::vector<uint32_t> opaque = patterned(kW, kH);
    std::vector<uint32_t> blended = opaque;
    setAlpha(blended, kW, 0, 0, 254);
    std::vector<uint32_t> stripes = patterned(7, 5);
    HeadlessBackend a(200, 120), b(200, 120);
    auto pa = a.device().createTexture(kW, kH, opaque.data(), false);
    auto pb = b.device().createTexture(kW, kH, blended.data(), false);
    auto sa = a.device().createTexture(7, 5, stripes.data(), false);
    auto sb = b.device().createTexture(7, 5, stripes.data(), false);
    // Several frames, each a pixel further right: the later ones draw from prepared copies.
    for (int frame = 0; frame < 6; ++frame) {
        const float x = 4.0f + static_cast<float>(frame);
        struct Placed {
            float x0, y0, x1, y1;
        };
        const Placed places[] = {{x, 4.0f, x + kW, 4.0f + kH},                          // its own size
                                 {x + 50.0f, 4.0f, x + 50.0f + 60.0f, 4.0f + 45.0f},    // scaled up
                                 {x + 120.0f, 4.0f, x + 120.0f + 20.0f, 4.0f + 15.0f},  // scaled down
                                 {x, 60.0f, x + kW, 60.0f + kH}};                       // tinted
        for (HeadlessBackend* backend : {&a, &b}) {
            auto& device = backend->device();
            device.beginFrame(kBlack);
            paintBackground(device, backend == &a ? sa.get() : sb.get(), 200, 120);
            const eng::Texture* picture = backend == &a ? pa.get() : pb.get();
            for (int i = 0; i < 3; ++i) {
                drawPart(device, picture, places[i].x0, places[i].y0, places[i].x1, places[i].y1,
                         eng::Rect(0, 0, 1, 1), kWhite);
            }
            drawPart(device, picture, places[3].x0, places[3].y0, places[3].x1, places[3].y1,
                     eng::Rect(0, 0, 1, 1), Color{255, 128, 64, 255});
            device.endFrame();
        }
        for (int y = 0; y < 120; ++y) {
            for (int px = 0; px < 200; ++px) {
                // Round the twin's odd corner pixel (spread by the scaled ones) the two may differ.
                bool corner = false;
                for (const Placed& p : places) {
                    corner = corner || (px >= static_cast<int>(p.x0) && px < static_cast<int>(p.x0) + 3 &&
                                        y >= static_cast<int>(p.y0) && y < static_cast<int>(p.y0) + 3);
                }
                if (corner) continue;
                ASSERT_EQ(a.pixelAt(px, y), b.pixelAt(px, y))
                    << "frame " << frame << ", pixel " << px << "," << y;
            }
        }
    }
}

TEST(SoftwareBlits, APictureOrPartWithATransparentPixelStillBlends) {
    // A 16 x 8 page: its left half opaque, its right half with one clear pixel at (11, 3).
    std::vector<uint32_t> page(16 * 8, 0xFFFFFFFFu);
    setAlpha(page, 16, 11, 3, 0);
    HeadlessBackend backend(64, 32);
    auto& device = backend.device();
    auto texture = device.createTexture(16, 8, page.data(), false);
    const Color red{255, 0, 0, 255};
    for (int frame = 0; frame < 4; ++frame) {
        device.beginFrame(red);
        drawPart(device, texture.get(), 0.0f, 0.0f, 16.0f, 8.0f, eng::Rect(0, 0, 1, 1), kWhite);
        drawPart(device, texture.get(), 20.0f, 0.0f, 28.0f, 8.0f, eng::Rect(0, 0, 0.5f, 1), kWhite);
        drawPart(device, texture.get(), 40.0f, 0.0f, 48.0f, 8.0f, eng::Rect(0.5f, 0, 0.5f, 1), kWhite);
        device.endFrame();
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        EXPECT_EQ(unpack(backend.pixelAt(11, 3)).g, 0) << "the whole picture";
        EXPECT_EQ(unpack(backend.pixelAt(10, 3)).g, 255);
        EXPECT_EQ(unpack(backend.pixelAt(43, 3)).g, 0) << "its right half";
        EXPECT_EQ(unpack(backend.pixelAt(42, 3)).g, 255);
        for (int x = 20; x < 28; ++x) EXPECT_EQ(unpack(backend.pixelAt(x, 3)).g, 255) << "its left half";
    }
}

TEST(SoftwareBlits, AFadedOrTintedOpaquePictureBlendsInEveryFrame) {
    std::vector<uint32_t> white(20 * 20, 0xFFFFFFFFu);
    HeadlessBackend backend(64, 32);
    auto& device = backend.device();
    auto texture = device.createTexture(20, 20, white.data(), false);
    // Steady for some frames (drawn from a prepared copy once steady), then fading step by step.
    const uint8_t alphas[] = {128, 128, 128, 128, 128, 128, 120, 110, 100, 90};
    for (uint8_t alpha : alphas) {
        device.beginFrame(kBlack);
        drawPart(device, texture.get(), 0.0f, 0.0f, 20.0f, 20.0f, eng::Rect(0, 0, 1, 1),
                 Color{255, 255, 255, alpha});
        drawPart(device, texture.get(), 30.0f, 0.0f, 50.0f, 20.0f, eng::Rect(0, 0, 1, 1),
                 Color{0, 255, 0, 255});
        device.endFrame();
        SCOPED_TRACE(testing::Message() << "alpha " << static_cast<int>(alpha));
        const Rgba faded = unpack(backend.pixelAt(10, 10));
        EXPECT_LE(channelDifference(faded, Rgba{alpha, alpha, alpha, 255}), 2);
        const Rgba tinted = unpack(backend.pixelAt(40, 10));
        EXPECT_EQ(channelDifference(tinted, Rgba{0, 255, 0, 255}), 0);
    }
}

TEST(SoftwareBlits, APreparedCopyNeverOutlivesItsPicture) {
    HeadlessBackend backend(64, 32);
    auto& device = backend.device();
    std::vector<uint32_t> pixels(8 * 8, 0xFF0000FFu);  // bytes r = 255, a = 255 (red)
    for (const uint32_t colour : {0xFF0000FFu, 0xFF00FF00u}) {
        std::fill(pixels.begin(), pixels.end(), colour);
        auto texture = device.createTexture(8, 8, pixels.data(), false);
        for (int frame = 0; frame < 5; ++frame) {
            device.beginFrame(kBlack);
            drawPart(device, texture.get(), 0.0f, 0.0f, 16.0f, 16.0f, eng::Rect(0, 0, 1, 1),
                     Color{255, 255, 255, 200});
            device.endFrame();
        }
        const Rgba c = unpack(backend.pixelAt(8, 8));
        SCOPED_TRACE(testing::Message() << "picture " << std::hex << colour);
        EXPECT_GT(colour == 0xFF0000FFu ? c.r : c.g, 150);
        EXPECT_EQ(colour == 0xFF0000FFu ? c.g : c.r, 0);
    }
}

// --- turned pictures: rotated, mirrored or flipped quads of one colour, drawn without SDL's
// triangle rasteriser. Inside, each pixel shows the texels round its centre filtered linearly;
// along the quad's edges it is covered by the part of it inside them.

namespace {

struct TurnedCase {
    const char* name;
    double degrees;  // clockwise on screen
    bool mirrored;   // the quad's x axis reversed, as a node scaled by -1 in x
    bool flippedV;   // texture coordinates upside down
    Color color;
    bool clipLeftHalf;  // drawing limited to x < 50
};

// Corners lower left, lower right, upper right, upper left of a `w` x `h` quad turned by
// `degrees` about (cx, cy), texture coordinates upright (or upside down).
void turnedCorners(Vertex v[4], double cx, double cy, double w, double h, double degrees, bool mirrored,
                   bool flippedV, Color color) {
    const double r = degrees * M_PI / 180.0, cosr = std::cos(r), sinr = std::sin(r);
    const double hw = w / 2.0, hh = h / 2.0, side = mirrored ? -1.0 : 1.0;
    const double lx[4] = {-hw * side, hw * side, hw * side, -hw * side}, ly[4] = {hh, hh, -hh, -hh};
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {flippedV ? 0.0f : 1.0f, flippedV ? 0.0f : 1.0f, flippedV ? 1.0f : 0.0f,
                         flippedV ? 1.0f : 0.0f};
    for (int i = 0; i < 4; ++i) {
        v[i].x = static_cast<float>(cx + lx[i] * cosr - ly[i] * sinr);
        v[i].y = static_cast<float>(cy + lx[i] * sinr + ly[i] * cosr);
        v[i].u = us[i];
        v[i].v = vs[i];
        v[i].color = color;
    }
}

// Where a point lies on the quad: a along its bottom, b up its left side; and its distance in
// pixels to the nearest side (negative outside).
struct OnQuad {
    double a = 0.0, b = 0.0, inside = 0.0;
};

OnQuad onQuad(const Vertex v[4], double px, double py) {
    const double ex = v[1].x - v[0].x, ey = v[1].y - v[0].y, fx = v[3].x - v[0].x, fy = v[3].y - v[0].y;
    const double x = px - v[0].x, y = py - v[0].y, det = ex * fy - ey * fx;
    OnQuad q;
    q.a = (x * fy - y * fx) / det;
    q.b = (ex * y - ey * x) / det;
    const double across = std::fabs(det) / std::hypot(fx, fy), up = std::fabs(det) / std::hypot(ex, ey);
    q.inside = std::min(std::min(q.a, 1.0 - q.a) * across, std::min(q.b, 1.0 - q.b) * up);
    return q;
}

}  // namespace

TEST(SoftwareBlits, ATurnedPictureShowsItsTexelsFilteredUnderEachPixelCentre) {
    constexpr int kTexW = 8, kTexH = 6, kScale = 5, kW = 100, kH = 80;
    const std::vector<uint32_t> texels = patterned(kTexW, kTexH);
    const TurnedCase cases[] = {
        {"a degree off upright", 1.0, false, false, kWhite, false},
        {"thirty degrees", 30.0, false, false, kWhite, false},
        {"steep", 100.0, false, false, kWhite, false},
        {"mirrored", 45.0, true, false, kWhite, false},
        {"flipped texels", 210.0, false, true, kWhite, false},
        {"tinted and faded", 15.0, false, false, Color{255, 128, 64, 200}, false},
        {"clipped", 20.0, false, false, kWhite, true},
    };
    auto texel = [&](int x, int y) {
        x = std::min(kTexW - 1, std::max(0, x));
        y = std::min(kTexH - 1, std::max(0, y));
        return unpack(texels[static_cast<size_t>(y) * kTexW + x]);
    };
    for (const TurnedCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBackend backend(kW, kH);
        auto& device = backend.device();
        auto texture = device.createTexture(kTexW, kTexH, texels.data(), false);
        device.beginFrame(kBlack);
        const eng::Rect clip(0.0f, 0.0f, 50.0f, static_cast<float>(kH));
        device.setClipRect(c.clipLeftHalf ? &clip : nullptr);
        Vertex v[4];
        // About a centre off the pixel grid.
        turnedCorners(v, 50.3, 40.7, kTexW * kScale, kTexH * kScale, c.degrees, c.mirrored, c.flippedV,
                      c.color);
        drawQuadVertices(device, texture.get(), BlendMode::Alpha, v);
        device.endFrame();
        int inside = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const OnQuad q = onQuad(v, x + 0.5, y + 0.5);
                const bool clipped = c.clipLeftHalf && x >= 50;
                const Rgba got = unpack(backend.pixelAt(x, y));
                // A pixel whose centre is more than a pixel outside is untouched.
                if (q.inside < -1.0 || clipped) {
                    ASSERT_EQ(channelDifference(got, Rgba{0, 0, 0, 255}), 0)
                        << "outside at " << x << "," << y;
                    continue;
                }
                if (q.inside < 1.0) continue;
                ++inside;
                // Linear filtering between the four texels round the centre.
                const double u = q.a * kTexW - 0.5, vv = (c.flippedV ? q.b : 1.0 - q.b) * kTexH - 0.5;
                const int tx = static_cast<int>(std::floor(u)), ty = static_cast<int>(std::floor(vv));
                const double fx = u - tx, fy = vv - ty;
                const Rgba t00 = texel(tx, ty), t10 = texel(tx + 1, ty), t01 = texel(tx, ty + 1),
                           t11 = texel(tx + 1, ty + 1);
                auto filtered = [&](uint8_t Rgba::*ch) {
                    return (1 - fx) * (1 - fy) * t00.*ch + fx * (1 - fy) * t10.*ch + (1 - fx) * fy * t01.*ch +
                           fx * fy * t11.*ch;
                };
                const int alpha = c.color.a;
                auto channel = [&](double texel, int mod) { return texel * mod / 255.0 * alpha / 255.0; };
                const double want[3] = {channel(filtered(&Rgba::r), c.color.r),
                                        channel(filtered(&Rgba::g), c.color.g),
                                        channel(filtered(&Rgba::b), c.color.b)};
                const int gotc[3] = {got.r, got.g, got.b};
                for (int k = 0; k < 3; ++k) {
                    // Weights in 256ths (each truncated) and SDL's faded blend round their own way, within
                    // six units.
                    ASSERT_LE(std::fabs(gotc[k] - want[k]), 6.0)
                        << "pixel " << x << "," << y << " channel " << k;
                }
            }
        }
        EXPECT_GT(inside, 400);
    }
}

// A picture turned by less than a quarter pixel over its sides (a piece at rest) is drawn as the
// upright one is, texel for texel; turned any further it is filtered.
TEST(SoftwareBlits, APictureAHairOffUprightIsDrawnUpright) {
    constexpr int kTexW = 40, kTexH = 30, kW = 80, kH = 60;
    const std::vector<uint32_t> texels = patterned(kTexW, kTexH);
    struct Case {
        double degrees;
        bool upright;
    };
    // 40 pixels across: 0.3 degrees moves a corner 0.21 pixels, 0.5 degrees 0.35.
    const Case cases[] = {{0.1, true}, {-0.3, true}, {0.5, false}, {-1.0, false}};
    auto draw = [&](HeadlessBackend& backend, double degrees) {
        auto& device = backend.device();
        auto texture = device.createTexture(kTexW, kTexH, texels.data(), false);
        device.beginFrame(kBlack);
        Vertex v[4];
        turnedCorners(v, 40.3, 30.6, kTexW, kTexH, degrees, false, false, kWhite);
        drawQuadVertices(device, texture.get(), BlendMode::Alpha, v);
        device.endFrame();
    };
    HeadlessBackend upright(kW, kH);
    draw(upright, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        HeadlessBackend turned(kW, kH);
        draw(turned, c.degrees);
        int differing = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) differing += upright.pixelAt(x, y) != turned.pixelAt(x, y) ? 1 : 0;
        }
        if (c.upright) {
            EXPECT_EQ(differing, 0);
        } else {
            EXPECT_GT(differing, 100);
        }
    }
}

// A white picture turned on black: every pixel along its outline is as bright as the part of it
// inside the quad (found by 16 x 16 samples), so the outline neither steps nor frays.
TEST(SoftwareBlits, ATurnedOutlineCoversEachPixelByItsShareInsideIt) {
    constexpr int kW = 90, kH = 90, kTex = 16;
    const std::vector<uint32_t> white(kTex * kTex, 0xFFFFFFFFu);
    for (double degrees : {3.0, 30.0, 45.0, 77.0}) {
        SCOPED_TRACE(degrees);
        HeadlessBackend backend(kW, kH);
        auto& device = backend.device();
        auto texture = device.createTexture(kTex, kTex, white.data(), false);
        device.beginFrame(kBlack);
        Vertex v[4];
        turnedCorners(v, 45.2, 44.6, 60.0, 24.0, degrees, false, false, kWhite);
        drawQuadVertices(device, texture.get(), BlendMode::Alpha, v);
        device.endFrame();
        double worst = 0.0;
        int edgePixels = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Corners are left out: there two sides cut one pixel.
                bool nearCorner = false;
                for (const Vertex& corner : v)
                    nearCorner = nearCorner || std::hypot(x + 0.5 - corner.x, y + 0.5 - corner.y) < 2.0;
                if (nearCorner) continue;
                int in = 0;
                for (int sy = 0; sy < 16; ++sy) {
                    for (int sx = 0; sx < 16; ++sx) {
                        const OnQuad q = onQuad(v, x + (sx + 0.5) / 16.0, y + (sy + 0.5) / 16.0);
                        in += q.a >= 0.0 && q.a < 1.0 && q.b >= 0.0 && q.b < 1.0 ? 1 : 0;
                    }
                }
                const double share = in / 256.0;
                if (share > 0.0 && share < 1.0) ++edgePixels;
                const Rgba pixel = unpack(backend.pixelAt(x, y));
                const double got = pixel.g / 255.0;
                worst = std::max(worst, std::fabs(got - share));
                // A pixel inside, clear of the edge, hides what is behind it altogether.
                if (onQuad(v, x + 0.5, y + 0.5).inside >= 1.0) {
                    ASSERT_EQ(pixel.g, 255) << "inside at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(edgePixels, 100);
        // Nearest sampling is off by up to a whole pixel's brightness here.
        EXPECT_LT(worst, 0.13);
    }
}

// A wedge (a picture whose texels are a triangle with its base along the bottom and its apex at
// the top's middle) turned on black: no pixel is brighter than the part of it inside the wedge,
// by more than filtering spreads an edge, least of all round the three tips.
TEST(SoftwareBlits, ATurnedWedgeHasNoSpikesAtItsTips) {
    constexpr int kW = 100, kH = 100, kTexW = 64, kTexH = 32;
    auto inWedge = [](double a, double b) {
        return b >= 0.0 && b < 1.0 && std::fabs(a - 0.5) <= 0.5 * (1.0 - b);
    };
    // Each texel's alpha is the share of it inside the wedge, as the art generator draws it.
    std::vector<uint32_t> wedge(kTexW * kTexH);
    for (int ty = 0; ty < kTexH; ++ty) {
        for (int tx = 0; tx < kTexW; ++tx) {
            int in = 0;
            for (int s = 0; s < 64; ++s) {
                const double a = (tx + (s % 8 + 0.5) / 8.0) / kTexW,
                             b = 1.0 - (ty + (s / 8 + 0.5) / 8.0) / kTexH;
                in += inWedge(a, b) ? 1 : 0;
            }
            const uint32_t alpha = static_cast<uint32_t>(std::lround(in * 255.0 / 64.0));
            wedge[static_cast<size_t>(ty) * kTexW + tx] = (alpha << 24) | 0xFFFFFFu;
        }
    }
    for (double degrees : {3.0, 30.0, 45.0, 77.0, 160.0}) {
        SCOPED_TRACE(degrees);
        HeadlessBackend backend(kW, kH);
        auto& device = backend.device();
        auto texture = device.createTexture(kTexW, kTexH, wedge.data(), false);
        device.beginFrame(kBlack);
        Vertex v[4];
        turnedCorners(v, 50.2, 49.6, kTexW, kTexH, degrees, false, false, kWhite);
        drawQuadVertices(device, texture.get(), BlendMode::Alpha, v);
        device.endFrame();
        // Every pixel, the tips' among them, where a spike would stand out against the black.
        double worst = 0.0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                int in = 0;
                for (int s = 0; s < 256; ++s) {
                    const OnQuad q = onQuad(v, x + (s % 16 + 0.5) / 16.0, y + (s / 16 + 0.5) / 16.0);
                    in += inWedge(q.a, q.b) ? 1 : 0;
                }
                worst = std::max(worst, unpack(backend.pixelAt(x, y)).g / 255.0 - in / 256.0);
            }
        }
        // Linear filtering spreads an edge over about a texel (up to 0.2 of a pixel's brightness
        // here); a spike past a tip is a whole one.
        EXPECT_LT(worst, 0.25);
    }
}

namespace {

uint32_t pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint32_t p = 0;
    const uint8_t bytes[4] = {r, g, b, a};
    SDL_memcpy(&p, bytes, 4);
    return p;
}

}  // namespace

// A fine pattern turned and drawn at an eighth of its texels or less: each pixel well inside shows
// the mean of the texels under it (a few samples of single texels would flicker between the
// pattern's colours), clear texels lending no colour, each axis reduced as far as its own scale.
TEST(SoftwareBlits, ATurnedPictureDrawnSmallShowsTheMeanOfTheTexelsUnderEachPixel) {
    constexpr int kW = 80, kH = 80;
    struct Case {
        const char* name;
        int texW, texH;
        double w, h;  // pixels drawn
        // RGBA bytes of texel (x, y)
        uint32_t (*texel)(int x, int y);
        Rgba mean;  // over black, what each pixel inside should show
    };
    const Case cases[] = {
        {"checks of black and white", 256, 256, 30.0, 30.0,
         [](int x, int y) { return (x + y) % 2 ? pack(255, 255, 255, 255) : pack(0, 0, 0, 255); },
         Rgba{128, 128, 128, 255}},
        {"red stripes between clear ones", 256, 256, 30.0, 30.0,
         [](int x, int) { return x % 2 ? pack(255, 0, 0, 255) : pack(0, 255, 0, 0); }, Rgba{128, 0, 0, 255}},
        {"blue stripes between clear ones on a long strip, drawn square", 512, 32, 30.0, 30.0,
         [](int x, int) { return x % 2 ? pack(0, 0, 255, 255) : pack(255, 0, 0, 0); }, Rgba{0, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> texels(static_cast<size_t>(c.texW) * c.texH);
        for (int y = 0; y < c.texH; ++y) {
            for (int x = 0; x < c.texW; ++x) texels[static_cast<size_t>(y) * c.texW + x] = c.texel(x, y);
        }
        for (double degrees : {17.0, 60.0}) {
            SCOPED_TRACE(degrees);
            HeadlessBackend backend(kW, kH);
            auto& device = backend.device();
            auto texture = device.createTexture(c.texW, c.texH, texels.data(), false);
            device.beginFrame(kBlack);
            Vertex v[4];
            turnedCorners(v, 40.3, 39.6, c.w, c.h, degrees, false, false, kWhite);
            drawQuadVertices(device, texture.get(), BlendMode::Alpha, v);
            device.endFrame();
            int inside = 0;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    if (onQuad(v, x + 0.5, y + 0.5).inside < 2.0) continue;
                    ++inside;
                    const Rgba got = unpack(backend.pixelAt(x, y));
                    ASSERT_LE(std::abs(got.r - c.mean.r), 6) << x << "," << y;
                    ASSERT_LE(std::abs(got.g - c.mean.g), 6) << x << "," << y;
                    ASSERT_LE(std::abs(got.b - c.mean.b), 6) << x << "," << y;
                }
            }
            EXPECT_GT(inside, 300);
        }
    }
}

// --- the frame's clear: left out under an opaque picture that covers every pixel, drawn
// whenever anything of it could show.

TEST(HeadlessDevice, TheClearIsLeftOutOnlyUnderAnOpaqueFullScreenPicture) {
    constexpr int kW = 64, kH = 32;
    std::vector<uint32_t> opaque = patterned(kW, kH);
    std::vector<uint32_t> holed = opaque;
    setAlpha(holed, kW, 5, 5, 0);
    struct Case {
        const char* name;
        bool holed;
        float x0, y0, x1, y1;
        Color color;
        bool letterboxed;  // clip rectangle narrower than the surface
        bool cleared;
    };
    const Case cases[] = {
        {"opaque, whole surface", false, 0, 0, kW, kH, kWhite, false, false},
        {"opaque, larger than the surface", false, -8, -4, kW + 8, kH + 4, kWhite, false, false},
        {"one clear pixel", true, 0, 0, kW, kH, kWhite, false, true},
        {"a pixel short", false, 1, 0, kW, kH, kWhite, false, true},
        {"faded", false, 0, 0, kW, kH, Color{255, 255, 255, 128}, false, true},
        {"letterbox bars", false, 0, 0, kW, kH, kWhite, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBackend backend(kW, kH);
        auto& device = backend.device();
        auto texture = device.createTexture(kW, kH, c.holed ? holed.data() : opaque.data(), false);
        // A first frame leaves red everywhere; the second clears to green unless it is hidden.
        device.beginFrame(kRed);
        device.endFrame();
        const long before = device.clearsDrawn();
        device.beginFrame(Color{0, 255, 0, 255});
        const eng::Rect bars(8.0f, 0.0f, kW - 16.0f, kH);
        device.setClipRect(c.letterboxed ? &bars : nullptr);
        drawPart(device, texture.get(), c.x0, c.y0, c.x1, c.y1, eng::Rect(0, 0, 1, 1), c.color);
        device.setClipRect(nullptr);
        device.endFrame();
        EXPECT_EQ(device.clearsDrawn() - before, c.cleared ? 1 : 0);
        // No red from the frame before shows anywhere.
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const Rgba p = unpack(backend.pixelAt(x, y));
                const bool picture =
                    !(c.holed && x == 5 && y == 5) && x >= c.x0 && !(c.letterboxed && (x < 8 || x >= kW - 8));
                if (!picture) {
                    ASSERT_EQ(channelDifference(p, Rgba{0, 255, 0, 255}), 0) << x << "," << y;
                }
            }
        }
    }
}

TEST(HeadlessDevice, AFrameWithNothingDrawnIsCleared) {
    HeadlessBackend backend(16, 16);
    auto& device = backend.device();
    device.beginFrame(kRed);
    device.endFrame();
    device.beginFrame(kBlack);
    device.endFrame();
    EXPECT_EQ(unpack(backend.pixelAt(8, 8)).r, 0);
}
