// Shell pictures: main menu, credits, game cards, level cells, results panels and the
// in-game control bar.
#pragma once

#include "art/canvas.h"
#include "art/widgets.h"

namespace art {

// Main menu.
void drawMenuSky(Canvas& c);
void drawMenuForeground(Canvas& c);
void drawMenuTriangle(Canvas& c);
void drawSun(Canvas& c);
void drawLogoBoard(Canvas& c);
void drawLogo(Canvas& c, Lang lang);
void drawSettingsCaption(Canvas& c, Lang lang);
void drawSwitchPanel(Canvas& c);
/// Frame 0..2 of the spinning ball in the menu's corner.
void drawMenuBall(Canvas& c, int frame);

// Credits panel.
void drawCreditPanel(Canvas& c);
void drawCreditIcon(Canvas& c, int which);
void drawCreditTitle(Canvas& c, Lang lang);
void drawCreditText(Canvas& c, Lang lang);

// Game selection.
void drawSelectBackground(Canvas& c);
/// Card 0 Balance, 1 Red, 2 Light, 3 coming soon.
void drawGameCard(Canvas& c, int card, Lang lang);
void drawGameIcon(Canvas& c, int card);

// Level selection.
void drawPageBackground(Canvas& c);
void drawLevelCell(Canvas& c, bool open);

// Results.
void drawResultBackground(Canvas& c);
void drawSuccessPanel(Canvas& c, Lang lang);
void drawFailPanel(Canvas& c, Lang lang);
void drawFailPicture(Canvas& c);
void drawFailIcon(Canvas& c);
void drawBestCaption(Canvas& c, Lang lang);

// In-game frame.
void drawControlBar(Canvas& c);
/// A caption plate with its word on top and a dark window whose centre lies `windowDrop`
/// points below the plate's centre, where the read-out sits.
/// Width of the plate inside its picture (points); the bar's three plates line up in one column.
constexpr double kReadoutPlateWidth = 90.0;
/// A caption plate from `plateLeft` with the read-out's window centred at `readoutX`, as far as
/// the plate allows; the read-out's centre is `windowDrop` below the picture's centre.
void drawReadoutPlate(Canvas& c, const char* word, double windowDrop, double plateLeft, double readoutX);
void drawClock(Canvas& c);

}  // namespace art
