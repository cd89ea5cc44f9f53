// Pictures an atlas page holds smaller than their own files (at the largest scale the game
// draws them): no screen, level or help screen draws one larger than that, so none shows blurred.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "app/store_keys.h"
#include "engine/picture_handle.h"
#include "engine/sprite.h"
#include "engine/texture_region.h"
#include "screen_fixture.h"
#include "shell/game_registry.h"

using namespace testing_support;

namespace {

// The scales its page holds `sprite`'s picture at, across and up; 1 where it holds it whole or
// it is on no page.
struct Held {
    float across = 1.0f, up = 1.0f;
    bool smaller() const { return across < 1.0f || up < 1.0f; }
};
Held heldScale(const eng::Sprite& sprite) {
    const auto* handle = dynamic_cast<const eng::PictureHandle*>(sprite.texture().get());
    const eng::Texture* inner = handle != nullptr ? handle->texture().get() : sprite.texture().get();
    const auto* region = dynamic_cast<const eng::TextureRegion*>(inner);
    if (region == nullptr || region->pixelWidth() <= 0 || region->pixelHeight() <= 0) return {};
    return {region->pixelRect().size.width / static_cast<float>(region->pixelWidth()),
            region->pixelRect().size.height / static_cast<float>(region->pixelHeight())};
}

// The largest scale each picture held smaller is drawn at, along each of its sides.
struct Drawn {
    Held held;
    float across = 0.0f, up = 0.0f;
    std::string whereAcross, whereUp;
};
using DrawnPictures = std::map<std::string, Drawn>;

// Records every visible sprite under `node` that its page holds smaller.
void recordTree(const eng::Node& node, const std::string& where, DrawnPictures& drawn) {
    for (const eng::Ref<eng::Node>& child : node.children()) {
        recordTree(*child, where, drawn);
        const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
        if (sprite == nullptr || !sprite->texture()) continue;
        const Held k = heldScale(*sprite);
        if (!k.smaller()) continue;
        // Points of the screen per point of the picture, along each of its sides.
        const eng::Affine m = child->nodeToWorldTransform();
        const float across = std::hypot(m.a, m.b), up = std::hypot(m.c, m.d);
        Drawn& d = drawn[sprite->texture()->sourceFile()];
        d.held = k;
        if (across > d.across) {
            d.across = across;
            d.whereAcross = where;
        }
        if (up > d.up) {
            d.up = up;
            d.whereUp = where;
        }
    }
}

}  // namespace

TEST(DrawnSizes, NoPictureIsDrawnLargerThanItsPageHoldsIt) {
    DrawnPictures drawn;
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        resetGlobals();
        ScreenFixture f;
        f.launch(lang);
        eng::Stage& stage = f.t().stage();
        auto look = [&](const std::string& where) { recordTree(*stage.runningScene(), where, drawn); };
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
    }
    EXPECT_FALSE(drawn.empty()) << "some pictures are held smaller";
    const float slack = 1.02f;  // rounding of the held size
    for (const auto& [file, d] : drawn) {
        // A side held whole may be stretched past it: the own file would be too.
        if (d.held.across < 1.0f) {
            EXPECT_LE(d.across, d.held.across * slack) << file << " across, on " << d.whereAcross;
        }
        if (d.held.up < 1.0f) {
            EXPECT_LE(d.up, d.held.up * slack) << file << " up, on " << d.whereUp;
        }
    }
    // A picture stretched to each block's own size is held at the largest of each side.
    for (const char* file : {"rect_red.png", "rect_blue.png", "rect_halfgreen.png"}) {
        ASSERT_TRUE(drawn.count(file)) << file << " is held smaller";
    }
    EXPECT_LT(drawn["rect_red.png"].held.across, 0.5f) << "small blocks are held small both ways";
    EXPECT_LT(drawn["rect_blue.png"].held.up, 0.5f) << "long blocks are held short";
}
