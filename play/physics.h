// physics.h: the scale between screen points and metres, the angle rule, and the world every
// game screen owns.
#pragma once

#include <memory>

#include <box2d/box2d.h>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/timing_probe.h"

namespace play {

/// One Box2D metre is 32 screen points.
constexpr float POINTS_PER_METRE = 32.0f;
/// Solver iterations of each step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 1;
/// Picture rotation (degrees clockwise) per body angle (radians counter-clockwise).
constexpr float kRadiansToPictureDegrees = -57.29578f;

inline b2Vec2 toMetres(eng::Vec2 points) {
    return b2Vec2(points.x / POINTS_PER_METRE, points.y / POINTS_PER_METRE);
}
inline eng::Vec2 toPoints(const b2Vec2& metres) {
    return eng::Vec2(metres.x * POINTS_PER_METRE, metres.y * POINTS_PER_METRE);
}

/// Moves `picture` to the body: position in points, rotation by the angle rule.
void syncPicture(const b2Body* body, eng::Node* picture);

class MyContactListener;

/// How a game's world is made.
struct WorldSettings {
    b2Vec2 gravity = b2Vec2(0.0f, -10.0f);  ///< m/s^2
    bool contactListener = false;           ///< also makes groundBody
};

/// A screen's world with its contact listener and ground body. Owns all three; bodies and
/// joints belong to the world.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const WorldSettings& settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World* world() const { return world_.get(); }
    MyContactListener* contactListener() const { return listener_.get(); }
    /// Static body at (0, 0) without fixtures or user data; null when the game has none.
    b2Body* groundBody() const { return ground_; }
    /// One step with the frame's own dt: 8 velocity and 1 position iterations, timed into the
    /// step probe when one is set.
    void step(float dt);
    /// A benchmark's probe for b2World::Step (owned by the caller, who keeps it alive while the
    /// world lasts or sets it back to null).
    void setStepProbe(eng::TimingProbe* probe) { stepProbe_ = probe; }

private:
    std::unique_ptr<MyContactListener> listener_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    eng::TimingProbe* stepProbe_ = nullptr;
};

}  // namespace play
