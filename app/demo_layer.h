// demo_layer.h: a small live scene shown until the menus exist: a few pictures, a moving and
// turning one, a button and a digit label that counts the seconds.
#pragma once

#include "engine/labels.h"
#include "engine/layer.h"
#include "engine/menu.h"

namespace app {

class DemoLayer : public eng::Layer {
public:
    static eng::Ref<eng::Scene> scene();
    bool init() override;
    void keyBackClicked() override;
    void keyMenuClicked() override;
    void touchesBegan(const eng::TouchSet& touches) override;

private:
    void countSeconds(float dt);
    void PlayCallback(eng::MenuItem* sender);

    int seconds_ = 0;
    eng::Ref<eng::LabelAtlas> counter_;
};

}  // namespace app
