// balance_board.h: one screen's Balance level: the tray table, the scenery and the dropped
// shapes with their pictures and bodies, lifting, carrying, turning and dropping the waiting
// shape, and each tick's fall and rest tests. The game screen owns one; it draws on its owner
// and builds in the owner's world.
#pragma once

#include <array>

#include <box2d/box2d.h>

#include "balance/balance_records.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "play/physics.h"

namespace balance {

/// What the fall and drop tests found in one tick.
enum class BalanceState {
    Waiting,     ///< shapes wait in the tray, and no dropped shape has fallen
    Fallen,      ///< a dropped shape's centre is below the fall line
    AllDropped,  ///< every shape has been dropped and none has fallen
};

/// One tick's findings.
struct BalanceTick {
    BalanceState state = BalanceState::Waiting;
    /// Every shape has been dropped and no body of the world is awake.
    bool atRest = false;
};

class BalanceBoard {
public:
    /// `screen` receives the pictures; `physics` (owned by the screen) the bodies, and steps
    /// them. The board must not outlive either.
    BalanceBoard(eng::Node& screen, play::PhysicsWorld& physics);
    BalanceBoard(const BalanceBoard&) = delete;
    BalanceBoard& operator=(const BalanceBoard&) = delete;

    /// The tray list of the level, in the order the player receives the shapes.
    std::array<__BALANCE_SPRITE_PROPERTY, kTableSize> sprite_array1{};

    // --- level and tray (balance_tray.cpp) ---
    /// Builds level `level` (scenery and tray); any number outside 1 to 30 builds nothing.
    void initwithlevel(int level);
    /// Lays the waiting shapes out in one row, closed up, in list order.
    void showpreparedspirite();
    /// Index of the entry the next touch lifts, or -1 when every shape has been dropped.
    int waitingIndex() const;

    // --- factories (balance_factories.cpp) ---
    // Sizes in points (-1 when the kind does not use one), angles in radians.
    /// A fixed piece at design position `position`, shifted by the scenery offset of the level
    /// built last.
    void addStaticBodyWithType(__SPRITE_TYPE type, eng::Vec2 position, int width, int height, int size,
                               float angle);
    /// The movable body for `sprite`, 100 points left of the finger at `point` (screen points).
    void addDynamicBodyWithType(__SPRITE_TYPE type, eng::Sprite* sprite, eng::Vec2 point, int width,
                                int height, int size, float angle);

    // --- the waiting shape (balance_rules.cpp); fingers in screen points ---
    /// Shows the waiting shape lifted at its own size, left of the finger.
    void lift(eng::Vec2 finger);
    /// Moves the lifted shape with the finger.
    void carry(eng::Vec2 finger);
    /// Turns the waiting shape a step clockwise, picture and the angle it will drop at.
    void turn();
    /// Drops the waiting shape where the finger lets go, then closes the tray up.
    void drop(eng::Vec2 finger);
    /// Puts a lifted shape back into the tray, turned as it was.
    void putBack();

    // --- rules (balance_rules.cpp) ---
    /// Steps the world, moves the pictures of the bodies and makes the fall and rest tests.
    BalanceTick tick(float dt);
    /// True when no body of the world is awake (scenery never is).
    bool worldAtRest() const;

private:
    void syncPictures();
    BalanceState judge() const;

    eng::Node& screen_;
    play::PhysicsWorld& physics_;
    b2World& world_;
    int level_ = 0;  ///< the level built last, for the scenery offset
};

}  // namespace balance
