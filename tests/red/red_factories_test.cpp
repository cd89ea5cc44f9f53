// Red element kinds and factories: pictures, tags, faces, bodies and materials.
#include <gtest/gtest.h>

#include "engine/actions.h"
#include "red/red_kinds.h"
#include "red/red_tunables.h"
#include "red_test_support.h"

using namespace eng;
using namespace red;
using namespace red_testing;
using testing_support::ScreenFixture;

namespace {

// Returns the first child that is a sprite, or null when the element has no face. The element's
// picture keeps ownership of it.
Sprite* faceOf(const __SPRITE_PROPERTY* r) {
    for (const auto& child : r->sprite->children()) {
        if (auto* s = dynamic_cast<Sprite*>(child.get())) return s;
    }
    return nullptr;
}

}  // namespace

TEST(RedFactories, EachKindGetsItsPictureTagFaceAndMaterial) {
    struct Case {
        int kind;
        const char* picture;
        int tag;
        const char* firstFace;  // movable only; null: none
        bool ball;
    };
    const Case cases[] = {
        {RED_DARKRED, "rect_darkred.png", 1, "face3_1.png", false},
        {RED_RED, "rect_red.png", 0, "face1_1.png", false},
        {RED_HALFRED, "rect_halfred.png", 0, nullptr, false},
        {RED_BLUE, "rect_blue.png", 0, "face4_1.png", false},
        {RED_HALFBLUE, "rect_halfblue.png", 0, nullptr, false},
        {RED_GREEN, "rect_green.png", 1, "face2_1.png", false},
        {RED_HALFGREEN, "rect_halfgreen.png", 1, nullptr, false},
        {RED_CIRCLE_DARKRED, "circle_darkred.png", 1, "face3_1.png", true},
        {RED_CIRCLE_BLUE, "circle_blue.png", 0, "face4_1.png", true},
        {RED_CIRCLE_HALFBLUE, "circle_halfblue.png", 0, nullptr, true},
        {RED_CIRCLE_GREEN, "circle_green.png", 1, "face2_1.png", true},
        {RED_CIRCLE_HALFGREEN, "circle_halfgreen.png", 1, nullptr, true},
        {RED_CIRCLE_HALFRED, "circle_halfred.png", 0, nullptr, true},
    };
    ScreenFixture f;
    RedGameLayer* layer = openRedLevel(f, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The level is emptied for each kind, so the bodies and pictures checked belong to this
        // round. Records from an earlier round are not used again.
        clearLevel(layer);
        // Width, height and size are all 40, so the same record suits a box, which is built from
        // width and height, and a ball, which is built from size.
        __SPRITE_PROPERTY* movable = place(layer, {c.kind, 200, 160, 40, 40, 40, false, kPushDown});
        __SPRITE_PROPERTY* fixed = place(layer, {c.kind, 300, 160, 40, 40, 40, true, 0});
        for (__SPRITE_PROPERTY* r : {movable, fixed}) {
            EXPECT_EQ(r->sprite->fileName(), c.picture);
            EXPECT_EQ(r->sprite->tag(), c.tag);
            EXPECT_EQ(r->sprite->parent(), layer);
            EXPECT_EQ(r->sprite->zOrder(), 1);
            // The pictures are 200 points wide, so 40 points need a scale of 0.2. The face at
            // (100, 100) is therefore in the middle of the unscaled picture.
            EXPECT_FLOAT_EQ(r->sprite->scaleX(), 0.2f);
        }
        Sprite* face = faceOf(movable);
        if (c.firstFace) {
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->fileName(), c.firstFace);
            EXPECT_EQ(face->position(), Vec2(100, 100));
            // The single running action belongs to the face itself, not to the block's picture.
            EXPECT_EQ(face->numberOfRunningActions(), 1);
        } else {
            EXPECT_EQ(face, nullptr);
        }
        EXPECT_EQ(faceOf(fixed), nullptr) << "a fixed element never has a face";

        b2Body* mb = bodyOf(layer, movable);
        b2Body* fb = bodyOf(layer, fixed);
        ASSERT_NE(mb, nullptr);
        ASSERT_NE(fb, nullptr);
        EXPECT_EQ(mb->GetType(), b2_dynamicBody);
        EXPECT_EQ(fb->GetType(), b2_staticBody);
        const b2Fixture* mf = mb->GetFixtureList();
        EXPECT_EQ(mf->GetType(), c.ball ? b2Shape::e_circle : b2Shape::e_polygon);
        EXPECT_FLOAT_EQ(mf->GetFriction(), 0.5f);
        EXPECT_FLOAT_EQ(mf->GetRestitution(), 0.2f);
        // A movable ball is twice as dense as a movable box. Fixed elements get 2 whatever their
        // shape, as the next check shows.
        EXPECT_FLOAT_EQ(mf->GetDensity(), c.ball ? 2.0f : 1.0f);
        EXPECT_FLOAT_EQ(fb->GetFixtureList()->GetDensity(), 2.0f);
        // The record's 200 points become 6.25 m in the world.
        EXPECT_FLOAT_EQ(mb->GetPosition().x, 200.0f / 32.0f);
    }
}

TEST(RedFactories, KindsOutsideTheTableBuildNothing) {
    ScreenFixture f;
    RedGameLayer* layer = openRedLevel(f, 1);
    // Zero, a negative number and values past the last kind must all be turned away without a
    // crash.
    for (int kind : {0, 14, 20, -1}) {
        clearLevel(layer);
        const int childrenBefore = static_cast<int>(layer->children().size());
        // The record is still handed back for an unknown kind, but no body points to it and the
        // layer gains no child.
        __SPRITE_PROPERTY* r = place(layer, {kind, 200, 160});
        EXPECT_EQ(bodyOf(layer, r), nullptr) << kind;
        EXPECT_EQ(static_cast<int>(layer->children().size()), childrenBefore) << kind;
    }
}

TEST(RedFactories, FaceKeepsItsProportionsOnAStretchedBlock) {
    ScreenFixture f;
    RedGameLayer* layer = openRedLevel(f, 1);
    clearLevel(layer);
    // The block's picture is scaled 0.2 by 0.1. The face inherits both, so it is scaled 0.5 by 1
    // to undo the stretch: 0.2 x 0.5 and 0.1 x 1 both come to 0.1.
    __SPRITE_PROPERTY* wide = place(layer, {RED_RED, 200, 160, 40, 20, 0, false, kPushDown});
    // The tall block is the mirror case: the long side is now the height, so the face is halved
    // there instead.
    __SPRITE_PROPERTY* tall = place(layer, {RED_GREEN, 300, 160, 20, 40, 0, false, kPushDown});
    EXPECT_FLOAT_EQ(wide->sprite->scaleX(), 0.2f);
    EXPECT_FLOAT_EQ(wide->sprite->scaleY(), 0.1f);
    EXPECT_FLOAT_EQ(faceOf(wide)->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(faceOf(wide)->scaleY(), 1.0f);
    EXPECT_FLOAT_EQ(faceOf(tall)->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(faceOf(tall)->scaleY(), 0.5f);
    // The face shows 20 x 20 points on the 40 x 20 block.
    const Rect box = faceOf(wide)->worldBoundingBox();
    // The world box includes the parent's scale as well as the face's own, so this checks the size
    // seen on the stage: 200 x 0.1 = 20.
    EXPECT_NEAR(box.size.width, 20.0f, 0.01f);
    EXPECT_NEAR(box.size.height, 20.0f, 0.01f);
}

TEST(RedFactories, OddWidthLosesHalfAPointInItsBoxNotInItsPicture) {
    ScreenFixture f;
    RedGameLayer* layer = openRedLevel(f, 1);
    clearLevel(layer);
    // Half sizes are whole points, so an odd size loses its remainder: 45 gives 22 each way, or 44
    // in all, and 21 gives 10, or 20 in all. The ball's 41 likewise gives a radius of 20.
    __SPRITE_PROPERTY* r = place(layer, {RED_HALFBLUE, 200, 160, 45, 21, 0, true, 0});
    __SPRITE_PROPERTY* ball = place(layer, {RED_CIRCLE_BLUE, 300, 160, 0, 0, 41, true, 0});
    // The cast holds because this kind is a box. SetAsBox lists the corners anticlockwise from the
    // lower left, so corners 0 to 1 give the width and 1 to 2 the height.
    const auto* box = static_cast<const b2PolygonShape*>(bodyOf(layer, r)->GetFixtureList()->GetShape());
    EXPECT_FLOAT_EQ(box->m_vertices[1].x - box->m_vertices[0].x, 1.375f);  // 44 points
    EXPECT_FLOAT_EQ(box->m_vertices[2].y - box->m_vertices[1].y, 0.625f);  // 20 points
    // The picture is scaled from the full 45 points, so it reaches half a point beyond the body on
    // each side.
    EXPECT_NEAR(r->sprite->worldBoundingBox().size.width, 45.0f, 0.01f);
    EXPECT_FLOAT_EQ(bodyOf(layer, ball)->GetFixtureList()->GetShape()->m_radius, 20.0f / 32.0f);
}

TEST(RedFactories, TurnedRecordShowsItsPictureTurnedFromTheStart) {
    ScreenFixture f;
    RedGameLayer* layer = openRedLevel(f, 1);
    clearLevel(layer);
    // A quarter turn in radians. The test lets no time pass before its checks, so the picture has
    // to be turned when it is built and not by a later sync.
    __SPRITE_PROPERTY* r = place(layer, {RED_DARKRED, 200, 160, 40, 40, 0, false, kPushRight, 1.5707964f});
    EXPECT_NEAR(r->sprite->rotation(), -90.0f, 0.001f);
    EXPECT_FLOAT_EQ(bodyOf(layer, r)->GetAngle(), 1.5707964f);
    // The body's user data is the table record itself.
    EXPECT_EQ(bodyOf(layer, r)->GetUserData().pointer,
              reinterpret_cast<uintptr_t>(&layer->board()->table.red_sprite_array[0]));
}
