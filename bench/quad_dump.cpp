// quad_dump: plays a level's stored solution on the headless stage, drawing every frame, and
// writes each frame's quads in pixels as a text file that bench/plain_sdl.cpp draws with plain
// SDL calls: the same textures (atlas pages and picture files) and the same quads, no game.
// Usage: quad_dump GAME LEVEL FRAMES OUT.txt. Format (one line each):
//   frame BODIES                      a frame begins; BODIES dynamic bodies in the world
//   q ...                             one quad (bench/quad_lines.h)
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/level_rig.h"
#include "bench/quad_lines.h"
#include "engine/log.h"
#include "play/game_layer.h"

namespace {

int dynamicBodies(eng::Stage& stage) {
    eng::Scene* scene = stage.runningScene();
    if (!scene || scene->children().empty()) return 0;
    auto* layer = dynamic_cast<play::GameLayer*>(scene->children().front().get());
    if (!layer || !layer->world()) return 0;
    int n = 0;
    for (b2Body* b = layer->world()->GetBodyList(); b; b = b->GetNext())
        n += b->GetType() == b2_dynamicBody ? 1 : 0;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: quad_dump GAME LEVEL FRAMES OUT.txt (GAME 0 balance, 1 red, 2 light)\n");
        return 2;
    }
    eng::setLogQuiet(true);
    const int game = std::atoi(argv[1]), level = std::atoi(argv[2]), frames = std::atoi(argv[3]);
    std::vector<eng::ReplayEvent> events;
    if (!bench::loadSolution(game, level, events)) {
        std::fprintf(stderr, "quad_dump: no stored solution for %s level %d\n", bench::gameName(game), level);
        return 1;
    }
    FILE* out = std::fopen(argv[4], "w");
    if (out == nullptr) return 1;
    bench::LevelRig rig(game, level, events);
    rig.recorder().recording = true;
    long quads = 0;
    for (int f = 0; f < frames; ++f) {
        rig.frame();
        rig.stage().draw();
        std::fprintf(out, "frame %d\n", dynamicBodies(rig.stage()));
        quads += bench::writeQuadLines(out, rig.recorder().calls);
    }
    std::fclose(out);
    std::fprintf(stderr, "quad_dump: %s level %d, %d frames, %ld quads -> %s\n", bench::gameName(game), level,
                 frames, quads, argv[4]);
    return 0;
}
