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
//   plain_sdl stress-scene SCENE ASSETS FRAMES [SHOT.png]
//                                  the world of a stress_dump file stepped FRAMES times as
//                                  the game steps, its screen's quads and each body's picture
//                                  (SDL_RenderCopyExF) drawn on a 960 x 640 software surface;
//                                  SHOT.png gets the last frame
// The frame modes print one JSON line on standard output: each frame's time (step, draws and
// present) in milliseconds, "frame_ms": [...], and for stress-scene the steps', "step_ms": [...].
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

// The textures quads name, each loaded from the asset folder once.
struct Textures {
    SDL_Renderer* renderer = nullptr;
    std::string assets;
    std::map<std::string, int> index;
    std::vector<SDL_Texture*> list;
    SDL_Texture* white = nullptr;

    Textures(SDL_Renderer* r, std::string folder) : renderer(r), assets(std::move(folder)) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
        white = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
    }
    ~Textures() { release(); }
    // Before the renderer goes.
    void release() {
        for (SDL_Texture* t : list) {
            if (t != nullptr) SDL_DestroyTexture(t);
        }
        list.clear();
        index.clear();
        if (white != nullptr) SDL_DestroyTexture(white);
        white = nullptr;
    }
    int get(const std::string& file) {
        auto it = index.find(file);
        if (it == index.end()) {
            SDL_Surface* s = IMG_Load((assets + "/" + file).c_str());
            SDL_Texture* t = s != nullptr ? SDL_CreateTextureFromSurface(renderer, s) : nullptr;
            if (s != nullptr) SDL_FreeSurface(s);
            it = index.emplace(file, static_cast<int>(list.size())).first;
            list.push_back(t);
        }
        return it->second;
    }
    SDL_Texture* of(int i) const { return i >= 0 ? list[static_cast<size_t>(i)] : white; }
};

// A "q" line of bench/quad_lines.h; false for any other line.
bool parseQuad(const char* line, Textures& textures, Quad& q) {
    char file[256];
    int cr, cg, cb, ca, add;
    if (std::sscanf(line, "q %255s %d %d %d %d %f %f %f %f %f %f %d %d %d %d %d", file, &q.source.x,
                    &q.source.y, &q.source.w, &q.source.h, &q.llx, &q.lly, &q.lrx, &q.lry, &q.ulx, &q.uly,
                    &cr, &cg, &cb, &ca, &add) != 16) {
        return false;
    }
    q.color = SDL_Color{static_cast<Uint8>(cr), static_cast<Uint8>(cg), static_cast<Uint8>(cb),
                        static_cast<Uint8>(ca)};
    q.add = add != 0;
    q.texture = std::strcmp(file, "-") != 0 ? textures.get(file) : -1;
    return true;
}

void drawQuad(SDL_Renderer* r, const Textures& textures, const Quad& q) {
    SDL_Texture* t = textures.of(q.texture);
    if (t == nullptr) return;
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
    Textures textures(r, assets);
    std::vector<Frame> all;
    char line[512];
    while (std::fgets(line, sizeof line, in) != nullptr) {
        if (std::strncmp(line, "frame ", 6) == 0) {
            all.emplace_back();
            all.back().bodies = std::atoi(line + 6);
            continue;
        }
        Quad q;
        if (!all.empty() && parseQuad(line, textures, q)) all.back().quads.push_back(q);
    }
    std::fclose(in);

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
        for (const Quad& q : all[f].quads) drawQuad(r, textures, q);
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
                 textures.list.size(), bodies);
    textures.release();
    SDL_DestroyRenderer(r);
    if (target != nullptr) SDL_FreeSurface(target);
    if (w != nullptr) SDL_DestroyWindow(w);
    IMG_Quit();
    SDL_Quit();
    return 0;
}

struct SceneBody {
    b2Body* body = nullptr;
    int texture = -1;          // -1: not drawn
    float w = 0.0f, h = 0.0f;  // output pixels
};

// The world of a stress_dump file (its format in bench/stress_scene.h), stepped and drawn on a
// 960 x 640 software surface for `frameCount` frames: the screen's quads, then each body's
// picture turned with SDL_RenderCopyExF, filtered linearly as the game's are. `shotPath`, when
// given, gets the last frame as a PNG.
int stressScene(const char* scenePath, const std::string& assets, int frameCount, const char* shotPath) {
    FILE* in = std::fopen(scenePath, "r");
    if (in == nullptr || frameCount <= 0) return 2;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (r == nullptr) return 3;
    IMG_Init(IMG_INIT_PNG);
    Textures textures(r, assets);
    float sx = 64.0f, tx = 0.0f, sy = -64.0f, ty = kHeight;
    int velocityIterations = 8, positionIterations = 3;
    b2World world(b2Vec2(0.0f, -10.0f));
    std::vector<Quad> screen;
    std::vector<SceneBody> bodies;
    char line[1024];
    while (std::fgets(line, sizeof line, in) != nullptr) {
        Quad q;
        char kind[16];
        float gx = 0.0f, gy = 0.0f;
        if (std::sscanf(line, "view %f %f %f %f", &sx, &tx, &sy, &ty) == 4) continue;
        if (std::sscanf(line, "step %d %d %f %f", &velocityIterations, &positionIterations, &gx, &gy) == 4) {
            world.SetGravity(b2Vec2(gx, gy));
            continue;
        }
        if (parseQuad(line, textures, q)) {
            screen.push_back(q);
            continue;
        }
        if (std::strncmp(line, "body ", 5) == 0) {
            b2BodyDef def;
            int type = 0, fixed = 0, bullet = 0, sleepy = 1;
            char picture[256];
            SceneBody b;
            if (std::sscanf(line, "body %d %f %f %f %f %f %f %f %f %f %d %d %d %255s %f %f", &type,
                            &def.position.x, &def.position.y, &def.angle, &def.linearVelocity.x,
                            &def.linearVelocity.y, &def.angularVelocity, &def.linearDamping,
                            &def.angularDamping, &def.gravityScale, &fixed, &bullet, &sleepy, picture, &b.w,
                            &b.h) != 16) {
                return 1;
            }
            def.type = static_cast<b2BodyType>(type);
            def.fixedRotation = fixed != 0;
            def.bullet = bullet != 0;
            def.allowSleep = sleepy != 0;
            b.body = world.CreateBody(&def);
            if (std::strcmp(picture, "-") != 0 && b.w > 0.0f && b.h > 0.0f) b.texture = textures.get(picture);
            bodies.push_back(b);
            continue;
        }
        if (std::sscanf(line, "fix %15s", kind) != 1 || bodies.empty()) continue;
        // The fixture's numbers, then density, friction, restitution and the sensor flag.
        std::vector<float> v;
        const char* p = line + 4 + std::strlen(kind);
        char* end = nullptr;
        for (float x = std::strtof(p, &end); end != p; x = std::strtof(p, &end)) {
            v.push_back(x);
            p = end;
        }
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        b2FixtureDef fix;
        size_t used = 0;
        if (std::strcmp(kind, "circle") == 0 && v.size() >= 3) {
            circle.m_radius = v[0];
            circle.m_p.Set(v[1], v[2]);
            fix.shape = &circle;
            used = 3;
        } else if (std::strcmp(kind, "polygon") == 0 && !v.empty()) {
            // Taken as written, not made again from the corners, so that it is the game's shape
            // to the bit.
            const int n = static_cast<int>(v[0]);
            if (n < 3 || n > b2_maxPolygonVertices || v.size() < static_cast<size_t>(3 + 4 * n)) return 1;
            polygon.m_count = n;
            for (int i = 0; i < n; ++i) {
                const float* c = &v[static_cast<size_t>(1 + 4 * i)];
                polygon.m_vertices[i].Set(c[0], c[1]);
                polygon.m_normals[i].Set(c[2], c[3]);
            }
            polygon.m_centroid.Set(v[static_cast<size_t>(1 + 4 * n)], v[static_cast<size_t>(2 + 4 * n)]);
            fix.shape = &polygon;
            used = static_cast<size_t>(3 + 4 * n);
        } else if (std::strcmp(kind, "edge") == 0 && v.size() >= 4) {
            edge.SetTwoSided(b2Vec2(v[0], v[1]), b2Vec2(v[2], v[3]));
            fix.shape = &edge;
            used = 4;
        } else {
            return 1;
        }
        if (v.size() < used + 4) return 1;
        fix.density = v[used];
        fix.friction = v[used + 1];
        fix.restitution = v[used + 2];
        fix.isSensor = v[used + 3] != 0.0f;
        bodies.back().body->CreateFixture(&fix);
    }
    std::fclose(in);
    std::vector<double> frameMs, stepMs;
    for (int f = 0; f < frameCount; ++f) {
        const Uint64 start = SDL_GetPerformanceCounter();
        world.Step(1.0f / 60.0f, velocityIterations, positionIterations);
        stepMs.push_back(millisecondsSince(start));
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Quad& q : screen) drawQuad(r, textures, q);
        for (const SceneBody& b : bodies) {
            SDL_Texture* t = b.texture >= 0 ? textures.of(b.texture) : nullptr;
            if (t == nullptr) continue;
            const b2Vec2 p = b.body->GetPosition();
            const SDL_FRect dst{sx * p.x + tx - 0.5f * b.w, sy * p.y + ty - 0.5f * b.h, b.w, b.h};
            SDL_RenderCopyExF(r, t, nullptr, &dst, -b.body->GetAngle() * 180.0 / M_PI, nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderPresent(r);
        frameMs.push_back(millisecondsSince(start));
    }
    if (shotPath != nullptr) IMG_SavePNG(target, shotPath);
    int awake = 0;
    for (const SceneBody& b : bodies) awake += b.body->IsAwake() ? 1 : 0;
    std::printf("{\"bodies\": %zu, \"awake_at_end\": %d, ", bodies.size(), awake);
    printTimes("step_ms", stepMs, false);
    printTimes("frame_ms", frameMs, true);
    textures.release();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    IMG_Quit();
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
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "stress-scene") == 0)
        return stressScene(argv[2], argv[3], std::atoi(argv[4]), argc == 6 ? argv[5] : nullptr);
    std::fprintf(stderr,
                 "usage: plain_sdl window FRAMES [WxH] | picture-window FRAMES PICTURE | frames QUADS ASSETS "
                 "[FRAME SHOT.png]"
                 " | window-frames QUADS ASSETS | stress-scene SCENE ASSETS FRAMES [SHOT.png]\n");
    return 2;
}
