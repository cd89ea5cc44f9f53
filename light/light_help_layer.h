// light_help_layer.h: the Light help screen: a scripted lesson on a live copy of level 1 that
// restarts every 13.3 s until its back button pops it.
#pragma once

#include <array>
#include <memory>

#include "app/navigation.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "light/light_board.h"
#include "play/physics.h"

namespace light {

class LightHelpLayer : public eng::Layer {
public:
    static constexpr int kHintCount = 6;

    explicit LightHelpLayer(app::Navigation& navigation);
    ~LightHelpLayer() override;
    static eng::Ref<eng::Scene> scene(app::Navigation& navigation);
    bool init() override;

    // The script, one step per call, each started by the end of the one before.
    void startAnimation();
    void showhelp2();
    void showhelp3();
    void showhelp4();
    void showhelp5();
    void showfinger();
    void showhelp6();
    /// The scripted tap on level 1's movable plank; finds nothing once it is gone.
    void touchedwood();
    /// Replaces this screen with a fresh lesson.
    void restart();

    void BackMain(eng::MenuItem* sender);
    void tick(float dt);
    /// Only the completion clock; the score is left alone.
    void countscore(float dt);
    /// Stops the world; stores nothing and stays on this screen.
    void completed(float dt);
    /// A transmitter left the play area: the results screen, as on the game screen.
    void fail();
    void touchesEnded(const eng::TouchSet& touches) override;
    std::string describe() const override { return "LightHelpLayer"; }

    LightBoard* board() const { return board_.get(); }
    eng::Sprite* hint(int n) const { return hints_[n - 1].get(); }
    eng::Sprite* finger() const { return finger_.get(); }

    int completionPending = 0;
    int completionCountdown = 0;

private:
    app::Navigation& navigation_;

    void fadeInThen(int n, void (LightHelpLayer::*next)());

    std::unique_ptr<play::PhysicsWorld> physics_;
    std::unique_ptr<LightBoard> board_;
    std::array<eng::Ref<eng::Sprite>, kHintCount> hints_;
    eng::Ref<eng::Sprite> finger_;
};

}  // namespace light
