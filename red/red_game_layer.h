// red_game_layer.h: the Red game screen: tap blocks away until every red piece has left.
#pragma once

#include "play/game_layer.h"

namespace red {

class RedGameLayer : public play::GameLayer {
public:
    RedGameLayer();
    static eng::Ref<eng::Scene> scene();
    void tick(float dt) override;
    /// The success step.
    void iscompleted(float dt);
    std::string describe() const override { return "RedGameLayer"; }

protected:
    void buildBackground() override;
    void buildLevel() override {}
};

}  // namespace red
