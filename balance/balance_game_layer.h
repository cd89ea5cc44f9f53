// balance_game_layer.h: the Balance game screen: stack the shapes you are handed.
#pragma once

#include "balance/balance_records.h"
#include "play/game_layer.h"

namespace balance {

class BalanceGameLayer : public play::GameLayer {
public:
    /// No touch is dragging a lifted shape.
    static constexpr int kNoTouch = -1;

    BalanceGameLayer();
    static eng::Ref<eng::Scene> scene();
    std::string describe() const override { return "BalanceGameLayer"; }

    // Level and tray.
    /// Builds level `level` (scenery and tray); any number outside 1 to 30 builds nothing.
    void initwithlevel(int level);
    /// Lays the waiting shapes out in one row, closed up, in list order.
    void showpreparedspirite();
    /// Index of the entry the next touch lifts, or -1 when every shape has been dropped.
    int waitingIndex() const;

    // Factories. Sizes in points (-1 when the kind does not use one), angles in radians.
    /// A fixed piece at design position `position`, shifted by the level's scenery offset.
    void addStaticBodyWithType(__SPRITE_TYPE type, eng::Vec2 position, int width, int height, int size,
                               float angle);
    /// The movable body for `sprite`, 100 points left of the finger at `point` (screen points).
    void addDynamicBodyWithType(__SPRITE_TYPE type, eng::Sprite* sprite, eng::Vec2 point, int width,
                                int height, int size, float angle);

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

    // Rules.
    void tick(float dt) override;
    /// The fall test and the all-dropped test.
    void checkCompleted();
    /// The success step.
    void iscompleted(float dt);
    /// True when no body of the world is awake (scenery never is).
    bool worldAtRest() const;

protected:
    void buildBackground() override;
    void buildLevel() override;

private:
    void syncPictures();
    void loseLevel();
    void moveKeyFinger(eng::Vec2 by);
    void glide(float dt);

    int m_touch = kNoTouch;
    bool over_ = false;  ///< the level has been lost; nothing more is judged
    eng::Vec2 keyPoint_{kKeyboardLiftX, kKeyboardLiftY};       ///< the keyboard's finger, stage points
    eng::Vec2 lastDropPoint_{kKeyboardLiftX, kKeyboardLiftY};  ///< where the keyboard last dropped
    int heldKey_ = -1;  ///< the arrow held down (an eng::Key), -1 for none
    bool heldFine_ = false;
    float heldFor_ = 0.0f;  ///< seconds the arrow has been held
};

}  // namespace balance
