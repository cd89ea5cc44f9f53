// light_rules_test.cpp: what a tap removes on the Light game screen, and what it leaves.
#include <gtest/gtest.h>

#include "engine/backend/headless/recorded_audio.h"
#include "engine/stage.h"
#include "light_test_support.h"

using namespace light;
using namespace light_testing;

namespace {

// Taps pieces on a real Light game screen and reads the effect in three places: the piece's body
// in the world, its sprite's parent and the recorded button sound. Tables of level and slot cover
// the fixed and the removable kinds; single tests cover empty ground, two fingers at once, falling
// pieces and the notes. Each case opens its own LightScreen, so removed pieces and counted sounds
// do not carry over.
int buttonSounds(LightScreen& s) {
    int n = 0;
    for (const auto& e : s.fx.t().audio().playedEffects()) n += e == "button.wav";
    return n;
}

// Aims at where the sprite is now, not at the level data, so it still hits a piece that has moved.
void tapSlot(LightScreen& s, int slot) {
    const eng::Vec2 at = s.slot(slot).sprite->position();
    s.fx.t().tap(at.x, at.y);
}

}  // namespace

TEST(LightTaps, FixedKindsIgnoreTapsWithoutASound) {
    struct Case {
        int level, slot;
        int32_t type;
    };
    const Case cases[] = {
        {7, 0, LIGHT_ENERGYSOURCE},  {7, 1, LIGHT_BULB},  {7, 4, LIGHT_BRICK},       {7, 9, LIGHT_PIN},
        {7, 14, LIGHT_TRANSMITTER2}, {5, 5, LIGHT_RECT2}, {1, 2, LIGHT_TRANSMITTER}, {2, 8, LIGHT_WOOD2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " slot " + std::to_string(c.slot));
        LightScreen s(c.level);
        // Stops here if the slot holds another kind, so changed level data is not mistaken for a
        // broken tap rule.
        ASSERT_EQ(s.slot(c.slot).type, c.type);
        tapSlot(s, c.slot);
        // A refused tap must leave body and sprite alike; checking one would miss a piece that is
        // only half removed.
        EXPECT_NE(s.bodyOf(c.slot), nullptr);
        EXPECT_NE(s.slot(c.slot).sprite->parent(), nullptr);
        EXPECT_EQ(buttonSounds(s), 0);
    }
}

TEST(LightTaps, RemovableKindsGoWithASoundAndKeepTheirRecord) {
    struct Case {
        int level, slot;
        int32_t type;
    };
    const Case cases[] = {
        {1, 4, LIGHT_WOOD},      {5, 8, LIGHT_WOOD},           {7, 7, LIGHT_RECT},
        {5, 3, LIGHT_WOODJOINT}, {7, 13, LIGHT_HALFWOODJOINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " slot " + std::to_string(c.slot));
        LightScreen s(c.level);
        ASSERT_EQ(s.slot(c.slot).type, c.type);
        // Counted before the tap, as the joint goes with the body.
        const int joints = s.game()->world()->GetJointCount();
        // Only some of the kinds hang on a joint; the record says which.
        const bool hinged = s.slot(c.slot).isJoint;
        tapSlot(s, c.slot);
        EXPECT_EQ(s.bodyOf(c.slot), nullptr);
        EXPECT_EQ(s.slot(c.slot).sprite->parent(), nullptr);
        // The record outlives the piece: its type can still be read after body and sprite are
        // gone.
        EXPECT_EQ(s.slot(c.slot).type, c.type);
        // A hinged piece takes exactly one joint with it, and a plain one leaves the count alone.
        EXPECT_EQ(s.game()->world()->GetJointCount(), hinged ? joints - 1 : joints);
        EXPECT_EQ(buttonSounds(s), 1);
    }
}

TEST(LightTaps, EmptyBackgroundDoesNothing) {
    LightScreen s(1);
    const int bodies = s.game()->world()->GetBodyCount();
    // A point on level 1 where no piece lies.
    s.fx.t().tap(300, 40);
    EXPECT_EQ(s.game()->world()->GetBodyCount(), bodies);
    EXPECT_EQ(buttonSounds(s), 0);
}

TEST(LightTaps, TwoFingersLiftingTogetherRemoveBothPieces) {
    LightScreen s(7);
    const eng::Vec2 a = s.slot(6).sprite->position();
    const eng::Vec2 b = s.slot(7).sprite->position();
    eng::Stage& stage = s.fx.t().stage();
    // The finger ids 1 and 2 keep the touches apart. Both lifts are queued before a single step,
    // so they reach the game in the same frame.
    stage.queueEvent(eng::InputEvent::touch(eng::TouchPhase::Began, 1, a));
    stage.queueEvent(eng::InputEvent::touch(eng::TouchPhase::Began, 2, b));
    s.fx.t().step();
    stage.queueEvent(eng::InputEvent::touch(eng::TouchPhase::Ended, 1, a));
    stage.queueEvent(eng::InputEvent::touch(eng::TouchPhase::Ended, 2, b));
    s.fx.t().step();
    EXPECT_EQ(s.bodyOf(6), nullptr);
    EXPECT_EQ(s.bodyOf(7), nullptr);
}

TEST(LightTaps, WhatRestedOnARemovedPlankFalls) {
    LightScreen s(5);
    b2Body* ball = s.bodyOf(10);
    // Lets the ball settle first, so the height noted is that of rest.
    s.fx.t().advance(0.5f);
    const float before = ball->GetPosition().y;
    tapSlot(s, 8);  // the fixed plank under the round transmitter
    s.fx.t().advance(0.5f);
    // World y grows upwards and is in metres, so falling means a smaller value, here by more than
    // half a metre.
    EXPECT_LT(ball->GetPosition().y, before - 0.5f);
}

// A level's note stands on the visible screen, right of the control bar, in the player's language.
TEST(LightHints, EarlyLevelsShowTheirNoteOnScreen) {
    struct Case {
        int level;
        const char* picture;
    };
    for (const Case& c : {Case{2, "helptext7.png"}, Case{3, "helptext8.png"}}) {
        SCOPED_TRACE(c.picture);
        LightScreen s(c.level);
        const auto notes = testing_support::spritesShowing(s.game(), c.picture);
        ASSERT_EQ(notes.size(), 1u);
        const eng::Rect box = notes[0]->boundingBox();
        // 56 is the bar's right edge; 480 by 320 is the visible screen.
        EXPECT_GE(box.origin.x, 56.0f);
        EXPECT_GE(box.origin.y, 0.0f);
        EXPECT_LE(box.origin.x + box.size.width, 480.0f);
        EXPECT_LE(box.origin.y + box.size.height, 320.0f);
    }
}
