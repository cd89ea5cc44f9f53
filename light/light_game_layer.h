// light_game_layer.h: the Light game screen: tap pieces away so current reaches the bulb.
#pragma once

#include "play/game_layer.h"

namespace light {

class LightGameLayer : public play::GameLayer {
public:
    LightGameLayer();
    static eng::Ref<eng::Scene> scene();
    void tick(float dt) override;
    /// The success step.
    void completed(float dt);
    std::string describe() const override { return "LightGameLayer"; }

protected:
    void buildBackground() override;
    void buildLevel() override {}
};

}  // namespace light
