// my_contact_listener.h: records the fixture pairs that are touching, in the order they began.
#pragma once

#include <vector>

#include <box2d/box2d.h>

namespace play {

/// Two fixtures of one contact as Box2D orders them; (A, B) is not (B, A). Not owning.
struct MyContact {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    bool operator==(const MyContact& o) const { return fixtureA == o.fixtureA && fixtureB == o.fixtureB; }
};

class MyContactListener : public b2ContactListener {
public:
    ~MyContactListener() override = default;
    void BeginContact(b2Contact* contact) override;
    /// Removes the first equal pair; a pair that never began changes nothing.
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    std::vector<MyContact> contacts;
};

}  // namespace play
