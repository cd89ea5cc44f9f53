// light_current.cpp: each frame's current: step, picture sync, source, chain and bulb passes,
// the one-frame lightning pictures and the bulb picture swap.
#include <cmath>

#include "engine/stage.h"
#include "light/light_board.h"
#include "play/physics.h"

namespace light {

using eng::Sprite;
using eng::Vec2;
using play::POINTS_PER_METRE;
using play::kRadiansToPictureDegrees;

namespace {

bool outsidePlayArea(Vec2 p) { return p.x < 0.0f || p.x > kPlayAreaWidth || p.y < 0.0f || p.y > kPlayAreaHeight; }

ELEC_PROPERTY stateOf(const __LIGHT_SPRITE_PROPERTY& r) {
    ELEC_PROPERTY e;
    e.position = r.sprite->position();
    e.range = r.elecRange;
    return e;
}

const char* lightningPicture(int frame) {
    if (frame <= kLightningFirstEnd) return "lighting1.png";
    if (frame <= kLightningSecondEnd) return "lighting2.png";
    return "lighting3.png";
}

}  // namespace

float distancefromAtoB(Vec2 a, Vec2 b) {
    const int dx = static_cast<int>(b.x) - static_cast<int>(a.x);
    const int dy = static_cast<int>(b.y) - static_cast<int>(a.y);
    return static_cast<float>(static_cast<int>(std::sqrt(static_cast<float>(dx * dx + dy * dy))));
}

bool inRange(const ELEC_PROPERTY& a, const ELEC_PROPERTY& b) {
    return distancefromAtoB(a.position, b.position) <= static_cast<float>((a.range + b.range) / 2);
}

LightBoard::LightBoard(eng::Node& screen, play::PhysicsWorld& physics)
    : screen_(screen), physics_(physics), world_(*physics.world()), ground_(*physics.groundBody()) {
    eng::TextureCache& textures = eng::Stage::current().textures();
    const char* const pictures[] = {"lighting1.png", "lighting2.png", "lighting3.png", "bulb.png", "bulb2.png"};
    for (size_t i = 0; i < preloaded_.size(); ++i) preloaded_[i] = textures.get(pictures[i]);
}

LightBoard::~LightBoard() { clearLightning(); }

void LightBoard::clearLightning() {
    for (int i = 0; i < lightning_count; ++i) {
        if (lightning_nodes[i]) lightning_nodes[i]->removeFromParent(true);
        lightning_nodes[i].reset();
    }
    lightning_count = 0;
}

void LightBoard::addlightingfromAtoB(Vec2 a, Vec2 b) {
    if (lightning_count >= kMaxLightningNodes) return;
    const Vec2 mid(static_cast<float>(static_cast<int>((a.x + b.x) / 2.0f)),
                   static_cast<float>(static_cast<int>((a.y + b.y) / 2.0f)));
    const float length = distancefromAtoB(a, b);
    const float direction = std::atan2(b.y - a.y, b.x - a.x);
    auto bolt = Sprite::create(lightningPicture(lightning_frame));
    lightning_nodes[lightning_count++] = bolt;
    bolt->setPosition(mid);
    bolt->setScaleX(length / kLightningLength);
    bolt->setScaleY(1.0f);
    bolt->setRotation(direction * kRadiansToPictureDegrees);
    screen_.addChild(bolt, kLightningZ);
}

void LightBoard::swapBulb(const char* file) {
    if (!bulb_ || !bulb_->sprite) return;
    const Vec2 at = bulb_->sprite->position();
    const float sx = bulb_->sprite->scaleX();
    const float sy = bulb_->sprite->scaleY();
    bulb_->sprite->removeFromParent(true);
    bulb_->sprite = Sprite::create(file);
    bulb_->sprite->setPosition(at);
    bulb_->sprite->setScaleX(sx);
    bulb_->sprite->setScaleY(sy);
    screen_.addChild(bulb_->sprite, kElementZ, kTagFixed);
}

CurrentState LightBoard::tick(float dt) {
    lightning_frame += 1;
    if (lightning_frame >= kLightningFrames) lightning_frame = 0;
    clearLightning();
    physics_.step(dt);

    ELEC_PROPERTY source;
    ELEC_PROPERTY bulb;
    std::array<ELEC_PROPERTY, kMaxTransmitters> tx;
    int j = 0;
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
        auto* r = reinterpret_cast<__LIGHT_SPRITE_PROPERTY*>(body->GetUserData().pointer);
        if (!r) continue;
        const Vec2 at(body->GetPosition().x * POINTS_PER_METRE, body->GetPosition().y * POINTS_PER_METRE);
        const float angle = body->GetAngle();
        r->sprite->setPosition(at);
        r->sprite->setRotation(angle == 0.0f ? 0.0f : angle * kRadiansToPictureDegrees);
        if (r->elecCircle) r->elecCircle->setPosition(at);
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

    // Chain pass: j rounds, each linking transmitters to the source or to a carrier.
    for (int round = 0; round < j; ++round) {
        for (int m = 0; m < j; ++m) {
            if (!tx[m].connected) {
                if (inRange(tx[m], source)) {
                    tx[m].connected = 1;
                    addlightingfromAtoB(source.position, tx[m].position);
                    break;
                }
                for (int n = 0; n < j; ++n) {
                    if (tx[n].connected && inRange(tx[n], tx[m])) {
                        tx[n].connected = tx[m].connected = 1;
                        addlightingfromAtoB(tx[n].position, tx[m].position);
                        break;
                    }
                }
            }
            if (outsidePlayArea(tx[m].position)) return CurrentState::Lost;
        }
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
