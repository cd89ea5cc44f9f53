// balance_game_layer.h: the Balance game screen: stack the shapes you are handed.
#pragma once

#include <memory>

#include "balance/balance_board.h"
#include "play/game_layer.h"

namespace balance {

class BalanceGameLayer : public play::GameLayer {
public:
    /// No touch is dragging a lifted shape.
    static constexpr int kNoTouch = -1;

    explicit BalanceGameLayer(app::Navigation& navigation);
    ~BalanceGameLayer() override;
    static eng::Ref<eng::Scene> scene(app::Navigation& navigation);
    /// The pictures this screen draws, beyond the frame every game shares and the backgrounds.
    static const std::vector<app::Picture>& pictures();
    /// The background pictures of `level` (1..levels), which its help screen draws too.
    static std::vector<app::Picture> backgrounds(int level);
    std::string describe() const override { return "BalanceGameLayer"; }

    /// The level on this screen; null before init.
    BalanceBoard* board() const { return board_.get(); }

    // Touches: lift, drag, turn with a second finger, drop.
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void touchesCancelled(const eng::TouchSet& touches) override;
    /// Id of the touch dragging the lifted shape, or kNoTouch.
    int draggingTouch() const { return m_touch; }

    // Keys and controller (balance_keyboard.cpp).
    /// Enter lifts and drops, the arrows carry the lifted shape, Tab and the shoulders turn it;
    /// with nothing lifted the arrows walk the control bar.
    bool keyFocusMoving(eng::Key key) override;
    void keyReleased(eng::Key key) override;
    /// Turn turns the lifted shape; R, H and M as in every game.
    void keyShortcut(eng::Key key) override;
    /// True while the keyboard's finger holds the lifted shape.
    bool keyboardLifting() const;

    /// Ticks the board: loses on a fallen shape, arms the win once every shape is dropped,
    /// and shortens it once the whole world rests.
    void tick(float dt) override;
    /// The success step.
    void iscompleted(float dt);

protected:
    void buildBackground() override;
    void buildLevel() override;

private:
    void loseLevel();
    void moveKeyFinger(eng::Vec2 by);
    void glide(float dt);

    int m_touch = kNoTouch;
    bool over_ = false;                                   ///< the level has been lost; nothing more is judged
    eng::Vec2 keyPoint_{kKeyboardLiftX, kKeyboardLiftY};  ///< the keyboard's finger, stage points
    eng::Vec2 lastDropPoint_{kKeyboardLiftX, kKeyboardLiftY};  ///< where the keyboard last dropped
    int heldKey_ = -1;  ///< the arrow held down (an eng::Key), -1 for none
    bool heldFine_ = false;
    float heldFor_ = 0.0f;  ///< seconds the arrow has been held
    std::unique_ptr<BalanceBoard> board_;
};

}  // namespace balance
