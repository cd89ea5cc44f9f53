// Red pictures: the blocks and balls (told apart by colour, pattern and outline), their
// animated faces and the bright backgrounds.
#pragma once

#include "art/canvas.h"
#include "art/widgets.h"

namespace art {

/// What the rules ask of a piece; it chooses the pattern as well as the colour.
enum class RedRole {
    Leave,      ///< red: tap it, it must leave the screen
    LeaveHard,  ///< dark red: cannot be tapped, must leave
    Stay,       ///< green: must stay on the screen
    Free,       ///< blue: does not matter
};

/// A 200 x 200 element picture; `fixed` draws the pale, faceless fixed variant.
void drawRedPiece(Canvas& c, RedRole role, bool ball, bool fixed);
/// Face frames: family 1 red, 2 green, 3 dark red, 4 blue; frame from 0.
void drawRedFace(Canvas& c, int family, int frame);
/// Height in points of the bottom strip the first variant's foreground holds (all of its drawing).
constexpr double kRedMeadowsHeight = 67.0;
void drawRedBackground(Canvas& c, int variant, bool skyOnly);
void drawRedCloud(Canvas& c, int variant);
/// The help page: four rows beside the sample blocks and the win rule.
void drawRedHelpPanel(Canvas& c, Lang lang);

}  // namespace art
