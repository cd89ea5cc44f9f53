// The shared physics: touch pick, contact recorder, picture sync, world settings.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/node.h"
#include "play/my_contact_listener.h"
#include "play/physics.h"
#include "play/query_callback.h"

using namespace play;

namespace {

// Sizes are half extents in metres and the angle is in radians, so 1 and 1 make a 2 x 2 m box. The
// world owns the returned body.
b2Body* addBox(b2World* w, b2BodyType type, b2Vec2 at, float halfW, float halfH, float angle = 0.0f) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.angle = angle;
    b2Body* body = w->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfW, halfH);
    body->CreateFixture(&box, 1.0f);
    return body;
}

// Always dynamic, with the radius in metres. Its round shape lets the pick test try a point that
// lies in the bounding box but not in the shape.
b2Body* addCircle(b2World* w, b2Vec2 at, float radius) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    b2Body* body = w->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = radius;
    body->CreateFixture(&circle, 1.0f);
    return body;
}

}  // namespace

TEST(TouchPick, FindsOnlyFixturesWhoseShapeHoldsThePoint) {
    // The world is never stepped in this test, so each body stays exactly where it was placed.
    PhysicsWorld pw(WorldSettings{b2Vec2(0, 0), true});
    b2World* w = pw.world();
    // A 2 x 2 m box at (5, 5) m turned 45 degrees: its corners stick out to x 5 +- 1.414.
    b2Body* turned = addBox(w, b2_dynamicBody, b2Vec2(5, 5), 1, 1, static_cast<float>(M_PI / 4));
    b2Body* ball = addCircle(w, b2Vec2(10, 5), 1);
    b2Body* wall = addBox(w, b2_staticBody, b2Vec2(2, 8), 1, 0.5f);
    struct Case {
        const char* name;
        eng::Vec2 point;  // stage points
        b2Body* expected;
    };
    // Points are divided by 32 to get metres. The tip at 204 is 6.375 m, just inside 6.414. The
    // point at 188 is 0.875 m off centre on both axes: the sum of 1.75 exceeds the turned box's
    // 1.414, and the distance of 1.24 exceeds the ball's radius of 1.
    const Case cases[] = {
        {"centre of the turned box", {160, 160}, turned},
        {"its corner tip", {160 + 44, 160}, turned},
        {"inside its bounding box, outside the shape", {160 + 28, 160 + 28}, nullptr},
        {"inside the ball", {320 + 20, 160}, ball},
        {"outside the ball, inside its box", {320 + 28, 160 + 28}, nullptr},
        {"a static body is picked too", {64, 256}, wall},
        {"empty space", {400, 300}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b2Fixture* f = pickBodyAt(w, c.point);
        // A miss returns a null fixture, so it must be tested before its body is asked for.
        EXPECT_EQ(f ? f->GetBody() : nullptr, c.expected);
    }
    EXPECT_EQ(pickBodyAt(w, {0, 0}), nullptr) << "the ground body has no fixture";
}

TEST(TouchPick, OverlappingFixturesGiveExactlyOne) {
    PhysicsWorld pw(WorldSettings{b2Vec2(0, 0), false});
    b2Body* a = addBox(pw.world(), b2_staticBody, b2Vec2(5, 5), 1, 1);
    b2Body* b = addBox(pw.world(), b2_staticBody, b2Vec2(5.5f, 5), 1, 1);
    // Box a spans x 4 to 6 m and box b 4.5 to 6.5 m, so 170 points, or 5.31 m, lies in both.
    // Either is accepted, because the order in which the world reports fixtures is not part of the
    // rule.
    b2Fixture* f = pickBodyAt(pw.world(), {170, 160});
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->GetBody() == a || f->GetBody() == b);
}

TEST(ContactRecorder, KeepsTouchingPairsWithRepeatsAndIgnoresUnknownEnds) {
    PhysicsWorld pw(WorldSettings{b2Vec2(0, 0), true});
    b2World* w = pw.world();
    addBox(w, b2_dynamicBody, b2Vec2(5, 5), 1, 1);
    // The boxes overlap by half a metre, from x 5.5 to 6, so a single step is enough for the
    // contact to begin.
    addBox(w, b2_dynamicBody, b2Vec2(6.5f, 5), 1, 1);
    pw.step(1.0f / 60.0f);
    MyContactListener* listener = pw.contactListener();
    ASSERT_EQ(listener->contacts.size(), 1u);
    b2Contact* contact = w->GetContactList();
    ASSERT_NE(contact, nullptr);
    // The recorder keeps the fixtures in the contact's own A and B order, which matters because
    // pairs compare in order.
    EXPECT_EQ(listener->contacts[0].fixtureA, contact->GetFixtureA());

    listener->BeginContact(contact);  // began twice: kept twice
    ASSERT_EQ(listener->contacts.size(), 2u);
    listener->EndContact(contact);
    EXPECT_EQ(listener->contacts.size(), 1u) << "each end removes one copy";

    // A contact of another world is not in the list: its end changes nothing.
    PhysicsWorld other(WorldSettings{b2Vec2(0, 0), true});
    addBox(other.world(), b2_dynamicBody, b2Vec2(0, 0), 1, 1);
    addBox(other.world(), b2_dynamicBody, b2Vec2(1, 0), 1, 1);
    other.step(1.0f / 60.0f);
    // The ended contact joins two fixtures that the first listener never saw. The search finds no
    // match, and the recorded pair has to survive that.
    listener->EndContact(other.world()->GetContactList());
    EXPECT_EQ(listener->contacts.size(), 1u);
    EXPECT_EQ(MyContact({contact->GetFixtureA(), contact->GetFixtureB()}),
              MyContact({contact->GetFixtureA(), contact->GetFixtureB()}));
    EXPECT_FALSE(MyContact({contact->GetFixtureA(), contact->GetFixtureB()}) ==
                 MyContact({contact->GetFixtureB(), contact->GetFixtureA()}))
        << "pairs are ordered";
}

TEST(PictureSync, PositionInPointsAndTheNegatedAngleInDegrees) {
    PhysicsWorld pw(WorldSettings{b2Vec2(0, 0), false});
    // At 32 points to the metre, (2, 3) m becomes (64, 96) points. A quarter turn anticlockwise in
    // Box2D becomes -90 degrees on the node.
    b2Body* body = addBox(pw.world(), b2_dynamicBody, b2Vec2(2, 3), 0.5f, 0.5f, static_cast<float>(M_PI / 2));
    eng::Node picture;
    syncPicture(body, &picture);
    EXPECT_FLOAT_EQ(picture.position().x, 64);
    EXPECT_FLOAT_EQ(picture.position().y, 96);
    EXPECT_NEAR(picture.rotation(), -90, 1e-3);
}

TEST(WorldSettingsTest, GravityListenerAndGround) {
    PhysicsWorld red(WorldSettings{b2Vec2(0, 0), true});
    EXPECT_TRUE(red.world()->GetAllowSleeping());
    EXPECT_TRUE(red.world()->GetContinuousPhysics());
    ASSERT_NE(red.groundBody(), nullptr);
    EXPECT_EQ(red.groundBody()->GetType(), b2_staticBody);
    EXPECT_EQ(red.groundBody()->GetFixtureList(), nullptr);
    // Nothing pulls a free body in a world without gravity.
    b2Body* box = addBox(red.world(), b2_dynamicBody, b2Vec2(5, 5), 1, 1);
    // 120 steps of a sixtieth make two seconds, in which gravity of -10 would have moved the box
    // by some 20 m.
    for (int i = 0; i < 120; ++i) red.step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(box->GetPosition().y, 5.0f);

    PhysicsWorld balance(WorldSettings{b2Vec2(0, -10), false});
    // With the listener setting off there is neither a ground body nor a recorder, so code using
    // such a world has to expect null from both.
    EXPECT_EQ(balance.groundBody(), nullptr);
    EXPECT_EQ(balance.contactListener(), nullptr);
}
