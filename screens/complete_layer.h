// complete_layer.h: the results screen after every finished level: success with score, stars and
// best score, or failure; Menu, Replay and (unless it was the last level) Next.
#pragma once

#include "app/navigation.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace screens {

class CompleteLayer : public eng::Layer {
public:
    explicit CompleteLayer(app::Navigation& navigation) : navigation_(navigation) {}
    static eng::Ref<eng::Scene> scene(app::Navigation& navigation);
    /// The pictures the results draw for a win (`won`) or for a loss.
    static const std::vector<app::Picture>& pictures(bool won);
    /// The pictures of either.
    static const std::vector<app::Picture>& pictures();
    bool init() override;

    void addstar();
    void addhighscorestar();
    void goLevelSelectLayer(eng::MenuItem* sender);
    void playAgain(eng::MenuItem* sender);
    void gotoNextLevel(eng::MenuItem* sender);

    eng::Sprite* panel() const { return panel_.get(); }
    std::string describe() const override { return "CompleteLayer"; }

private:
    app::Navigation& navigation_;
    void buildFailure();
    void addButton(eng::Menu* menu, const char* file, void (CompleteLayer::*fn)(eng::MenuItem*), float x,
                   float y);

    eng::Ref<eng::Sprite> panel_;
};

/// True for Balance 30, Red 30 and Light 20.
bool isLastLevel(const app::Navigation& navigation, int game, int level);

}  // namespace screens
