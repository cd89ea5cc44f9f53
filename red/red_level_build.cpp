// red_level_build.cpp: the level pipeline: fill the table from the level data, mirror, offsets
// and their corrections, scaling to points and the factories.
#include <cmath>

#include "engine/log.h"
#include "red/red_board.h"
#include "red/red_kinds.h"
#include "red/red_levels.h"
#include "red/red_tunables.h"

namespace red {

using namespace eng;

namespace {

// Turns a level number into built pieces through the shared table, in three steps that depend on
// their order. initLevel fills the records in level units and sets the offsets, correctOffsets
// adjusts those offsets, and createlevel converts each record to points and passes it to a
// factory. createlevel overwrites the records it reads, so calling it again without initLevel
// would scale them twice and build a second set of bodies.
struct OffsetCorrection {
    int level;
    bool setY;  ///< y is replaced by dy instead of moved by it
    int dx, dy;
};

// What the screen adds to the offsets a level has set.
const OffsetCorrection kCorrections[] = {
    {4, true, 0, 40},   {13, false, 30, 30}, {14, false, 30, 30}, {15, false, 50, 50}, {16, false, 30, 30},
    {18, false, 70, 0}, {19, false, 70, 0},  {20, false, 70, 0},  {21, false, 70, 30}, {22, false, 60, 20},
};

// The cast drops the fraction toward zero, so a product of 10.9 becomes 10 and -10.9 becomes -10.
int toPoints(int units) { return static_cast<int>(static_cast<double>(units) * kLevelScale); }

bool knownLevel(int level) { return level >= 1 && level <= kRedLevelCount; }

}  // namespace

void RedBoard::initLevel(int level) {
    // The whole array is cleared, not just the used part, so a short level keeps no records or
    // sprites of a longer one.
    for (auto& record : table.red_sprite_array) record = __SPRITE_PROPERTY{};
    table.red_sprite_array_length = 0;
    table.red_offset_x = kDefaultOffsetX;
    table.red_offset_y = kDefaultOffsetY;
    if (!knownLevel(level)) level = 1;
    const RedLevelDef& def = redLevelDef(level);
    // Elements beyond the table's size are dropped, which keeps the loop inside the array.
    const int n = static_cast<int>(def.elements.size()) < kRedTableSize
                      ? static_cast<int>(def.elements.size())
                      : kRedTableSize;
    for (int i = 0; i < n; ++i) {
        const RedElementDef& e = def.elements[i];
        __SPRITE_PROPERTY& r = table.red_sprite_array[i];
        r.type = e.type;
        r.x = e.x;
        r.y = e.y;
        r.width = e.width;
        r.height = e.height;
        r.size = e.size;
        r.angle = e.angle;
        // A kind that builds nothing gets a null sprite but keeps its place in the table; addBody
        // later skips it.
        r.sprite = isBuiltKind(e.type) ? Sprite::create(redPicture(e.type)) : nullptr;
        r.isStatic = e.isStatic;
        r.direction = e.direction;
    }
    table.red_sprite_array_length = n;
    if (level >= kFirstMirroredLevel && level <= kLastMirroredLevel) {
        // Mirroring happens while y is still in level units, before scaling and offsets. Only y
        // changes; x and the angle stay as the level gives them.
        for (int i = 0; i < n; ++i) table.red_sprite_array[i].y = kMirrorHeight - table.red_sprite_array[i].y;
    }
    // A level can replace either default on its own and leave the other in force.
    if (def.setsOffsetX) table.red_offset_x = def.offsetX;
    if (def.setsOffsetY) table.red_offset_y = def.offsetY;
    log("init level %d", level);
}

void RedBoard::correctOffsets(int level) {
    for (const OffsetCorrection& c : kCorrections) {
        if (c.level != level) continue;
        table.red_offset_x += c.dx;
        // Level 4 sets the y offset to 40 whatever it was, while level 13 adds 30 to both offsets.
        table.red_offset_y = c.setY ? c.dy : table.red_offset_y + c.dy;
    }
}

void RedBoard::createlevel() {
    for (int i = 0; i < table.red_sprite_array_length; ++i) {
        __SPRITE_PROPERTY& r = table.red_sprite_array[i];
        // The offsets are already in points, so they are added after scaling, and to positions
        // only, not to sizes.
        r.x = toPoints(r.x) + table.red_offset_x;
        r.y = toPoints(r.y) + table.red_offset_y;
        r.width = toPoints(r.width);
        r.height = toPoints(r.height);
        r.size = toPoints(r.size);
        if (r.isStatic) {
            // The factory stores this address in the body, so r must refer to the table record and
            // not to a copy.
            addStaticBody(&r);
        } else {
            addDynamicBody(&r);
        }
    }
}

}  // namespace red
