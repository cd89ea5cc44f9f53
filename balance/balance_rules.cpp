// balance_rules.cpp: the Balance play rules: lift, drag, turn and drop through touches; the fall
// test; the ten-second countdown and the three-second rest shortcut.
#include "balance/balance_game_layer.h"
#include "engine/log.h"

namespace balance {

using namespace eng;

void BalanceGameLayer::touchesBegan(const TouchSet& touches) {
    log("aaa");
    for (const Touch& touch : touches) {
        if (m_touch != kNoTouch) continue;
        const Vec2 p = touch.location;
        if (p.x < kLiftMinX) return;
        log("sprite touched\n");
        m_touch = touch.id;
        const int i = waitingIndex();
        if (i < 0) continue;
        const __BALANCE_SPRITE_PROPERTY& entry = sprite_array1[i];
        if (Ref<Sprite> picture = entry.sprite.lock()) {
            picture->setPosition(p.x - kLiftOffsetX, p.y);
            const Vec2 scale = pictureScale(entry.type, entry.width, entry.height, entry.size);
            picture->setScaleX(scale.x);
            picture->setScaleY(scale.y);
            picture->setOpacity(kLiftedOpacity);
        }
    }
}

void BalanceGameLayer::touchesMoved(const TouchSet& touches) {
    log("bbb");
    for (const Touch& touch : touches) {
        if (touch.id != m_touch) continue;
        const int i = waitingIndex();
        if (i < 0) continue;
        if (Ref<Sprite> picture = sprite_array1[i].sprite.lock()) {
            picture->setPosition(touch.location.x - kLiftOffsetX, touch.location.y);
        }
    }
}

void BalanceGameLayer::touchesEnded(const TouchSet& touches) {
    for (const Touch& touch : touches) {
        if (m_touch != kNoTouch && touch.id == m_touch) {
            const int i = waitingIndex();
            if (i >= 0) {
                __BALANCE_SPRITE_PROPERTY& entry = sprite_array1[i];
                if (Ref<Sprite> picture = entry.sprite.lock()) {
                    picture->setOpacity(255);
                    addDynamicBodyWithType(entry.type, picture.get(), touch.location, entry.width,
                                           entry.height, entry.size, entry.angle);
                }
                entry.type = SHAPE_PLACED;
            }
            log("relase m_touch");
            m_touch = kNoTouch;
            showpreparedspirite();
        } else if (m_touch != kNoTouch) {
            log("touchedaaaaa");
            const int i = waitingIndex();
            if (i < 0) continue;
            __BALANCE_SPRITE_PROPERTY& entry = sprite_array1[i];
            if (Ref<Sprite> picture = entry.sprite.lock()) {
                float rotation = picture->rotation() + kTurnDegrees;
                if (rotation >= 360.0f) rotation -= 360.0f;
                picture->setRotation(rotation);
            }
            entry.angle = static_cast<float>(static_cast<double>(entry.angle) - kTurnRadians);
        }
    }
}

// A cancelled drag would otherwise leave the shape hanging lifted and block every later lift:
// the shape goes back to the tray, turned as it was, and can be lifted again.
void BalanceGameLayer::touchesCancelled(const TouchSet& touches) {
    for (const Touch& touch : touches) {
        if (m_touch == kNoTouch || touch.id != m_touch) continue;
        const int i = waitingIndex();
        if (i >= 0) {
            if (Ref<Sprite> picture = sprite_array1[i].sprite.lock()) picture->setOpacity(255);
        }
        m_touch = kNoTouch;
        showpreparedspirite();
    }
}

void BalanceGameLayer::syncPictures() {
    for (b2Body* b = world()->GetBodyList(); b; b = b->GetNext()) {
        auto* picture = reinterpret_cast<Sprite*>(b->GetUserData().pointer);
        if (!picture) continue;
        picture->setPosition(play::toPoints(b->GetPosition()));
        picture->setRotation(b->GetAngle() * play::kRadiansToPictureDegrees);
    }
}

bool BalanceGameLayer::worldAtRest() const {
    for (b2Body* b = world()->GetBodyList(); b; b = b->GetNext()) {
        if (b->IsAwake()) return false;
    }
    return true;
}

void BalanceGameLayer::tick(float dt) {
    stepWorld(dt);
    syncPictures();
    if (completionPending && worldAtRest()) {
        log("all placed and sleeped");
        // Already scheduled: only the interval changes, the time counted since the last drop stays.
        schedule(&BalanceGameLayer::iscompleted, kRestWait);
        return;
    }
    checkCompleted();
}

void BalanceGameLayer::checkCompleted() {
    if (over_) return;
    bool allDropped = true;
    for (const auto& entry : sprite_array1) {
        if (entry.type == SHAPE_PLACED) {
            const Sprite* picture = entry.sprite.peek();
            if (picture && picture->position().y < kFallLine) {
                log("Poor Failed\n");
                loseLevel();
                return;
            }
            continue;
        }
        if (entry.type != SHAPE_NONE) allDropped = false;
        break;
    }
    if (allDropped && !completionPending) {
        completionPending = 1;
        completionCountdown = kCountdownStart;
        schedule(&BalanceGameLayer::iscompleted, kCompletionWait);
    }
}

// A level ends once: the first fallen shape loses it, and neither a further fallen shape nor
// a success step that falls due in the same frame can hand over to the results again.
void BalanceGameLayer::loseLevel() {
    over_ = true;
    unschedule(kTickTimer);
    unschedule(&BalanceGameLayer::iscompleted);
    fail();
}

void BalanceGameLayer::iscompleted(float) {
    unschedule(&BalanceGameLayer::iscompleted);
    succeed();
}

}  // namespace balance
