// red_game_layer.h: the Red game screen: tap blocks away until every red piece has left.
// Depends on play/game_layer.h and the Red board.
#pragma once

#include <memory>

#include "engine/input.h"
#include "play/game_layer.h"
#include "red/red_board.h"

namespace red {

class RedGameLayer : public play::GameLayer {
public:
    explicit RedGameLayer(app::Navigation& navigation);
    ~RedGameLayer() override;
    static eng::Ref<eng::Scene> scene(app::Navigation& navigation);
    /// The pictures this screen draws, beyond the frame every game shares and the backgrounds.
    static const std::vector<app::Picture>& pictures();
    /// The pictures of `level` (1..levels) alone: its backgrounds, which its help screen draws
    /// too, and its hint if it has one.
    static std::vector<app::Picture> backgrounds(int level);

    /// Ticks the board and arms, cancels or loses by what it found.
    void tick(float dt) override;
    /// The success step, scheduled when a win is armed.
    void iscompleted(float dt);
    /// Removes the removable element under each ended touch, with its click and puff.
    void touchesEnded(const eng::TouchSet& touches) override;
    std::string describe() const override { return "RedGameLayer"; }

    /// The level on this screen; null before init.
    RedBoard* board() const { return board_.get(); }

protected:
    eng::Node* tappablePicture(b2Body* body) const override {
        return board_ ? board_->tappablePicture(body) : nullptr;
    }
    void buildBackground() override;
    void buildLevel() override;

private:
    void addHint();

    std::unique_ptr<RedBoard> board_;
};

}  // namespace red
