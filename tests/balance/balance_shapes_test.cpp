// The shape catalogue: each kind's fixtures, materials and picture scaling, and the two
// factories that build scenery and dropped shapes on the real screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "balance/balance_levels.h"
#include "balance/balance_shapes.h"
#include "balance_test_support.h"
#include "engine/sprite.h"

using namespace balance;
using balance_testing::bodiesOf;
using balance_testing::openBalanceLevel;
using testing_support::ScreenFixture;

namespace {

// The edges start far outside in the wrong direction, so the first fixture measured replaces all
// four of them. A body without fixtures would keep this inverted box.
struct Outline {
    int fixtures = 0;
    float area = 0.0f;                                             // square points
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;  // points
};

Outline outlineOf(b2Body* body) {
    Outline o;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        ++o.fixtures;
        b2MassData mass;
        f->GetMassData(&mass);
        // Mass divided by density is the area in square metres, and a metre is 32 points, hence
        // the factor twice. The density must not be zero. Areas are summed per fixture, so
        // overlapping pieces would be counted twice and show up as too large a total.
        o.area += mass.mass / f->GetDensity() * 32.0f * 32.0f;
        b2AABB box;
        // The box is in world coordinates. It equals the shape's own extent here because the body
        // stands unturned at the origin. Child index 0 is enough for polygons and circles, which
        // have a single child.
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        o.left = std::min(o.left, box.lowerBound.x * 32.0f);
        o.right = std::max(o.right, box.upperBound.x * 32.0f);
        o.bottom = std::min(o.bottom, box.lowerBound.y * 32.0f);
        o.top = std::max(o.top, box.upperBound.y * 32.0f);
    }
    return o;
}

// The world is local and takes the body with it on return. The outline is a plain copy of numbers,
// so nothing refers to the destroyed body afterwards.
Outline buildOutline(int kind, int w, int h, int t) {
    b2World world(b2Vec2(0, 0));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    addShapeFixtures(body, kind, w, h, t, Material{0.5f, 0.0f}, 1.0f);
    return outlineOf(body);
}

}  // namespace

TEST(BalanceShapes, EachKindBuildsItsFixturesAtItsSize) {
    struct Case {
        int kind, w, h, t;
        int fixtures;
        float area, halfWidth, bottom, top;
    };
    const float disc = 3.14159265f * 25.0f * 25.0f;
    // Areas are written piece by piece, in square points. T2 at 75 by 125 and 25 thick is a stem
    // of 100 * 25 = 2500 and a bar of 75 * 25 = 1875. SHI is one full bar, 75 * 15, and two half
    // arms of 30 * 15. UGONG gets a senseless width and height on purpose: its 75 by 100 comes
    // from the thickness 25 alone, as three and four times that.
    const Case cases[] = {
        {SHAPE_RECT, 30, 40, -1, 1, 1200, 15, -20, 20},
        {SHAPE_GUNZI, 200, 20, -1, 1, 4000, 100, -10, 10},
        {SHAPE_CIRCLE, -1, -1, 50, 1, disc, 25, -25, 25},
        {SHAPE_TRIANGLE, 100, 50, -1, 1, 2500, 50, -25, 25},
        {SHAPE_TRIANGLE2, 60, 40, -1, 1, 1200, 30, -20, 20},
        {SHAPE_XIEPO, 200, 50, -1, 1, 5000, 100, -25, 25},
        {SHAPE_XIEPO2, 200, 50, -1, 1, 5000, 100, -25, 25},
        {SHAPE_L, 70, 70, 14, 2, 784 + 980, 35, -35, 35},
        {SHAPE_LL, 50, 75, 25, 3, 1250 + 2 * 625, 25, -37.5f, 37.5f},
        {SHAPE_U1, 100, 80, 20, 3, 2 * 1200 + 2000, 50, -40, 40},
        {SHAPE_T2, 75, 125, 25, 2, 2500 + 1875, 37.5f, -62.5f, 62.5f},
        {SHAPE_GONG, 75, 100, 25, 3, 1250 + 2 * 1875, 37.5f, -50, 50},
        {SHAPE_UGONG, 999, 3, 25, 4, 3 * 1250 + 1875, 37.5f, -50, 50},
        {SHAPE_7, 75, 100, 25, 3, 1250 + 2500 + 625, 37.5f, -50, 50},
        {SHAPE_AO, 60, 60, -1, 2, 3600 - 900, 30, -30, 30},
        {SHAPE_SHI, 75, 75, 15, 3, 1125 + 2 * 450, 37.5f, -37.5f, 37.5f},
    };
    const float skin = 0.5f;  // Box2D's polygon radius, in points, and rounding
    for (const Case& c : cases) {
        SCOPED_TRACE(shapeInfo(c.kind)->picture);
        const Outline o = buildOutline(c.kind, c.w, c.h, c.t);
        EXPECT_EQ(o.fixtures, c.fixtures);
        // The tolerance grows with the area: 0.2 percent of 1200 is 2.4 square points.
        EXPECT_NEAR(o.area, c.area, c.area * 0.002f);
        // Left and right share one half width, and bottom mirrors top, so the body's origin must
        // be the middle of its bounding box. For T2 that is 62.5 up and down, not the joint of bar
        // and stem.
        EXPECT_NEAR(o.left, -c.halfWidth, skin);
        EXPECT_NEAR(o.right, c.halfWidth, skin);
        EXPECT_NEAR(o.bottom, c.bottom, skin);
        EXPECT_NEAR(o.top, c.top, skin);
    }
}

TEST(BalanceShapes, TwinKindsShareOneBodyAndTheStandOnlyReadsItsThickness) {
    const int twins[][2] = {{SHAPE_L, SHAPE_L2}, {SHAPE_U1, SHAPE_U2}, {SHAPE_T, SHAPE_T2}};
    for (const auto& pair : twins) {
        const Outline a = buildOutline(pair[0], 80, 100, 20), b = buildOutline(pair[1], 80, 100, 20);
        EXPECT_EQ(a.fixtures, b.fixtures);
        EXPECT_FLOAT_EQ(a.area, b.area);
        EXPECT_FLOAT_EQ(a.top, b.top);
        EXPECT_FLOAT_EQ(a.left, b.left);
    }
    // Two stands with the same thickness and very different widths and heights must come out
    // alike.
    const Outline stand = buildOutline(SHAPE_UGONG, 75, 100, 20),
                  odd = buildOutline(SHAPE_UGONG, 10, 500, 20);
    EXPECT_FLOAT_EQ(stand.area, odd.area);
    EXPECT_FLOAT_EQ(stand.right, odd.right);
    EXPECT_FLOAT_EQ(stand.top, odd.top);
}

TEST(BalanceShapes, PicturesScaleFromTheirBaseSize) {
    struct Case {
        int kind, w, h, t;
        float sx, sy, tray;
    };
    // The scale is the wanted size over the picture's base size. RECT has a base of 64 by 64, so
    // 32 by 16 gives 0.5 and 0.25. UGONG works from its thickness: 20 makes it 60 wide, and 60 /
    // 75 = 0.8. The last column is the fixed tray scale, which can differ between twins: U1 has
    // 0.15 and U2 0.3.
    const Case cases[] = {
        {SHAPE_RECT, 32, 16, -1, 0.5f, 0.25f, 0.3333333f},
        {SHAPE_CIRCLE, -1, -1, 32, 0.5f, 0.5f, 0.3333333f},
        {SHAPE_TRIANGLE, 106, 53, -1, 106 / 106.05f, 53 / 53.025f, 0.424f},
        {SHAPE_TRIANGLE2, 30, 60, -1, 0.5f, 1.0f, 0.75f},
        {SHAPE_GUNZI, 200, 20, -1, 0.5f, 0.5f, 0.09375f},
        {SHAPE_XIEPO2, 100, 25, -1, 0.5f, 0.5f, 0.15f},
        {SHAPE_L, 50, 50, 10, 0.5f, 0.5f, 0.15f},
        {SHAPE_U1, 50, 40, 10, 0.5f, 0.5f, 0.15f},
        {SHAPE_U2, 50, 40, 10, 0.5f, 0.5f, 0.3f},
        {SHAPE_T, 50, 50, 10, 0.5f, 0.5f, 0.3f},
        {SHAPE_T2, 75, 125, 25, 1.0f, 1.0f, 0.3f},
        {SHAPE_UGONG, 60, 80, 20, 0.8f, 0.8f, 0.3f},
        {SHAPE_SHI, 50, 50, 10, 0.4f, 0.4f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shapeInfo(c.kind)->picture);
        const eng::Vec2 s = pictureScale(c.kind, c.w, c.h, c.t);
        EXPECT_FLOAT_EQ(s.x, c.sx);
        EXPECT_FLOAT_EQ(s.y, c.sy);
        EXPECT_FLOAT_EQ(shapeInfo(c.kind)->trayScale, c.tray);
    }
    // The markers for no shape and for a placed one have no catalogue entry, so code that may hold
    // such a tray type has to test for null first.
    EXPECT_EQ(shapeInfo(SHAPE_NONE), nullptr);
    EXPECT_EQ(shapeInfo(SHAPE_PLACED), nullptr);
    EXPECT_EQ(shapeInfo(21), nullptr);
}

TEST(BalanceShapes, EveryPictureHasTheSizeItsScaleAssumes) {
    ScreenFixture f;
    openBalanceLevel(f, 0);
    for (int kind = kFirstShapeKind; kind <= kLastShapeKind; ++kind) {
        const ShapeInfo* info = shapeInfo(kind);
        SCOPED_TRACE(info->picture);
        auto picture = eng::Sprite::create(info->picture);
        EXPECT_NEAR(picture->contentSize().width, info->baseWidth, 0.5f);
        // A kind scaled by width has its height checked through its proportion, not a base height.
        // A picture 75 wide in the proportion 3:5 must be 125 high; otherwise picture and body
        // would part when scaled.
        if (info->rule == ScaleRule::ByWidth) {
            const Proportion& p = info->proportion;
            EXPECT_NEAR(picture->contentSize().height, info->baseWidth * p.h / p.w, 0.5f);
        } else {
            EXPECT_NEAR(picture->contentSize().height, info->baseHeight, 0.5f);
        }
    }
    EXPECT_TRUE(f.t().stage().textures().missingFiles().empty());
}

TEST(BalanceFactories, SceneryStandsAtItsLevelOffsetWithSceneryMaterial) {
    struct Case {
        int level;
        float x, y;
    };
    // The piece is placed at (100, 100), so the expected numbers are that plus the level's offset.
    // Level 1 adds (80, -60) and gives (180, 40). Levels 0 and 31 lie outside the range and share
    // the fallback (80, -30).
    const Case cases[] = {{1, 180, 40}, {4, 100, 80}, {0, 180, 70}, {31, 180, 70}, {30, 220, 90}};
    for (const Case& c : cases) {
        ScreenFixture f;
        BalanceGameLayer* layer = openBalanceLevel(f, c.level);
        // A level has static bodies of its own, so the ones present beforehand are noted and the
        // added piece is found by difference.
        const std::vector<b2Body*> before = bodiesOf(layer->world(), b2_staticBody);
        layer->board()->addStaticBodyWithType(SHAPE_RECT, eng::Vec2(100, 100), 64, 32, -1, 0.0f);
        // The one piece added beside the level's own scenery.
        std::vector<b2Body*> fixed;
        for (b2Body* b : bodiesOf(layer->world(), b2_staticBody)) {
            if (std::find(before.begin(), before.end(), b) == before.end()) fixed.push_back(b);
        }
        ASSERT_EQ(fixed.size(), 1u) << "level " << c.level;
        EXPECT_NEAR(fixed[0]->GetPosition().x * 32.0f, c.x, 1e-3f) << "level " << c.level;
        EXPECT_NEAR(fixed[0]->GetPosition().y * 32.0f, c.y, 1e-3f) << "level " << c.level;
        b2Fixture* fx = fixed[0]->GetFixtureList();
        EXPECT_FLOAT_EQ(fx->GetFriction(), 0.4f);
        EXPECT_FLOAT_EQ(fx->GetRestitution(), 0.5f);
        EXPECT_FLOAT_EQ(fx->GetDensity(), 2.0f);
        // The body's user data holds the sprite's address as an integer, which is how a body leads
        // back to its picture.
        auto* picture = reinterpret_cast<eng::Sprite*>(fixed[0]->GetUserData().pointer);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->fileName(), "Rect.png");
        EXPECT_FLOAT_EQ(picture->scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(picture->scaleY(), 0.5f);
    }
}

TEST(BalanceFactories, SceneryDiscAndTurnedPlankAndRefusedKinds) {
    ScreenFixture f;
    BalanceGameLayer* layer = openBalanceLevel(f, 0);
    // The level number is a global and is changed after the screen is built, so no level scenery
    // is added and the two bodies counted below are the ones made here.
    current_level = 2;
    layer->board()->addStaticBodyWithType(SHAPE_CIRCLE, eng::Vec2(100, 100), -1, -1, 64, 0.0f);
    layer->board()->addStaticBodyWithType(SHAPE_GUNZI, eng::Vec2(0, 100), 150, 30, -1, 0.7853804f);
    layer->board()->addStaticBodyWithType(SHAPE_L, eng::Vec2(0, 100), 70, 70, 14, 0.0f);  // not scenery
    auto fixed = bodiesOf(layer->world(), b2_staticBody);
    ASSERT_EQ(fixed.size(), 2u);
    for (b2Body* b : fixed) {
        auto* picture = reinterpret_cast<eng::Sprite*>(b->GetUserData().pointer);
        b2Fixture* fx = b->GetFixtureList();
        // The shape type tells the two bodies apart, so the order of the world's body list does
        // not matter.
        if (fx->GetType() == b2Shape::e_circle) {
            // Size is a diameter: 64 points are 2 metres, a radius of 1.
            EXPECT_FLOAT_EQ(fx->GetShape()->m_radius, 1.0f);
            EXPECT_FLOAT_EQ(picture->scaleX(), 1.0f);
            EXPECT_FLOAT_EQ(picture->scaleY(), 1.0f);
            EXPECT_FLOAT_EQ(fx->GetFriction(), 0.5f);
        } else {
            EXPECT_FLOAT_EQ(b->GetAngle(), 0.7853804f);
            // The body's angle is in radians and the picture's rotation is in degrees with the
            // opposite sign. 0.7853804 is about 44.999 degrees, which is why the tolerance is
            // 0.002.
            EXPECT_NEAR(picture->rotation(), -45.0f, 2e-3f);
            EXPECT_FLOAT_EQ(fx->GetRestitution(), 0.3f);
        }
    }
}

TEST(BalanceFactories, DroppedShapesGetTheirMaterialWhereThePictureWas) {
    struct Case {
        int kind, w, h, t;
        float friction, restitution;
    };
    const Case cases[] = {
        {SHAPE_RECT, 30, 30, -1, 0.7f, 0.0f},     {SHAPE_CIRCLE, -1, -1, 30, 0.4f, 0.0f},
        {SHAPE_TRIANGLE, 60, 30, -1, 0.5f, 0.0f}, {SHAPE_GUNZI, 150, 20, -1, 0.7f, 0.0f},
        {SHAPE_XIEPO2, 80, 20, -1, 0.4f, 0.2f},   {SHAPE_GONG, 75, 100, 25, 0.8f, 0.0f},
        {SHAPE_SHI, 75, 75, 15, 0.5f, 0.0f},      {SHAPE_AO, 60, 60, -1, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        // A fresh screen per case keeps the count of moving bodies at one.
        ScreenFixture f;
        BalanceGameLayer* layer = openBalanceLevel(f, 0);
        auto picture = eng::Sprite::create(shapeInfo(c.kind)->picture);
        layer->addChild(picture);
        layer->board()->addDynamicBodyWithType(static_cast<__SPRITE_TYPE>(c.kind), picture.get(),
                                               eng::Vec2(300, 200), c.w, c.h, c.t, 0.5f);
        auto moving = bodiesOf(layer->world(), b2_dynamicBody);
        ASSERT_EQ(moving.size(), 1u);
        // The factory takes 100 points off the x it is given: (300 - 100) / 32 = 6.25. The height
        // is used as passed, 200 / 32 = 6.25.
        EXPECT_FLOAT_EQ(moving[0]->GetPosition().x, 6.25f);
        EXPECT_FLOAT_EQ(moving[0]->GetPosition().y, 6.25f);
        EXPECT_FLOAT_EQ(moving[0]->GetAngle(), 0.5f);
        EXPECT_EQ(moving[0]->GetUserData().pointer, reinterpret_cast<uintptr_t>(picture.get()));
        // Kinds made of several pieces, such as GONG with three, need the material on every
        // fixture, so the whole list is walked. Dropped shapes have density 1, half that of
        // scenery.
        for (b2Fixture* fx = moving[0]->GetFixtureList(); fx; fx = fx->GetNext()) {
            EXPECT_FLOAT_EQ(fx->GetFriction(), c.friction);
            EXPECT_FLOAT_EQ(fx->GetRestitution(), c.restitution);
            EXPECT_FLOAT_EQ(fx->GetDensity(), 1.0f);
        }
    }
}
