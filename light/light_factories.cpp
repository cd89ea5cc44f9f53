// light_factories.cpp: turns Light element records into pictures, bodies and hinges.
#include <cmath>

#include "light/light_board.h"
#include "play/physics.h"

namespace light {

using eng::Sprite;
using play::kRadiansToPictureDegrees;
using play::POINTS_PER_METRE;

namespace {

// Builds a level from its element table: each record is converted in place from level units to
// points, then turned into a picture on the screen and a Box2D body in the world. The record's
// flags choose the builder, and its type chooses the shape, material and tag. The body carries a
// pointer to its record, by which the board's tick later finds the picture to move, so the table
// must stay where it is while the bodies live. Lengths stay in points up to the Box2D calls, which
// take metres.
struct Material {
    float density;
    float friction;
    float restitution;
};

// Box2D gives static bodies no mass, so here and for the pin the density has no effect; friction
// and restitution still count in contacts.
constexpr Material kFixedMaterial{1.0f, 0.5f, 0.1f};
constexpr Material kPinMaterial{1.0f, 0.3f, 0.1f};
constexpr Material kLooseMaterial{1.0f, 0.6f, 0.1f};
// Twice the density of the other materials, so a round transmitter weighs double what a loose
// piece of equal area does.
constexpr Material kRoundTransmitterMaterial{2.0f, 0.5f, 0.1f};
constexpr Material kPieceMaterial{1.0f, 0.5f, 0.1f};
constexpr Material kEndHingedMaterial{1.0f, 0.1f, 0.1f};

void addFixture(b2Body* body, const b2Shape& shape, const Material& m) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = m.density;
    def.friction = m.friction;
    def.restitution = m.restitution;
    // Box2D copies the shape, so the callers' local shapes may go out of scope. Adding a fixture
    // with density also updates the body's mass.
    body->CreateFixture(&def);
}

void addBox(b2Body* body, float width, float height, const Material& m) {
    b2PolygonShape box;
    // SetAsBox takes half extents, hence the division by 2 before the change to metres.
    box.SetAsBox(width / 2.0f / POINTS_PER_METRE, height / 2.0f / POINTS_PER_METRE);
    addFixture(body, box, m);
}

void addCircle(b2Body* body, float diameter, const Material& m) {
    b2CircleShape circle;
    circle.m_radius = diameter / 2.0f / POINTS_PER_METRE;
    addFixture(body, circle, m);
}

// A box of whole-point size w by h centred at (cx, cy) points from the body centre; the
// halves are whole points as the two-box pieces are laid out on a point grid.
void addPart(b2Body* body, int w, int h, int cx, int cy, const Material& m) {
    b2PolygonShape box;
    box.SetAsBox(static_cast<float>(w / 2) / POINTS_PER_METRE, static_cast<float>(h / 2) / POINTS_PER_METRE,
                 b2Vec2(static_cast<float>(cx) / POINTS_PER_METRE, static_cast<float>(cy) / POINTS_PER_METRE),
                 0.0f);
    addFixture(body, box, m);
}

struct Whole {
    int W, H, T;
};
// Drops the fractions left by scaling: a width of 55 at scale 0.5 is 27.5 and becomes 27. The
// pictures still use the unrounded size.
Whole wholePoints(const __LIGHT_SPRITE_PROPERTY* r) {
    return Whole{static_cast<int>(r->width), static_cast<int>(r->height), static_cast<int>(r->size)};
}

}  // namespace

// Null for an unknown type. placeSprite passes the result on untested, which holds because the
// builders return on types they don't know before placing anything.
const char* pictureOf(int32_t type) {
    switch (type) {
    case LIGHT_WOOD: return "wood.png";
    case LIGHT_WOOD2: return "wood2.png";
    case LIGHT_RECT: return "Rect.png";
    case LIGHT_RECT2: return "rect2.png";
    case LIGHT_BRICK: return "brick.png";
    case LIGHT_ENERGYSOURCE: return "energysource.png";
    case LIGHT_TRANSMITTER: return "transmitter.png";
    case LIGHT_TRANSMITTER2: return "transmitter2.png";
    case LIGHT_BULB: return "bulb.png";
    case LIGHT_WOODJOINT: return "rect_woodjoint.png";
    case LIGHT_HALFWOODJOINT: return "rect_halfwoodjoint.png";
    case LIGHT_L: return "L1.png";
    case LIGHT_T: return "shape_T.png";
    case LIGHT_LJOINT: return "shape_Ljoint.png";
    case LIGHT_PIN: return "circle_dingzi.png";
    default: return nullptr;
    }
}

bool isTransmitter(int32_t type) { return type == LIGHT_TRANSMITTER || type == LIGHT_TRANSMITTER2; }

bool isElectric(int32_t type) {
    return type == LIGHT_ENERGYSOURCE || type == LIGHT_BULB || isTransmitter(type);
}

// Overwrites the records and adds the bulb pictures to the screen, so it runs once per filled
// table; a second call would scale the converted values again.
void LightBoard::createlevel(const LightPlacement& placement) {
    const float s = placement.scale;
    for (int i = 0; i < table.light_sprite_array_length; ++i) {
        __LIGHT_SPRITE_PROPERTY* r = &table.light_sprite_array[i];
        // Truncated, not rounded: a range of 275 at 0.5 is 137.
        r->x = static_cast<int32_t>(static_cast<float>(r->x) * s);
        r->y = static_cast<int32_t>(static_cast<float>(r->y) * s);
        r->width *= s;
        r->height *= s;
        r->size *= s;
        r->elecRange = static_cast<int32_t>(static_cast<float>(r->elecRange) * placement.rangeScale);
        table.light_offset_x = placement.dx;
        table.light_offset_y = placement.dy;
        // The offset is in points and comes after the scale: x 301 at 0.5 is 150, and with dx -10
        // it ends at 140.
        r->x += placement.dx;
        r->y += placement.dy;
        // The joint flag is tested first, so a record with both flags becomes a hinged, moving
        // piece.
        if (r->isJoint) {
            adddynamicjoint(r);
        } else if (r->isStatic) {
            addStaticBody(r);
        } else {
            addDynamicBody(r);
        }
    }
    // The bulb's two pictures join the screen hidden, above every piece, so that a tick that
    // swaps them adds nothing.
    for (const eng::Ref<Sprite>& bulb : bulbs_) {
        bulb->setVisible(false);
        screen_.addChild(bulb, kElementZ, kTagFixed);
    }
}

void LightBoard::placeSprite(__LIGHT_SPRITE_PROPERTY* r, int tag, float scaleX, float scaleY) {
    // A picture already set on the record is kept; otherwise one is made from the type.
    if (!r->sprite) r->sprite = Sprite::create(pictureOf(r->type));
    if (r->type == LIGHT_WOOD) r->sprite->setCaps(kWoodCapWidth, kWoodCapWidth);
    if (r->type == LIGHT_WOOD2) r->sprite->setCaps(kGirderCapWidth, kGirderCapWidth, kGirderRivetPitch);
    if (r->type == LIGHT_RECT) r->sprite->setCorners(kCrateCornerWidth);
    screen_.addChild(r->sprite, kElementZ, tag);
    r->sprite->setPosition(static_cast<float>(r->x), static_cast<float>(r->y));
    r->sprite->setScaleX(scaleX);
    r->sprite->setScaleY(scaleY);
    r->sprite->setRotation(r->angle * kRadiansToPictureDegrees);
}

void LightBoard::placeRangeCircle(__LIGHT_SPRITE_PROPERTY* r) {
    if (!r->elecCircle) return;
    screen_.addChild(r->elecCircle, kRangeCircleZ);
    // The range is a diameter, matching inRange, which halves the sum of two ranges: 137 and 100
    // reach each other up to a whole-point distance of 118.
    r->elecCircle->setScale(static_cast<float>(r->elecRange) / kRangeCircleSize);
    r->elecCircle->setPosition(static_cast<float>(r->x), static_cast<float>(r->y));
}

b2Body* LightBoard::makeBody(__LIGHT_SPRITE_PROPERTY* r, b2BodyType type) {
    // Both marks make the next tick place this picture and work out the current afresh, even if
    // the rest of the world sleeps. The index comes from pointer arithmetic, so r must be an
    // element of the board's own table.
    layoutChanged_ = true;
    awakeLastTick_[static_cast<size_t>(r - table.light_sprite_array.data())] = 1;
    b2BodyDef def;
    def.type = type;
    def.position.Set(static_cast<float>(r->x) / POINTS_PER_METRE,
                     static_cast<float>(r->y) / POINTS_PER_METRE);
    def.angle = r->angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(r);
    return world_.CreateBody(&def);
}

void LightBoard::addStaticBody(__LIGHT_SPRITE_PROPERTY* r) {
    float natW = 0.0f, natH = 0.0f;
    int tag = kTagFixed;
    switch (r->type) {
    case LIGHT_WOOD:
        natW = kWoodW;
        natH = kWoodH;
        tag = kTagRemovable;
        break;
    case LIGHT_BRICK:
        natW = kBrickW;
        natH = kBrickH;
        break;
    case LIGHT_ENERGYSOURCE:
    case LIGHT_BULB: natW = natH = kElectricBoxSize; break;
    // Round, so only size matters: it scales the picture both ways and is the circle's diameter.
    case LIGHT_PIN: {
        placeSprite(r, kTagFixed, r->size / kPinSize, r->size / kPinSize);
        addCircle(makeBody(r, b2_staticBody), r->size, kPinMaterial);
        return;
    }
    // A type with no static form leaves neither picture nor body, and returns before the zero
    // natural size could be divided by.
    default: return;
    }
    placeSprite(r, tag, r->width / natW, r->height / natH);
    placeRangeCircle(r);
    addBox(makeBody(r, b2_staticBody), r->width, r->height, kFixedMaterial);
}

void LightBoard::addDynamicBody(__LIGHT_SPRITE_PROPERTY* r) {
    float natW = 0.0f, natH = 0.0f;
    int tag = kTagFixed;
    switch (r->type) {
    case LIGHT_WOOD:
        natW = kWoodW;
        natH = kWoodH;
        tag = kTagRemovable;
        break;
    case LIGHT_WOOD2:
        natW = kWood2W;
        natH = kWood2H;
        break;
    case LIGHT_RECT:
        natW = natH = kRectSize;
        tag = kTagRemovable;
        break;
    case LIGHT_RECT2: natW = natH = kRect2Size; break;
    case LIGHT_TRANSMITTER: natW = natH = kElectricBoxSize; break;
    case LIGHT_TRANSMITTER2: {
        placeSprite(r, kTagFixed, r->size / kRoundTransmitterSize, r->size / kRoundTransmitterSize);
        placeRangeCircle(r);
        addCircle(makeBody(r, b2_dynamicBody), r->size, kRoundTransmitterMaterial);
        return;
    }
    // An upright on the left standing on a bar along the bottom. With W = H = 60 and T = 20 the
    // upright spans x -30 to -10 and y -10 to 30, the bar x -30 to 30 and y -30 to -10, so they
    // meet at y -10 without overlapping.
    case LIGHT_L: {
        placeSprite(r, kTagRemovable, r->width / kLSize, r->height / kLSize);
        const Whole p = wholePoints(r);
        b2Body* body = makeBody(r, b2_dynamicBody);
        addPart(body, p.T, p.H - p.T, p.T / 2 - p.W / 2, p.T / 2, kPieceMaterial);
        addPart(body, p.W, p.T, 0, p.T / 2 - p.H / 2, kPieceMaterial);
        return;
    }
    // A stem hanging from a bar along the top. With W = H = 60 and T = 20 the stem spans y -30 to
    // 10 and the bar y 10 to 30.
    case LIGHT_T: {
        placeSprite(r, kTagRemovable, r->width / kTW, r->height / kTH);
        const Whole p = wholePoints(r);
        b2Body* body = makeBody(r, b2_dynamicBody);
        addPart(body, p.T, p.H - p.T, 0, (-p.T) / 2, kPieceMaterial);
        addPart(body, p.W, p.T, 0, p.H / 2 - p.T / 2, kPieceMaterial);
        return;
    }
    default: return;
    }
    placeSprite(r, tag, r->width / natW, r->height / natH);
    placeRangeCircle(r);
    addBox(makeBody(r, b2_dynamicBody), r->width, r->height, kLooseMaterial);
}

// Builds a moving piece and pins one point of it to the ground body, so that it can only turn
// about that point. Each case must set both body and anchor, in world metres, before the shared
// hinge code below.
void LightBoard::adddynamicjoint(__LIGHT_SPRITE_PROPERTY* r) {
    b2Body* body = nullptr;
    b2Vec2 anchor;
    switch (r->type) {
    case LIGHT_WOODJOINT:
        placeSprite(r, kTagRemovable, r->width / kWoodJointW, r->height / kWoodJointH);
        body = makeBody(r, b2_dynamicBody);
        addBox(body, r->width, r->height, kPieceMaterial);
        // Hinged at its centre, so the piece spins in place.
        anchor = body->GetPosition();
        break;
    case LIGHT_HALFWOODJOINT: {
        placeSprite(r, kTagRemovable, r->width / kHalfWoodJointW, r->height / kHalfWoodJointH);
        body = makeBody(r, b2_dynamicBody);
        addBox(body, r->width, r->height, kEndHingedMaterial);
        // 2.5 points in from the end on the piece's own positive x side.
        const float reach = (r->width - kHalfWoodHingeInset) / 2.0f / POINTS_PER_METRE;
        // The hinge follows the piece's turn: at angle 0 it lies at (reach, 0) from the centre, at
        // a quarter turn at (0, reach).
        anchor = body->GetPosition() + b2Vec2(reach * std::cos(r->angle), reach * std::sin(r->angle));
        break;
    }
    case LIGHT_LJOINT: {
        placeSprite(r, kTagRemovable, r->width / kLJointSize, r->height / kLJointSize);
        const Whole p = wholePoints(r);
        body = makeBody(r, b2_dynamicBody);
        addPart(body, p.T, p.H - p.T, p.W / 2 - p.T / 2, p.T / 2, kPieceMaterial);
        addPart(body, p.W, p.T, 0, p.H / 2 - p.T / 2, kPieceMaterial);
        // The lower right corner of the unturned box, with exact halves.
        anchor.Set((static_cast<float>(r->x) + static_cast<float>(p.W) / 2.0f) / POINTS_PER_METRE,
                   (static_cast<float>(r->y) - static_cast<float>(p.H) / 2.0f) / POINTS_PER_METRE);
        break;
    }
    default: return;
    }
    b2RevoluteJointDef hinge;
    // Initialize derives each body's local anchor from its current place, so the piece must
    // already stand where it belongs. Box2D's default keeps the two joined bodies from colliding
    // with each other.
    hinge.Initialize(body, &ground_, anchor);
    world_.CreateJoint(&hinge);
}

}  // namespace light
