// red_board.h: one screen's Red level: the element table, its pictures and bodies, the push every
// element gets each frame, the win and loss tests, and the tap that removes a block. The game
// screen owns one; it draws on its owner and builds in the owner's world.
#pragma once

#include <box2d/box2d.h>

#include "engine/node.h"
#include "engine/sprite.h"
#include "play/physics.h"
#include "red/red_records.h"

namespace red {

/// What the rules found in one tick, the first that holds.
enum class RedState {
    Lost,     ///< a green piece left the screen
    Shaken,   ///< a green piece is moving: no win may be armed, and a pending one breaks
    Waiting,  ///< a red piece is still on the screen
    Cleared,  ///< every red piece has left and every green piece is still
};

class RedBoard {
public:
    /// `screen` receives the pictures; `physics` (owned by the screen) the bodies, and steps
    /// them. The board must not outlive either.
    RedBoard(eng::Node& screen, play::PhysicsWorld& physics);
    RedBoard(const RedBoard&) = delete;
    RedBoard& operator=(const RedBoard&) = delete;

    RedElementTable table;

    // --- building (red_level_build.cpp) ---
    /// Fills the table with `level` (1..30; any other number gives level 1), mirrored and with
    /// the level's own offsets, still in level units.
    void initLevel(int level);
    /// The offset correction some levels get from the screen after the level data.
    void correctOffsets(int level);
    /// Scales every record to points with the offsets and builds it, in table order.
    void createlevel();

    // --- factories (red_factories.cpp) ---
    /// `record` is a record of the table already in screen points.
    void addStaticBody(__SPRITE_PROPERTY* record);
    void addDynamicBody(__SPRITE_PROPERTY* record);
    /// The pushing force of an element in newtons (truncated), from its area in square points.
    static int pushForce(const __SPRITE_PROPERTY& record);

    // --- rules (red_rules.cpp) ---
    /// Steps the world, syncs and pushes every element, then judges the pieces. A lost green
    /// ends the pass at once: the elements after it are neither synced nor pushed.
    RedState tick(float dt);
    /// Removes the removable element at a screen point (its body and its picture; the record
    /// stays); true when one was removed.
    bool tapAt(eng::Vec2 point);
    /// The picture of `body` when a tap removes it, else null.
    eng::Node* tappablePicture(b2Body* body) const;

private:
    void addBody(__SPRITE_PROPERTY* record, bool movable);
    void addFace(eng::Sprite* picture, int kind);

    eng::Node& screen_;
    play::PhysicsWorld& physics_;
    b2World& world_;
};

}  // namespace red
