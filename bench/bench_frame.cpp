// bench_frame.cpp: frame costs on the headless software renderer at 960 x 640.
//  - BM_DrawSprites: the engine draws 150 sprites (Stage + Sprite, batched per texture run).
//  - BM_ReplayGeometry: the same frame's vertex arrays replayed straight to the device, one
//    geometry call per texture run: the floor the engine's tree walk sits on.
//  - BM_FrameUpdate: one Stage::frame of 150 nodes, each with a timer and a repeating rotation.
//  - BM_BlitLayer: one full-screen upright picture a frame, straight to the device. Arguments:
//    0 = opaque (copied), 1 = with transparent pixels (blended), 2 = opaque at a quarter opacity,
//    3 = opaque at twice its size (both drawn from a prepared copy once steady).
// Both drawing benchmarks report geometry calls per frame. Arguments: 0 = sprites grouped by
// picture (few runs), 1 = pictures interleaved (one run per sprite).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/recording_device.h"
#include "engine/actions.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "tests/backend/test_files.h"

namespace {

constexpr int kSprites = 150;
constexpr int kPictures = 5;
constexpr int kWidth = 960;   // pixels
constexpr int kHeight = 640;  // pixels

/// Writes `count` small PNG pictures (each its own colour, 64 x 48 pixels) into `dir`.
std::vector<std::string> writePictures(const testing_files::TempDir& dir, int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        eng::HeadlessBackend painter(64, 48);
        auto& device = painter.device();
        device.beginFrame(
            eng::Color{static_cast<uint8_t>(40 * i), 120, static_cast<uint8_t>(200 - 30 * i), 255});
        device.endFrame();
        std::string name = "picture" + std::to_string(i) + ".png";
        device.saveScreenshot(dir.file(name));
        files.push_back(name);
    }
    return files;
}

using bench::RecordingDevice;

/// A stage over the headless surface showing 150 sprites spread over the screen.
struct SpriteStage {
    SpriteStage(bool interleaved)
        : backend(kWidth, kHeight), recorder(backend.device()), store(std::string()) {
        files = writePictures(dir, kPictures);
        eng::StageServices services;
        services.device = &recorder;
        services.audio = &audio;
        services.store = &store;
        services.assetDir = dir.path();
        stage = std::make_unique<eng::Stage>(services);
        auto scene = eng::Scene::create();
        auto layer = eng::Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < kSprites; ++i) {
            int picture = interleaved ? i % kPictures : i * kPictures / kSprites;
            auto sprite = eng::Sprite::create(files[static_cast<size_t>(picture)]);
            sprite->setPosition(20.0f + static_cast<float>((i * 37) % 440),
                                20.0f + static_cast<float>((i * 53) % 280));
            sprite->setRotation(static_cast<float>((i * 29) % 360));
            layer->addChild(sprite);
        }
        stage->runWithScene(scene);
        stage->frame(1.0f / 60.0f);
    }
    ~SpriteStage() { stage.reset(); }

    testing_files::TempDir dir;
    std::vector<std::string> files;
    eng::HeadlessBackend backend;
    RecordingDevice recorder;
    eng::RecordedAudio audio;
    eng::Store store;
    std::unique_ptr<eng::Stage> stage;
};

void BM_DrawSprites(benchmark::State& state) {
    SpriteStage rig(state.range(0) != 0);
    for (auto _ : state) {
        rig.stage->draw();
    }
    state.counters["geometry_calls"] = static_cast<double>(rig.stage->lastGeometryCalls());
    state.counters["missing_pictures"] = static_cast<double>(rig.stage->textures().missingFiles().size());
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_DrawSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReplayGeometry(benchmark::State& state) {
    SpriteStage rig(state.range(0) != 0);
    rig.recorder.recording = true;
    rig.stage->draw();
    rig.recorder.recording = false;
    std::vector<RecordingDevice::Call> calls = rig.recorder.calls;
    eng::RenderDevice& device = rig.backend.device();
    const eng::Color clear{0, 0, 0, 255};
    for (auto _ : state) {
        device.beginFrame(clear);
        for (const auto& call : calls) {
            device.drawGeometry(
                call.texture, call.blend, call.vertices.data(), static_cast<int>(call.vertices.size()),
                call.indices.empty() ? nullptr : call.indices.data(), static_cast<int>(call.indices.size()));
        }
        device.endFrame();
    }
    state.counters["geometry_calls"] = static_cast<double>(device.geometryCalls());
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_ReplayGeometry)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdate(benchmark::State& state) {
    eng::HeadlessBackend backend(kWidth, kHeight);
    eng::RecordedAudio audio;
    eng::Store store{std::string()};
    eng::StageServices services;
    services.device = &backend.device();
    services.audio = &audio;
    services.store = &store;
    auto stage = std::make_unique<eng::Stage>(services);
    auto scene = eng::Scene::create();
    long ticks = 0;
    for (int i = 0; i < kSprites; ++i) {
        auto node = eng::Node::create();
        node->setPosition(static_cast<float>(i), static_cast<float>(i));
        node->schedule(
            "tick", [&ticks](float) { ++ticks; }, 0.0f);
        node->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 360.0f)));
        scene->addChild(node);
    }
    stage->runWithScene(scene);
    for (auto _ : state) {
        stage->frame(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(ticks);
    state.counters["timer_calls_per_frame"] =
        benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kSprites);
    stage.reset();
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_BlitLayer(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    eng::HeadlessBackend backend(kWidth, kHeight);
    eng::RenderDevice& device = backend.device();
    const int w = kind == 3 ? kWidth / 2 : kWidth;
    const int h = kind == 3 ? kHeight / 2 : kHeight;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Bytes r, g, b, a; every fourth row see-through where a picture has clear parts.
            const uint32_t alpha = kind == 1 && y % 4 == 0 ? 0x80u : 0xFFu;
            pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                (alpha << 24) | (static_cast<uint32_t>(y & 0xFF) << 16) |
                (static_cast<uint32_t>(x & 0xFF) << 8) | 0x40u;
        }
    }
    auto picture = device.createTexture(w, h, pixels.data(), false);
    const eng::Color tint{255, 255, 255, static_cast<uint8_t>(kind == 2 ? 64 : 255)};
    eng::Vertex v[4];
    const float xs[4] = {0.0f, static_cast<float>(kWidth), static_cast<float>(kWidth), 0.0f};
    const float ys[4] = {static_cast<float>(kHeight), static_cast<float>(kHeight), 0.0f, 0.0f};
    const float us[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float vs[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].color = tint;
        v[i].u = us[i];
        v[i].v = vs[i];
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        device.beginFrame(eng::Color{0, 0, 0, 255});
        device.drawGeometry(picture.get(), eng::BlendMode::Alpha, v, 4, indices, 6);
        device.endFrame();
    }
    state.counters["geometry_calls"] = static_cast<double>(device.geometryCalls());
}
BENCHMARK(BM_BlitLayer)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
