// stress_dump: builds a stress scene (bench/stress_scene.h) on the headless Balance screen, as
// bench_ticks plays it, and writes its world for `plain_sdl stress-scene`.
// Usage: stress_dump pile|bins SHAPES OUT.txt [FRAMES [SHOT.png]]
// With FRAMES the game then plays the scene for FRAMES frames, each timed as plain_sdl times its
// own (tick and drawing on the 960 x 640 software surface), and prints one JSON line: "tick_ms",
// "step_ms" (Box2D's Step inside the tick) and "frame_ms", each frame's; SHOT.png gets the last
// frame, to set beside plain_sdl's.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "balance/balance_game_layer.h"
#include "bench/stress_scene.h"
#include "engine/log.h"
#include "engine/timing_probe.h"
#include "play/physics.h"

namespace {

void printTimes(const char* name, const std::vector<double>& ms, bool last) {
    std::printf("\"%s\": [", name);
    for (size_t i = 0; i < ms.size(); ++i) std::printf(i == 0 ? "%.4f" : ", %.4f", ms[i]);
    std::printf(last ? "]}\n" : "], ");
}

}  // namespace

int main(int argc, char** argv) {
    bench::StressLayout layout;
    if (argc < 4 || argc > 6 || !bench::parseLayout(argv[1], layout) || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: stress_dump pile|bins SHAPES OUT.txt [FRAMES [SHOT.png]]\n");
        return 2;
    }
    eng::setLogQuiet(true);
    const int shapes = std::atoi(argv[2]);
    eng::TimingProbe tick, step;  // before the rig: they outlive the screen
    bench::LevelRig rig(app::kGameBalance, bench::stressLevel(), {});
    eng::Scene* scene = rig.stage().runningScene();
    auto* layer = scene && !scene->children().empty()
                      ? dynamic_cast<balance::BalanceGameLayer*>(scene->children().front().get())
                      : nullptr;
    if (layer == nullptr) return 1;
    if (bench::addStressShapes(*layer, shapes, layout) <= 0.0f) {
        std::fprintf(stderr, "stress_dump: the screen does not hold %d shapes\n", shapes);
        return 1;
    }
    FILE* out = std::fopen(argv[3], "w");
    if (out == nullptr) return 1;
    const bool written = bench::writeStressWorld(rig, out);
    std::fclose(out);
    if (!written) {
        std::fprintf(stderr, "stress_dump: the world holds a joint or a chain, which the file cannot\n");
        return 1;
    }
    if (argc < 5) return 0;
    layer->setTimerProbe(play::GameLayer::kTickTimer, &tick);
    layer->physics()->setStepProbe(&step);
    std::vector<double> ticks, steps, frames;
    for (int f = std::atoi(argv[4]); f > 0; --f) {
        tick.clear();
        step.clear();
        const auto start = std::chrono::steady_clock::now();
        rig.frame();
        rig.stage().draw();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ticks.push_back(tick.seconds * 1e3);
        steps.push_back(step.seconds * 1e3);
    }
    if (argc == 6 && !rig.backend().device().saveScreenshot(argv[5])) return 1;
    int awake = 0;
    for (b2Body* b = layer->world()->GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake() ? 1 : 0;
    std::printf("{\"shapes\": %d, \"awake_at_end\": %d, ", shapes, awake);
    printTimes("tick_ms", ticks, false);
    printTimes("step_ms", steps, false);
    printTimes("frame_ms", frames, true);
    return 0;
}
