// Widgets: the pieces several screens share: buttons, icons, stars, digit strips, plates.
#pragma once

#include "art/canvas.h"

#include <string>

namespace art {

enum class Lang { En, Cn };

/// Text in both languages; `pick` chooses one.
struct Words {
    const char* en;
    const char* cn;
    const char* pick(Lang l) const { return l == Lang::Cn ? cn : en; }
};

/// Small vector icons drawn white into a square of side `s` centred at (cx, cy).
enum class Icon {
    None,
    Play,
    Note,
    Speaker,
    Info,
    Question,
    Reset,
    Menu,
    Back,
    Replay,
    Next,
};
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, Rgba colour);

/// A rounded button filling the canvas: gradient body, outline, gloss, optional icon at the
/// left, and its label. Pressed: darker, sunk by a point, no drop shadow.
void drawTextButton(Canvas& c, Rgba base, Icon icon, const std::string& label, bool pressed);

/// A round button filling the canvas with a white icon; `off` crosses the icon out and greys it.
void drawRoundButton(Canvas& c, Rgba base, Icon icon, bool off, bool pressed);

/// A five-pointed star filling the canvas: lit gold with a glint, unlit a hollow grey star.
void drawStarPicture(Canvas& c, bool lit);

/// A strip of equal cells starting at `first` and running through '9', then one '-' cell.
void drawDigitStrip(Canvas& c, char first, double cellW, double cellH, Rgba fill, Rgba outline, Rgba shade);

/// A single big digit for the level cells.
void drawDigit(Canvas& c, int digit);

/// A cream panel with a wooden rim, filling the canvas minus `inset` on each side.
void drawPanel(Canvas& c, double inset, double radius, Rgba body, Rgba rim);

/// A standard title text: white with a dark outline.
TextStyle titleStyle(double size);
/// Dark text on a light ground.
TextStyle inkStyle(double size);

}  // namespace art
