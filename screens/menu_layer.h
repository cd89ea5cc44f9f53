// menu_layer.h: the main menu: floating logo, Play, the music and sound switches, and the credits
// panel that slides in from the left.
#pragma once

#include "app/navigation.h"
#include "engine/layer.h"
#include "engine/menu.h"

namespace screens {

class MenuLayer : public eng::Layer {
public:
    static constexpr int kCreditsTag = 20;
    static constexpr int kLogoTag = 21;

    explicit MenuLayer(app::Navigation& navigation) : navigation_(navigation) {}
    static eng::Ref<eng::Scene> scene(app::Navigation& navigation);
    /// The pictures init draws or builds with: decoded before the first screen is built.
    static const std::vector<app::Picture>& pictures();
    bool init() override;

    void PlayCallback(eng::MenuItem* sender);
    void MusicSwitch(eng::MenuItem* sender);
    void SoundSwitch(eng::MenuItem* sender);
    void InfoCallback(eng::MenuItem* sender);
    void BackMain(eng::MenuItem* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override;
    std::string describe() const override { return "MenuLayer"; }

private:
    app::Navigation& navigation_;
    /// Slides the credits panel's centre to `x` over 0.2 s, replacing a slide under way.
    void slidePanelTo(float x);
};

}  // namespace screens
