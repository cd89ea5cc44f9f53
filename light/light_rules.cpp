// light_rules.cpp: the tap that removes a piece.
#include "light/light_board.h"
#include "play/query_callback.h"

namespace light {

bool LightBoard::tapAt(eng::Vec2 point) {
    b2Fixture* fixture = play::pickBodyAt(&world_, point);
    if (!fixture) return false;
    b2Body* body = fixture->GetBody();
    auto* r = reinterpret_cast<__LIGHT_SPRITE_PROPERTY*>(body->GetUserData().pointer);
    if (!r || !r->sprite || r->sprite->tag() != kTagRemovable) return false;
    // Destroying the body also destroys a hinged piece's joint.
    world_.DestroyBody(body);
    r->sprite->removeFromParent(true);
    layoutChanged_ = true;
    return true;
}

eng::Node* LightBoard::tappablePicture(b2Body* body) const {
    auto* r = reinterpret_cast<__LIGHT_SPRITE_PROPERTY*>(body->GetUserData().pointer);
    if (!r || !r->sprite || r->sprite->tag() != kTagRemovable) return nullptr;
    return r->sprite.get();
}

}  // namespace light
