// Pictures an atlas page holds smaller than their own files (at the largest scale the game
// draws them): no screen, level or help screen draws one larger than that, so none shows blurred.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/store_keys.h"
#include "engine/picture_handle.h"
#include "engine/sprite.h"
#include "engine/texture_region.h"
#include "screen_fixture.h"
#include "shell/game_registry.h"

using namespace testing_support;

namespace {

// The scale its page holds `sprite`'s picture at; 1 when it holds it whole or it is on no page.
float heldScale(const eng::Sprite& sprite) {
    const auto* handle = dynamic_cast<const eng::PictureHandle*>(sprite.texture().get());
    const eng::Texture* inner = handle != nullptr ? handle->texture().get() : sprite.texture().get();
    const auto* region = dynamic_cast<const eng::TextureRegion*>(inner);
    if (region == nullptr || region->pixelWidth() <= 0) return 1.0f;
    return region->pixelRect().size.width / static_cast<float>(region->pixelWidth());
}

// Checks every visible sprite under `node`; returns how many were held smaller.
int checkTree(const eng::Node& node, const std::string& where) {
    int held = 0;
    for (const eng::Ref<eng::Node>& child : node.children()) {
        held += checkTree(*child, where);
        const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
        if (sprite == nullptr || !sprite->texture()) continue;
        const float k = heldScale(*sprite);
        if (k >= 1.0f) continue;
        ++held;
        // Points of the screen per point of the picture, along each of its sides.
        const eng::Affine m = child->nodeToWorldTransform();
        const float across = std::hypot(m.a, m.b), up = std::hypot(m.c, m.d);
        const float slack = 1.02f;  // rounding of the held size
        EXPECT_LE(across, k * slack) << sprite->texture()->sourceFile() << " on " << where;
        EXPECT_LE(up, k * slack) << sprite->texture()->sourceFile() << " on " << where;
    }
    return held;
}

}  // namespace

TEST(DrawnSizes, NoPictureIsDrawnLargerThanItsPageHoldsIt) {
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        resetGlobals();
        ScreenFixture f;
        f.launch(lang);
        eng::Stage& stage = f.t().stage();
        int held = 0;
        auto look = [&](const std::string& where) { held += checkTree(*stage.runningScene(), where); };
        auto show = [&](app::Screen screen, int game) {
            sceneflag = game < 0 ? 0 : game;
            stage.replaceScene(f.navigation().buildScreen(screen, game));
            f.t().step(2);
        };
        look("the main menu");
        stage.queueTap(eng::Vec2(383, 116));  // the credits
        f.t().advance(1.0f);
        look("the credits");
        show(app::Screen::GameSelect, -1);
        look("the game selection");
        for (const app::GameModule* game : shell::games()) {
            show(app::Screen::LevelSelect, game->id);
            look(std::string(game->name) + "'s level selection");
            for (int level = 1; level <= game->levels; ++level) {
                f.store().setInt(app::gameKeys(game->id).currLevel, level);
                show(app::Screen::Game, game->id);
                look(std::string(game->name) + " " + std::to_string(level));
            }
            f.navigation().pushHelp(game->id);
            f.t().step(2);
            look(std::string(game->name) + "'s help");
            stage.popScene();
            f.t().step(1);
            for (int won : {1, 0}) {
                f.store().setInt(app::kSucceed, won);
                show(app::Screen::Results, game->id);
                look(std::string(game->name) + (won ? "'s win" : "'s loss"));
            }
        }
        EXPECT_GT(held, 0) << "some pictures are held smaller";
    }
}
