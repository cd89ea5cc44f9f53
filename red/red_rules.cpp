// red_rules.cpp: the Red rules: pushing every element, judging the red and green pieces each
// tick, and the tap that removes a block.
#include <box2d/box2d.h>

#include "engine/stage.h"
#include "play/physics.h"
#include "play/query_callback.h"
#include "red/red_board.h"
#include "red/red_kinds.h"
#include "red/red_tunables.h"

namespace red {

using namespace eng;

namespace {

// Null when the body carries no record, so callers test the result before using it.
__SPRITE_PROPERTY* recordOf(b2Body* body) {
    return reinterpret_cast<__SPRITE_PROPERTY*>(body->GetUserData().pointer);
}

// World y points up, hence the negative y for down. A direction outside the four gives a zero
// vector, which the tick takes as no push.
b2Vec2 forceVector(int direction, float f) {
    switch (direction) {
    case kPushRight: return b2Vec2(f, 0.0f);
    case kPushDown: return b2Vec2(0.0f, -f);
    case kPushLeft: return b2Vec2(-f, 0.0f);
    case kPushUp: return b2Vec2(0.0f, f);
    default: return b2Vec2(0.0f, 0.0f);
    }
}

}  // namespace

RedBoard::RedBoard(Node& screen, play::PhysicsWorld& physics)
    : screen_(screen), physics_(physics), world_(*physics.world()) {}

// The push grows with area: a 40 by 80 block gets twice the push of a 40 by 40 one, up to
// rounding. Multiplying before the integer division keeps the fraction from being lost early.
int RedBoard::pushForce(const __SPRITE_PROPERTY& r) {
    const bool ball = r.type >= RED_CIRCLE_DARKRED;
    const int area = ball ? static_cast<int>(static_cast<double>(r.size) * kBallAreaPi * r.size / 4.0)
                          : r.width * r.height;
    return area * kForceNumerator / kForceDenominator;
}

// Forces are applied after the step, so they act in the next one. Lost returns at once, leaving
// the remaining bodies unsynced and unpushed for this tick.
RedState RedBoard::tick(float dt) {
    const float w = Stage::kLogicalWidth;
    const float h = Stage::kLogicalHeight;
    physics_.step(dt);
    bool allRedGone = true;
    bool greensStill = true;
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
        __SPRITE_PROPERTY* r = recordOf(body);
        if (!r || !r->sprite) continue;
        Sprite* picture = r->sprite.get();
        play::syncPicture(body, picture);

        const b2Vec2 force = forceVector(r->direction, static_cast<float>(pushForce(*r)));
        // Box2D ignores a force on a sleeping body, so the wake flag keeps a resting piece pushed.
        // Acting at the centre of mass adds no spin.
        if (force.x != 0.0f || force.y != 0.0f) body->ApplyForce(force, body->GetWorldCenter(), true);

        const Vec2 at = picture->position();
        const RedRole role = redKind(r->type).role;
        if (role == RedRole::MustStay) {
            if (body->IsAwake() && body->GetLinearVelocity().Length() > kGreenStillSpeed) greensStill = false;
            if (at.y < 0.0f || at.y > h || at.x < 0.0f || at.x > w) return RedState::Lost;
        } else if (role == RedRole::MustLeave && allRedGone) {
            // One red still inside settles it, so later reds skip the test. A position exactly on
            // the edge counts as gone here, but as still inside for a green.
            if (at.y > 0.0f && at.y < h && at.x > 0.0f && at.x < w) allRedGone = false;
        }
    }
    // Shaken outranks Cleared: with every red gone, a green still moving holds back the win.
    if (!greensStill) return RedState::Shaken;
    return allRedGone ? RedState::Cleared : RedState::Waiting;
}

bool RedBoard::tapAt(Vec2 point) {
    b2Fixture* fixture = play::pickBodyAt(&world_, point);
    if (!fixture) return false;
    b2Body* body = fixture->GetBody();
    __SPRITE_PROPERTY* r = recordOf(body);
    if (!r || !r->sprite || r->sprite->tag() != kRemovableTag) return false;
    // The body pointer is dead after this, while the record lives on in its table. Box2D forbids
    // destroying bodies during a step.
    world_.DestroyBody(body);
    r->sprite->removeFromParent(true);
    return true;
}

Node* RedBoard::tappablePicture(b2Body* body) const {
    __SPRITE_PROPERTY* r = recordOf(body);
    if (!r || !r->sprite || r->sprite->tag() != kRemovableTag) return nullptr;
    return r->sprite.get();
}

}  // namespace red
