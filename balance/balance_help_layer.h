// balance_help_layer.h: the Balance help screen: a nine-second scripted loop that shows a finger
// lifting a shape and a second finger turning it, over a mock-up of the game screen.
#pragma once

#include "app/navigation.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace balance {

class BalanceHelpLayer : public eng::Layer {
public:
    /// A new scene holding a new help screen (empty if the set-up fails).
    static eng::Ref<eng::Scene> scene(app::Navigation& navigation);
    bool init() override;
    std::string describe() const override { return "BalanceHelpLayer"; }

    /// The back button: plays the button sound and uncovers the game.
    void BackMain(eng::MenuItem* sender);
    /// The Back key leaves the same way as the back button.
    void keyBackClicked() override { BackMain(nullptr); }

    // The loop, each step started by the end of the previous one's sequence.
    void startAnimation();
    void showGetShapes();
    void showWizardText2();
    void showWizardText3();
    void showWizardText4();
    void rotateShape();

    eng::Sprite* demoShape() const { return shape_.get(); }
    eng::Sprite* fingerOne() const { return finger1_.get(); }
    eng::Sprite* fingerTwo() const { return finger2_.get(); }
    /// Wizard text n, 1 to 4.
    eng::Sprite* wizardText(int n) const { return texts_[n - 1].get(); }

private:
    eng::Ref<eng::Sprite> picture(const std::string& file, float x, float y, float scale, int z = 0);

    eng::Ref<eng::Sprite> shape_;
    eng::Ref<eng::Sprite> finger1_;
    eng::Ref<eng::Sprite> finger2_;
    eng::Ref<eng::Sprite> texts_[4];
    bool leaving_ = false;
};

}  // namespace balance
