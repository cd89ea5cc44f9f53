// stress_scene.cpp: building the stress scenes and writing their worlds for plain_sdl.
#include "bench/stress_scene.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "balance/balance_game_layer.h"
#include "balance/balance_shapes.h"
#include "balance/balance_tunables.h"
#include "bench/quad_lines.h"
#include "engine/sprite.h"
#include "play/physics.h"

namespace bench {

namespace {

// The bins' grid, in points, right of the screen's left panel: 23 columns by 11 rows of 17.5 x
// 28.5 cells, 9 shapes to a bin, less the cells the level's own bodies reach into. 5 points
// across is the least that gives every kind's thinnest part an area.
constexpr float kBinShape = 5.0f;  // points across
constexpr int kBinColumns = 23;
constexpr int kBinRows = 11;
constexpr int kBinAcross = 3;  // shapes in a bin's layer
constexpr int kBinLayers = 3;
constexpr float kBinLeft = 62.0f, kBinFloor = 2.0f;
// The screen's left panel covers the first 55 points.
constexpr float kPanelRight = 60.0f;

// Whether any fixture's box reaches into the rectangle (points).
bool occupied(b2World* world, float x0, float y0, float x1, float y1) {
    struct Any : b2QueryCallback {
        bool found = false;
        bool ReportFixture(b2Fixture*) override {
            found = true;
            return false;
        }
    } any;
    const float ppm = play::POINTS_PER_METRE;
    b2AABB box;
    box.lowerBound.Set(x0 / ppm, y0 / ppm);
    box.upperBound.Set(x1 / ppm, y1 / ppm);
    world->QueryAABB(&any, box);
    return any.found;
}

void wall(b2Body* walls, float x0, float y0, float x1, float y1) {
    const float ppm = play::POINTS_PER_METRE;
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(x0 / ppm, y0 / ppm), b2Vec2(x1 / ppm, y1 / ppm));
    walls->CreateFixture(&edge, 0.0f);
}

// One shape of `kind`, `size` points across, its body's centre at `at` (points).
void addShape(balance::BalanceGameLayer& layer, int kind, float size, eng::Vec2 at) {
    const balance::ShapeInfo* info = balance::shapeInfo(kind);
    auto picture = eng::Sprite::create(info->picture);
    int w = std::max(2, static_cast<int>(size)), h = w,
        t = kind == balance::SHAPE_CIRCLE ? w : std::max(2, w / 3);
    const balance::Proportion& p = info->proportion;
    if (info->rule == balance::ScaleRule::ByWidth && p.w > 0) {
        h = std::max(2, w * p.h / p.w);
        if (p.t > 0) t = std::max(2, w * p.t / p.w);
    }
    const eng::Vec2 scale = balance::pictureScale(kind, w, h, t);
    picture->setScaleX(scale.x);
    picture->setScaleY(scale.y);
    layer.addChild(picture, 5);
    // addDynamicBodyWithType puts the body kLiftOffsetX points left of the finger.
    layer.board()->addDynamicBodyWithType(static_cast<balance::__SPRITE_TYPE>(kind), picture.get(),
                                          eng::Vec2(at.x + balance::kLiftOffsetX, at.y), w, h, t, 0.0f);
}

int kindOf(int i) {
    return balance::kFirstShapeKind + i % (balance::kLastShapeKind - balance::kFirstShapeKind + 1);
}

float addPile(balance::BalanceGameLayer& layer, b2Body* walls, int shapes) {
    const float size = std::min(24.0f, std::sqrt(0.5f * 440.0f * 260.0f / static_cast<float>(shapes)));
    const float left = kPanelRight, right = 470.0f, floor = 16.0f, top = 400.0f;
    wall(walls, left, floor, right, floor);
    wall(walls, left, floor, left, top);
    wall(walls, right, floor, right, top);
    const float pitch = size * 1.25f;
    const int perRow = std::max(1, static_cast<int>((right - left - 10.0f) / pitch));
    for (int i = 0; i < shapes; ++i) {
        addShape(layer, kindOf(i), size,
                 eng::Vec2(left + 5.0f + pitch * static_cast<float>(i % perRow),
                           floor + size + pitch * static_cast<float>(i / perRow)));
    }
    return size;
}

float addBins(balance::BalanceGameLayer& layer, b2Body* walls, int shapes) {
    const float pitch = kBinShape * 1.1f;
    const float rise = kBinShape * 1.5f;
    const float inner = pitch * static_cast<float>(kBinAcross);
    const float cellW = inner + 1.0f, cellH = rise * static_cast<float>(kBinLayers) + kBinShape + 1.0f;
    const int perBin = kBinAcross * kBinLayers;
    // A bin the level's own bodies reach into would spill: left out, looked for before any bin
    // is made (the broad phase's boxes are larger than the fixtures).
    std::vector<int> free;
    for (int cell = 0; cell < kBinColumns * kBinRows; ++cell) {
        const float x0 = kBinLeft + cellW * static_cast<float>(cell % kBinColumns);
        const float y0 = kBinFloor + cellH * static_cast<float>(cell / kBinColumns);
        if (!occupied(layer.world(), x0, y0, x0 + inner, y0 + cellH)) free.push_back(cell);
    }
    // Every wall before any shape: the copy plain_sdl makes, walls first, then builds its broad
    // phase in the same order.
    const size_t bins = std::min(free.size(), static_cast<size_t>((shapes + perBin - 1) / perBin));
    for (size_t c = 0; c < bins; ++c) {
        const float x0 = kBinLeft + cellW * static_cast<float>(free[c] % kBinColumns);
        const float y0 = kBinFloor + cellH * static_cast<float>(free[c] / kBinColumns);
        const float x1 = x0 + inner, wallTop = y0 + cellH - 1.0f;
        wall(walls, x0, y0, x1, y0);
        wall(walls, x0, y0, x0, wallTop);
        wall(walls, x1, y0, x1, wallTop);
    }
    int added = 0;
    for (size_t c = 0; c < bins; ++c) {
        const float x0 = kBinLeft + cellW * static_cast<float>(free[c] % kBinColumns);
        const float y0 = kBinFloor + cellH * static_cast<float>(free[c] / kBinColumns);
        for (int k = 0; k < perBin && added < shapes; ++k, ++added) {
            addShape(layer, kindOf(added), kBinShape,
                     eng::Vec2(x0 + pitch * (0.5f + static_cast<float>(k % kBinAcross)),
                               y0 + kBinShape + rise * static_cast<float>(k / kBinAcross)));
        }
    }
    return added == shapes ? kBinShape : 0.0f;
}

void writeFixture(FILE* out, const b2Fixture* f) {
    const b2Shape* shape = f->GetShape();
    switch (shape->GetType()) {
    case b2Shape::e_circle: {
        const auto* c = static_cast<const b2CircleShape*>(shape);
        std::fprintf(out, "fix circle %.9g %.9g %.9g", c->m_radius, c->m_p.x, c->m_p.y);
        break;
    }
    case b2Shape::e_polygon: {
        // Vertices, normals and centroid as they are: made again from the vertices alone, Box2D
        // would start the outline at another corner and the copy would step a little differently.
        const auto* p = static_cast<const b2PolygonShape*>(shape);
        std::fprintf(out, "fix polygon %d", p->m_count);
        for (int i = 0; i < p->m_count; ++i) {
            std::fprintf(out, " %.9g %.9g %.9g %.9g", p->m_vertices[i].x, p->m_vertices[i].y,
                         p->m_normals[i].x, p->m_normals[i].y);
        }
        std::fprintf(out, " %.9g %.9g", p->m_centroid.x, p->m_centroid.y);
        break;
    }
    case b2Shape::e_edge: {
        const auto* e = static_cast<const b2EdgeShape*>(shape);
        std::fprintf(out, "fix edge %.9g %.9g %.9g %.9g", e->m_vertex1.x, e->m_vertex1.y, e->m_vertex2.x,
                     e->m_vertex2.y);
        break;
    }
    default: return;
    }
    std::fprintf(out, " %.9g %.9g %.9g %d\n", f->GetDensity(), f->GetFriction(), f->GetRestitution(),
                 f->IsSensor() ? 1 : 0);
}

}  // namespace

const char* layoutName(StressLayout layout) { return layout == StressLayout::Pile ? "pile" : "bins"; }

bool parseLayout(const std::string& name, StressLayout& layout) {
    if (name == "pile")
        layout = StressLayout::Pile;
    else if (name == "bins")
        layout = StressLayout::Bins;
    else
        return false;
    return true;
}

int stressLevel() { return 1; }

float addStressShapes(balance::BalanceGameLayer& layer, int shapes, StressLayout layout) {
    b2BodyDef def;
    b2Body* walls = layer.world()->CreateBody(&def);
    return layout == StressLayout::Pile ? addPile(layer, walls, shapes) : addBins(layer, walls, shapes);
}

bool writeStressWorld(LevelRig& rig, FILE* out) {
    eng::Scene* scene = rig.stage().runningScene();
    auto* layer = scene && !scene->children().empty()
                      ? dynamic_cast<balance::BalanceGameLayer*>(scene->children().front().get())
                      : nullptr;
    if (layer == nullptr || layer->world() == nullptr) return false;
    b2World* world = layer->world();
    if (world->GetJointCount() > 0) return false;
    const eng::Affine view = rig.stage().logicalToView();
    const float ppm = play::POINTS_PER_METRE;
    std::fprintf(out, "view %.9g %.9g %.9g %.9g\n", view.a * ppm, view.tx, view.d * ppm, view.ty);
    std::fprintf(out, "step %d %d %.9g %.9g\n", play::kVelocityIterations, play::kPositionIterations,
                 world->GetGravity().x, world->GetGravity().y);
    // The screen without the bodies' pictures: what is drawn under them every frame.
    std::vector<eng::Node*> hidden;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        auto* picture = reinterpret_cast<eng::Node*>(b->GetUserData().pointer);
        if (picture != nullptr && picture->isVisible()) {
            picture->setVisible(false);
            hidden.push_back(picture);
        }
    }
    const bool recording = rig.recorder().recording;
    rig.recorder().recording = true;
    rig.stage().draw();
    writeQuadLines(out, rig.recorder().calls);
    rig.recorder().recording = recording;
    for (eng::Node* n : hidden) n->setVisible(true);
    // Box2D lists bodies and fixtures newest first: written oldest first, they are made again in
    // the order the game made them, and the copy steps as the game's world does.
    std::vector<b2Body*> bodies;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::reverse(bodies.begin(), bodies.end());
    for (b2Body* b : bodies) {
        std::vector<const b2Fixture*> fixtures;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetShape()->GetType() == b2Shape::e_chain) return false;
            fixtures.push_back(f);
        }
        std::reverse(fixtures.begin(), fixtures.end());
        auto* picture = dynamic_cast<eng::Sprite*>(reinterpret_cast<eng::Node*>(b->GetUserData().pointer));
        const std::string file =
            picture != nullptr && !picture->fileName().empty() ? picture->fileName() : "-";
        const eng::Size content = picture != nullptr ? picture->contentSize() : eng::Size();
        const float pw = picture != nullptr ? content.width * picture->scaleX() * view.a : 0.0f;
        const float ph = picture != nullptr ? content.height * picture->scaleY() * -view.d : 0.0f;
        const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
        std::fprintf(out, "body %d %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %d %d %d %s %.3f %.3f\n",
                     static_cast<int>(b->GetType()), p.x, p.y, b->GetAngle(), v.x, v.y,
                     b->GetAngularVelocity(), b->GetLinearDamping(), b->GetAngularDamping(),
                     b->GetGravityScale(), b->IsFixedRotation() ? 1 : 0, b->IsBullet() ? 1 : 0,
                     b->IsSleepingAllowed() ? 1 : 0, file.c_str(), pw, ph);
        for (const b2Fixture* f : fixtures) writeFixture(out, f);
    }
    return true;
}

}  // namespace bench
