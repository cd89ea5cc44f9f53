// game_select_layer.h: the swipeable row of game cards with their score and star totals.
#pragma once

#include <vector>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "screens/swipe_row.h"

namespace screens {

class GameSelectLayer : public eng::Layer {
public:
    static constexpr int kCardCount = 4;
    static constexpr float kCardY = 175.0f;

    static eng::Ref<eng::Scene> scene();
    bool init() override;
    void BackMain(eng::MenuItem* sender);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;

    int currentPage() const { return currentPage_; }
    eng::Sprite* card(int index) const { return pages_[static_cast<size_t>(index)].get(); }
    std::string describe() const override { return "GameSelectLayer"; }

private:
    void placeCards(float dx);

    eng::Vec2 touchStart_;
    float firstPageStartX_ = 0.0f;
    int currentPage_ = 1;
    int pageCount_ = kCardCount;
    int trackedTouch_ = -1;  ///< touch id, -1 for none
    std::vector<eng::Ref<eng::Sprite>> pages_;
    SwipeRow row_;
};

}  // namespace screens
