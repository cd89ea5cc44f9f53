// light_rules.h: what a Light screen does with each tick's current: lose, light the bulb and arm
// the win, or put the bulb out and cancel it. Shared by the game screen and the tutorial.
#pragma once

#include "engine/log.h"
#include "light/light_board.h"
#include "light/light_tunables.h"

namespace light {

/// The completion clock's tag on both Light screens.
constexpr int kLightClockTag = 20;

/// `Screen` has completionPending, completionCountdown, fail() and completed(float).
template <class Screen>
void putBulbOut(Screen& screen, LightBoard& board) {
    screen.completionPending = 0;
    if (eng::Node* clock = screen.getChildByTag(kLightClockTag)) clock->setVisible(false);
    board.swapBulb("bulb.png");
    screen.unschedule(&Screen::completed);
}

template <class Screen>
void lightBulb(Screen& screen, LightBoard& board) {
    screen.completionPending = 1;
    screen.completionCountdown = kWinCountdown;
    board.swapBulb("bulb2.png");
    screen.schedule(&Screen::completed, kWinDelay);
}

/// Steps the board and applies the win and loss rules to `screen`.
template <class Screen>
void tickLight(Screen& screen, LightBoard& board, float dt) {
    switch (board.tick(dt)) {
    case CurrentState::Lost: screen.fail(); break;
    case CurrentState::Dark:
        if (screen.completionPending) putBulbOut(screen, board);
        break;
    case CurrentState::Lit:
        eng::log("Success connected to Bulb");
        if (!screen.completionPending) lightBulb(screen, board);
        break;
    }
}

}  // namespace light
