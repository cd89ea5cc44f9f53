// light_background.cpp: the Light backgrounds and the moon.
#include "light/light_background.h"

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/sprite.h"

namespace light {

using namespace eng;

namespace {
constexpr float kMoonFrameTime = 0.5f;  // seconds per moon picture

Ref<Sprite> addPicture(Node& screen, const char* file, float x, float y) {
    auto s = Sprite::create(file);
    s->setPosition(x, y);
    screen.addChild(s, 0);
    return s;
}
}  // namespace

void addLightBackground(Node& screen, int level) {
    switch (level % 3) {
    case 1: addPicture(screen, "game2_1fg.png", 240, 160); break;
    case 2: {
        addPicture(screen, "game2_3sky.png", 240, 160);
        // The hills are a strip along the bottom edge.
        addPicture(screen, "game2_3fg.png", 240, 0)->setAnchorPoint(Vec2(0.5f, 0.0f));
        auto moon = addPicture(screen, "game2_3moon1.png", 458, 325);
        const std::vector<std::string> frames{"game2_3moon1.png", "game2_3moon2.png"};
        moon->runAction(RepeatForever::create(Animate::create(frames, kMoonFrameTime)));
        break;
    }
    default: addPicture(screen, "game2_2fg.png", 240, 160); break;
    }
}

}  // namespace light
