// balance_records.h: the tray entry record and the tray table of the level being played.
#pragma once

#include <cstdint>
#include <memory>

#include "balance/balance_shapes.h"
#include "balance/balance_tunables.h"
#include "engine/sprite.h"

namespace balance {

/// The picture of a tray entry: weak, as the screen owns it, yet readable every tick without
/// taking a share of it.
class PictureRef {
public:
    PictureRef() = default;
    PictureRef(const eng::Ref<eng::Sprite>& picture)
        : weak_(picture), raw_(picture.get()) {}  // implicit, as weak_ptr is
    PictureRef& operator=(const eng::Ref<eng::Sprite>& picture) {
        weak_ = picture;
        raw_ = picture.get();
        return *this;
    }
    eng::Ref<eng::Sprite> lock() const { return weak_.lock(); }
    /// The picture while it lives, else null; valid until the scene graph next changes.
    eng::Sprite* peek() const { return weak_.expired() ? nullptr : raw_; }

private:
    std::weak_ptr<eng::Sprite> weak_;
    eng::Sprite* raw_ = nullptr;
};

/// One tray entry.
struct __BALANCE_SPRITE_PROPERTY {
    __SPRITE_TYPE type = SHAPE_NONE;  ///< 2..20 waiting, PLACED once dropped, NONE ends the list
    int32_t width = 0;                ///< W, points
    int32_t height = 0;               ///< H, points
    int32_t size = 0;                 ///< T, points (disc diameter, bar thickness)
    float angle = 0.0f;               ///< radians, counter-clockwise, at which it will be dropped
    /// The picture showing the entry, owned by the screen; empty until the tray first shows it.
    PictureRef sprite;
};

}  // namespace balance
