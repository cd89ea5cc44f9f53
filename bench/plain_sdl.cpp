// plain_sdl: the baseline the game is measured against, a program of ours that uses no project
// code: SDL2, SDL2_image and Box2D only, the way a small game would use them directly.
//   plain_sdl window FRAMES [WxH]  a 960 x 640 window (or W x H; renderer asked for as the game
//                                  asks), FRAMES cleared and presented frames, then exit
//   plain_sdl frames QUADS ASSETS [FRAME SHOT.png]
//                                  every frame of the QUADS file (bench/quad_dump.cpp) drawn
//                                  with SDL_RenderCopyF / SDL_RenderCopyExF on a 960 x 640
//                                  software surface, with a Box2D world of as many falling
//                                  bodies stepped once a frame; FRAME SHOT.png after them
//                                  writes that frame (from 0) as a PNG
// Each prints "plain_sdl: first frame presented" on standard error right after its first
// present, so that a harness can time exec to first present.
#include <SDL.h>
#include <SDL_image.h>
#include <box2d/box2d.h>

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

int window(int frames, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 3;
    SDL_Window* w = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (w == nullptr) return 3;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r == nullptr) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (r == nullptr) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (r == nullptr) return 3;
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        if (i == 0) firstPresent();
    }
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

int frames(const char* quadsPath, const std::string& assets, int shotFrame, const char* shotPath) {
    FILE* in = std::fopen(quadsPath, "r");
    if (in == nullptr) return 1;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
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
        if (all.empty() || std::sscanf(line, "q %255s %d %d %d %d %f %f %f %f %f %f %d %d %d %d %d", file, &q.source.x,
                                       &q.source.y, &q.source.w, &q.source.h, &q.llx, &q.lly, &q.lrx, &q.lry, &q.ulx,
                                       &q.uly, &cr, &cg, &cb, &ca, &add) != 16) {
            continue;
        }
        q.color = SDL_Color{static_cast<Uint8>(cr), static_cast<Uint8>(cg), static_cast<Uint8>(cb), static_cast<Uint8>(ca)};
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
    for (size_t f = 0; f < all.size(); ++f) {
        // As many dynamic bodies as the game's world holds this frame, stacked boxes.
        for (; bodies < all[f].bodies; ++bodies) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(static_cast<float>(bodies % 10) * 1.2f - 6.0f, 1.0f + static_cast<float>(bodies / 10) * 1.1f);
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
                SDL_RenderCopyExF(r, t, source, &dst, degrees, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            }
        }
        SDL_RenderPresent(r);
        if (f == 0) firstPresent();
        if (static_cast<int>(f) == shotFrame && shotPath != nullptr) IMG_SavePNG(target, shotPath);
    }
    long drawn = 0;
    for (const Frame& f : all) drawn += static_cast<long>(f.quads.size());
    std::fprintf(stderr, "plain_sdl: %zu frames, %ld quads, %zu textures, %d bodies\n", all.size(), drawn,
                 textures.size(), bodies);
    for (SDL_Texture* t : textures) {
        if (t != nullptr) SDL_DestroyTexture(t);
    }
    SDL_DestroyTexture(white);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    IMG_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "window") == 0) return window(std::atoi(argv[2]), kWidth, kHeight);
    int width = 0, height = 0;
    if (argc == 4 && std::strcmp(argv[1], "window") == 0 && std::sscanf(argv[3], "%dx%d", &width, &height) == 2 &&
        width > 0 && height > 0) {
        return window(std::atoi(argv[2]), width, height);
    }
    if (argc == 4 && std::strcmp(argv[1], "frames") == 0) return frames(argv[2], argv[3], -1, nullptr);
    if (argc == 6 && std::strcmp(argv[1], "frames") == 0) return frames(argv[2], argv[3], std::atoi(argv[4]), argv[5]);
    std::fprintf(stderr, "usage: plain_sdl window FRAMES [WxH] | plain_sdl frames QUADS ASSETS [FRAME SHOT.png]\n");
    return 2;
}
