// light_factories_test.cpp: placement and truncation, pictures, tags, bodies and the three
// hinge anchor rules of the Light elements.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "light/light_levels.h"
#include "light_test_support.h"

using namespace light;
using namespace light_testing;

namespace {

// Builds Light levels and hand-made boards, then compares the resulting records, sprites and Box2D
// bodies with values worked out from the raw level numbers. Placement scales and shifts those
// numbers, the kind and its fixed and hinged flags choose picture and body, and hinges are read
// back from the finished joints. A body is matched to its record by the record's address in its
// user data. This helper returns a body's first joint, or null if it has none, and the cast holds
// only where that joint is a revolute one.
b2RevoluteJoint* hingeOf(b2Body* body) {
    b2JointEdge* edge = body->GetJointList();
    return edge ? static_cast<b2RevoluteJoint*>(edge->joint) : nullptr;
}

// Gives the hinge point in screen points. The body must have a joint, because hingeOf's null is
// not checked. The piece is the joint's body A and the ground is body B, so this is the point on
// the piece.
eng::Vec2 anchorPoints(b2Body* body) { return play::toPoints(hingeOf(body)->GetAnchorA()); }

}  // namespace

TEST(LightPlacement, LevelOneSourceIsHalvedAndOffset) {
    LightScreen s(1);
    const auto& source = s.slot(0);
    // The raw position (110, 390) is halved and then shifted by level 1's offset (50, 0): 55 + 50
    // = 105 and 195 + 0 = 195.
    EXPECT_EQ(source.x, 105);
    EXPECT_EQ(source.y, 195);
    EXPECT_EQ(source.elecRange, 105);
    // The circle's scale is the range over 200, here 105 / 200. It uses the placed range, not the
    // raw one.
    EXPECT_FLOAT_EQ(source.elecCircle->scaleX(), 0.525f);
    EXPECT_EQ(source.elecCircle->position(), eng::Vec2(105, 195));
    EXPECT_EQ(s.board().table.light_offset_x, 50);
    EXPECT_EQ(s.board().table.light_offset_y, 0);
}

TEST(LightPlacement, ScaledValuesAreTruncatedNotRounded) {
    struct Case {
        int level, slot;
        int x, y, range;
    };
    // Level 1's transmitters have range 275 (137.5 -> 137); level 13's ranges scale by 0.6.
    const Case cases[] = {
        {1, 2, 205, 160, 137},
        {1, 5, 335, 238, 137},
        {1, 6, 465, 151, 137},
        {13, 0, -1, -1, 180},
    };
    for (const Case& c : cases) {
        LightScreen s(c.level);
        SCOPED_TRACE("level " + std::to_string(c.level) + " slot " + std::to_string(c.slot));
        const auto& r = s.slot(c.slot);
        // A negative x in the table means that only the range is checked for that row.
        if (c.x >= 0) {
            EXPECT_EQ(r.x, c.x);
            EXPECT_EQ(r.y, c.y);
        }
        EXPECT_EQ(r.elecRange, c.range);
    }
}

// Level 13 enlarges ranges without moving pieces apart: a raw range of 300 becomes 180 there and
// 150 at the usual 0.5.
TEST(LightPlacement, LevelThirteenScalesRangesApartFromPositions) {
    const LightPlacement p = placementFor(13);
    EXPECT_FLOAT_EQ(p.scale, 0.5f);
    EXPECT_FLOAT_EQ(p.rangeScale, 0.6f);
    const LightPlacement other = placementFor(12);
    EXPECT_FLOAT_EQ(other.rangeScale, 0.5f);
    EXPECT_EQ(other.dx, -10);
    EXPECT_EQ(other.dy, -20);
}

TEST(LightPlacement, NumbersOutsideTheSetBuildLevelOneWithTheDefaultPlacement) {
    // One number on either side of the set. The elements are level 1's, but its own offset of (50,
    // 0) is not used, so the source lands at 45 instead of 105.
    for (int level : {0, 21}) {
        LightScreen s(level);
        SCOPED_TRACE(level);
        EXPECT_EQ(s.board().table.light_sprite_array_length, 7);
        EXPECT_EQ(s.slot(0).type, LIGHT_ENERGYSOURCE);
        EXPECT_EQ(s.slot(0).x, 45);   // 110 * 0.5 - 10
        EXPECT_EQ(s.slot(0).y, 175);  // 390 * 0.5 - 20
        EXPECT_FALSE(testing_support::spritesShowing(s.fx.screen(), "game2_2fg.png").empty());
    }
}

TEST(LightElements, PicturesTagsAndBodiesFollowTheKind) {
    BareBoard b;
    struct Case {
        int32_t type;
        bool fixed;
        int tag;
        b2BodyType body;
        float scaleX, scaleY;
    };
    // Each scale is the wanted size over the picture's own size, so a 150 wide plank on a 300 wide
    // picture gets 0.5. The two round kinds ignore width and height and use the size of 40 on both
    // axes.
    const Case cases[] = {
        {LIGHT_WOOD, true, 0, b2_staticBody, 150.0f / 300.0f, 30.0f / 30.0f},
        {LIGHT_BRICK, true, 1, b2_staticBody, 150.0f / 400.0f, 30.0f / 40.0f},
        {LIGHT_ENERGYSOURCE, true, 1, b2_staticBody, 150.0f / 45.0f, 30.0f / 45.0f},
        {LIGHT_WOOD, false, 0, b2_dynamicBody, 150.0f / 300.0f, 30.0f / 30.0f},
        {LIGHT_WOOD2, false, 1, b2_dynamicBody, 150.0f / 300.0f, 30.0f / 20.0f},
        {LIGHT_RECT, false, 0, b2_dynamicBody, 150.0f / 64.0f, 30.0f / 64.0f},
        {LIGHT_RECT2, false, 1, b2_dynamicBody, 150.0f / 50.0f, 30.0f / 50.0f},
        {LIGHT_TRANSMITTER, false, 1, b2_dynamicBody, 150.0f / 45.0f, 30.0f / 45.0f},
        {LIGHT_TRANSMITTER2, false, 1, b2_dynamicBody, 40.0f / 50.0f, 40.0f / 50.0f},
        {LIGHT_PIN, true, 1, b2_staticBody, 40.0f / 20.0f, 40.0f / 20.0f},
    };
    int x = 0;
    // Pieces stand 200 points apart and are at most 150 wide, so none overlap. The order of adding
    // is also the record index used in the loop below.
    for (const Case& c : cases) b.add(c.type, x += 200, 100, 150, 30, 40, c.fixed, false, 100);
    b.build();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        const auto& r = b.board->table.light_sprite_array[i];
        ASSERT_EQ(r.sprite->parent(), b.layer.get());
        EXPECT_EQ(r.sprite->tag(), c.tag);
        EXPECT_EQ(r.sprite->zOrder(), 1);
        EXPECT_FLOAT_EQ(r.sprite->scaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(r.sprite->scaleY(), c.scaleY);
        // Not every kind has a range circle, so this part is skipped for those without one. A
        // range of 100 gives 100 / 200 = 0.5.
        if (r.elecCircle) {
            EXPECT_EQ(r.elecCircle->parent(), b.layer.get());
            EXPECT_EQ(r.elecCircle->zOrder(), 2);
            EXPECT_FLOAT_EQ(r.elecCircle->scaleX(), 0.5f);
        }
        b2Body* body = nullptr;
        for (b2Body* it = b.physics->world()->GetBodyList(); it; it = it->GetNext()) {
            if (reinterpret_cast<const void*>(it->GetUserData().pointer) == &r) body = it;
        }
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), c.body);
        const bool round = c.type == LIGHT_TRANSMITTER2 || c.type == LIGHT_PIN;
        // Pins and the second transmitter kind collide as circles; the other kinds in the table
        // are polygons, even when their picture scales evenly.
        EXPECT_EQ(body->GetFixtureList()->GetType(), round ? b2Shape::e_circle : b2Shape::e_polygon);
    }
}

TEST(LightElements, KindsWithoutABranchBuildNothing) {
    BareBoard b;
    b.add(LIGHT_NONE, 0, 0, 0, 0, 0, false);
    b.add(LIGHT_RECT, 100, 100, 50, 50, 0, true);         // a fixed block
    b.add(LIGHT_BRICK, 200, 100, 50, 50, 0, false);       // a loose brick
    b.add(LIGHT_WOOD, 300, 100, 50, 50, 0, false, true);  // a hinged plank
    b.build();
    EXPECT_EQ(b.bodies(), 1);  // the ground body alone
    // No picture either: the screen holds only the board's lightning and its two bulb pictures,
    // hidden until a link or a swap shows one.
    for (const auto& child : b.layer->children()) {
        auto* picture = dynamic_cast<eng::Sprite*>(child.get());
        ASSERT_NE(picture, nullptr);
        const std::string& file = picture->fileName();
        // rfind with position 0 can match only at the start, so this accepts any name that begins
        // with "lighting".
        EXPECT_TRUE(file.rfind("lighting", 0) == 0 || file == "bulb.png" || file == "bulb2.png") << file;
        EXPECT_FALSE(picture->isVisible()) << file;
    }
}

TEST(LightElements, JointWinsOverStatic) {
    BareBoard b;
    // Both flags are set here. The hinge decides: the plank becomes a dynamic body that can swing,
    // where the static flag alone would have frozen it.
    b.add(LIGHT_WOODJOINT, 200, 200, 100, 10, 0, true, true);
    b.build();
    // Box2D puts new bodies at the head of its list, so this is the plank and not the ground body
    // made earlier. The user data check below confirms it.
    b2Body* body = b.physics->world()->GetBodyList();
    ASSERT_NE(body->GetUserData().pointer, 0u);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    ASSERT_NE(hingeOf(body), nullptr);
    EXPECT_EQ(hingeOf(body)->GetBodyB(), b.physics->groundBody());
    EXPECT_EQ(anchorPoints(body), eng::Vec2(200, 200));
}

TEST(LightHinges, EndHingedPlanksHingeNearTheirPositiveXEnd) {
    // Level 7: slot 12 at 180 degrees, slot 13 at 0, both 97.5 points long after placement.
    LightScreen s(7);
    const auto& left = s.slot(12);
    const auto& right = s.slot(13);
    ASSERT_EQ(left.type, LIGHT_HALFWOODJOINT);
    // The hinge sits 2.5 points in from the end of the plank, so it is (97.5 - 5) / 2 = 46.25 from
    // the centre. That puts the left hinge at x = 173.75 and the right one at 386.25.
    const float reach = (97.5f - 5.0f) / 2.0f;
    const eng::Vec2 a = anchorPoints(s.bodyOfRecord(&left));
    const eng::Vec2 b = anchorPoints(s.bodyOfRecord(&right));
    // A turn of 180 degrees brings the plank's positive x end to the left, hence the minus sign
    // for slot 12.
    EXPECT_NEAR(a.x, 220.0f - reach, 0.01f);  // left end on screen
    EXPECT_NEAR(a.y, 293.0f, 0.01f);
    EXPECT_NEAR(b.x, 340.0f + reach, 0.01f);  // right end
    EXPECT_NEAR(b.y, 293.0f, 0.01f);
}

TEST(LightHinges, CornerPieceHingesAtTheLowerRightCornerBelowItsArm) {
    // Level 7 slot 3: 130 x 130 with arm 26 at scale 0.5 is 65 x 65 with arm 13, at (202, 185).
    LightScreen s(7);
    const auto& corner = s.slot(3);
    ASSERT_EQ(corner.type, LIGHT_LJOINT);
    EXPECT_EQ(corner.x, 202);
    EXPECT_EQ(corner.y, 185);
    b2Body* body = s.bodyOfRecord(&corner);
    const eng::Vec2 anchor = anchorPoints(body);
    // Half of 65 is 32.5, so the hinge belongs at (234.5, 152.5).
    EXPECT_NEAR(anchor.x, 202.0f + 32.5f, 0.01f);
    EXPECT_NEAR(anchor.y, 185.0f - 32.5f, 0.01f);
    // In the piece's own frame: the arm is the fixture that reaches the hinge's x; its lower end
    // is one arm thickness above the hinge (whole-point halves put it within a point).
    const b2Vec2 hinge = hingeOf(body)->GetLocalAnchorA();
    bool foundArm = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // The cast relies on the piece being built from polygon fixtures only. Vertices are in
        // metres in the body's own frame, which is why they are multiplied by 32 points per metre
        // below and why the piece's angle does not matter.
        const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f;
        for (int i = 0; i < box->m_count; ++i) {
            minX = std::min(minX, box->m_vertices[i].x);
            maxX = std::max(maxX, box->m_vertices[i].x);
            minY = std::min(minY, box->m_vertices[i].y);
        }
        // The arm is 13 points wide and the bar about 65, so a limit of 20 tells them apart
        // whatever order the fixtures come in.
        if ((maxX - minX) * 32.0f > 20.0f) continue;  // the top bar
        foundArm = true;
        EXPECT_NEAR(maxX * 32.0f, hinge.x * 32.0f, 1.0f);
        EXPECT_NEAR(minY * 32.0f, hinge.y * 32.0f + 13.0f, 1.0f);
    }
    // Without this the test would pass even if the loop had skipped every fixture.
    EXPECT_TRUE(foundArm);
}

TEST(LightLevels, LevelSevenLeavesItsEmptySlotEmpty) {
    LightScreen s(7);
    // The empty slot still counts towards the length, so code that walks the table meets a record
    // with no sprite.
    EXPECT_EQ(s.board().table.light_sprite_array_length, 15);
    EXPECT_EQ(s.slot(2).type, LIGHT_NONE);
    EXPECT_EQ(s.slot(2).sprite, nullptr);
    int transmitters = 0;
    for (int i = 0; i < 15; ++i) transmitters += isTransmitter(s.slot(i).type);
    EXPECT_EQ(transmitters, 1);
}

// The L, T and hinged-corner pictures are scaled by the box, so a body of other proportions
// would show arms of another thickness than it has.
TEST(LightLevels, BarPiecesKeepTheProportionsTheirPicturesDraw) {
    int checked = 0;
    for (int level = 1; level <= kLightLevelCount; ++level) {
        // Declared before the table, so the table and what it holds are destroyed while the stage
        // still exists.
        testing_support::TestStage stage(PT_ASSET_DIR);
        auto table = std::make_unique<LightElementTable>();
        fillLevel(level, *table);
        const LightElementTable& t = *table;
        for (int i = 0; i < t.light_sprite_array_length; ++i) {
            const auto& r = t.light_sprite_array[i];
            SCOPED_TRACE("level " + std::to_string(level) + " slot " + std::to_string(i));
            switch (r.type) {
            case LIGHT_L:
                EXPECT_FLOAT_EQ(r.width, r.height);
                // The arm follows from the height by a fixed share, so changing a piece's height
                // in a level means changing its size too.
                EXPECT_NEAR(r.size, kBarPieceArm * r.height, 0.01f);
                ++checked;
                break;
            case LIGHT_T:
                // The T is the one bar piece that is not square; its arm is still measured against
                // the height.
                EXPECT_FLOAT_EQ(r.width, kTPieceAspect * r.height);
                EXPECT_NEAR(r.size, kBarPieceArm * r.height, 0.01f);
                ++checked;
                break;
            case LIGHT_LJOINT:
                EXPECT_FLOAT_EQ(r.width, r.height);
                // Level 7's slot 3 shows the ratio: an arm of 26 on a side of 130 is 0.2, and
                // halving both leaves it unchanged.
                EXPECT_NEAR(r.size, kLJointArm * r.width, 0.01f);
                ++checked;
                break;
            default: break;
            }
        }
    }
    // Fails if no level holds a bar piece, since the loop would then have compared nothing.
    EXPECT_GT(checked, 0);
}
