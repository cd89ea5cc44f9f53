// particles.cpp: particle files and the emitter's simulation.
#include "particles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <sys/stat.h>
#include <pugixml.hpp>

#include "draw_context.h"
#include "file_read.h"
#include "log.h"
#include "stage.h"

namespace eng {

namespace {

// Reads particle settings from a property list and simulates the emitter they describe. create()
// loads a file and hands the config to createWithConfig(); once the node enters the running scene,
// a per-frame timer calls update(), which emits, ages, moves and drops particles, and draw() turns
// each live one into a quad. update() changes the particle vector while draw() only reads it. The
// position type must be read the same way in both, because it decides which space the stored
// positions are in.
constexpr int kGlOne = 1;
// A particle file is a page of settings; anything larger is not one.
constexpr size_t kMaxParticleFileBytes = 1u << 20;
constexpr float kDegToRad = static_cast<float>(M_PI) / 180.0f;

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Limits of particle settings, well above the game's own effects (240 and 600 particles of
// 14-22 points living under 2 s).
constexpr float kMaxParticles = 5000.0f;
constexpr float kMaxSeconds = 3600.0f;  // emission time
constexpr float kMaxLife = 60.0f;       // seconds one particle lives
constexpr float kMaxSize = 256.0f;      // points across
constexpr float kMaxSpeed = 5000.0f;    // points/s
constexpr float kMaxAccel = 20000.0f;   // points/s^2
constexpr float kMaxDegrees = 3600.0f;
constexpr float kMaxSpin = 36000.0f;   // degrees over a life
constexpr float kMaxSpread = 4096.0f;  // points either side of the emitter

std::string formatSetting(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

bool loadParticleConfig(const std::string& path, ParticleConfig& c, std::string& error) {
    std::string text;
    if (!readRegularFile(path, kMaxParticleFileBytes, text, error)) {
        struct stat info {};
        // lstat does not follow links, so a link whose target is gone still counts as present and
        // keeps the reader's own error text.
        if (::lstat(path.c_str(), &info) != 0) error = "file not found";
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = parsed.description();
        return false;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict>";
        return false;
    }
    std::map<std::string, std::string> values;
    // Keys and values are siblings in turn. The walk visits both and passes over values because
    // their element name is not "key". A repeated key keeps its last value, and a final key
    // without a value ends the loop.
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (std::string(n.name()) != "key") continue;
        pugi::xml_node v = n.next_sibling();
        if (!v) break;
        std::string kind = v.name();
        // Boolean elements carry their value in their name and have no text, so they are stored as
        // digits that num can parse.
        if (kind == "true" || kind == "false")
            values[n.text().get()] = kind == "true" ? "1" : "0";
        else
            values[n.text().get()] = v.text().get();
    }
    // Every setting within a range far beyond any real effect: an edited file cannot ask for
    // billions of particles or sizes no frame can fill. What was held back is said once per load.
    std::string clamped;
    // An absent key or text that does not start with a number gives the fallback silently.
    // Otherwise the value is held to low..high and any change is noted: maxParticles "9000" yields
    // 5000 and the note "maxParticles 9000 -> 5000".
    auto num = [&values, &clamped](const char* key, float fallback, float low, float high) {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        char* end = nullptr;
        const double read = std::strtod(it->second.c_str(), &end);
        if (end == it->second.c_str()) return fallback;
        // NaN is tested first because the comparisons in max and min would turn it into the low
        // bound instead of the fallback.
        const double held = std::isnan(read) ? fallback : std::min<double>(high, std::max<double>(low, read));
        const float v = static_cast<float>(held);
        // Compared as doubles, before narrowing: 0.1 changes slightly as a float but was not held
        // back. NaN differs from everything, so it is reported too.
        if (held != read) {
            clamped +=
                std::string(clamped.empty() ? "" : ", ") + key + " " + it->second + " -> " + formatSetting(v);
        }
        return v;
    };
    c.maxParticles = static_cast<int>(num("maxParticles", 0, 0, kMaxParticles));
    // update() treats any negative duration as endless, so the low bound of -1 keeps that meaning
    // reachable.
    c.duration = num("duration", -1, -1, kMaxSeconds);
    c.gravity = Vec2(num("gravityx", 0, -kMaxAccel, kMaxAccel), num("gravityy", 0, -kMaxAccel, kMaxAccel));
    c.speed = num("speed", 0, -kMaxSpeed, kMaxSpeed);
    c.speedVar = num("speedVariance", 0, -kMaxSpeed, kMaxSpeed);
    c.angle = num("angle", 0, -kMaxDegrees, kMaxDegrees);
    c.angleVar = num("angleVariance", 0, -kMaxDegrees, kMaxDegrees);
    c.life = num("particleLifespan", 0, 0, kMaxLife);
    c.lifeVar = num("particleLifespanVariance", 0, -kMaxLife, kMaxLife);
    c.startSize = num("startParticleSize", 0, 0, kMaxSize);
    c.startSizeVar = num("startParticleSizeVariance", 0, -kMaxSize, kMaxSize);
    c.endSize = num("finishParticleSize", -1, -1, kMaxSize);
    c.endSizeVar = num("finishParticleSizeVariance", 0, -kMaxSize, kMaxSize);
    const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        std::string ch = channels[i];
        c.startColor[i] = num(("startColor" + ch).c_str(), 1, 0, 1);
        c.startColorVar[i] = num(("startColorVariance" + ch).c_str(), 0, -1, 1);
        // Without finish colours a particle ends white with alpha 0, so it fades out.
        c.endColor[i] = num(("finishColor" + ch).c_str(), i == 3 ? 0.0f : 1.0f, 0, 1);
        c.endColorVar[i] = num(("finishColorVariance" + ch).c_str(), 0, -1, 1);
    }
    c.posVar = Vec2(num("sourcePositionVariancex", 0, -kMaxSpread, kMaxSpread),
                    num("sourcePositionVariancey", 0, -kMaxSpread, kMaxSpread));
    c.radialAccel = num("radialAcceleration", 0, -kMaxAccel, kMaxAccel);
    c.radialAccelVar = num("radialAccelVariance", 0, -kMaxAccel, kMaxAccel);
    c.tangentialAccel = num("tangentialAcceleration", 0, -kMaxAccel, kMaxAccel);
    c.tangentialAccelVar = num("tangentialAccelVariance", 0, -kMaxAccel, kMaxAccel);
    c.startSpin = num("rotationStart", 0, -kMaxSpin, kMaxSpin);
    c.startSpinVar = num("rotationStartVariance", 0, -kMaxSpin, kMaxSpin);
    c.endSpin = num("rotationEnd", 0, -kMaxSpin, kMaxSpin);
    c.endSpinVar = num("rotationEndVariance", 0, -kMaxSpin, kMaxSpin);
    // Only kGlOne selects additive blending; an absent key falls back to a different value and so
    // to alpha blending.
    c.additive = static_cast<int>(num("blendFuncDestination", 771, 0, 65535)) == kGlOne;
    if (!clamped.empty())
        log("particle file %s: settings out of range, held to their limits: %s", path.c_str(),
            clamped.c_str());
    auto tex = values.find("textureFileName");
    c.textureFile = tex == values.end() ? "" : tex->second;
    return true;
}

Ref<ParticleSystem> ParticleSystem::create(const std::string& file) {
    Stage& stage = Stage::current();
    ParticleConfig config;
    std::string error;
    // The name test runs first, so a name containing two dots in a row is never looked up and
    // leaves the error text unset.
    bool ok =
        file.find("..") == std::string::npos && loadParticleConfig(stage.assetPath(file), config, error);
    if (!ok) {
        if (stage.textures().noteMissing(file))
            log("missing particle file: %s (%s)", file.c_str(), error.c_str());
        config = ParticleConfig();
        // The default duration of -1 would keep the emitter active for ever. With 0 the first
        // update() ends it, and auto-removal can then take place.
        config.duration = 0.0f;
    }
    auto p = createWithConfig(config);
    p->file_ = file;
    return p;
}

Ref<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto p = std::make_shared<ParticleSystem>();
    p->config_ = config;
    if (!config.textureFile.empty()) p->texture_ = Stage::current().textures().get(config.textureFile);
    // maxParticles must not be negative, as the cast would make it huge. update() never lets the
    // vector outgrow this reservation, so emitting does not reallocate.
    p->particles_.reserve(static_cast<size_t>(config.maxParticles));
    return p;
}

ParticleSystem::ParticleSystem() { setAnchorPoint(Vec2(0, 0)); }

void ParticleSystem::onEnter() {
    Node::onEnter();
    // The timer survives a removal without cleanup, so a node that enters again may still have it.
    if (!isScheduled("particles")) schedule("particles", [this](float dt) { update(dt); });
}

float ParticleSystem::rand11() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng_); }

// Every random draw advances the one seeded generator, so adding, dropping or reordering draws
// here changes all later particles.
void ParticleSystem::emit(Vec2 origin) {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * rand11());
    // The lifetime divides the deltas below, so zero must not get past this point. With life 0.5,
    // variance 1 and a draw of -0.8 the sum is -0.3, and no particle is added.
    if (p.timeToLive <= 0.0f) return;
    p.origin = origin;
    p.pos = Vec2(origin.x + c.posVar.x * rand11(), origin.y + c.posVar.y * rand11());
    for (int i = 0; i < 4; ++i) {
        float start = clamp01(c.startColor[i] + c.startColorVar[i] * rand11());
        float end = clamp01(c.endColor[i] + c.endColorVar[i] * rand11());
        p.color[i] = start;
        // Change per second: alpha going from 1 to 0 over 2 s gives -0.5.
        p.deltaColor[i] = (end - start) / p.timeToLive;
    }
    float startSize = std::max(0.0f, c.startSize + c.startSizeVar * rand11());
    p.size = startSize;
    if (c.endSize < 0.0f) {
        p.deltaSize = 0.0f;
    } else {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVar * rand11());
        p.deltaSize = (endSize - startSize) / p.timeToLive;
    }
    float startSpin = c.startSpin + c.startSpinVar * rand11();
    float endSpin = c.endSpin + c.endSpinVar * rand11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / p.timeToLive;
    float a = (c.angle + c.angleVar * rand11()) * kDegToRad;
    float speed = c.speed + c.speedVar * rand11();
    p.dir = Vec2(std::cos(a) * speed, std::sin(a) * speed);
    p.radialAccel = c.radialAccel + c.radialAccelVar * rand11();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * rand11();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && config_.maxParticles > 0 && config_.life > 0.0f) {
        // This rate keeps the pool about full: 100 particles living 2 s need 50 a second, one
        // every 0.02 s.
        const float rate = static_cast<float>(config_.maxParticles) / config_.life;
        emitCounter_ += dt;
        // Free particles start at the emitter's place in stage points; the others start at its own
        // origin and are transformed when drawn.
        Vec2 origin = positionType_ == PositionType::Free && parent()
                          ? parent()->convertToWorldSpace(position())
                          : Vec2(0, 0);
        // At least one particle on the first frame so a very short burst still shows.
        if (elapsed_ == 0.0f && particles_.empty() && emitCounter_ * rate < 1.0f) emitCounter_ = 1.0f / rate;
        // Unused time carries over: at 50 a second, 0.05 s emits two particles and leaves 0.01 s.
        while (static_cast<int>(particles_.size()) < config_.maxParticles && emitCounter_ * rate >= 1.0f) {
            emit(origin);
            emitCounter_ -= 1.0f / rate;
        }
        // A full pool discards the saved time, otherwise slots freed later would be refilled in
        // one burst.
        if (static_cast<int>(particles_.size()) >= config_.maxParticles) emitCounter_ = 0.0f;
    }
    elapsed_ += dt;
    // Checked after emission, so even a duration of 0 gets one frame of emitting.
    if (active_ && config_.duration >= 0.0f && elapsed_ >= config_.duration) active_ = false;

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // The last particle fills the gap and the index stays put, so the moved one is still
            // processed this frame. Particle order is not preserved.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        Vec2 offset = p.pos - p.origin;
        float len = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        // A particle exactly on its origin has no direction, so it gets no radial or tangential
        // pull and no division by zero occurs.
        Vec2 radial = len > 0.0f ? offset * (1.0f / len) : Vec2(0, 0);
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // dir is a velocity in points per second, not a unit vector. It is updated first, so the
        // move below uses the new velocity.
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
        for (int k = 0; k < 4; ++k) p.color[k] = clamp01(p.color[k] + p.deltaColor[k] * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Must stay the last statement: the parent may hold the last reference, and removal could then
    // destroy this emitter.
    if (!active_ && particles_.empty() && autoRemove_) removeFromParent(true);
}

void ParticleSystem::draw(DrawContext& ctx, const Affine& toWorld) {
    if (particles_.empty()) return;
    const Texture* tex = texture_.get();
    const BlendMode blend = config_.additive ? BlendMode::Additive : BlendMode::Alpha;
    for (const Particle& p : particles_) {
        float h = p.size * 0.5f;
        // Negated because a positive particle rotation turns clockwise, against the mathematical
        // sense of cos and sin.
        float r = -p.rotation * kDegToRad;
        float cs = std::cos(r) * h, sn = std::sin(r) * h;
        // Corners of the turned square, already scaled by half the size: size 10 without rotation
        // gives (-5,-5), (5,-5), (5,5), (-5,5).
        Vec2 local[4] = {Vec2(-cs + sn, -sn - cs), Vec2(cs + sn, sn - cs), Vec2(cs - sn, sn + cs),
                         Vec2(-cs - sn, -sn + cs)};
        Vec2 corners[4];
        for (int k = 0; k < 4; ++k) {
            Vec2 q = p.pos + local[k];
            corners[k] = positionType_ == PositionType::Free ? q : toWorld.apply(q);
        }
        // Channels were clamped to 0..1 when emitted and updated, so each product fits a byte.
        // Node opacity scales alpha only: alpha 1 at opacity 128 gives 128.
        Color c{static_cast<uint8_t>(p.color[0] * 255.0f), static_cast<uint8_t>(p.color[1] * 255.0f),
                static_cast<uint8_t>(p.color[2] * 255.0f),
                static_cast<uint8_t>(p.color[3] * 255.0f * opacity() / 255.0f)};
        ctx.drawWorldQuad(tex, blend, corners, Rect(0, 0, 1, 1), c);
    }
}

}  // namespace eng
