// light_current.cpp: each frame's current: step, picture sync, source, chain and bulb passes,
// the one-frame lightning pictures and the bulb picture swap.
#include <array>
#include <cmath>
#include <cstdint>

#include "light/light_board.h"
#include "play/physics.h"

namespace light {

using eng::Sprite;
using eng::Vec2;
using play::kRadiansToPictureDegrees;
using play::POINTS_PER_METRE;

namespace {

bool outsidePlayArea(Vec2 p) {
    return p.x < 0.0f || p.x > kPlayAreaWidth || p.y < 0.0f || p.y > kPlayAreaHeight;
}

ELEC_PROPERTY stateOf(const __LIGHT_SPRITE_PROPERTY& r) {
    ELEC_PROPERTY e;
    e.position = r.sprite->position();
    e.range = r.elecRange;
    return e;
}

const char* const kLightningPictures[] = {"lighting1.png", "lighting2.png", "lighting3.png"};

int lightningPicture(int frame) {
    if (frame <= kLightningFirstEnd) return 0;
    if (frame <= kLightningSecondEnd) return 1;
    return 2;
}

// Whether two transmitters reach each other, worked out on first asking.
class ReachTable {
public:
    ReachTable(const std::array<ELEC_PROPERTY, kMaxTransmitters>& tx, int count) : tx_(tx) {
        for (int a = 0; a < count; ++a) known_[a].fill(kUnknown);
    }
    bool between(int a, int b) {
        int8_t& k = known_[a][b];
        if (k == kUnknown) known_[b][a] = k = inRange(tx_[a], tx_[b]) ? 1 : 0;
        return k == 1;
    }

private:
    static constexpr int8_t kUnknown = -1;
    const std::array<ELEC_PROPERTY, kMaxTransmitters>& tx_;
    std::array<std::array<int8_t, kMaxTransmitters>, kMaxTransmitters> known_;
};

}  // namespace

float distancefromAtoB(Vec2 a, Vec2 b) {
    const int dx = static_cast<int>(b.x) - static_cast<int>(a.x);
    const int dy = static_cast<int>(b.y) - static_cast<int>(a.y);
    return static_cast<float>(static_cast<int>(std::sqrt(static_cast<float>(dx * dx + dy * dy))));
}

bool inRange(const ELEC_PROPERTY& a, const ELEC_PROPERTY& b) {
    const int reach = (a.range + b.range) / 2;
    const int64_t dx = static_cast<int64_t>(static_cast<int>(b.position.x)) - static_cast<int>(a.position.x);
    const int64_t dy = static_cast<int64_t>(static_cast<int>(b.position.y)) - static_cast<int>(a.position.y);
    const int64_t squared = dx * dx + dy * dy;
    // Asked hundreds of times a tick: below 2^22 the float square root is exact enough that its
    // truncation is at most `reach` exactly when the square is below (reach + 1)^2.
    if (squared < (int64_t{1} << 22))
        return reach >= 0 && squared < (int64_t{reach} + 1) * (int64_t{reach} + 1);
    const float distance = static_cast<float>(static_cast<int64_t>(std::sqrt(static_cast<float>(squared))));
    return distance <= static_cast<float>(reach);
}

LightBoard::LightBoard(eng::Node& screen, play::PhysicsWorld& physics)
    : screen_(screen), physics_(physics), world_(*physics.world()), ground_(*physics.groundBody()) {
    awakeLastTick_.fill(1);
    // Both bulbs and every bolt are made with the board, and the bolts join the screen hidden,
    // so that no tick waits for a picture, makes one or adds one to the screen.
    bulbs_ = {Sprite::create("bulb.png"), Sprite::create("bulb2.png")};
    for (int picture = 0; picture < static_cast<int>(bolts_.size()); ++picture) {
        for (int i = 0; i < kMaxLightningNodes; ++i) {
            const eng::Ref<Sprite>& bolt = boltAt(picture, i).sprite;
            bolt->setVisible(false);
            screen_.addChild(bolt, kLightningZ);
        }
    }
}

LightBoard::~LightBoard() {
    for (auto& picture : bolts_) {
        for (Bolt& bolt : picture) {
            if (bolt.sprite) bolt.sprite->removeFromParent(true);
        }
    }
}

void LightBoard::clearLightning() {
    for (int i = 0; i < lightning_count; ++i) lightning_nodes[i]->setVisible(false);
    lightning_count = 0;
}

void LightBoard::addlightingfromAtoB(Vec2 a, Vec2 b) {
    if (lightning_count >= kMaxLightningNodes) return;
    Bolt& bolt = boltAt(lightningPicture(lightning_frame), lightning_count);
    if (bolt.from == a && bolt.to == b) {
        show(bolt);
        return;
    }
    bolt.from = a;
    bolt.to = b;
    const Vec2 mid(static_cast<float>(static_cast<int>((a.x + b.x) / 2.0f)),
                   static_cast<float>(static_cast<int>((a.y + b.y) / 2.0f)));
    const float length = distancefromAtoB(a, b);
    const float direction = std::atan2(b.y - a.y, b.x - a.x);
    bolt.sprite->setPosition(mid);
    bolt.sprite->setScaleX(length / kLightningLength);
    bolt.sprite->setScaleY(1.0f);
    bolt.sprite->setRotation(direction * kRadiansToPictureDegrees);
    show(bolt);
}

LightBoard::Bolt& LightBoard::boltAt(int picture, int index) {
    Bolt& bolt = bolts_[static_cast<size_t>(picture)][static_cast<size_t>(index)];
    if (!bolt.sprite) {
        bolt.sprite = Sprite::create(kLightningPictures[picture]);
        // No link yet: the first use always lays it.
        bolt.from = Vec2(-1e9f, -1e9f);
    }
    return bolt;
}

void LightBoard::relayLightning(int picture) {
    const int count = lightning_count;
    lightning_count = 0;
    for (int i = 0; i < count; ++i) {
        const Sprite& old = *lightning_nodes[static_cast<size_t>(i)];
        Bolt& bolt = boltAt(picture, i);
        if (bolt.sprite.get() != &old) {
            bolt.sprite->setPosition(old.position());
            bolt.sprite->setScaleX(old.scaleX());
            bolt.sprite->setScaleY(old.scaleY());
            bolt.sprite->setRotation(old.rotation());
            bolt.from = Vec2(-1e9f, -1e9f);  // laid by copy: the next pass lays it afresh
            lightning_nodes[static_cast<size_t>(i)]->setVisible(false);
        }
        show(bolt);
    }
}

void LightBoard::show(const Bolt& bolt) {
    bolt.sprite->setVisible(true);
    eng::Ref<Sprite>& shown = lightning_nodes[static_cast<size_t>(lightning_count++)];
    if (shown != bolt.sprite) shown = bolt.sprite;
}

void LightBoard::swapBulb(const char* file) {
    if (!bulb_ || !bulb_->sprite) return;
    // Both bulb pictures join the screen with the level (createlevel): the tick that lights the
    // bulb or puts it out only shows one and hides the other.
    eng::Ref<Sprite> next;
    for (const eng::Ref<Sprite>& prepared : bulbs_) {
        if (prepared->fileName() == file && prepared != bulb_->sprite) next = prepared;
    }
    if (!next) return;  // already showing `file`
    Sprite& shown = *bulb_->sprite;
    next->setPosition(shown.position());
    next->setScaleX(shown.scaleX());
    next->setScaleY(shown.scaleY());
    // Turned as the bulb's body is: a resting body's picture is not placed again by the sync.
    next->setRotation(shown.rotation());
    shown.setVisible(false);
    next->setVisible(true);
    bulb_->sprite = next;
}

bool LightBoard::syncPictures() {
    bool moved = layoutChanged_;
    layoutChanged_ = false;
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
        auto* r = reinterpret_cast<__LIGHT_SPRITE_PROPERTY*>(body->GetUserData().pointer);
        if (!r) continue;
        // A body that fell asleep during this step still moved in it.
        uint8_t& wasAwake = awakeLastTick_[static_cast<size_t>(r - table.light_sprite_array.data())];
        const bool awake = body->IsAwake();
        if (!awake && !wasAwake) continue;
        wasAwake = awake;
        moved = true;
        const Vec2 at(body->GetPosition().x * POINTS_PER_METRE, body->GetPosition().y * POINTS_PER_METRE);
        const float angle = body->GetAngle();
        r->sprite->setPosition(at);
        r->sprite->setRotation(angle == 0.0f ? 0.0f : angle * kRadiansToPictureDegrees);
        if (r->elecCircle) r->elecCircle->setPosition(at);
    }
    return moved;
}

CurrentState LightBoard::tick(float dt) {
    const int shownPicture = lightningPicture(lightning_frame);
    lightning_frame += 1;
    if (lightning_frame >= kLightningFrames) lightning_frame = 0;
    physics_.step(dt);
    // A world at rest keeps last tick's current and its links: nothing the passes read changed.
    if (!syncPictures() && lastState_ && *lastState_ != CurrentState::Lost) {
        const int picture = lightningPicture(lightning_frame);
        if (picture != shownPicture) relayLightning(picture);
        return *lastState_;
    }
    lastState_ = currentPasses();
    return *lastState_;
}

CurrentState LightBoard::currentPasses() {
    clearLightning();
    ELEC_PROPERTY source;
    ELEC_PROPERTY bulb;
    std::array<ELEC_PROPERTY, kMaxTransmitters> tx;
    int j = 0;
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
        auto* r = reinterpret_cast<__LIGHT_SPRITE_PROPERTY*>(body->GetUserData().pointer);
        if (!r) continue;
        if (r->type == LIGHT_ENERGYSOURCE) {
            source = stateOf(*r);
        } else if (r->type == LIGHT_BULB) {
            bulb = stateOf(*r);
            bulb_ = r;
        } else if (isTransmitter(r->type) && j < kMaxTransmitters) {
            tx[j++] = stateOf(*r);
        }
    }

    // Source pass: the first transmitter in reach of the source takes the current.
    for (int k = 0; k < j; ++k) {
        if (outsidePlayArea(tx[k].position)) return CurrentState::Lost;
        if (inRange(tx[k], source)) {
            tx[k].connected = source.connected = 1;
            addlightingfromAtoB(source.position, tx[k].position);
            break;
        }
    }
    if (!source.connected) return CurrentState::Dark;

    // Chain pass: j rounds, each linking transmitters to the source or to a carrier. A round
    // that links nothing leaves every later round the same, so they are skipped; each pair's
    // reach is worked out once a tick.
    ReachTable reach(tx, j);
    for (int round = 0; round < j; ++round) {
        bool linked = false;
        for (int m = 0; m < j; ++m) {
            if (!tx[m].connected) {
                if (inRange(tx[m], source)) {
                    tx[m].connected = 1;
                    addlightingfromAtoB(source.position, tx[m].position);
                    linked = true;
                    break;
                }
                for (int n = 0; n < j; ++n) {
                    if (tx[n].connected && reach.between(n, m)) {
                        tx[n].connected = tx[m].connected = 1;
                        addlightingfromAtoB(tx[n].position, tx[m].position);
                        linked = true;
                        break;
                    }
                }
            }
            if (outsidePlayArea(tx[m].position)) return CurrentState::Lost;
        }
        if (!linked) break;
    }
    for (int k = 0; k < j; ++k) {
        if (!tx[k].connected) return CurrentState::Dark;
    }

    // Bulb pass.
    for (int t = 0; t < j; ++t) {
        if (inRange(tx[t], bulb)) {
            tx[t].connected = bulb.connected = 1;
            addlightingfromAtoB(bulb.position, tx[t].position);
            break;
        }
    }
    return bulb.connected ? CurrentState::Lit : CurrentState::Dark;
}

}  // namespace light
