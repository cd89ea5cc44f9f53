// game_layer.h: the frame every game screen shares: world, control bar with its buttons and
// read-outs, the score clock, the completion clock, the Back key, and the two hand-offs to the
// results screen. A game supplies its traits, background, level and rules.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/navigation.h"
#include "engine/labels.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "play/physics.h"

namespace play {

/// What differs between the three game screens' frames.
struct GameTraits {
    int game = 0;                         ///< 0 Balance, 1 Red, 2 Light
    WorldSettings world;                  ///< gravity, listener and ground body
    bool levelBeforeBackground = false;   ///< Balance builds its level first
    bool logScore = true;                 ///< countscore writes the score to the log
    bool checkReadoutExists = false;      ///< Light checks the bar and read-out before writing
    bool successStopsCountscore = false;  ///< Balance's success step also stops the score
    bool hideClockOnCancel = false;       ///< Light hides the clock when a win is cancelled
};

class GameLayer : public eng::Layer {
public:
    static constexpr int kBarTag = 9;
    static constexpr int kScoreTag = 10;
    static constexpr int kClockTag = 20;
    static constexpr int kClockLabelTag = 21;
    static constexpr float kScoreInterval = 1.0f;  ///< seconds per point lost
    /// The key of the per-frame timer that runs `tick` (a benchmark times it by this key).
    static constexpr const char* kTickTimer = "tick";

    /// `navigation` opens the screens a level leads to and outlives the layer.
    GameLayer(const GameTraits& traits, app::Navigation& navigation);
    /// The pictures of the frame every game shares (bar, read-outs, the music switch and the help
    /// screen's Back button).
    static const std::vector<app::Picture>& framePictures();
    /// Pictures the frame shows only seconds into a level (the clock of a pending win and its
    /// digits): decoded
    /// after the level's first frame, never ahead of it.
    static const std::vector<app::Picture>& laterPictures();
    ~GameLayer() override;

    /// Builds world, frame and level; false only if the base layer cannot be set up.
    bool init() override;

    // Scheduled steps.
    virtual void tick(float dt) = 0;
    void countscore(float dt);

    // Buttons and keys.
    void reset(eng::MenuItem* sender);
    void menu(eng::MenuItem* sender);
    void help(eng::MenuItem* sender);
    void MusicSwitch(eng::MenuItem* sender);
    void keyBackClicked() override;

    // Keyboard and controller (keyboard_play.cpp).
    /// A piece a tap removes, and a point on it where a tap picks it (stage points).
    struct TapTarget {
        eng::Ref<eng::Node> picture;
        eng::Vec2 tapPoint;
    };
    /// The pieces a tap can remove now, on screen, in reading order.
    std::vector<TapTarget> tapTargets() const;
    /// Tab, Shift+Tab and the arrows walk the focus over tapTargets(); Enter taps the focused
    /// piece; Left from the leftmost piece goes into the control bar and Right comes back.
    bool keyFocusMoving(eng::Key key) override;
    /// R, H and M press reset, help and the music switch.
    void keyShortcut(eng::Key key) override;

    /// Level lost: store the outcome and open the results screen. Does nothing once the screen
    /// has handed off (a win, a loss, Back, Menu or Reset), so a level ends once.
    void fail();
    /// True once the screen has asked for the screen that replaces it.
    bool handedOff() const { return handedOff_; }

    b2World* world() const { return physics_ ? physics_->world() : nullptr; }
    b2Body* groundBody() const { return physics_ ? physics_->groundBody() : nullptr; }
    PhysicsWorld* physics() const { return physics_.get(); }
    const GameTraits& traits() const { return traits_; }

    int completionPending = 0;    ///< a win is armed and the success step scheduled
    int completionCountdown = 0;  ///< the number the clock shows next

protected:
    /// The picture of `body` when a tap on it removes it, else null. Games without tappable
    /// pieces keep the default.
    virtual eng::Node* tappablePicture(b2Body* body) const {
        (void)body;
        return nullptr;
    }
    /// True for the control bar's buttons.
    bool isBarItem(const eng::Node* node) const;
    /// The background pictures for the current level.
    virtual void buildBackground() = 0;
    /// The level's bodies and pictures.
    virtual void buildLevel() = 0;

    /// The shared body of the success step: log, stop `tick` (and the score where the game
    /// says so), store the win, open the next level, show the results. The caller has already
    /// unscheduled its own timer. Does nothing once the screen has handed off.
    void succeed();
    /// A pending win broke: clears the flag; the clock stays or hides as the traits say. The
    /// caller unschedules its own success step.
    void cancelCompletion();
    /// Steps the world with the frame's dt.
    void stepWorld(float dt) { physics_->step(dt); }

private:
    /// The first hand-off of the screen wins; false for every later one.
    bool handOff();
    void buildControlBar();
    void buildClock();

    GameTraits traits_;
    app::Navigation& navigation_;
    std::unique_ptr<PhysicsWorld> physics_;
    bool handedOff_ = false;
    std::weak_ptr<eng::MenuItem> resetItem_;
    std::weak_ptr<eng::MenuItem> helpItem_;
    std::weak_ptr<eng::MenuItem> musicItem_;
};

}  // namespace play
