// help_stand_in_layer.h: a help page pushed over a game until the game's own tutorial exists:
// a few words on the game; a tap or Back pops it.
#pragma once

#include "engine/layer.h"

namespace play {

class HelpStandInLayer : public eng::Layer {
public:
    explicit HelpStandInLayer(int game) : game_(game) {}
    static eng::Ref<eng::Scene> scene(int game);
    bool init() override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;
    std::string describe() const override { return "HelpStandInLayer"; }

private:
    int game_;
    bool leaving_ = false;
};

}  // namespace play
