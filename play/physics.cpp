// physics.cpp: world creation and stepping, the contact recorder and the touch pick.
#include "play/physics.h"

#include <algorithm>

#include "play/my_contact_listener.h"
#include "play/query_callback.h"

namespace play {

namespace {
// Builds and steps the Box2D world, keeps a list of touching fixture pairs and finds the fixture
// under a screen point. Box2D calls BeginContact and EndContact while it steps, so the pair list
// changes during step() and is meant to be read between steps. pickBodyAt runs a box query and
// leaves the exact shape test to QueryCallback.
constexpr float kPickHalfSize = 0.001f;  // metres
}  // namespace

PhysicsWorld::PhysicsWorld(const WorldSettings& settings) {
    world_ = std::make_unique<b2World>(settings.gravity);
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);
    if (settings.contactListener) {
        listener_ = std::make_unique<MyContactListener>();
        // The world keeps only this raw pointer, so listener_ has to live for as long as the world
        // can report contacts.
        world_->SetContactListener(listener_.get());
        b2BodyDef def;
        def.position.Set(0.0f, 0.0f);
        ground_ = world_->CreateBody(&def);
    }
}

PhysicsWorld::~PhysicsWorld() {
    // The world goes first: destroying it may still report ended contacts to the listener.
    world_.reset();
    listener_.reset();
}

void syncPicture(const b2Body* body, eng::Node* picture) {
    picture->setPosition(toPoints(body->GetPosition()));
    // A body turned a quarter left (about 1.5708 rad) gives a picture rotation of about -90
    // degrees.
    picture->setRotation(body->GetAngle() * kRadiansToPictureDegrees);
}

void PhysicsWorld::step(float dt) {
    eng::timeInto(stepProbe_, [&] { world_->Step(dt, kVelocityIterations, kPositionIterations); });
}

void MyContactListener::BeginContact(b2Contact* contact) {
    contacts.push_back(MyContact{contact->GetFixtureA(), contact->GetFixtureB()});
}

void MyContactListener::EndContact(b2Contact* contact) {
    MyContact pair{contact->GetFixtureA(), contact->GetFixtureB()};
    auto it = std::find(contacts.begin(), contacts.end(), pair);
    // Erasing in place, rather than swapping with the last pair, keeps the others in the order
    // they began.
    if (it != contacts.end()) contacts.erase(it);
}

bool QueryCallback::ReportFixture(b2Fixture* f) {
    // The query compares bounding boxes, which Box2D enlarges, so a reported fixture may still
    // miss the point. Returning false ends the query; true asks for the next candidate.
    if (f->TestPoint(point)) {
        fixture = f;
        return false;
    }
    return true;
}

b2Fixture* pickBodyAt(b2World* world, eng::Vec2 screenPoint) {
    b2Vec2 p = toMetres(screenPoint);
    b2AABB box;
    box.lowerBound = p - b2Vec2(kPickHalfSize, kPickHalfSize);
    box.upperBound = p + b2Vec2(kPickHalfSize, kPickHalfSize);
    QueryCallback callback(p);
    world->QueryAABB(&callback, box);
    return callback.fixture;
}

}  // namespace play
