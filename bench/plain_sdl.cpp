// plain_sdl: the baseline the game is measured against, a program of ours that uses no project
// code: SDL2, SDL2_image and Box2D only, the way a small game would use them directly.
//   plain_sdl window FRAMES [WxH]  a 960 x 640 window (or W x H; renderer asked for as the game
//                                  asks), FRAMES cleared and presented frames, then exit
//   plain_sdl picture-window FRAMES PICTURE
//                                  the same window drawing one picture over it every frame:
//                                  what any textured draw costs on the window's renderer
//   plain_sdl frames QUADS ASSETS [FRAME SHOT.png]
//                                  every frame of the QUADS file (bench/quad_dump.cpp) drawn
//                                  with SDL_RenderCopyF / SDL_RenderCopyExF on a 960 x 640
//                                  software surface, with a Box2D world of as many falling
//                                  bodies stepped once a frame; FRAME SHOT.png after them
//                                  writes that frame (from 0) as a PNG
//   plain_sdl window-frames QUADS ASSETS
//                                  the same in a 960 x 640 window with its default renderer
//   plain_sdl stress SHAPES FRAMES PICTURE
//                                  SHAPES boxes piling up in a walled box that fills the
//                                  960 x 640 software surface, each drawn turned with
//                                  SDL_RenderCopyExF of PICTURE
// The frame modes print one JSON line on standard output: each frame's time (step, draws and
// present) in milliseconds, "frame_ms": [...], and for stress the steps', "step_ms": [...].
// Each prints "plain_sdl: first frame presented" on standard error right after its first
// present, so that a harness can time exec to first present.
#include <SDL.h>
#include <SDL_image.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;

void firstPresent() {
    std::fprintf(stderr, "plain_sdl: first frame presented\n");
    std::fflush(stderr);
}

double millisecondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void printTimes(const char* name, const std::vector<double>& ms, bool last) {
    std::printf("\"%s\": [", name);
    for (size_t i = 0; i < ms.size(); ++i) std::printf(i == 0 ? "%.4f" : ", %.4f", ms[i]);
    std::printf(last ? "]}\n" : "], ");
}

// A window with its renderer asked for as the game asks (vsync, else accelerated, else software).
SDL_Renderer* openWindow(SDL_Window*& w, int width = kWidth, int height = kHeight) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
    w = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (w == nullptr) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r == nullptr) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (r == nullptr) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

int window(int frames, const char* picture, int width = kWidth, int height = kHeight) {
    SDL_Window* w = nullptr;
    SDL_Renderer* r = openWindow(w, width, height);
    if (r == nullptr) return 3;
    SDL_Texture* t = nullptr;
    if (picture != nullptr) {
        SDL_Surface* s = IMG_Load(picture);
        if (s == nullptr) return 1;
        t = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        if (t == nullptr) return 1;
    }
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        if (t != nullptr) SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
        if (i == 0) firstPresent();
    }
    if (t != nullptr) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

struct Quad {
    int texture = -1;  // index into the loaded textures; -1 white
    SDL_Rect source{};
    float llx, lly, lrx, lry, ulx, uly;
    SDL_Color color{};
    bool add = false;
};

struct Frame {
    int bodies = 0;
    std::vector<Quad> quads;
};

int frames(const char* quadsPath, const std::string& assets, bool inWindow, int shotFrame,
           const char* shotPath) {
    FILE* in = std::fopen(quadsPath, "r");
    if (in == nullptr) return 1;
    SDL_Window* w = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* r = nullptr;
    if (inWindow) {
        r = openWindow(w);
    } else {
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        r = SDL_CreateSoftwareRenderer(target);
    }
    if (r == nullptr) return 3;
    IMG_Init(IMG_INIT_PNG);
    std::map<std::string, int> index;
    std::vector<SDL_Texture*> textures;
    std::vector<Frame> all;
    char line[512];
    while (std::fgets(line, sizeof line, in) != nullptr) {
        if (std::strncmp(line, "frame ", 6) == 0) {
            all.emplace_back();
            all.back().bodies = std::atoi(line + 6);
            continue;
        }
        char file[256];
        Quad q;
        int cr, cg, cb, ca, add;
        if (all.empty() || std::sscanf(line, "q %255s %d %d %d %d %f %f %f %f %f %f %d %d %d %d %d", file,
                                       &q.source.x, &q.source.y, &q.source.w, &q.source.h, &q.llx, &q.lly,
                                       &q.lrx, &q.lry, &q.ulx, &q.uly, &cr, &cg, &cb, &ca, &add) != 16) {
            continue;
        }
        q.color = SDL_Color{static_cast<Uint8>(cr), static_cast<Uint8>(cg), static_cast<Uint8>(cb),
                            static_cast<Uint8>(ca)};
        q.add = add != 0;
        if (std::strcmp(file, "-") != 0) {
            auto it = index.find(file);
            if (it == index.end()) {
                SDL_Surface* s = IMG_Load((assets + "/" + file).c_str());
                SDL_Texture* t = s != nullptr ? SDL_CreateTextureFromSurface(r, s) : nullptr;
                if (s != nullptr) SDL_FreeSurface(s);
                it = index.emplace(file, static_cast<int>(textures.size())).first;
                textures.push_back(t);
            }
            q.texture = it->second;
        }
        all.back().quads.push_back(q);
    }
    std::fclose(in);
    SDL_Surface* whiteSurface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(whiteSurface, nullptr, 0xFFFFFFFFu);
    SDL_Texture* white = SDL_CreateTextureFromSurface(r, whiteSurface);
    SDL_FreeSurface(whiteSurface);

    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape floor;
    floor.SetAsBox(50.0f, 0.5f);
    ground->CreateFixture(&floor, 0.0f);
    int bodies = 0;
    std::vector<double> times;
    for (size_t f = 0; f < all.size(); ++f) {
        if (inWindow) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        // As many dynamic bodies as the game's world holds this frame, stacked boxes.
        for (; bodies < all[f].bodies; ++bodies) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(static_cast<float>(bodies % 10) * 1.2f - 6.0f,
                             1.0f + static_cast<float>(bodies / 10) * 1.1f);
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            body->CreateFixture(&box, 1.0f);
        }
        world.Step(1.0f / 60.0f, 8, 3);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Quad& q : all[f].quads) {
            SDL_Texture* t = q.texture >= 0 ? textures[static_cast<size_t>(q.texture)] : white;
            if (t == nullptr) continue;
            SDL_SetTextureBlendMode(t, q.add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(t, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(t, q.color.a);
            const SDL_Rect* source = q.texture >= 0 ? &q.source : nullptr;
            const float ax = q.lrx - q.llx, ay = q.lry - q.lly, bx = q.ulx - q.llx, by = q.uly - q.lly;
            const float w = std::sqrt(ax * ax + ay * ay), h = std::sqrt(bx * bx + by * by);
            const float cx = q.llx + 0.5f * (ax + bx), cy = q.lly + 0.5f * (ay + by);
            const SDL_FRect dst{cx - 0.5f * w, cy - 0.5f * h, w, h};
            if (std::fabs(ay) < 1e-3f && std::fabs(bx) < 1e-3f && ax > 0.0f && by < 0.0f) {
                SDL_RenderCopyF(r, t, source, &dst);
            } else {
                const double degrees = std::atan2(ay, ax) * 180.0 / M_PI;
                // A left side that runs down the turned picture is a mirrored one.
                const bool mirrored = (-ay * bx + ax * by) > 0.0f;
                SDL_RenderCopyExF(r, t, source, &dst, degrees, nullptr,
                                  mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            }
        }
        SDL_RenderPresent(r);
        times.push_back(millisecondsSince(start));
        if (f == 0) firstPresent();
        if (static_cast<int>(f) == shotFrame && shotPath != nullptr && target != nullptr)
            IMG_SavePNG(target, shotPath);
    }
    std::printf("{");
    printTimes("frame_ms", times, true);
    long drawn = 0;
    for (const Frame& f : all) drawn += static_cast<long>(f.quads.size());
    std::fprintf(stderr, "plain_sdl: %zu frames, %ld quads, %zu textures, %d bodies\n", all.size(), drawn,
                 textures.size(), bodies);
    for (SDL_Texture* t : textures) {
        if (t != nullptr) SDL_DestroyTexture(t);
    }
    SDL_DestroyTexture(white);
    SDL_DestroyRenderer(r);
    if (target != nullptr) SDL_FreeSurface(target);
    if (w != nullptr) SDL_DestroyWindow(w);
    IMG_Quit();
    SDL_Quit();
    return 0;
}

// Boxes of one size, chosen so that `shapes` of them pile up in about half of a box as wide as
// the surface: every one stays on screen.
int stress(int shapes, int frameCount, const char* picture) {
    if (shapes <= 0 || frameCount <= 0) return 2;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (r == nullptr) return 3;
    SDL_Surface* s = IMG_Load(picture);
    SDL_Texture* t = s != nullptr ? SDL_CreateTextureFromSurface(r, s) : nullptr;
    if (s != nullptr) SDL_FreeSurface(s);
    if (t == nullptr) return 1;
    constexpr float kPixelsPerMetre = 64.0f;
    const float left = 40.0f / kPixelsPerMetre, right = (kWidth - 40.0f) / kPixelsPerMetre, floorY = 0.5f;
    const float side =
        std::min(48.0f, std::sqrt(0.5f * (kWidth - 80.0f) * (kHeight - 80.0f) / static_cast<float>(shapes))) /
        kPixelsPerMetre;  // metres
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(left, floorY), b2Vec2(right, floorY));
    ground->CreateFixture(&edge, 0.0f);
    edge.SetTwoSided(b2Vec2(left, floorY), b2Vec2(left, 20.0f));
    ground->CreateFixture(&edge, 0.0f);
    edge.SetTwoSided(b2Vec2(right, floorY), b2Vec2(right, 20.0f));
    ground->CreateFixture(&edge, 0.0f);
    const int perRow = std::max(1, static_cast<int>((right - left) / (side * 1.15f)) - 1);
    std::vector<b2Body*> bodies;
    for (int i = 0; i < shapes; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(left + side * (1.0f + 1.15f * static_cast<float>(i % perRow)),
                         floorY + side * (1.0f + 1.2f * static_cast<float>(i / perRow)));
        def.angle = 0.1f * static_cast<float>(i % 7);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f * side, 0.5f * side);
        body->CreateFixture(&box, 1.0f);
        bodies.push_back(body);
    }
    std::vector<double> frameMs, stepMs;
    const float px = side * kPixelsPerMetre;
    for (int f = 0; f < frameCount; ++f) {
        const Uint64 start = SDL_GetPerformanceCounter();
        world.Step(1.0f / 60.0f, 8, 3);
        stepMs.push_back(millisecondsSince(start));
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (b2Body* b : bodies) {
            const b2Vec2 p = b->GetPosition();
            const SDL_FRect dst{p.x * kPixelsPerMetre - 0.5f * px,
                                kHeight - p.y * kPixelsPerMetre - 0.5f * px, px, px};
            SDL_RenderCopyExF(r, t, nullptr, &dst, -b->GetAngle() * 180.0 / M_PI, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(r);
        frameMs.push_back(millisecondsSince(start));
    }
    std::printf("{\"shapes\": %d, ", shapes);
    printTimes("step_ms", stepMs, false);
    printTimes("frame_ms", frameMs, true);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "window") == 0) return window(std::atoi(argv[2]), nullptr);
    int width = 0, height = 0;
    if (argc == 4 && std::strcmp(argv[1], "window") == 0 &&
        std::sscanf(argv[3], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
        return window(std::atoi(argv[2]), nullptr, width, height);
    }
    if (argc == 4 && std::strcmp(argv[1], "picture-window") == 0) return window(std::atoi(argv[2]), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "frames") == 0) return frames(argv[2], argv[3], false, -1, nullptr);
    if (argc == 6 && std::strcmp(argv[1], "frames") == 0) {
        return frames(argv[2], argv[3], false, std::atoi(argv[4]), argv[5]);
    }
    if (argc == 4 && std::strcmp(argv[1], "window-frames") == 0)
        return frames(argv[2], argv[3], true, -1, nullptr);
    if (argc == 5 && std::strcmp(argv[1], "stress") == 0)
        return stress(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    std::fprintf(stderr,
                 "usage: plain_sdl window FRAMES [WxH] | picture-window FRAMES PICTURE | frames QUADS ASSETS "
                 "[FRAME SHOT.png]"
                 " | window-frames QUADS ASSETS | stress SHAPES FRAMES PICTURE\n");
    return 2;
}
