// The Red board on its own, without a game screen: what each tick reports and what a tap
// removes, before a screen turns them into a clock, a win or a loss.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/layer.h"
#include "play/physics.h"
#include "red/red_board.h"
#include "red/red_kinds.h"
#include "support/test_stage.h"

using namespace red;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A board on a bare layer with a world of its own.
struct BareRedBoard {
    BareRedBoard() : stage(PT_ASSET_DIR) {
        layer = eng::Layer::create();
        play::WorldSettings settings;
        settings.gravity = b2Vec2(0.0f, 0.0f);
        settings.contactListener = true;
        physics = std::make_unique<play::PhysicsWorld>(settings);
        board = std::make_unique<RedBoard>(*layer, *physics);
    }
    ~BareRedBoard() { board.reset(); }

    // A 40-point block (or ball) at (x, y) points, through the factory its record asks for.
    __SPRITE_PROPERTY& add(int kind, int x, int y, bool fixed = false) {
        RedElementTable& t = board->table;
        __SPRITE_PROPERTY& r = t.red_sprite_array[t.red_sprite_array_length++];
        r.type = kind;
        r.x = x;
        r.y = y;
        r.width = r.height = r.size = 40;
        r.isStatic = fixed;
        r.sprite = eng::Sprite::create(redPicture(kind));
        if (fixed) {
            board->addStaticBody(&r);
        } else {
            board->addDynamicBody(&r);
        }
        return r;
    }
    b2Body* bodyOf(const __SPRITE_PROPERTY& r) {
        for (b2Body* b = physics->world()->GetBodyList(); b; b = b->GetNext()) {
            if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(&r)) return b;
        }
        return nullptr;
    }

    testing_support::TestStage stage;
    eng::Ref<eng::Layer> layer;
    std::unique_ptr<play::PhysicsWorld> physics;
    std::unique_ptr<RedBoard> board;
};

struct Placed {
    int kind, x, y;
    float speed = 0.0f;  ///< m/s to the right, set before the tick
};

}  // namespace

// The screen is 480 x 320 points; an edge counts as off the screen for a red piece and as on
// it for a green one.
TEST(RedBoard, EachTickReportsTheFirstStateThatHolds) {
    struct Case {
        const char* what;
        std::vector<Placed> pieces;
        RedState state;
    };
    const Case cases[] = {
        {"nothing at all", {}, RedState::Cleared},
        {"a red piece in the field", {{RED_RED, 240, 160}}, RedState::Waiting},
        {"a dark red ball in the field", {{RED_CIRCLE_DARKRED, 240, 160}}, RedState::Waiting},
        {"a red piece on the left edge", {{RED_RED, 0, 160}}, RedState::Cleared},
        {"a red piece just inside the top edge", {{RED_HALFRED, 240, 319}}, RedState::Waiting},
        {"a red piece gone past the right edge", {{RED_RED, 500, 160}}, RedState::Cleared},
        {"blue pieces anywhere", {{RED_BLUE, 240, 160}, {RED_CIRCLE_BLUE, -30, 160}}, RedState::Cleared},
        {"a still green piece", {{RED_GREEN, 240, 160}}, RedState::Cleared},
        {"a green piece on the bottom edge", {{RED_GREEN, 240, 0}}, RedState::Cleared},
        {"a green piece drifting slowly", {{RED_GREEN, 240, 160, 0.9f}}, RedState::Cleared},
        {"a green piece moving", {{RED_GREEN, 240, 160, 2.0f}}, RedState::Shaken},
        {"a moving green beside a red", {{RED_RED, 100, 160}, {RED_GREEN, 240, 160, 2.0f}}, RedState::Shaken},
        {"a green piece below the screen", {{RED_GREEN, 240, -30}}, RedState::Lost},
        {"a green ball past the right edge", {{RED_CIRCLE_GREEN, 500, 160}}, RedState::Lost},
        {"a lost green beside a moving one",
         {{RED_GREEN, 240, 160, 2.0f}, {RED_HALFGREEN, 240, 400}},
         RedState::Lost},
        {"a lost green built before a moving one",
         {{RED_HALFGREEN, 240, 400}, {RED_GREEN, 240, 160, 2.0f}},
         RedState::Lost},
    };
    for (const Case& c : cases) {
        BareRedBoard b;
        for (const Placed& p : c.pieces) {
            __SPRITE_PROPERTY& r = b.add(p.kind, p.x, p.y);
            b.bodyOf(r)->SetLinearVelocity(b2Vec2(p.speed, 0.0f));
        }
        EXPECT_EQ(b.board->tick(kDt), c.state) << c.what;
    }
}

// The board keeps no memory of its own: the screen's pending win is the only state.
TEST(RedBoard, TheStateFollowsTheGreenPiecesFromTickToTick) {
    BareRedBoard b;
    b2Body* green = b.bodyOf(b.add(RED_GREEN, 240, 160));
    EXPECT_EQ(b.board->tick(kDt), RedState::Cleared);
    EXPECT_EQ(b.board->tick(kDt), RedState::Cleared) << "reported again while it holds";
    green->SetLinearVelocity(b2Vec2(0.0f, 3.0f));
    EXPECT_EQ(b.board->tick(kDt), RedState::Shaken);
    green->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(b.board->tick(kDt), RedState::Cleared);
    green->SetTransform(play::toMetres(eng::Vec2(240.0f, -40.0f)), 0.0f);
    EXPECT_EQ(b.board->tick(kDt), RedState::Lost);
}

TEST(RedBoard, ATapRemovesTheRemovableBlockUnderItOnce) {
    BareRedBoard b;
    __SPRITE_PROPERTY& red = b.add(RED_RED, 240, 160);
    __SPRITE_PROPERTY& dark = b.add(RED_DARKRED, 340, 160);
    __SPRITE_PROPERTY& wall = b.add(RED_HALFRED, 140, 160, true);
    b.board->tick(kDt);
    ASSERT_EQ(b.board->tappablePicture(b.bodyOf(red)), red.sprite.get());
    EXPECT_EQ(b.board->tappablePicture(b.bodyOf(dark)), nullptr);

    EXPECT_FALSE(b.board->tapAt(eng::Vec2(20.0f, 20.0f))) << "nothing there";
    EXPECT_FALSE(b.board->tapAt(eng::Vec2(340.0f, 160.0f))) << "dark red stays";
    EXPECT_TRUE(b.board->tapAt(eng::Vec2(140.0f, 160.0f))) << "removable by its kind, fixed or not";
    EXPECT_EQ(b.bodyOf(wall), nullptr);
    EXPECT_TRUE(b.board->tapAt(eng::Vec2(250.0f, 170.0f)));
    EXPECT_EQ(b.bodyOf(red), nullptr);
    EXPECT_EQ(red.sprite->parent(), nullptr) << "the picture leaves the screen";
    EXPECT_EQ(b.board->table.red_sprite_array_length, 3) << "the records stay";
    EXPECT_FALSE(b.board->tapAt(eng::Vec2(250.0f, 170.0f))) << "removed once";
    EXPECT_NE(b.bodyOf(dark), nullptr);
    EXPECT_EQ(b.board->tick(kDt), RedState::Waiting) << "the dark red one is still there";
}
