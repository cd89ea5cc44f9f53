// red_rules.cpp: the Red rules: pushing every element, tap removal, arming, cancelling and
// winning, and losing a green element.
#include <box2d/box2d.h>

#include "engine/particles.h"
#include "engine/stage.h"
#include "play/physics.h"
#include "play/query_callback.h"
#include "red/red_game_layer.h"
#include "red/red_kinds.h"
#include "red/red_tunables.h"

namespace red {

using namespace eng;

namespace {

__SPRITE_PROPERTY* recordOf(b2Body* body) {
    return reinterpret_cast<__SPRITE_PROPERTY*>(body->GetUserData().pointer);
}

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

int RedGameLayer::pushForce(const __SPRITE_PROPERTY& r) {
    const bool ball = r.type >= RED_CIRCLE_DARKRED;
    const int area = ball ? static_cast<int>(static_cast<double>(r.size) * kBallAreaPi * r.size / 4.0)
                          : r.width * r.height;
    return area * kForceNumerator / kForceDenominator;
}

void RedGameLayer::tick(float dt) {
    const float w = Stage::kLogicalWidth;
    const float h = Stage::kLogicalHeight;
    stepWorld(dt);
    bool allRedGone = true;
    bool greensStill = true;
    for (b2Body* body = world()->GetBodyList(); body; body = body->GetNext()) {
        __SPRITE_PROPERTY* r = recordOf(body);
        if (!r || !r->sprite) continue;
        Sprite* picture = r->sprite.get();
        play::syncPicture(body, picture);

        const b2Vec2 force = forceVector(r->direction, static_cast<float>(pushForce(*r)));
        if (force.x != 0.0f || force.y != 0.0f) body->ApplyForce(force, body->GetWorldCenter(), true);

        const Vec2 at = picture->position();
        const RedRole role = redKind(r->type).role;
        if (role == RedRole::MustStay) {
            if (body->IsAwake() && body->GetLinearVelocity().Length() > kGreenStillSpeed) {
                greensStill = false;
                if (completionPending) {
                    cancelCompletion();
                    unschedule(&RedGameLayer::iscompleted);
                }
            }
            if (at.y < 0.0f || at.y > h || at.x < 0.0f || at.x > w) {
                // One loss is enough: the results screen is already on its way.
                fail();
                return;
            }
        } else if (role == RedRole::MustLeave && allRedGone) {
            if (at.y > 0.0f && at.y < h && at.x > 0.0f && at.x < w) allRedGone = false;
        }
    }
    if (allRedGone && greensStill && !completionPending) {
        completionPending = 1;
        completionCountdown = kCompletionDelay;
        schedule(&RedGameLayer::iscompleted, static_cast<float>(kCompletionDelay));
    }
}

void RedGameLayer::touchesEnded(const TouchSet& touches) {
    for (const Touch& touch : touches) {
        b2Fixture* fixture = play::pickBodyAt(world(), touch.location);
        if (!fixture) continue;
        b2Body* body = fixture->GetBody();
        __SPRITE_PROPERTY* r = recordOf(body);
        if (!r || !r->sprite || r->sprite->tag() != kRemovableTag) continue;
        removeElement(body, r, touch.location);
    }
}

Node* RedGameLayer::tappablePicture(b2Body* body) const {
    __SPRITE_PROPERTY* r = recordOf(body);
    if (!r || !r->sprite || r->sprite->tag() != kRemovableTag) return nullptr;
    return r->sprite.get();
}

void RedGameLayer::removeElement(b2Body* body, __SPRITE_PROPERTY* record, Vec2 touchPoint) {
    world()->DestroyBody(body);
    Stage::current().audio().playEffect(kTapSound);
    auto puff = ParticleSystem::create(kTapParticles);
    puff->setAutoRemoveOnFinish(true);
    puff->setPositionType(ParticleSystem::PositionType::Free);
    puff->setDuration(kTapParticleDuration);
    puff->setPosition(touchPoint);
    addChild(puff, kTapParticleZ);
    record->sprite->removeFromParent(true);
}

}  // namespace red
