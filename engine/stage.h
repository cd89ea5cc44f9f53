// stage.h: the one frame loop and scene stack, and the services every node reaches through it;
// touches go through its TouchRouter, focus keys through its KeyboardFocus.
// Frame order: queued input is dispatched, timers then actions run with the frame's dt, a
// pending scene change is applied, the running scene is drawn.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "audio.h"
#include "input.h"
#include "keyboard_focus.h"
#include "node.h"
#include "texture_cache.h"
#include "touch_router.h"

namespace eng {

class RenderDevice;
class Scene;
class Store;
class DrawContext;

struct StageServices {
    RenderDevice* device = nullptr;  ///< required
    Audio* audio = nullptr;          ///< required
    Store* store = nullptr;          ///< required
    std::string assetDir;            ///< folder of pictures, sounds, particle files, fonts
    /// Optional: decodes the texture cache's preloads, with requests already under way.
    std::shared_ptr<PictureLoader> pictureLoader;
    /// The picture set (2 or 4 pixels per point) pictureLoader's requests come from.
    int pictureLoaderSet = 2;
    /// The program's name, before the message of a fault that ends it.
    std::string programName = "stage";
};

class Stage {
public:
    static constexpr float kLogicalWidth = 480.0f;
    static constexpr float kLogicalHeight = 320.0f;
    /// Longest dt a frame passes on, so a stall cannot throw bodies through scenery.
    static constexpr float kMaxFrameTime = 0.1f;
    /// Seconds a shown frame may spend making textures of preloaded pictures (at least one).
    static constexpr double kPreloadSecondsPerFrame = 0.004;

    /// Makes this the current stage for the lifetime of the object (one at a time).
    explicit Stage(const StageServices& services);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    /// The stage that exists now. Aborts with a message when there is none.
    static Stage& current();
    static bool exists();

    // --- services ---
    RenderDevice& device() { return *services_.device; }
    Audio& audio() { return *services_.audio; }
    Store& store() { return *services_.store; }
    TextureCache& textures() { return textures_; }
    /// Full path of an asset file name.
    std::string assetPath(const std::string& file) const;

    // --- scenes ---
    void runWithScene(const Ref<Scene>& scene);
    /// Takes effect after the current frame's timers; the old scene is then destroyed.
    void replaceScene(const Ref<Scene>& scene);
    /// Takes effect after the current frame's timers; the covered scene stops until popped.
    /// Either way the leaving or covered scene's touches in flight are cancelled first.
    void pushScene(const Ref<Scene>& scene);
    void popScene();
    /// Ends the frame loop after this frame.
    void end();
    bool hasEnded() const { return ended_; }
    Scene* runningScene() const;
    size_t sceneCount() const { return scenes_.size(); }

    // --- loop ---
    /// Paused: frames are still drawn but timers, actions and input stop. Touches in flight are
    /// cancelled and queued input is dropped: it belongs to the moment before the pause.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    /// One frame with the measured frame time (capped; 0 on the first frame after a resume).
    void frame(float dt);
    /// Frames run so far.
    long frameCount() const { return frames_; }
    /// Seconds of dt passed on so far.
    double totalTime() const { return totalTime_; }

    // --- input ---
    void queueEvent(const InputEvent& event);
    /// A finger's tap at `at` (stage points) through the queue, each phase a touch set of its
    /// own: what Enter and the other keys that press things send.
    void queueTap(Vec2 at, int finger = kKeyboardFinger);
    /// Output pixels -> stage points through the letterbox.
    Vec2 viewToLogical(Vec2 pixel) const;
    /// Stage points -> output pixels, and the scale between them.
    Affine logicalToView() const;

    // --- keyboard focus ---
    /// The pressable things of the shown screen: visible enabled items of running enabled menus
    /// and visible nodes marked focusable, whose centres lie on the screen; in tree order.
    std::vector<Ref<Node>> focusTargets() const;
    /// The focused target, or null. Focus is shown once a focus key was pressed and hidden by
    /// the next touch; a screen change moves it to the new screen's first target.
    Node* focusedNode() const;
    bool isFocusShown() const { return focus_.isShown(); }
    /// Focuses `node` (a target of the shown screen, or any visible node a screen steers the
    /// focus over itself) and shows the focus.
    void setFocus(Node* node);
    /// Hides the focus frame until the next focus key.
    void hideFocus() { focus_.hide(); }
    /// While a key is being handed to a layer: Shift was held with it.
    bool isFineKey() const { return fineKey_; }
    /// True when a tap at `point` (stage points) would land on a focus target: a pointing hand.
    bool isPressableAt(Vec2 point) const;
    /// Finger id of the taps that Enter makes on the focused target.
    static constexpr int kKeyboardFinger = 90;

    // --- drawing ---
    /// Draws the running scene to the device (begin, walk, end), then the focus frame.
    void draw();
    /// Geometry calls of the last drawn frame.
    int lastGeometryCalls() const { return lastGeometryCalls_; }

private:
    enum class Change { None, Replace, Push, Pop };
    void applyPendingChange();
    void dispatch(const InputEvent& event);
    void dispatchKey(const InputEvent& event);
    void dispatchFocusKey(Key key);
    /// Escape on a screen without Back key handling: a tap on its visible Back button, if any.
    void pressBackButton();
    /// Every touch in flight ends: menus let go of their items, layers hear a cancel.
    void cancelActiveTouches();
    void collectFrameNodes(Node* node, std::vector<Ref<Node>>& out);

    StageServices services_;
    TextureCache textures_;
    std::vector<Ref<Scene>> scenes_;
    Change pending_ = Change::None;
    Ref<Scene> pendingScene_;
    std::deque<InputEvent> queue_;
    std::vector<Ref<Node>> frameNodes_;
    TouchRouter touches_;
    KeyboardFocus focus_;
    bool fineKey_ = false;
    bool ended_ = false;
    bool paused_ = false;
    bool resumedThisFrame_ = false;
    double animationInterval_ = 1.0 / 60.0;
    long frames_ = 0;
    double totalTime_ = 0.0;
    int lastGeometryCalls_ = 0;
};

}  // namespace eng
