// placeholder_game_layer.h: stands where a game screen will be, so the tree of screens can be
// walked: it takes the level like a game screen does and says the game is not here yet.
#pragma once

#include "engine/layer.h"
#include "engine/menu.h"

namespace screens {

class PlaceholderGameLayer : public eng::Layer {
public:
    explicit PlaceholderGameLayer(int game) : game_(game) {}
    static eng::Ref<eng::Scene> scene(int game);
    bool init() override;
    void keyBackClicked() override;
    void MenuCallback(eng::MenuItem* sender);
    std::string describe() const override { return "PlaceholderGameLayer"; }

private:
    int game_;
};

}  // namespace screens
