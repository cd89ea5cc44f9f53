// Particles: writes the two emitter property lists and draws their textures.
#include "art/particles.h"

#include "art/palette.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace art {

namespace {

/// One key of the emitter description: a number (real or integer) or a string.
struct Entry {
    std::string key;
    // Tells writePlist which value field to read: Real and Integer use number, String uses str,
    // and the other field is left at 0 or empty.
    enum Type { Real, Integer, String } type;
    double number;
    std::string str;
};

Entry real(const char* k, double v) { return {k, Entry::Real, v, {}}; }
// The int travels as a double, which holds a 32-bit int exactly, so the cast back in writePlist
// returns the same value.
Entry integer(const char* k, int v) { return {k, Entry::Integer, double(v), {}}; }
Entry string(const char* k, const char* v) { return {k, Entry::String, 0, v}; }

// Four fixed decimals, so 0.4 becomes "0.4000" and -260 becomes "-260.0000"; a magnitude below
// 0.00005 is written as zero.
std::string formatReal(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// Writes the entries in vector order as one flat dict, replacing any file at the path. Keys and
// strings go out unescaped, so they must not contain XML characters such as & or <. A repeated key
// would be written twice, so callers must keep keys unique.
bool writePlist(const std::string& path, const std::vector<Entry>& entries) {
    std::ofstream f(path, std::ios::trunc);
    if (!f) return false;
    f << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    for (const Entry& e : entries) {
        f << "    <key>" << e.key << "</key>\n";
        switch (e.type) {
        case Entry::Real: f << "    <real>" << formatReal(e.number) << "</real>\n"; break;
        case Entry::Integer: f << "    <integer>" << int(e.number) << "</integer>\n"; break;
        case Entry::String: f << "    <string>" << e.str << "</string>\n"; break;
        }
    }
    f << "</dict>\n</plist>\n";
    // A failed write leaves the stream's error flag set, so this one test also reports failures
    // seen during the earlier insertions.
    return static_cast<bool>(f);
}

/// The keys both emitters share, with a colour pair.
std::vector<Entry> common(Rgba start, Rgba startVar, Rgba finish) {
    // Splits each colour into separate red, green, blue and alpha entries. The finish variances
    // are fixed at zero, so only the start colour varies; a finish spread for one emitter would
    // need another parameter here.
    return {
        integer("emitterType", 0),
        real("startColorRed", start.r),
        real("startColorGreen", start.g),
        real("startColorBlue", start.b),
        real("startColorAlpha", start.a),
        real("startColorVarianceRed", startVar.r),
        real("startColorVarianceGreen", startVar.g),
        real("startColorVarianceBlue", startVar.b),
        real("startColorVarianceAlpha", startVar.a),
        real("finishColorRed", finish.r),
        real("finishColorGreen", finish.g),
        real("finishColorBlue", finish.b),
        real("finishColorAlpha", finish.a),
        real("finishColorVarianceRed", 0),
        real("finishColorVarianceGreen", 0),
        real("finishColorVarianceBlue", 0),
        real("finishColorVarianceAlpha", 0),
        real("radialAcceleration", 0),
        real("radialAccelVariance", 0),
        real("tangentialAcceleration", 0),
        real("tangentialAccelVariance", 0),
    };
}

}  // namespace

// Lists this emitter's own keys, appends those from common() and writes them together. The two
// sets share no key; one moved into common() must be removed from both emitter lists.
bool writeCelebrationPlist(const std::string& path) {
    // Confetti stars thrown upward that fall back under gravity, many colours, additive.
    std::vector<Entry> e = {
        integer("maxParticles", 240),
        real("duration", -1),
        real("gravityx", 0),
        real("gravityy", -260),
        real("speed", 230),
        real("speedVariance", 80),
        real("angle", 90),
        real("angleVariance", 50),
        real("particleLifespan", 1.4),
        real("particleLifespanVariance", 0.4),
        real("startParticleSize", 22),
        real("startParticleSizeVariance", 8),
        real("finishParticleSize", 8),
        real("finishParticleSizeVariance", 4),
        real("sourcePositionVariancex", 240),
        real("sourcePositionVariancey", 60),
        real("rotationStart", 0),
        real("rotationStartVariance", 180),
        real("rotationEnd", 360),
        real("rotationEndVariance", 180),
        integer("blendFuncSource", 770),
        integer("blendFuncDestination", 1),
        string("textureFileName", "particle_star.png"),
    };
    // Green (0.82 ± 0.5) and blue (0.3 ± 0.6) vary more than red (1.0 ± 0.3), which gives the
    // mixed colours. Alpha starts at 1 with no variance and finishes at 0, so the stars fade out.
    auto c = common(Rgba{1.0, 0.82, 0.3, 1.0}, Rgba{0.3, 0.5, 0.6, 0.0}, Rgba{1.0, 0.6, 0.4, 0.0});
    e.insert(e.end(), c.begin(), c.end());
    return writePlist(path, e);
}

// The angle 0 ± 180 covers the full circle, and with zero gravity and zero accelerations from
// common() the puffs move straight outward, about 70 * 0.4 = 28 units on average. Lifespan also
// sets the emission rate: doubling it to 0.8 would halve the rate to 750 a second, so maxParticles
// has to change with it.
bool writeTouchPlist(const std::string& path) {
    // A short ring of soft dust that spreads and fades where the piece was. The game runs
    // this emitter for only 0.01 s, so the rate (maxParticles / life = 1500 a second) is
    // high enough to give some fifteen puffs in that moment.
    std::vector<Entry> e = {
        integer("maxParticles", 600),
        real("duration", -1),
        real("gravityx", 0),
        real("gravityy", 0),
        real("speed", 70),
        real("speedVariance", 25),
        real("angle", 0),
        real("angleVariance", 180),
        real("particleLifespan", 0.4),
        real("particleLifespanVariance", 0.12),
        real("startParticleSize", 14),
        real("startParticleSizeVariance", 5),
        real("finishParticleSize", 4),
        real("finishParticleSizeVariance", 2),
        real("sourcePositionVariancex", 6),
        real("sourcePositionVariancey", 6),
        real("rotationStart", 0),
        real("rotationStartVariance", 0),
        real("rotationEnd", 0),
        real("rotationEndVariance", 0),
        integer("blendFuncSource", 770),
        integer("blendFuncDestination", 771),
        string("textureFileName", "particle_puff.png"),
    };
    // With zero colour variance the puffs start pure white, and only their alpha varies, 0.9 ±
    // 0.1. They finish in a warm tint at alpha 0.
    auto c = common(Rgba{1.0, 1.0, 1.0, 0.9}, Rgba{0, 0, 0, 0.1}, Rgba{1.0, 0.95, 0.8, 0.0});
    e.insert(e.end(), c.begin(), c.end());
    return writePlist(path, e);
}

// Draws the glow first so the star lies over it. Both are white, which leaves the colouring to the
// emitter's start and finish colours.
void drawParticleStar(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2, cy = c.h() / 2;
    glow(cr, cx, cy, c.w() / 2, Rgba{1, 1, 1, 0.6});
    star(cr, cx, cy, c.w() * 0.42, c.w() * 0.17, 5);
    // The gradient ends at the same 0.42 of the width that sizes the star, so alpha falls from 1
    // in the centre to 0.8 at that distance.
    fillRadial(cr, Rgba{1, 1, 1, 1}, Rgba{1, 1, 1, 0.8}, cx, cy, 0, c.w() * 0.42);
    cairo_new_path(cr);
}

// Fills a circle with a white radial gradient of the same radius. Alpha reaches 0 exactly at the
// rim, so the puff has no hard edge.
void drawParticlePuff(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2, cy = c.h() / 2;
    circle(cr, cx, cy, c.w() / 2);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, c.w() / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the one made here.
    cairo_pattern_destroy(p);
}

}  // namespace art
