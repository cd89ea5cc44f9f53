// light_current_test.cpp: the current's distance rule, the passes, the one-frame lightning, the
// bulb swap, the four-second win and its cancellation, and the play area.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/store_keys.h"
#include "engine/stage.h"
#include "light_test_support.h"

using namespace light;
using namespace light_testing;
using testing_support::shown;

namespace {

// Checks how current passes from source to transmitters to bulb, and what a lit or broken chain
// does to the game. Most cases build a few pieces on a BareBoard, switch off gravity and call tick
// by hand, so each link can be worked out from coordinates. The rest play level 1 on a
// LightScreen, where taps and elapsed frames drive the same board through the physics, the
// countdown and the stored result. Bodies hold the positions: a test moves a body, and the next
// tick carries the change to pictures and links. A bare tick here lasts one frame at 60 per
// second.
constexpr float kDt = 1.0f / 60.0f;

// Source, bulb and transmitters that hang where they are put.
void floatAll(BareBoard& b) {
    // Call this after build(), since it reaches only the bodies already in the world. Without it
    // the loose transmitters would fall between ticks and the distances below would no longer
    // hold.
    for (b2Body* body = b.physics->world()->GetBodyList(); body; body = body->GetNext())
        body->SetGravityScale(0.0f);
}

// Finds a body by the address of its record, which the body keeps in its user data. Pass the
// record in the board's own table, not a copy, because a copy has another address and gives null.
b2Body* bodyOf(BareBoard& b, const __LIGHT_SPRITE_PROPERTY& r) {
    for (b2Body* body = b.physics->world()->GetBodyList(); body; body = body->GetNext()) {
        if (reinterpret_cast<const void*>(body->GetUserData().pointer) == &r) return body;
    }
    return nullptr;
}

// Counts visible bolts under all three picture names, so the result does not depend on where the
// animation stands.
int boltsShown(BareBoard& b) {
    size_t n = 0;
    for (const char* file : {"lighting1.png", "lighting2.png", "lighting3.png"}) {
        n += testing_support::spritesShowing(b.layer.get(), file).size();
    }
    return static_cast<int>(n);
}

// Goes through bulbRecord() on each call because a swap makes the record point to another sprite.
std::string bulbPicture(LightScreen& s) { return s.board().bulbRecord()->sprite->fileName(); }

}  // namespace

TEST(LightDistance, CoordinatesAndTheDistanceAreTruncated) {
    struct Case {
        eng::Vec2 a, b;
        float distance;
    };
    // The second row shows that coordinates are cut before subtracting: 222 - 100 is 122, while
    // the raw gap of 121.9 would give 121. In the third, (3, 4) gives 5, while the raw length of
    // about 6.26 would give 6.
    const Case cases[] = {
        {{100.0f, 50.0f}, {221.9f, 50.0f}, 121.0f},
        {{100.5f, 50.0f}, {222.4f, 50.0f}, 122.0f},
        {{0.0f, 0.0f}, {3.9f, 4.9f}, 5.0f},
        {{10.0f, 10.0f}, {11.0f, 11.0f}, 1.0f},  // 1.414 -> 1
    };
    for (const Case& c : cases) EXPECT_EQ(distancefromAtoB(c.a, c.b), c.distance);
}

TEST(LightDistance, RangeIsTheHalvedSumOfBothRanges) {
    ELEC_PROPERTY source, tx;
    // The reach is (105 + 137) / 2 = 121. At x = 221.9 the cut distance is 221 - 100 = 121, still
    // in range because the limit is inclusive; at 222 it is 122.
    source.range = 105;
    tx.range = 137;
    source.position = eng::Vec2(100, 50);
    tx.position = eng::Vec2(221.9f, 50);
    EXPECT_TRUE(inRange(source, tx));  // 121 <= 121
    tx.position = eng::Vec2(222.0f, 50);
    EXPECT_FALSE(inRange(source, tx));
}

TEST(LightDistance, ReachAgreesWithTheTruncatedDistanceNearEveryBoundary) {
    // The reach test avoids the square root; it must give the truncated distance's answer,
    // including one point either side of each boundary and for far-apart pieces.
    const int ranges[][2] = {{100, 100}, {105, 137}, {0, 1}, {40, 200}, {4000, 3000}};
    int checked = 0;
    for (const auto& r : ranges) {
        ELEC_PROPERTY a, b;
        a.range = r[0];
        b.range = r[1];
        a.position = eng::Vec2(10.7f, -3.2f);
        // Integer division, so the pair {0, 1} has reach 0 and links only pieces whose truncated
        // distance is 0.
        const int reach = (r[0] + r[1]) / 2;
        // The stride grows with the reach to keep the large pair affordable: 3500 gives steps of
        // 70. The floor of 1 keeps the loop moving when reach / 50 is 0.
        for (int dx = -reach - 2; dx <= reach + 2; dx += std::max(1, reach / 50)) {
            for (int dy : {0, 1, -7, reach / 3, reach / 2 + 1, reach - 1, reach, reach + 1, 3000}) {
                b.position = eng::Vec2(a.position.x + static_cast<float>(dx) + 0.3f,
                                       a.position.y + static_cast<float>(dy));
                const bool expected = distancefromAtoB(a.position, b.position) <= static_cast<float>(reach);
                ASSERT_EQ(inRange(a, b), expected)
                    << "ranges " << r[0] << "," << r[1] << " at " << dx << "," << dy;
                // Reach must not depend on which piece asks, so the swapped call is held to the
                // same answer.
                ASSERT_EQ(inRange(b, a), expected);
                ++checked;
            }
        }
    }
    // Guards against a loop that silently covers nothing. The five pairs give 456 values of dx,
    // times 9 of dy, or 4104 checks.
    EXPECT_GT(checked, 1000);
}

TEST(LightCurrent, LevelOneIsDarkUntilItsPlankIsTappedAway) {
    LightScreen s(1);
    s.fx.t().advance(1.0f);
    EXPECT_EQ(s.game()->completionPending, 0);
    EXPECT_EQ(bulbPicture(s), "bulb.png");
    EXPECT_EQ(s.board().lightning_count, 1);  // source to the lower transmitter only

    s.fx.t().tap(275, 220);
    // The tap took the plank in slot 4 off the screen; the wait that follows lets the pieces above
    // it settle.
    EXPECT_EQ(s.slot(4).sprite->parent(), nullptr);
    s.fx.t().advance(1.5f);
    EXPECT_EQ(s.game()->completionPending, 1);
    EXPECT_EQ(bulbPicture(s), "bulb2.png");
    EXPECT_EQ(s.slot(6).sprite->tag(), 1);
    EXPECT_EQ(s.board().lightning_count, 3);
    EXPECT_TRUE(s.game()->isScheduled(&LightGameLayer::completed));
}

// One unreached transmitter is enough to keep the bulb dark, even when a complete path from source
// to bulb exists. All ranges are 100, so the reach is 100 and the source, linking transmitter and
// bulb are each exactly one reach apart.
TEST(LightCurrent, AStrandedTransmitterKeepsTheBulbDark) {
    BareBoard b;
    b.add(LIGHT_ENERGYSOURCE, 100, 100, 40, 40, 0, true, false, 100);
    b.add(LIGHT_BULB, 300, 100, 40, 40, 0, true, false, 100);
    auto& linking = b.add(LIGHT_TRANSMITTER2, 200, 100, 0, 0, 40, false, false, 100);
    auto& stranded = b.add(LIGHT_TRANSMITTER2, 200, 300, 0, 0, 40, false, false, 100);
    b.build();
    floatAll(b);
    EXPECT_EQ(b.board->tick(kDt), CurrentState::Dark);
    (void)linking;
    // At (200, 200) the stranded piece is 100 from the linking one but 141 from source and bulb.
    // The three links counted below are therefore the only possible ones.
    bodyOf(b, stranded)->SetTransform(play::toMetres(eng::Vec2(200, 200)), 0.0f);
    EXPECT_EQ(b.board->tick(kDt), CurrentState::Lit);
    EXPECT_EQ(b.board->lightning_count, 3);
}

TEST(LightCurrent, TheSourceFirstTriesTheTransmitterBuiltLast) {
    BareBoard b;
    b.add(LIGHT_ENERGYSOURCE, 100, 100, 40, 40, 0, true, false, 100);
    b.add(LIGHT_TRANSMITTER2, 50, 100, 0, 0, 40, false, false, 100);
    b.add(LIGHT_TRANSMITTER2, 150, 100, 0, 0, 40, false, false, 100);
    b.build();
    floatAll(b);
    b.board->tick(kDt);
    ASSERT_GE(b.board->lightning_count, 1);
    // Both transmitters are 50 points from the source, so only build order decides. The bolt sits
    // at the middle of its link: (100 + 150) / 2 = 125 for the later one, where the earlier would
    // give 75.
    EXPECT_EQ(b.board->lightning_nodes[0]->position(), eng::Vec2(125, 100));
}

TEST(LightLightning, OnePictureAlongEachLinkForOneFrame) {
    BareBoard b;
    b.add(LIGHT_ENERGYSOURCE, 100, 100, 40, 40, 0, true, false, 200);
    b.add(LIGHT_TRANSMITTER2, 100, 300, 0, 0, 40, false, false, 200);
    b.build();
    floatAll(b);
    // Every bolt is on the screen, hidden, before the first tick: no tick adds a node.
    const size_t nodes = b.layer->children().size();
    b.board->tick(kDt);
    EXPECT_EQ(b.layer->children().size(), nodes);
    ASSERT_EQ(b.board->lightning_count, 1);
    eng::Ref<eng::Sprite> bolt = b.board->lightning_nodes[0];
    EXPECT_EQ(bolt->fileName(), "lighting1.png");
    EXPECT_EQ(bolt->position(), eng::Vec2(100, 200));
    // The link is 200 points long and the picture is stretched along x to fit it, so a scale of 1
    // means an exact fit.
    EXPECT_FLOAT_EQ(bolt->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(bolt->scaleY(), 1.0f);
    EXPECT_NEAR(bolt->rotation(), -90.0f, 1e-3f);
    EXPECT_EQ(boltsShown(b), 1);
    // Five ticks on the picture changes: the screen still shows one bolt, never last tick's too.
    for (int t = 0; t < 5; ++t) b.board->tick(kDt);
    EXPECT_EQ(b.board->lightning_count, 1);
    // This is the sixth tick in all, the first one on which the second picture is due.
    EXPECT_EQ(b.board->lightning_nodes[0]->fileName(), "lighting2.png");
    EXPECT_EQ(boltsShown(b), 1);
    // Still in the play area but out of reach: no link, no bolt.
    bodyOf(b, b.board->table.light_sprite_array[1])
        ->SetTransform(b2Vec2(400.0f / play::POINTS_PER_METRE, 300.0f / play::POINTS_PER_METRE), 0.0f);
    // The transmitter is now about 360 points from the source, against a reach of 200.
    b.board->tick(kDt);
    EXPECT_EQ(b.board->lightning_count, 0);
    EXPECT_EQ(boltsShown(b), 0);
}

TEST(LightLightning, BoltsDrawAboveTheTranslucentClock) {
    LightScreen s(1);
    s.fx.t().tap(275, 220);
    s.fx.t().advance(2.5f);
    ASSERT_EQ(s.game()->completionPending, 1);
    const auto& children = s.game()->children();
    const auto clock =
        std::find_if(children.begin(), children.end(), [](const auto& c) { return c->tag() == 20; });
    ASSERT_NE(clock, children.end());
    ASSERT_TRUE((*clock)->isVisible());
    ASSERT_GT(s.board().lightning_count, 0);
    for (int i = 0; i < s.board().lightning_count; ++i) {
        const auto bolt = std::find(children.begin(), children.end(), s.board().lightning_nodes[i]);
        ASSERT_NE(bolt, children.end());
        // Siblings draw in list order, so a later index means drawn on top.
        EXPECT_GT(bolt - children.begin(), clock - children.begin()) << "bolt " << i;
    }
}

TEST(LightLightning, PicturesCycleThroughThreeFramesEverySixteenTicks) {
    BareBoard b;
    b.add(LIGHT_ENERGYSOURCE, 100, 100, 40, 40, 0, true, false, 200);
    b.add(LIGHT_TRANSMITTER2, 100, 300, 0, 0, 40, false, false, 200);
    b.build();
    floatAll(b);
    const char* expected[17] = {};
    for (int t = 1; t <= 16; ++t) {
        // The counter steps before the picture is chosen. Ticks 1 to 5 show the first picture, 6
        // to 10 the second and 11 to 15 the third; tick 16 wraps to 0 and shows the first again.
        const int frame = t % 16;
        expected[t] = frame <= 5 ? "lighting1.png" : frame <= 10 ? "lighting2.png" : "lighting3.png";
    }
    for (int t = 1; t <= 16; ++t) {
        b.board->tick(kDt);
        EXPECT_EQ(b.board->lightning_nodes[0]->fileName(), expected[t]) << "tick " << t;
    }
    EXPECT_EQ(b.board->lightning_frame, 0);
}

TEST(LightLightning, AChainAtRestKeepsItsLinksAndStillCyclesThePictures) {
    BareBoard b;
    b.add(LIGHT_ENERGYSOURCE, 100, 100, 40, 40, 0, true, false, 200);
    auto& tx = b.add(LIGHT_TRANSMITTER2, 100, 300, 0, 0, 40, false, false, 200);
    b.build();
    floatAll(b);
    b2Body* body = bodyOf(b, tx);
    for (int t = 0; t < 120; ++t) b.board->tick(kDt);
    // Two seconds without motion is well past the half second Box2D needs to put a body to sleep.
    // The rest of the test depends on this state.
    ASSERT_FALSE(body->IsAwake());
    // Sixteen ticks asleep: one bolt each tick, along the same link, in the picture of the tick.
    for (int t = 1; t <= 16; ++t) {
        // Predicts the counter's next value before the tick changes it. After 120 ticks it stands
        // at 120 % 16 = 8, so the first pass expects frame 9.
        const int frame = b.board->lightning_frame + 1 == 16 ? 0 : b.board->lightning_frame + 1;
        const char* expected = frame <= 5 ? "lighting1.png" : frame <= 10 ? "lighting2.png" : "lighting3.png";
        ASSERT_EQ(b.board->tick(kDt), CurrentState::Dark);  // no bulb: lit links, dark bulb
        ASSERT_EQ(b.board->lightning_count, 1);
        EXPECT_EQ(boltsShown(b), 1) << "tick " << t;
        const eng::Ref<eng::Sprite>& bolt = b.board->lightning_nodes[0];
        EXPECT_EQ(bolt->fileName(), expected) << "tick " << t;
        EXPECT_EQ(bolt->position(), eng::Vec2(100, 200)) << "tick " << t;
        EXPECT_NEAR(bolt->rotation(), -90.0f, 1e-3f) << "tick " << t;
    }
    // Woken and moved: the picture and the link follow at once.
    body->SetTransform(play::toMetres(eng::Vec2(100, 250)), 0.0f);
    // SetTransform does not wake a sleeping body in Box2D, so it has to be woken separately.
    body->SetAwake(true);
    b.board->tick(kDt);
    EXPECT_EQ(tx.sprite->position(), eng::Vec2(100, 250));
    ASSERT_EQ(b.board->lightning_count, 1);
    EXPECT_EQ(b.board->lightning_nodes[0]->position(), eng::Vec2(100, 175));
    EXPECT_FLOAT_EQ(b.board->lightning_nodes[0]->scaleX(), 150.0f / 200.0f);
    EXPECT_EQ(boltsShown(b), 1);
}

TEST(LightWin, BreakingTheChainPutsTheBulbOutAndARelightWaitsAFreshFourSeconds) {
    LightScreen s(1);
    s.fx.t().tap(275, 220);
    s.fx.t().advance(1.5f);
    ASSERT_EQ(s.game()->completionPending, 1);
    s.fx.t().advance(1.5f);
    eng::Node* clock = s.game()->getChildByTag(20);
    EXPECT_TRUE(clock->isVisible());

    b2Body* upper = s.bodyOf(5);
    // Kept so that the transmitter can later be put back exactly where the chain was lit.
    const b2Vec2 lit = upper->GetPosition();
    s.moveTo(5, 335, 300);  // out of reach of the lower transmitter and the bulb
    const size_t nodes = s.game()->children().size();
    // A plain pointer is enough because the swap leaves this sprite a child of the game layer,
    // which keeps it alive.
    eng::Sprite* litBulb = s.board().bulbRecord()->sprite.get();
    const eng::Vec2 bulbAt = litBulb->position();
    s.fx.t().step();
    EXPECT_EQ(s.game()->completionPending, 0);
    EXPECT_EQ(bulbPicture(s), "bulb.png");
    // One bulb shows, in the lit one's place; the swap hid one picture and showed the other,
    // both staying on the screen.
    EXPECT_EQ(s.game()->children().size(), nodes);
    EXPECT_EQ(litBulb->parent(), s.game());
    EXPECT_FALSE(litBulb->isVisible());
    EXPECT_EQ(s.board().bulbRecord()->sprite->position(), bulbAt);
    EXPECT_EQ(testing_support::spritesShowing(s.game(), "bulb.png").size(), 1u);
    EXPECT_TRUE(testing_support::spritesShowing(s.game(), "bulb2.png").empty());
    EXPECT_EQ(s.slot(6).sprite->tag(), 1);
    EXPECT_FALSE(clock->isVisible());
    EXPECT_FALSE(s.game()->isScheduled(&LightGameLayer::completed));

    upper->SetTransform(lit, 0.0f);
    // Clears the speed gained while it was away, which would otherwise carry it off the restored
    // spot.
    upper->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    s.fx.t().step();
    ASSERT_EQ(s.game()->completionPending, 1);
    EXPECT_EQ(s.game()->completionCountdown, 4);
    // The first lit spell had already used at least 1.5 seconds. A countdown that resumed would
    // end within 2.5, so no result after 3.8 proves that it started over.
    s.fx.t().advance(3.8f);
    EXPECT_FALSE(s.resultsShown());
    s.fx.t().advance(0.5f);
    ASSERT_TRUE(s.resultsShown());
    // The fallback of -1 is neither a win nor a loss, so a value that was never stored fails here.
    EXPECT_EQ(s.fx.store().getInt(app::kSucceed, -1), 1);
    EXPECT_EQ(s.fx.store().getInt("LIGHT_PASSED_LEVEL", 0), 2);
}

TEST(LightLoss, OnlyLeavingTheWidePlayAreaLoses) {
    struct Case {
        float x, y;
        bool lost;
    };
    const Case cases[] = {
        {1000.0f, 100.0f, false},  // right of the screen but inside 1024
        {200.0f, 700.0f, false},  {200.0f, -5.0f, true}, {-5.0f, 100.0f, true}, {1030.0f, 100.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        LightScreen s(1);
        s.moveTo(2, c.x, c.y);
        // Gravity is off so that the piece is still at the tested point when the two frames run.
        s.bodyOf(2)->SetGravityScale(0.0f);
        s.fx.t().step(2);
        EXPECT_EQ(s.resultsShown(), c.lost);
        if (c.lost) {
            EXPECT_EQ(s.fx.store().getInt(app::kSucceed, -1), 0);
        }
    }
}
