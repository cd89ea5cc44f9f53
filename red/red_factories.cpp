// red_factories.cpp: turns a Red record (in screen points) into a picture with its face and a
// Box2D body with one fixture.
#include <box2d/box2d.h>

#include "engine/actions.h"
#include "play/physics.h"
#include "red/red_board.h"
#include "red/red_kinds.h"
#include "red/red_tunables.h"

namespace red {

using namespace eng;

// Builds one table record into a sprite on the screen and a body in the world. Both public
// factories go through addBody and differ there in body type, density and whether a face is added.
// Each body's user data holds the address of its table record, so that record must stay in place
// while the body lives. addFace reads the picture's scale and therefore has to run after the scale
// is set.
void RedBoard::addStaticBody(__SPRITE_PROPERTY* record) { addBody(record, false); }

void RedBoard::addDynamicBody(__SPRITE_PROPERTY* record) { addBody(record, true); }

void RedBoard::addBody(__SPRITE_PROPERTY* record, bool movable) {
    // The factories read a copy; only the body's user data points at the table record.
    const __SPRITE_PROPERTY r = *record;
    // Kinds outside 1..13 and records without a sprite build nothing at all, neither picture nor
    // body.
    if (!isBuiltKind(r.type) || !r.sprite) return;
    const RedKindInfo& kind = redKind(r.type);

    Sprite* picture = r.sprite.get();
    screen_.addChild(r.sprite, kElementZ, kind.removable ? kRemovableTag : kFixedTag);
    picture->setPosition(static_cast<float>(r.x), static_cast<float>(r.y));
    picture->setRotation(r.angle * play::kRadiansToPictureDegrees);
    if (kind.ball) {
        picture->setScale(static_cast<float>(r.size) / kPictureSize);
    } else {
        picture->setScaleX(static_cast<float>(r.width) / kPictureSize);
        picture->setScaleY(static_cast<float>(r.height) / kPictureSize);
    }
    if (movable) addFace(picture, r.type);

    b2BodyDef def;
    def.type = movable ? b2_dynamicBody : b2_staticBody;
    // Box2D works in metres: a record at x = 240 points puts the body at 240 / 32 = 7.5.
    def.position.Set(static_cast<float>(r.x) / play::POINTS_PER_METRE,
                     static_cast<float>(r.y) / play::POINTS_PER_METRE);
    def.angle = r.angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(record);
    b2Body* body = world_.CreateBody(&def);

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fixture;
    if (kind.ball) {
        circle.m_radius = static_cast<float>(r.size / 2) / play::POINTS_PER_METRE;
        fixture.shape = &circle;
    } else {
        box.SetAsBox(static_cast<float>(r.width / 2) / play::POINTS_PER_METRE,
                     static_cast<float>(r.height / 2) / play::POINTS_PER_METRE);
        fixture.shape = &box;
    }
    fixture.friction = kFriction;
    fixture.restitution = kRestitution;
    // Density gives mass to dynamic bodies only; Box2D keeps a static body at zero mass whatever
    // is set here.
    fixture.density = !movable ? kFixedDensity : (kind.ball ? kMovableBallDensity : kMovableBlockDensity);
    // CreateFixture clones the shape, so the local box and circle may go out of scope afterwards.
    body->CreateFixture(&fixture);
}

void RedBoard::addFace(Sprite* picture, int kind) {
    const std::vector<std::string> frames = redFaceFrames(kind);
    // Some kinds have no face; leaving here also keeps front() off an empty list.
    if (frames.empty()) return;
    auto face = Sprite::create(frames.front());
    face->setPosition(kPictureSize / 2.0f, kPictureSize / 2.0f);
    // Undo the element's stretch so the face keeps its proportions.
    const float sx = picture->scaleX();
    const float sy = picture->scaleY();
    // The longer axis is shrunk to match the shorter: with sx = 2 and sy = 0.5 the face gets an x
    // scale of 0.25, and 2 * 0.25 = 0.5 equals sy. Equal scales take the else branch with a factor
    // of 1.
    if (sx > sy) {
        face->setScaleX(sy / sx);
    } else {
        face->setScaleY(sx / sy);
    }
    picture->addChild(face);
    face->runAction(RepeatForever::create(Animate::create(frames, kFaceFrameDelay)));
}

}  // namespace red
