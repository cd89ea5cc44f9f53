// balance_game_layer.h: the Balance game screen: stack the shapes you are handed.
#pragma once

#include "play/game_layer.h"

namespace balance {

class BalanceGameLayer : public play::GameLayer {
public:
    BalanceGameLayer();
    static eng::Ref<eng::Scene> scene();
    void tick(float dt) override;
    /// The success step.
    void iscompleted(float dt);
    std::string describe() const override { return "BalanceGameLayer"; }

protected:
    void buildBackground() override;
    void buildLevel() override;
};

}  // namespace balance
