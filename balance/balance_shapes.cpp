// balance_shapes.cpp: the catalogue table and the fixture builder for every shape kind.
#include "balance/balance_shapes.h"

#include <vector>

#include "play/physics.h"

namespace balance {

namespace {

// Holds one catalogue row per shape kind and builds each kind's collision fixtures from the W, H
// and T that also scale its picture. shapeInfo checks a kind and turns it into a table index;
// pictureScale and keepsProportion take their rules from that row. addShapeFixtures switches on
// the kind itself, so a new kind needs both a row in the right place and a case there. Sizes stay
// in points until they are divided by POINTS_PER_METRE for Box2D.
constexpr Material kBarMaterial{0.5f, 0.0f};

ShapeInfo row(const char* picture, ScaleRule rule, float baseW, float baseH, float tray, Material movable) {
    ShapeInfo s;
    s.picture = picture;
    s.rule = rule;
    s.baseWidth = baseW;
    s.baseHeight = baseH;
    s.trayScale = tray;
    s.movable = movable;
    return s;
}

// Takes and returns the row by value, so these helpers can be nested around row() in the table.
// Kinds not wrapped in it keep sceneryAllowed false.
ShapeInfo scenery(ShapeInfo s, Material m) {
    s.sceneryAllowed = true;
    s.scenery = m;
    return s;
}

// The plank's nails sit 10 points in from its ends.
ShapeInfo capped(ShapeInfo s, float cap) {
    s.capWidth = cap;
    return s;
}

// The crate's corner pegs and the corners of its inset panel lie within 13 points of its sides.
ShapeInfo cornered(ShapeInfo s, float corner) {
    s.cornerWidth = corner;
    return s;
}

// One base serves both axes because ByWidth divides by baseWidth alone.
ShapeInfo bars(const char* picture, float base, float tray, Proportion p, Material m = kBarMaterial) {
    ShapeInfo s = row(picture, ScaleRule::ByWidth, base, base, tray, m);
    s.proportion = p;
    return s;
}

// Row order must follow the enum: kind 2 is index 0 and kind 20 is index 18. The table is built
// once and never changes, so pointers into it stay valid.
const std::vector<ShapeInfo>& catalogue() {
    // Indexed by kind - SHAPE_RECT.
    static const std::vector<ShapeInfo> table = {
        cornered(
            scenery(row("Rect.png", ScaleRule::BySize, 64.0f, 64.0f, 0.3333333f, {0.7f, 0.0f}), {0.4f, 0.5f}),
            13.0f),
        scenery(row("Circle.png", ScaleRule::ByDiameter, 64.0f, 64.0f, 0.3333333f, {0.4f, 0.0f}),
                {0.5f, 0.0f}),
        scenery(row("Triangle.png", ScaleRule::BySize, 106.05f, 53.025f, 0.424f, {0.5f, 0.0f}), {0.7f, 0.0f}),
        scenery(row("Triangle2.png", ScaleRule::BySize, 60.0f, 60.0f, 0.75f, {0.5f, 0.0f}), {0.7f, 0.0f}),
        capped(
            scenery(row("Gunzi.png", ScaleRule::BySize, 400.0f, 40.0f, 0.09375f, {0.7f, 0.0f}), {0.4f, 0.3f}),
            16.0f),
        scenery(row("Xiepo.png", ScaleRule::BySize, 200.0f, 50.0f, 0.15f, {0.4f, 0.2f}), {0.7f, 0.2f}),
        scenery(row("Xiepo2.png", ScaleRule::BySize, 200.0f, 50.0f, 0.15f, {0.4f, 0.2f}), {0.7f, 0.2f}),
        bars("L.png", 100.0f, 0.15f, {70, 70, 14}),
        bars("L2.png", 100.0f, 0.15f, {70, 70, 14}),
        bars("LL.png", 100.0f, 0.15f, {50, 75, 25}),
        bars("U1.png", 100.0f, 0.15f, {100, 80, 20}),
        bars("U2.png", 100.0f, 0.3f, {100, 80, 20}),
        bars("T.png", 100.0f, 0.3f, {100, 100, 25}),
        bars("T2.png", 75.0f, 0.3f, {75, 125, 25}),
        bars("gong.png", 75.0f, 0.3f, {75, 100, 25}, {0.8f, 0.0f}),
        // The stand's body is 3T x 4T whatever W and H say; W = 3T keeps the picture on it.
        bars("Ugong.png", 75.0f, 0.3f, {75, 100, 25}),
        bars("7.png", 75.0f, 0.3f, {75, 100, 25}),
        bars("ao.png", 75.0f, 0.3f, {75, 75, 0}),
        bars("shi.png", 125.0f, 0.3f, {125, 125, 25}),
    };
    return table;
}

/// A box of half sizes (hw, hh) centred at (cx, cy), all in points.
void box(b2Body* body, float hw, float hh, float cx, float cy, const b2FixtureDef& proto) {
    const float s = play::POINTS_PER_METRE;
    b2PolygonShape shape;
    shape.SetAsBox(hw / s, hh / s, b2Vec2(cx / s, cy / s), 0.0f);
    b2FixtureDef def = proto;
    // CreateFixture clones the shape, so a local one is enough.
    def.shape = &shape;
    body->CreateFixture(&def);
}

/// A polygon of up to 8 points, counter-clockwise.
void polygon(b2Body* body, std::initializer_list<b2Vec2> points, const b2FixtureDef& proto) {
    const float s = play::POINTS_PER_METRE;
    b2Vec2 v[b2_maxPolygonVertices];
    int n = 0;
    for (const b2Vec2& p : points) v[n++] = b2Vec2(p.x / s, p.y / s);
    b2PolygonShape shape;
    // Box2D polygons are convex, so a hollow outline has to be split into several calls.
    shape.Set(v, n);
    b2FixtureDef def = proto;
    def.shape = &shape;
    body->CreateFixture(&def);
}

}  // namespace

const ShapeInfo* shapeInfo(int kind) {
    if (!isShapeKind(kind)) return nullptr;
    return &catalogue()[static_cast<size_t>(kind - kFirstShapeKind)];
}

eng::Vec2 pictureScale(int kind, int width, int height, int size) {
    const ShapeInfo* info = shapeInfo(kind);
    if (!info) return eng::Vec2(1.0f, 1.0f);
    const float w = static_cast<float>(width), h = static_cast<float>(height), t = static_cast<float>(size);
    switch (info->rule) {
    // A SHAPE_RECT of 96 x 32 on its 64 x 64 base gives scales (1.5, 0.5).
    case ScaleRule::BySize: return eng::Vec2(w / info->baseWidth, h / info->baseHeight);
    case ScaleRule::ByDiameter: return eng::Vec2(t / info->baseWidth, t / info->baseHeight);
    case ScaleRule::ByWidth: return eng::Vec2(w / info->baseWidth, w / info->baseWidth);
    }
    return eng::Vec2(1.0f, 1.0f);
}

bool keepsProportion(int kind, int width, int height, int size) {
    const ShapeInfo* info = shapeInfo(kind);
    if (!info || info->rule != ScaleRule::ByWidth) return true;
    const Proportion& p = info->proportion;
    // Cross-multiplying keeps the test exact in integers. For 70:70:14, a 100 x 100 shape with T
    // 20 passes: 100 * 70 equals 100 * 70, then 100 * 14 equals 20 * 70.
    if (width * p.h != height * p.w) return false;
    return p.t == 0 || width * p.t == size * p.w;
}

void addShapeFixtures(b2Body* body, int kind, int width, int height, int size, const Material& material,
                      float density) {
    // Shared by every part of the shape. The parts below are placed around the centre of the W x H
    // box, which is the body's origin, and in the bar kinds they meet edge to edge, so no mass is
    // counted twice.
    b2FixtureDef proto;
    proto.friction = material.friction;
    proto.restitution = material.restitution;
    proto.density = density;
    const float W = static_cast<float>(width), H = static_cast<float>(height), T = static_cast<float>(size);
    switch (kind) {
    case SHAPE_RECT:
    case SHAPE_GUNZI: box(body, W / 2, H / 2, 0, 0, proto); break;
    case SHAPE_CIRCLE: {
        b2CircleShape circle;
        circle.m_radius = T / 2 / play::POINTS_PER_METRE;
        b2FixtureDef def = proto;
        def.shape = &circle;
        body->CreateFixture(&def);
        break;
    }
    case SHAPE_TRIANGLE: polygon(body, {{0, H / 2}, {-W / 2, -H / 2}, {W / 2, -H / 2}}, proto); break;
    case SHAPE_TRIANGLE2:
    // The right angle is at the lower left; SHAPE_XIEPO2 mirrors it to the lower right.
    case SHAPE_XIEPO: polygon(body, {{-W / 2, H / 2}, {-W / 2, -H / 2}, {W / 2, -H / 2}}, proto); break;
    case SHAPE_XIEPO2: polygon(body, {{W / 2, H / 2}, {-W / 2, -H / 2}, {W / 2, -H / 2}}, proto); break;
    case SHAPE_L:
    case SHAPE_L2:
        // The upright stops where the foot begins. With 70, 70, 14 it spans y -21 to 35 and the
        // foot -35 to -21.
        box(body, T / 2, (H - T) / 2, -(W - T) / 2, T / 2, proto);
        box(body, W / 2, T / 2, 0, -(H - T) / 2, proto);
        break;
    case SHAPE_LL:
        box(body, W / 2, T / 2, 0, 0, proto);
        // Each arm is half of the height left over by the middle bar. With 50, 75, 25 the left one
        // spans y 12.5 to 37.5, and the right one mirrors it below.
        box(body, T / 2, (H - T) / 4, -(W - T) / 2, T / 2 + (H - T) / 4, proto);
        box(body, T / 2, (H - T) / 4, (W - T) / 2, -(T / 2 + (H - T) / 4), proto);
        break;
    case SHAPE_U1:
    case SHAPE_U2:
        box(body, T / 2, (H - T) / 2, -(W - T) / 2, T / 2, proto);
        box(body, W / 2, T / 2, 0, -(H - T) / 2, proto);
        box(body, T / 2, (H - T) / 2, (W - T) / 2, T / 2, proto);
        break;
    case SHAPE_T:
    case SHAPE_T2:
        box(body, T / 2, (H - T) / 2, 0, -T / 2, proto);
        box(body, W / 2, T / 2, 0, (H - T) / 2, proto);
        break;
    case SHAPE_GONG:
        // The web is shortened by both flanges: with H 100 and T 25 it is 50 tall.
        box(body, T / 2, (H - 2 * T) / 2, 0, 0, proto);
        box(body, W / 2, T / 2, 0, (H - T) / 2, proto);
        box(body, W / 2, T / 2, 0, -(H - T) / 2, proto);
        break;
    case SHAPE_UGONG:
        // Built from T alone. With T 25 the base spans y -50 to -25, the middle post -25 to 25 and
        // the side arms 0 to 50, which makes 75 x 100 overall.
        box(body, T / 2, T, 0, 0, proto);
        box(body, T / 2, T, -T, T, proto);
        box(body, T / 2, T, T, T, proto);
        box(body, 3 * T / 2, T / 2, 0, -3 * T / 2, proto);
        break;
    case SHAPE_7:
        box(body, T / 2, H / 4, -(W - T) / 2, H / 4, proto);
        box(body, T / 2, H / 2, (W - T) / 2, 0, proto);
        // The bridge fills the gap between the two uprights, so W must exceed 2T; 75 and 25 leave
        // it 25 wide.
        box(body, W / 2 - T, T / 2, 0, (H - T) / 2, proto);
        break;
    case SHAPE_AO:
        // The V-shaped notch reaches down to the centre and makes the outline concave, so it is
        // split along x = 0 into two convex quadrilaterals. T plays no part.
        polygon(body, {{0, 0}, {-W / 2, H / 2}, {-W / 2, -H / 2}, {0, -H / 2}}, proto);
        polygon(body, {{0, 0}, {0, -H / 2}, {W / 2, -H / 2}, {W / 2, H / 2}}, proto);
        break;
    case SHAPE_SHI:
        box(body, T / 2, H / 2, 0, 0, proto);
        // Side arms start at the post's faces: with W 125 and T 25 each is 50 long, from 12.5 to
        // 62.5.
        box(body, (W - T) / 4, T / 2, -(T / 2 + (W - T) / 4), 0, proto);
        box(body, (W - T) / 4, T / 2, T / 2 + (W - T) / 4, 0, proto);
        break;
    default: break;
    }
}

}  // namespace balance
