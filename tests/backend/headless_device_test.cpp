// headless_device_test.cpp: the software-surface device draws, counts, loads, renders text and
// writes PNG screenshots that read back as drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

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

/// Two triangles covering [x0,x1) x [y0,y1) in pixels.
void drawQuad(eng::RenderDevice& device, const eng::Texture* texture, BlendMode blend, float x0, float y0,
              float x1, float y1, Color color) {
    Vertex v[4];
    const float xs[4] = {x0, x1, x1, x0};
    const float ys[4] = {y0, y0, y1, y1};
    const float us[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].color = color;
        v[i].u = us[i];
        v[i].v = vs[i];
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    device.drawGeometry(texture, blend, v, 4, indices, 6);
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
        SDL_memcpy(&out.pixels[static_cast<size_t>(y) * out.width], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                   static_cast<size_t>(out.width) * 4);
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
    const Probe probes[] = {{20, 10, true}, {59, 39, true}, {40, 25, true}, {19, 25, false},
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
