// red_test_support.h: opening a Red level on the headless stage and laying out elements by
// hand, in screen points, through the real factories.
#pragma once

#include <algorithm>

#include <box2d/box2d.h>

#include "app/store_keys.h"
#include "engine/store.h"
#include "red/red_game_layer.h"
#include "red/red_kinds.h"
#include "screens/screen_fixture.h"

namespace red_testing {

/// Builds the Red game screen for `level` and runs its first frame.
inline red::RedGameLayer* openRedLevel(testing_support::ScreenFixture& f, int level) {
    testing_support::resetGlobals();
    f.store().setInt(app::gameKeys(app::kGameRed).currLevel, level);
    f.open(app::Screen::Game, app::kGameRed);
    return f.layer<red::RedGameLayer>();
}

/// Takes every element of the built level out of the world and the screen.
inline void clearLevel(red::RedGameLayer* layer) {
    b2World* world = layer->world();
    for (b2Body* b = world->GetBodyList(); b;) {
        b2Body* next = b->GetNext();
        if (b->GetUserData().pointer) world->DestroyBody(b);
        b = next;
    }
    for (auto& r : layer->board()->table.red_sprite_array) {
        if (r.sprite) r.sprite->removeFromParent(true);
        r = red::__SPRITE_PROPERTY{};
    }
    layer->board()->table.red_sprite_array_length = 0;
}

struct Piece {
    int kind = 0;
    int x = 0, y = 0;  ///< points
    int width = 40, height = 40;
    int size = 40;
    bool fixed = false;
    int direction = 0;
    float angle = 0.0f;
};

/// Adds one element, in points, through the factory its record asks for.
inline red::__SPRITE_PROPERTY* place(red::RedGameLayer* layer, const Piece& p) {
    red::RedElementTable& table = layer->board()->table;
    red::__SPRITE_PROPERTY& r = table.red_sprite_array[table.red_sprite_array_length++];
    r.type = p.kind;
    r.x = p.x;
    r.y = p.y;
    r.width = p.width;
    r.height = p.height;
    r.size = p.size;
    r.angle = p.angle;
    r.isStatic = p.fixed;
    r.direction = p.direction;
    r.sprite = red::isBuiltKind(p.kind) ? eng::Sprite::create(red::redPicture(p.kind)) : nullptr;
    if (p.fixed) {
        layer->board()->addStaticBody(&r);
    } else {
        layer->board()->addDynamicBody(&r);
    }
    return &r;
}

/// The body whose user data is `record`, or null once it was destroyed.
inline b2Body* bodyOf(red::RedGameLayer* layer, const red::__SPRITE_PROPERTY* record) {
    for (b2Body* b = layer->world()->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(record)) return b;
    }
    return nullptr;
}

}  // namespace red_testing
