// Text pictures: the lesson notes of the three help screens and the Red hints, in English
// and Chinese.
#pragma once

#include "art/canvas.h"
#include "art/widgets.h"

namespace art {

/// Balance lesson note 1..4.
void drawWizardText(Canvas& c, int n, Lang lang);
/// Light lesson note 1..7 (7 is the level 2 hint).
void drawLightHint(Canvas& c, int n, Lang lang);
/// The mouse, keys and controller card of a help screen: game 0 Balance, 2 Light.
void drawControlsCard(Canvas& c, int game, Lang lang);
/// The same words for game 0, 1 or 2 (Red's stand on its help panel).
const char* controlsWords(int game, Lang lang);
/// Red level hint 1..5.
void drawRedHint(Canvas& c, int n, Lang lang);

}  // namespace art
