// The icon: a wooden plank (Balance) holding a red block (Red) under a glowing bulb (Light), on
// a night-to-sky tile. Drawn in a 64-unit square and scaled, with thicker lines when small.
#include "art/app_icon.h"

#include "art/palette.h"

#include <algorithm>

namespace art {

const std::vector<int>& appIconSizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

void drawAppIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    const double pixels = c.pixelWidth();
    cairo_save(cr);
    cairo_scale(cr, c.w() / 64.0, c.h() / 64.0);
    // Lines under a pixel vanish at 16 px: keep them at least one pixel wide.
    const double line = std::max(1.6, 64.0 / pixels * 1.1);

    // Tile.
    roundRect(cr, 2, 2, 60, 60, 13);
    fillVertical(cr, palette::kNightBottom, palette::kButtonBlue, 2, 62);
    strokeLine(cr, palette::kInk, line);
    cairo_new_path(cr);

    // Bulb glow and glass (Light).
    glow(cr, 44, 20, 17, withAlpha(palette::kGlow, 0.75));
    circle(cr, 44, 20, 8.5);
    fillRadial(cr, hex(0xFFFBE0), palette::kGlow, 41.5, 17.5, 0, 9);
    strokeLine(cr, palette::kGoldDeep, line * 0.8);
    cairo_new_path(cr);

    // Plank on a stone pivot (Balance).
    polygon(cr, {{26, 52}, {38, 52}, {32, 43}});
    fillVertical(cr, palette::kStone, palette::kStoneDark, 43, 52);
    strokeLine(cr, palette::kInk, line * 0.8);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 32, 41);
    cairo_rotate(cr, -0.12);
    roundRect(cr, -24, -3.5, 48, 7, 2);
    fillVertical(cr, palette::kWoodLight, palette::kWoodDark, -3.5, 3.5);
    strokeLine(cr, palette::kInk, line * 0.8);
    cairo_new_path(cr);

    // Red block standing on the plank (Red).
    roundRect(cr, -19, -19, 15, 15.5, 3);
    fillVertical(cr, lighter(palette::kRed, 0.25), palette::kDarkRed, -19, -3.5);
    strokeLine(cr, palette::kInk, line * 0.8);
    cairo_new_path(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace art
