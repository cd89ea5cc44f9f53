// light_board.h: one screen's Light level: the element table, its pictures and bodies, the
// current that runs through it each frame and the tap that removes pieces. The game screen and
// the tutorial each own one; it draws on its owner and builds in the owner's world.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include <box2d/box2d.h>

#include "engine/node.h"
#include "engine/sprite.h"
#include "light/light_records.h"
#include "light/light_tunables.h"
#include "play/physics.h"

namespace light {

/// Level units to screen points for one level.
struct LightPlacement {
    float scale = 0.5f;       ///< positions and sizes
    float rangeScale = 0.5f;  ///< electric ranges
    int32_t dx = -10;         ///< points
    int32_t dy = -20;
};

/// The electric state of one element during one tick.
struct ELEC_PROPERTY {
    eng::Vec2 position;  ///< points, the picture's centre
    int32_t range = 0;   ///< points
    int32_t connected = 0;
};

/// Whole-point distance: coordinates truncated first, the root truncated too.
float distancefromAtoB(eng::Vec2 a, eng::Vec2 b);
/// Range circles touch or overlap.
bool inRange(const ELEC_PROPERTY& a, const ELEC_PROPERTY& b);

/// What the current did in one tick.
enum class CurrentState {
    Lost,  ///< a transmitter left the play area
    Dark,  ///< the chain from source through every transmitter to the bulb is broken
    Lit,   ///< every transmitter carries current and the bulb is reached
};

class LightBoard {
public:
    /// `screen` receives the pictures; `physics` (owned by the screen, with its ground body) the
    /// bodies and hinges, and steps them. The board must not outlive either.
    LightBoard(eng::Node& screen, play::PhysicsWorld& physics);
    /// Takes the lightning pictures off the screen.
    ~LightBoard();
    LightBoard(const LightBoard&) = delete;
    LightBoard& operator=(const LightBoard&) = delete;

    LightElementTable table;

    // --- building (light_factories.cpp) ---
    /// Converts every record with `placement` and builds it by its flags.
    void createlevel(const LightPlacement& placement);
    void addStaticBody(__LIGHT_SPRITE_PROPERTY* r);
    void addDynamicBody(__LIGHT_SPRITE_PROPERTY* r);
    void adddynamicjoint(__LIGHT_SPRITE_PROPERTY* r);

    // --- current (light_current.cpp) ---
    /// Steps the world, moves the pictures and recomputes the current, drawing its lightning.
    /// Pictures follow what Box2D moves: a body moved by hand must be woken (SetAwake) too.
    CurrentState tick(float dt);
    /// Replaces the bulb's picture by `file`, keeping its place and scales; never removable.
    void swapBulb(const char* file);
    /// The bulb's record after the first tick, else null.
    __LIGHT_SPRITE_PROPERTY* bulbRecord() const { return bulb_; }

    /// This tick's lightning pictures are the first `lightning_count`; later ones are hidden.
    std::array<eng::Ref<eng::Sprite>, kMaxLightningNodes> lightning_nodes;
    int lightning_count = 0;
    int lightning_frame = 0;

    // --- taps (light_rules.cpp) ---
    /// The tap procedure at a screen point; true when a piece was removed.
    bool tapAt(eng::Vec2 point);
    /// The picture of `body` when a tap removes it, else null.
    eng::Node* tappablePicture(b2Body* body) const;

private:
    void addlightingfromAtoB(eng::Vec2 a, eng::Vec2 b);
    void clearLightning();
    /// Moves the pictures of the bodies that moved in this step; false when none did and no
    /// piece was built or removed since the last tick.
    bool syncPictures();
    /// The source, chain and bulb passes over the pictures' places, drawing the lightning.
    CurrentState currentPasses();
    /// One lightning picture and the link it was last laid along.
    struct Bolt {
        eng::Ref<eng::Sprite> sprite;
        eng::Vec2 from;
        eng::Vec2 to;
    };
    /// Bolt `index` of lightning picture `picture` (0..2).
    Bolt& boltAt(int picture, int index);
    /// Shows `bolt` as this tick's next lightning picture.
    void show(const Bolt& bolt);
    /// Shows the current links in lightning picture `picture` instead.
    void relayLightning(int picture);
    /// Puts the record's picture on the screen with its place, scale and turn.
    void placeSprite(__LIGHT_SPRITE_PROPERTY* r, int tag, float scaleX, float scaleY);
    void placeRangeCircle(__LIGHT_SPRITE_PROPERTY* r);
    b2Body* makeBody(__LIGHT_SPRITE_PROPERTY* r, b2BodyType type);

    eng::Node& screen_;
    play::PhysicsWorld& physics_;
    b2World& world_;
    b2Body& ground_;
    __LIGHT_SPRITE_PROPERTY* bulb_ = nullptr;
    /// The dark and the lit bulb picture, off the screen until a swap shows one.
    std::array<eng::Ref<eng::Sprite>, 2> bulbs_;
    /// The bolts of each lightning picture: a tick shows its bolts and hides the last tick's,
    /// so the lightning costs no picture made or dropped per frame.
    std::array<std::array<Bolt, kMaxLightningNodes>, 3> bolts_;
    /// Per element record: its body was awake after the last tick's step (all set at first, so
    /// the first tick places every picture).
    std::array<uint8_t, kElementTableSize> awakeLastTick_;
    bool layoutChanged_ = true;  ///< a piece was built or removed since the last tick
    std::optional<CurrentState> lastState_;
};

}  // namespace light
