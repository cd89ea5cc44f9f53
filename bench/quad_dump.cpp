// quad_dump: plays a level's stored solution on the headless stage, drawing every frame, and
// writes each frame's quads in pixels as a text file that bench/plain_sdl.cpp draws with plain
// SDL calls: the same textures (atlas pages and picture files) and the same quads, no game.
// Usage: quad_dump GAME LEVEL FRAMES OUT.txt. Format (one line each):
//   frame BODIES                      a frame begins; BODIES dynamic bodies in the world
//   q FILE SX SY SW SH LLX LLY LRX LRY ULX ULY R G B A ADD
// FILE: the texture's asset file ("-": a made texture, drawn as white); SX..SH: its texels
// (pixels of FILE); LL, LR, UL: the quad's lower left, lower right and upper left corners in
// output pixels (y down); R G B A: tint; ADD: 1 for additive blending.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/level_rig.h"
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
        for (const auto& call : rig.recorder().calls) {
            const eng::Texture* t = call.texture;
            const std::string file = t != nullptr && !t->sourceFile().empty() ? t->sourceFile() : "-";
            const float tw = t != nullptr ? static_cast<float>(t->pixelWidth()) : 1.0f;
            const float th = t != nullptr ? static_cast<float>(t->pixelHeight()) : 1.0f;
            for (size_t i = 0; i + 5 < call.indices.size(); i += 6) {
                const eng::Vertex* v = &call.vertices[static_cast<size_t>(call.indices[i])];
                const eng::Vertex& ll = v[0];
                const eng::Vertex& lr = v[1];
                const eng::Vertex& ul = v[3];
                const float u0 = std::min(ll.u, lr.u) * tw, u1 = std::max(ll.u, lr.u) * tw;
                const float v0 = std::min(ll.v, ul.v) * th, v1 = std::max(ll.v, ul.v) * th;
                std::fprintf(out, "q %s %.0f %.0f %.0f %.0f %.2f %.2f %.2f %.2f %.2f %.2f %d %d %d %d %d\n",
                             file.c_str(), u0, v0, u1 - u0, v1 - v0, ll.x, ll.y, lr.x, lr.y, ul.x, ul.y,
                             ll.color.r, ll.color.g, ll.color.b, ll.color.a,
                             call.blend == eng::BlendMode::Additive ? 1 : 0);
                ++quads;
            }
        }
    }
    std::fclose(out);
    std::fprintf(stderr, "quad_dump: %s level %d, %d frames, %ld quads -> %s\n", bench::gameName(game), level,
                 frames, quads, argv[4]);
    return 0;
}
