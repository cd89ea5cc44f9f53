// The application icon: one drawing at every size the desktop asks for, so the menu, the dock
// and the software centre show the same picture.
#pragma once

#include "art/canvas.h"

#include <vector>

namespace art {

/// Pixel sizes of the icon, one square PNG each (hicolor theme sizes).
const std::vector<int>& appIconSizes();

/// Draws the icon filling the canvas (any square size).
void drawAppIcon(Canvas& c);

}  // namespace art
