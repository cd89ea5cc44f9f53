// light_game_layer.h: the Light game screen: tap pieces away so current reaches the bulb.
#pragma once

#include <memory>

#include "engine/input.h"
#include "light/light_board.h"
#include "play/game_layer.h"

namespace light {

class LightGameLayer : public play::GameLayer {
public:
    explicit LightGameLayer(app::Navigation& navigation);
    ~LightGameLayer() override;
    static eng::Ref<eng::Scene> scene(app::Navigation& navigation);
    /// The pictures this screen and its help draw, beyond the frame every game shares.
    static const std::vector<app::Picture>& pictures();
    void tick(float dt) override;
    /// The success step, scheduled when the bulb lights.
    void completed(float dt);
    void touchesEnded(const eng::TouchSet& touches) override;
    std::string describe() const override { return "LightGameLayer"; }

    /// The level on this screen; null before init.
    LightBoard* board() const { return board_.get(); }

protected:
    eng::Node* tappablePicture(b2Body* body) const override {
        return board_ ? board_->tappablePicture(body) : nullptr;
    }
    void buildBackground() override;
    void buildLevel() override;

private:
    std::unique_ptr<LightBoard> board_;
};

}  // namespace light
