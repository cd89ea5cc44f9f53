// balance_rules.cpp: the Balance play rules: lifting, carrying, turning and dropping the waiting
// shape; each tick's step, the pictures following their bodies, the fall test and the rest test.
#include "balance/balance_board.h"

namespace balance {

using namespace eng;

// Turns finger gestures into moves of the first waiting tray entry, and on each tick steps the
// physics, copies body poses onto pictures and judges the result. The tray table is the shared
// state: a drop marks its entry PLACED, which makes the next one current. The physics world must
// exist before the board is constructed, because its pointer is dereferenced here.
BalanceBoard::BalanceBoard(Node& screen, play::PhysicsWorld& physics)
    : screen_(screen), physics_(physics), world_(*physics.world()) {}

void BalanceBoard::lift(Vec2 finger) {
    const int i = waitingIndex();
    if (i < 0) return;
    const __BALANCE_SPRITE_PROPERTY& entry = sprite_array1[i];
    if (Ref<Sprite> picture = entry.sprite.lock()) {
        picture->setPosition(finger.x - kLiftOffsetX, finger.y);
        // Grows the picture from its tray scale to full size; there is still no body, so it
        // collides with nothing until drop.
        const Vec2 scale = pictureScale(entry.type, entry.width, entry.height, entry.size);
        picture->setScaleX(scale.x);
        picture->setScaleY(scale.y);
        picture->setOpacity(kLiftedOpacity);
    }
}

void BalanceBoard::carry(Vec2 finger) {
    const int i = waitingIndex();
    if (i < 0) return;
    if (Ref<Sprite> picture = sprite_array1[i].sprite.lock()) {
        picture->setPosition(finger.x - kLiftOffsetX, finger.y);
    }
}

void BalanceBoard::turn() {
    const int i = waitingIndex();
    if (i < 0) return;
    __BALANCE_SPRITE_PROPERTY& entry = sprite_array1[i];
    if (Ref<Sprite> picture = entry.sprite.lock()) {
        float rotation = picture->rotation() + kTurnDegrees;
        if (rotation >= 360.0f) rotation -= 360.0f;
        picture->setRotation(rotation);
    }
    // The stored angle counts counter-clockwise, so it falls while the picture's rotation rises.
    // Both steps must stay equal, because the body is created from this angle and putBack redraws
    // from it.
    entry.angle = static_cast<float>(static_cast<double>(entry.angle) - kTurnRadians);
}

void BalanceBoard::drop(Vec2 finger) {
    const int i = waitingIndex();
    if (i >= 0) {
        __BALANCE_SPRITE_PROPERTY& entry = sprite_array1[i];
        if (Ref<Sprite> picture = entry.sprite.lock()) {
            picture->setOpacity(255);
            addDynamicBodyWithType(entry.type, picture.get(), finger, entry.width, entry.height, entry.size,
                                   entry.angle);
        }
        // Overwrites the kind, so this has to follow the body's creation. An entry whose picture
        // is gone is marked too, without a body, and the tray still moves on.
        entry.type = SHAPE_PLACED;
    }
    showpreparedspirite();
}

void BalanceBoard::putBack() {
    const int i = waitingIndex();
    if (i >= 0) {
        if (Ref<Sprite> picture = sprite_array1[i].sprite.lock()) picture->setOpacity(255);
    }
    // Restores tray scale, position and rotation; any turns made while lifted are kept in the
    // entry's angle.
    showpreparedspirite();
}

void BalanceBoard::syncPictures() {
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        // The body holds a bare pointer, so a picture has to live as long as its body points at
        // it.
        auto* picture = reinterpret_cast<Sprite*>(b->GetUserData().pointer);
        if (!picture) continue;
        picture->setPosition(play::toPoints(b->GetPosition()));
        picture->setRotation(b->GetAngle() * play::kRadiansToPictureDegrees);
    }
}

bool BalanceBoard::worldAtRest() const {
    for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        if (b->IsAwake()) return false;
    }
    return true;
}

// Shapes are dropped in list order, so the dropped ones are the entries before the first that
// still waits.
BalanceState BalanceBoard::judge() const {
    for (const auto& entry : sprite_array1) {
        if (entry.type == SHAPE_PLACED) {
            const Sprite* picture = entry.sprite.peek();
            if (picture && picture->position().y < kFallLine) return BalanceState::Fallen;
            continue;
        }
        return entry.type == SHAPE_NONE ? BalanceState::AllDropped : BalanceState::Waiting;
    }
    // Reached only when every table entry is PLACED and no NONE ends the list.
    return BalanceState::AllDropped;
}

BalanceTick BalanceBoard::tick(float dt) {
    physics_.step(dt);
    // Must come between the step and judge, which reads picture heights rather than body
    // positions.
    syncPictures();
    BalanceTick t;
    t.state = judge();
    t.atRest = waitingIndex() < 0 && worldAtRest();
    return t;
}

}  // namespace balance
