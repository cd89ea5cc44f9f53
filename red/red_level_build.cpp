// red_level_build.cpp: the level pipeline: fill the table from the level data, mirror, offsets
// and their corrections, the hint picture, scaling to points and the factories.
#include <cmath>

#include "app/globals.h"
#include "engine/log.h"
#include "red/red_game_layer.h"
#include "red/red_kinds.h"
#include "red/red_levels.h"
#include "red/red_tunables.h"

namespace red {

using namespace eng;

namespace {

struct OffsetCorrection {
    int level;
    bool setY;  ///< y is replaced by dy instead of moved by it
    int dx, dy;
};

// What the screen adds to the offsets a level has set.
const OffsetCorrection kCorrections[] = {
    {4, true, 0, 40},   {13, false, 30, 30}, {14, false, 30, 30}, {15, false, 50, 50},
    {16, false, 30, 30}, {18, false, 70, 0}, {19, false, 70, 0},  {20, false, 70, 0},
    {21, false, 70, 30}, {22, false, 60, 20},
};

struct Hint {
    int level;
    const char* picture;
    float scale, x, y;          ///< English
    float scaleCn, xCn, yCn;    ///< Chinese
};

const Hint kHints[] = {
    {1, "redhelp1.png", 0.6f, 260, 270, 0.6f, 260, 270},
    {2, "redhelp2.png", 0.45f, 260, 280, 0.45f, 260, 280},
    {3, "redhelp3.png", 0.6f, 260, 270, 0.6f, 260, 270},
    {6, "redhelp4.png", 0.5f, 260, 265, 0.6f, 260, 270},
    {12, "redhelp5.png", 0.5f, 260, 265, 0.6f, 260, 270},
};

int toPoints(int units) { return static_cast<int>(static_cast<double>(units) * kLevelScale); }

bool knownLevel(int level) { return level >= 1 && level <= kRedLevelCount; }

}  // namespace

void RedGameLayer::initLevel(int level) {
    if (!knownLevel(level)) level = 1;
    const RedLevelDef& def = redLevelDef(level);
    const int n = static_cast<int>(def.elements.size()) < kRedTableSize ? static_cast<int>(def.elements.size())
                                                                       : kRedTableSize;
    for (int i = 0; i < n; ++i) {
        const RedElementDef& e = def.elements[i];
        __SPRITE_PROPERTY& r = red_sprite_array[i];
        r.type = e.type;
        r.x = e.x;
        r.y = e.y;
        r.width = e.width;
        r.height = e.height;
        r.size = e.size;
        r.angle = e.angle;
        r.sprite = isBuiltKind(e.type) ? Sprite::create(redPicture(e.type)) : nullptr;
        r.isStatic = e.isStatic;
        r.direction = e.direction;
    }
    red_sprite_array_length = n;
    if (level >= kFirstMirroredLevel && level <= kLastMirroredLevel) {
        for (int i = 0; i < n; ++i) red_sprite_array[i].y = kMirrorHeight - red_sprite_array[i].y;
    }
    if (def.setsOffsetX) red_offset_x = def.offsetX;
    if (def.setsOffsetY) red_offset_y = def.offsetY;
    log("init level %d", level);
}

void RedGameLayer::correctOffsets(int level) {
    for (const OffsetCorrection& c : kCorrections) {
        if (c.level != level) continue;
        red_offset_x += c.dx;
        red_offset_y = c.setY ? c.dy : red_offset_y + c.dy;
    }
}

void RedGameLayer::createlevel() {
    for (const Hint& h : kHints) {
        if (h.level != current_level) continue;
        const bool cn = gLanguage == 1;
        auto hint = Sprite::create(app::localized(h.picture));
        hint->setScale(cn ? h.scaleCn : h.scale);
        hint->setPosition(cn ? h.xCn : h.x, cn ? h.yCn : h.y);
        addChild(hint, kHintZ);
    }
    for (int i = 0; i < red_sprite_array_length; ++i) {
        __SPRITE_PROPERTY& r = red_sprite_array[i];
        r.x = toPoints(r.x) + red_offset_x;
        r.y = toPoints(r.y) + red_offset_y;
        r.width = toPoints(r.width);
        r.height = toPoints(r.height);
        r.size = toPoints(r.size);
        if (r.isStatic) {
            addStaticBody(&r);
        } else {
            addDynamicBody(&r);
        }
    }
}

}  // namespace red
