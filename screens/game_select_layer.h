// game_select_layer.h: the swipeable row of game cards with their score and star totals.
#pragma once

#include <vector>

#include "app/navigation.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "screens/swipe_row.h"

namespace screens {

class GameSelectLayer : public eng::Layer {
public:
    static constexpr int kCardCount = 4;
    static constexpr float kCardY = 175.0f;

    explicit GameSelectLayer(app::Navigation& navigation) : navigation_(navigation) {}
    static eng::Ref<eng::Scene> scene(app::Navigation& navigation);
    /// The game cards, which this screen alone draws (besides the level pages' pieces).
    static const std::vector<app::Picture>& pictures();
    bool init() override;
    void BackMain(eng::MenuItem* sender);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void touchesCancelled(const eng::TouchSet& touches) override;
    /// Left and Right on a focused card swipe the row, and the focus follows the card that comes in.
    bool keyFocusMoving(eng::Key key) override;

    int currentPage() const { return swipe_.currentPage(); }
    eng::Sprite* card(int index) const { return swipe_.page(index); }
    std::string describe() const override { return "GameSelectLayer"; }

private:
    app::Navigation& navigation_;
    int pageCount_ = kCardCount;
    SwipeTracker swipe_;  ///< the tracked touch, the cards and the card shown
};

}  // namespace screens
