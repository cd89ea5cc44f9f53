// The Balance board on its own, without a game screen: what each tick finds, before a screen
// turns it into a countdown, the rest shortcut or a loss.
#include <gtest/gtest.h>

#include <memory>

#include "balance/balance_board.h"
#include "engine/layer.h"
#include "play/physics.h"
#include "support/test_stage.h"

using namespace balance;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A board on a bare layer with a world of its own, gravity as in the game.
struct BareBalanceBoard {
    explicit BareBalanceBoard(int level) : stage(PT_ASSET_DIR) {
        layer = eng::Layer::create();
        physics = std::make_unique<play::PhysicsWorld>(play::WorldSettings());
        board = std::make_unique<BalanceBoard>(*layer, *physics);
        board->initwithlevel(level);
    }
    ~BareBalanceBoard() { board.reset(); }

    // Hands the player one more shape: a 30-point square at the end of the list.
    void handSquare() {
        int i = 0;
        while (board->sprite_array1[i].type != SHAPE_NONE) ++i;
        __BALANCE_SPRITE_PROPERTY& entry = board->sprite_array1[i];
        entry.type = SHAPE_RECT;
        entry.width = entry.height = 30;
        board->showpreparedspirite();
    }
    b2Body* newestShape() {
        for (b2Body* b = physics->world()->GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() == b2_dynamicBody) return b;
        }
        return nullptr;
    }

    testing_support::TestStage stage;
    eng::Ref<eng::Layer> layer;
    std::unique_ptr<play::PhysicsWorld> physics;
    std::unique_ptr<BalanceBoard> board;
};

}  // namespace

// The rest finding stands beside the fall and drop finding: a screen with a win pending takes
// the rest shortcut first, so the board reports both rather than choosing.
TEST(BalanceBoard, EachTickReportsTheDropsTheFallAndTheRestApart) {
    {
        BareBalanceBoard empty(0);
        const BalanceTick t = empty.board->tick(kDt);
        EXPECT_EQ(t.state, BalanceState::AllDropped) << "a level without shapes has dropped them all";
        EXPECT_TRUE(t.atRest);
    }
    {
        BareBalanceBoard first(1);
        const BalanceTick t = first.board->tick(kDt);
        EXPECT_EQ(t.state, BalanceState::Waiting);
        EXPECT_FALSE(t.atRest) << "scenery never moves, yet shapes still wait";
    }
    // One square dropped into the empty level, with nothing under it.
    BareBalanceBoard fall(0);
    fall.handSquare();
    fall.board->lift(eng::Vec2(340.0f, 100.0f));
    fall.board->drop(eng::Vec2(340.0f, 100.0f));
    b2Body* square = fall.newestShape();
    ASSERT_NE(square, nullptr);
    EXPECT_FLOAT_EQ(square->GetPosition().x * play::POINTS_PER_METRE, 240.0f) << "left of the finger";
    int ticks = 0;
    BalanceTick t = fall.board->tick(kDt);
    while (t.state == BalanceState::AllDropped && ticks < 600) {
        EXPECT_FALSE(t.atRest) << "falling, so awake";
        EXPECT_GE(square->GetPosition().y, 0.0f);
        ++ticks;
        t = fall.board->tick(kDt);
    }
    EXPECT_EQ(t.state, BalanceState::Fallen);
    EXPECT_LT(square->GetPosition().y, 0.0f) << "lost in the tick its centre went below the edge";
    EXPECT_GT(ticks, 10);

    square->SetAwake(false);
    t = fall.board->tick(kDt);
    EXPECT_EQ(t.state, BalanceState::Fallen) << "a fallen shape stays fallen";
    EXPECT_TRUE(t.atRest) << "and a sleeping world is at rest all the same";
}

// Only the shapes before the first waiting one have been dropped: the fall test looks at them
// alone and a waiting shape keeps the level from counting as dropped.
TEST(BalanceBoard, AFallenShapeLosesWhileOthersStillWait) {
    BareBalanceBoard b(0);
    b.handSquare();
    b.handSquare();
    b.board->lift(eng::Vec2(340.0f, 100.0f));
    b.board->drop(eng::Vec2(340.0f, 100.0f));
    ASSERT_EQ(b.board->waitingIndex(), 1);
    EXPECT_EQ(b.board->tick(kDt).state, BalanceState::Waiting);
    b.newestShape()->SetTransform(b2Vec2(7.5f, -0.1f), 0.0f);
    b.newestShape()->SetAwake(false);
    const BalanceTick t = b.board->tick(kDt);
    EXPECT_EQ(t.state, BalanceState::Fallen);
    EXPECT_FALSE(t.atRest) << "a shape still waits";

    // Put back, the lifted shape waits on: still not every shape is dropped.
    b.board->lift(eng::Vec2(300.0f, 200.0f));
    b.board->putBack();
    EXPECT_EQ(b.board->waitingIndex(), 1);
    EXPECT_EQ(b.board->sprite_array1[1].sprite.lock()->opacity(), 255);
}
