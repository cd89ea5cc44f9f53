// The Red level pipeline: the element counts, scaling with truncation, the mirror of levels
// 13..24, the offsets with their corrections and the hint pictures.
#include <gtest/gtest.h>

#include "red/red_levels.h"
#include "red_test_support.h"

#include <cmath>

using namespace eng;
using namespace red;
using namespace red_testing;
using testing_support::ScreenFixture;

// The table has 30 entries, entry 0 standing for level 1. It is indexed without a bounds check, so
// a new level needs its count added here before kRedLevelCount grows.
TEST(RedLevels, EveryLevelHasItsElementCount) {
    const int counts[] = {9, 17, 6, 10, 12, 11, 14, 7,  14, 13, 13, 9, 6,  16, 6,
                          7, 7,  9, 8,  8,  14, 13, 14, 19, 13, 10, 5, 17, 8,  12};
    for (int level = 1; level <= kRedLevelCount; ++level) {
        const RedLevelDef& def = redLevelDef(level);
        EXPECT_EQ(static_cast<int>(def.elements.size()), counts[level - 1]) << "level " << level;
        for (const RedElementDef& e : def.elements) {
            // Levels use kinds 1 to 9 and 11; movable ones are pushed, down only up to level 10.
            EXPECT_TRUE((e.type >= 1 && e.type <= 9) || e.type == 11) << "level " << level;
            if (!e.isStatic) {
                EXPECT_NE(e.direction, 0) << "level " << level;
                if (level <= 10) {
                    EXPECT_EQ(e.direction, kPushDown) << "level " << level;
                }
            }
        }
    }
}

// Positions are centres in points, scaled by 0.8 and then shifted by the level's offset of (70,
// 50), so x = 262 is 192 + 70. Sizes are scaled but not shifted. The numbers also show the block
// resting on the bar: its lower edge is 94 - 20 = 74 and the bar's upper edge is 66 + 8 = 74.
TEST(RedLevels, LevelOneScalesToPoints) {
    ScreenFixture f;
    RedGameLayer* layer = openRedLevel(f, 1);
    ASSERT_EQ(layer->board()->table.red_sprite_array_length, 9);
    const __SPRITE_PROPERTY& block = layer->board()->table.red_sprite_array[3];
    EXPECT_EQ(block.x, 262);
    EXPECT_EQ(block.y, 94);
    EXPECT_EQ(block.width, 40);
    EXPECT_EQ(block.height, 40);
    EXPECT_EQ(RedBoard::pushForce(block), 19);
    const __SPRITE_PROPERTY& bar = layer->board()->table.red_sprite_array[0];
    EXPECT_EQ(bar.x, 262);
    EXPECT_EQ(bar.y, 66);
    EXPECT_EQ(bar.width, 96);
    EXPECT_EQ(bar.height, 16);
    EXPECT_EQ(bar.type, RED_HALFRED);
    EXPECT_TRUE(f.t().logged("init level 1"));
}

TEST(RedLevels, ScalingTruncatesTowardZero) {
    ScreenFixture f;
    RedGameLayer* layer = openRedLevel(f, 1);
    clearLevel(layer);
    // The records are written by hand in unscaled level units. createlevel converts them in place,
    // so the same references are read again afterwards for the results.
    __SPRITE_PROPERTY& r = layer->board()->table.red_sprite_array[0];
    r.type = RED_HALFBLUE;
    r.x = 101;
    r.y = 37;
    r.width = 45;
    r.height = 21;
    r.isStatic = true;
    // Each hand-made record gets its own sprite, since clearLevel has removed the elements that
    // came with the level.
    r.sprite = Sprite::create(redPicture(RED_HALFBLUE));
    __SPRITE_PROPERTY& ball = layer->board()->table.red_sprite_array[1];
    ball.type = RED_CIRCLE_BLUE;
    ball.x = -11;  // -8.8 truncates to -8
    ball.y = 100;
    ball.size = 51;
    ball.isStatic = true;
    ball.sprite = Sprite::create(redPicture(RED_CIRCLE_BLUE));
    // The length is set by hand to match the two records filled above.
    layer->board()->table.red_sprite_array_length = 2;
    // Zero offsets leave pure scaling in the results, so each expected number is the input times
    // 0.8 with its fraction cut off.
    layer->board()->table.red_offset_x = 0;
    layer->board()->table.red_offset_y = 0;
    layer->board()->createlevel();
    EXPECT_EQ(r.x, 80);       // 80.8
    EXPECT_EQ(r.y, 29);       // 29.6
    EXPECT_EQ(r.width, 36);   // 36.0
    EXPECT_EQ(r.height, 16);  // 16.8
    // The negative input tells truncation from rounding down, which would give -9. For positive
    // values the two agree.
    EXPECT_EQ(ball.x, -8);
    EXPECT_EQ(ball.size, 40);  // 40.8
}

// Checks the conversion order on the first element of each sampled level: mirror the height within
// 320 units for levels 13 to 24, scale by 0.8, cut the fraction, then add the offset. The samples
// include levels on both sides of the mirrored range, such as 12 and 30.
TEST(RedLevels, MirrorAndOffsetsPerLevel) {
    struct Case {
        int level;
        int offsetX, offsetY;
    };
    const Case cases[] = {{1, 70, 50},  {4, 70, 40},   {12, 143, 67}, {13, 80, 10}, {14, 130, 35},
                          {15, 70, 40}, {16, 100, 40}, {18, 70, 50},  {19, 70, 50}, {20, 70, 50},
                          {21, 90, 10}, {22, 80, 40},  {23, 70, 50},  {30, 70, 50}};
    ScreenFixture f;
    for (const Case& c : cases) {
        RedGameLayer* layer = openRedLevel(f, c.level);
        EXPECT_EQ(layer->board()->table.red_offset_x, c.offsetX) << "level " << c.level;
        EXPECT_EQ(layer->board()->table.red_offset_y, c.offsetY) << "level " << c.level;
        // The definition supplies the unconverted input and the table the built result, so this
        // comparison relies on the definition still being in level units after the level has been
        // opened.
        const RedElementDef& first = redLevelDef(c.level).elements.front();
        const bool mirrored = c.level >= 13 && c.level <= 24;
        const int unitsY = mirrored ? 320 - first.y : first.y;
        EXPECT_EQ(layer->board()->table.red_sprite_array[0].y, static_cast<int>(unitsY * 0.8) + c.offsetY)
            << "level " << c.level;
    }
}

TEST(RedLevels, LevelThirteenBallIsMirroredBeforeScaling) {
    ScreenFixture f;
    RedGameLayer* layer = openRedLevel(f, 13);
    const __SPRITE_PROPERTY& ball = layer->board()->table.red_sprite_array[0];
    EXPECT_EQ(ball.type, RED_CIRCLE_BLUE);
    // This ball shows that the order matters. Scaling first would turn 28 into 22 and mirror it
    // within 256 points to 234, one more than the 233 expected before the offset.
    EXPECT_EQ(ball.y, 243);  // 28 -> 292 units -> 233 points -> +10
    EXPECT_EQ(ball.size, 40);
    // A ball's force comes from its area: a diameter of 40 points gives about 1257 square points,
    // and at 0.012 N each that is 15.08, cut to 15.
    EXPECT_EQ(RedBoard::pushForce(ball), 15);
    EXPECT_EQ(layer->board()->table.red_sprite_array[2].y, 94);  // 215 -> 105 units -> 84 points -> +10
}

TEST(RedLevels, UnknownLevelNumbersBuildLevelOne) {
    ScreenFixture f;
    // These are the nearest numbers outside 1 to 30 on either side. The elements fall back to
    // level one's, but current_level keeps the number that was asked for.
    for (int level : {0, 31}) {
        RedGameLayer* layer = openRedLevel(f, level);
        EXPECT_EQ(layer->board()->table.red_sprite_array_length, 9) << level;
        EXPECT_EQ(layer->board()->table.red_sprite_array[3].x, 262) << level;
        EXPECT_EQ(current_level, level);
    }
}

TEST(RedLevels, HintPicturesOnTheirLevels) {
    struct Case {
        int level;
        const char* picture;  // null: no hint
        float scale;
        Vec2 at;
    };
    const Case cases[] = {{1, "redhelp1.png", 0.6f, {260, 270}},  {2, "redhelp2.png", 0.45f, {260, 280}},
                          {3, "redhelp3.png", 0.6f, {260, 270}},  {6, "redhelp4.png", 0.5f, {260, 265}},
                          {12, "redhelp5.png", 0.5f, {260, 265}}, {4, nullptr, 0, {}}};
    ScreenFixture f;
    for (const Case& c : cases) {
        openRedLevel(f, c.level);
        // All five pictures are looked for on every sampled level, so a hint from the wrong level
        // fails as surely as a missing one. The screens share one fixture, which also shows that
        // the previous level's hint is gone.
        for (int n = 1; n <= 5; ++n) {
            const std::string file = "redhelp" + std::to_string(n) + ".png";
            auto shown = testing_support::spritesShowing(f.screen(), file);
            // The null test comes first because comparing a std::string with a null pointer is
            // undefined. For level 4 it sends all five pictures to the branch that expects
            // nothing.
            if (c.picture && file == c.picture) {
                ASSERT_EQ(shown.size(), 1u) << "level " << c.level;
                EXPECT_FLOAT_EQ(shown[0]->scaleX(), c.scale);
                EXPECT_EQ(shown[0]->position(), c.at);
                EXPECT_EQ(shown[0]->zOrder(), 0);
            } else {
                EXPECT_TRUE(shown.empty()) << "level " << c.level << " " << file;
            }
        }
    }
}

// On level 6 the English hint has scale 0.5 at (260, 265), while the Chinese one has 0.6 at (260,
// 270), so the language changes more than the file name.
TEST(RedLevels, ChineseHintUsesItsOwnPictureAndPlace) {
    ScreenFixture f;
    // The level to open is read from the store, so it has to be written before the screen is
    // opened.
    f.store().setInt(app::gameKeys(app::kGameRed).currLevel, 6);
    testing_support::resetGlobals();
    // Set between the reset of the globals and the opening of the screen, since the hint is picked
    // while the level is built.
    gLanguage = 1;
    f.open(app::Screen::Game, app::kGameRed);
    auto shown = testing_support::spritesShowing(f.screen(), "redhelp4_CN.png");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0]->scaleX(), 0.6f);
    EXPECT_EQ(shown[0]->position(), Vec2(260, 270));
    gLanguage = 0;
}

// What a player sees first: nothing moving, nothing off the screen, under the control bar or over
// the hint. Level 13's ball is meant to roll from the start.
TEST(RedLevels, LevelsStartAtRestInsideTheFieldAndClearOfTheHint) {
    // Half of 60.5 is 30.25, which puts the bar's right edge at 56.25. The limit is that, rounded
    // up.
    constexpr float kBarRight = 57.0f;  // the control bar: 110 x 0.55 points round x = 26
    // Touching bodies settle by their skin (about a third of a point per contact) in a stack.
    constexpr float kSettle = 1.5f;
    ScreenFixture f;
    for (int level = 1; level <= kRedLevelCount; ++level) {
        // Both languages are laid out because the hint differs in picture, size and place, so
        // elements clear of one may still cover the other.
        for (int language : {0, 1}) {
            testing_support::resetGlobals();
            gLanguage = language;
            f.store().setInt(app::gameKeys(app::kGameRed).currLevel, level);
            f.open(app::Screen::Game, app::kGameRed);
            RedGameLayer* layer = f.layer<RedGameLayer>();
            Rect hint;
            // Levels without a hint leave this false, and the overlap check below is skipped for
            // them.
            bool hasHint = false;
            for (int n = 1; n <= 5; ++n) {
                const std::string file = "redhelp" + std::to_string(n) + (language ? "_CN.png" : ".png");
                for (Sprite* s : testing_support::spritesShowing(f.screen(), file)) {
                    hint = s->boundingBox();
                    hasHint = true;
                }
            }
            std::vector<Vec2> start;
            for (int i = 0; i < layer->board()->table.red_sprite_array_length; ++i) {
                const __SPRITE_PROPERTY& r = layer->board()->table.red_sprite_array[i];
                b2Body* body = bodyOf(layer, &r);
                ASSERT_NE(body, nullptr) << "level " << level << " #" << i;
                // Box2D keeps this box in metres, at 32 points to the metre. For polygons it
                // includes the skin of about 0.01 m, or 0.32 points, which is why the screen
                // limits below allow half a point extra.
                b2AABB box = body->GetFixtureList()->GetAABB(0);
                const float x0 = box.lowerBound.x * 32.0f, y0 = box.lowerBound.y * 32.0f;
                const float x1 = box.upperBound.x * 32.0f, y1 = box.upperBound.y * 32.0f;
                EXPECT_GE(x0, kBarRight) << "level " << level << " #" << i << " under the control bar";
                EXPECT_LE(x1, 480.5f) << "level " << level << " #" << i;
                EXPECT_GE(y0, -0.5f) << "level " << level << " #" << i;
                EXPECT_LE(y1, 320.5f) << "level " << level << " #" << i;
                if (hasHint) {
                    // Two boxes are apart when, on at least one axis, one ends before the other
                    // begins. Boxes that merely share an edge count as apart.
                    const bool apart = x1 <= hint.origin.x || x0 >= hint.origin.x + hint.size.width ||
                                       y1 <= hint.origin.y || y0 >= hint.origin.y + hint.size.height;
                    EXPECT_TRUE(apart)
                        << "level " << level << " #" << i << " covers the hint, language " << language;
                }
                // Remembered in table order, so that the same index finds the element again after
                // the second of play.
                start.push_back(r.sprite->position());
            }
            // The movement is measured once per level, in language 0, because the language is
            // there to vary the hint. Level 13 is left out because its ball rolls from the start.
            if (level == 13 || language == 1) continue;
            f.t().advance(1.0f);
            for (int i = 0; i < layer->board()->table.red_sprite_array_length; ++i) {
                const Vec2 now = layer->board()->table.red_sprite_array[i].sprite->position();
                // The straight-line distance from the start, so a slide and a fall are held to the
                // same limit.
                const float moved = std::hypot(now.x - start[i].x, now.y - start[i].y);
                EXPECT_LT(moved, kSettle)
                    << "level " << level << " #" << i << " moves " << moved << " points untouched";
            }
        }
    }
    gLanguage = 0;
}
