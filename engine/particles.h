// particles.h: a gravity-mode particle emitter read from a property-list file.
// Units: points, seconds, degrees (0 = right, counter-clockwise), colours 0..1.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "node.h"
#include "render_device.h"

namespace eng {

/// What a particle file holds. Every field has the value an absent key means.
struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1.0f;  ///< seconds of emission; -1 emits for ever
    Vec2 gravity;            ///< points/s^2
    float speed = 0.0f, speedVar = 0.0f;
    float angle = 0.0f, angleVar = 0.0f;
    float life = 0.0f, lifeVar = 0.0f;
    float startSize = 0.0f, startSizeVar = 0.0f;
    float endSize = -1.0f, endSizeVar = 0.0f;  ///< -1 keeps the start size
    float startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {0, 0, 0, 0};
    float endColor[4] = {1, 1, 1, 0}, endColorVar[4] = {0, 0, 0, 0};
    Vec2 posVar;
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
    float startSpin = 0.0f, startSpinVar = 0.0f, endSpin = 0.0f, endSpinVar = 0.0f;
    bool additive = false;
    std::string textureFile;
};

/// Reads a particle file. False (with `error` set) when the file is missing or not a plist.
bool loadParticleConfig(const std::string& path, ParticleConfig& out, std::string& error);

class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Grouped };

    /// `file` is relative to the asset folder. A missing or broken file logs one line and gives
    /// an emitter that emits nothing (and removes itself when asked to).
    static Ref<ParticleSystem> create(const std::string& file);
    static Ref<ParticleSystem> createWithConfig(const ParticleConfig& config);
    ParticleSystem();

    void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }
    /// Free: particles stay where they were emitted when the emitter moves.
    void setPositionType(PositionType t) { positionType_ = t; }
    void setDuration(float seconds) { config_.duration = seconds; }
    void setPosVar(Vec2 v) { config_.posVar = v; }
    const ParticleConfig& config() const { return config_; }
    bool isActive() const { return active_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    void stopSystem() { active_ = false; }

    void onEnter() override;
    void draw(DrawContext& ctx, const Affine& toWorld) override;
    std::string describe() const override { return "ParticleSystem(" + file_ + ")"; }

private:
    struct Particle {
        Vec2 pos;  ///< stage points (free) or emitter space (grouped)
        Vec2 origin;
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        float color[4] = {1, 1, 1, 1}, deltaColor[4] = {0, 0, 0, 0};
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };
    void update(float dt);
    void emit(Vec2 origin);
    float rand11();  ///< -1..1

    ParticleConfig config_;
    std::string file_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    PositionType positionType_ = PositionType::Free;
    bool autoRemove_ = false;
    bool active_ = true;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;
    std::mt19937 rng_{20240607u};  // fixed seed: replays draw the same bursts
};

}  // namespace eng
