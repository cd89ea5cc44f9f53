// red_help_layer.h: the Red help page: what each colour means, with sample blocks and faces.
// Pushed over the game screen; pops itself.
#pragma once

#include "app/navigation.h"
#include "engine/layer.h"
#include "engine/menu.h"

namespace red {

class RedHelpLayer : public eng::Layer {
public:
    /// A new scene holding one help page; empty when the page cannot be set up.
    static eng::Ref<eng::Scene> scene(app::Navigation& navigation);
    bool init() override;
    /// Back button: click, then return to the game underneath.
    void BackMain(eng::MenuItem* sender);
    /// The Back key returns too, without the click.
    void keyBackClicked() override;
    std::string describe() const override { return "RedHelpLayer"; }

private:
    void addSample(const char* picture, const char* faceFamily, int frames, float y);
    bool leaving_ = false;  ///< a pop is on its way; a second press must not pop the game
};

}  // namespace red
