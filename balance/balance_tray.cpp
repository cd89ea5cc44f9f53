// balance_tray.cpp: building a level into the tray table and laying out the tray row.
#include "balance/balance_board.h"
#include "balance/balance_levels.h"

namespace balance {

using namespace eng;

// Loads a level by turning its scenery into static bodies and copying its tray pieces into the
// table in drop order, then lays out the waiting row. The same layout runs again after each drop
// or put-back. An unknown level leaves the table empty, so waitingIndex returns -1.
void BalanceBoard::initwithlevel(int level) {
    level_ = level;
    for (auto& entry : sprite_array1) entry = __BALANCE_SPRITE_PROPERTY();
    if (const LevelDescription* d = levelDescription(level)) {
        for (const SceneryPiece& p : d->scenery) {
            addStaticBodyWithType(p.type, Vec2(p.x, p.y), p.width, p.height, p.size, p.angle);
        }
        size_t i = 0;
        for (const TrayPiece& p : d->tray) {
            // Pieces beyond the table's size are left out.
            if (i >= static_cast<size_t>(kTableSize)) break;
            __BALANCE_SPRITE_PROPERTY& entry = sprite_array1[i++];
            entry.type = p.type;
            entry.width = p.width;
            entry.height = p.height;
            entry.size = p.size;
            entry.angle = p.angle;
        }
    }
    showpreparedspirite();
}

void BalanceBoard::showpreparedspirite() {
    int slot = 0;
    for (auto& entry : sprite_array1) {
        if (entry.type == SHAPE_PLACED) continue;
        if (entry.type == SHAPE_NONE) break;
        const ShapeInfo* info = shapeInfo(entry.type);
        if (!info) continue;
        Ref<Sprite> picture = entry.sprite.lock();
        // A picture is made only the first time its entry is shown; later layouts reuse it. The
        // entry's reference is weak, so addChild is what keeps it alive.
        if (!picture) {
            picture = Sprite::create(info->picture);
            picture->setCaps(info->capWidth, info->capWidth);
            entry.sprite = picture;
            screen_.addChild(picture, kTrayZ);
        }
        picture->setScale(info->trayScale);
        // slot counts waiting entries only, so the row closes up: once entry 0 is PLACED, entry 1
        // moves to kTrayFirstX.
        picture->setPosition(kTrayFirstX + kTraySpacing * static_cast<float>(slot), kTrayY);
        picture->setRotation(entry.angle * play::kRadiansToPictureDegrees);
        ++slot;
    }
}

int BalanceBoard::waitingIndex() const {
    for (int i = 0; i < kTableSize; ++i) {
        const __SPRITE_TYPE type = sprite_array1[i].type;
        if (type == SHAPE_PLACED) continue;
        if (type == SHAPE_NONE) return -1;
        return i;
    }
    return -1;
}

}  // namespace balance
