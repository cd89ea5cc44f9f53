// Balance pictures: wooden shapes whose outlines are their collision shapes, the tray
// shelf and the three backgrounds.
#pragma once

#include "art/canvas.h"

namespace art {

/// The shape kinds the Balance game draws.
enum class BalanceShape {
    Rect,
    Circle,
    Triangle,
    Triangle2,
    Gunzi,
    Xiepo,
    Xiepo2,
    L,
    L2,
    LL,
    U1,
    U2,
    T,
    T2,
    Gong,
    Ugong,
    Seven,
    Ao,
    Shi,
};

/// Draws the shape filling the canvas; bar-built kinds use `thickness` points for their bars.
void drawBalanceShape(Canvas& c, BalanceShape shape, double thickness);
void drawBalanceBackground(Canvas& c, int variant);
void drawTrayShelf(Canvas& c);
void drawFinger(Canvas& c);

}  // namespace art
