// balance_test_support.h: opening a Balance level on the headless stage with the real assets,
// and reading its tray and bodies.
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "app/store_keys.h"
#include "balance/balance_game_layer.h"
#include "engine/store.h"
#include "screens/screen_fixture.h"

namespace balance_testing {

/// Builds the Balance game screen for `level` and runs its first frame.
inline balance::BalanceGameLayer* openBalanceLevel(testing_support::ScreenFixture& f, int level) {
    testing_support::resetGlobals();
    f.store().setInt(app::gameKeys(app::kGameBalance).currLevel, level);
    f.open(app::Screen::Game, app::kGameBalance);
    // Rules are read from the tree, not from pixels: draw seldom.
    f.t().setDrawEvery(30);
    return f.layer<balance::BalanceGameLayer>();
}

/// The tray table of the Balance screen shown now.
inline auto& trayOf(testing_support::ScreenFixture& f) {
    return f.layer<balance::BalanceGameLayer>()->board()->sprite_array1;
}

/// The picture of tray entry `i` of the Balance screen shown now, while it lives.
inline eng::Ref<eng::Sprite> pictureOf(testing_support::ScreenFixture& f, int i) {
    return trayOf(f)[i].sprite.lock();
}

inline std::vector<b2Body*> bodiesOf(b2World* world, b2BodyType type) {
    std::vector<b2Body*> out;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == type) out.push_back(b);
    }
    return out;
}

/// True when the running screen is the results screen.
inline bool resultsShown(testing_support::ScreenFixture& f) {
    eng::Node* s = f.screen();
    return s && !s->children().empty() && s->children().front()->describe() == "CompleteLayer";
}

}  // namespace balance_testing
