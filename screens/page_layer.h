// page_layer.h: a game's level selection: pages of ten cells, locks, level digits and stars.
// The three games differ only in their keys, page count and the game screen a tap opens.
#pragma once

#include <vector>

#include "app/navigation.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "screens/swipe_row.h"

namespace screens {

class PageLayer : public eng::Layer {
public:
    static constexpr int kMaxPages = 10;
    static constexpr float kPageY = 160.0f;

    PageLayer(app::Navigation& navigation, int game) : navigation_(navigation), game_(game) {}
    /// A new scene holding the level selection of `game` (0 Balance, 1 Red, 2 Light).
    static eng::Ref<eng::Scene> sceneFor(app::Navigation& navigation, int game);
    /// The pictures the level pages draw; the game selection draws them as well.
    static const std::vector<app::Picture>& pictures();
    bool init() override;
    void BackMain(eng::MenuItem* sender);
    /// Adds the three small stars of level `n` to its cell.
    void addhighscorestar(eng::Node* cell, int n);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void touchesCancelled(const eng::TouchSet& touches) override;
    /// Left from a cell in the first column and Right from one in the last swipe to the
    /// neighbouring page, and the focus goes to the cell beside it there.
    bool keyFocusMoving(eng::Key key) override;

    int game() const { return game_; }
    int currentPage() const { return swipe_.currentPage(); }
    int passedLevel() const { return passedLevel_; }
    eng::Sprite* page(int index) const { return swipe_.page(index); }

private:
    void tapAt(eng::Vec2 point);

    app::Navigation& navigation_;
    int game_;
    int pageCount_ = 1;
    int passedLevel_ = 1;
    SwipeTracker swipe_;  ///< the tracked touch, the pages and the page shown
};

class BalancePageLayer : public PageLayer {
public:
    explicit BalancePageLayer(app::Navigation& navigation);
    static eng::Ref<eng::Scene> scene(app::Navigation& navigation);
    std::string describe() const override { return "BalancePageLayer"; }
};

class RedPageLayer : public PageLayer {
public:
    explicit RedPageLayer(app::Navigation& navigation);
    static eng::Ref<eng::Scene> scene(app::Navigation& navigation);
    std::string describe() const override { return "RedPageLayer"; }
};

class LightPageLayer : public PageLayer {
public:
    explicit LightPageLayer(app::Navigation& navigation);
    static eng::Ref<eng::Scene> scene(app::Navigation& navigation);
    std::string describe() const override { return "LightPageLayer"; }
};

}  // namespace screens
