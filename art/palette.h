// Palette: the colours of the shell and of each game, in one place so pictures of one
// screen agree with each other.
#pragma once

#include "art/canvas.h"

namespace art::palette {

// Shell: a bright morning sky around warm buttons.
inline const Rgba kSkyTop = hex(0x5BB8F0);
inline const Rgba kSkyBottom = hex(0xD8F1FF);
inline const Rgba kInk = hex(0x2B2440);  // outlines and dark text
inline const Rgba kCream = hex(0xFFF7E8);
inline const Rgba kPanel = hex(0xFFF3DC);
inline const Rgba kPanelEdge = hex(0x8A5A2B);
inline const Rgba kButtonOrange = hex(0xFF9F2E);
inline const Rgba kButtonTeal = hex(0x2BB3A3);
inline const Rgba kButtonBlue = hex(0x3E8EE8);
inline const Rgba kButtonPurple = hex(0x8B6CE0);
inline const Rgba kButtonGreen = hex(0x4CBF4C);
inline const Rgba kButtonRed = hex(0xE25B4B);
inline const Rgba kGold = hex(0xFFC93C);
inline const Rgba kGoldDeep = hex(0xE59A12);
inline const Rgba kStarOff = hex(0xB9B2C8);

// Balance: warm wood and sky.
inline const Rgba kWoodLight = hex(0xE3B071);
inline const Rgba kWood = hex(0xC98B4F);
inline const Rgba kWoodDark = hex(0x7A4A22);
inline const Rgba kWoodGrain = hex(0x9C6634);
inline const Rgba kBalanceSkyTop = hex(0x7FC8F0);
inline const Rgba kBalanceSkyBottom = hex(0xFFE9C4);
inline const Rgba kGrass = hex(0x7CC35A);
inline const Rgba kGrassDark = hex(0x4E8F3A);
inline const Rgba kStone = hex(0xB9B1A6);
inline const Rgba kStoneDark = hex(0x6F665C);

// Red: bright blocks on light ground.
inline const Rgba kRedGroundTop = hex(0xFFF8EC);
inline const Rgba kRedGroundBottom = hex(0xF3E3C8);
inline const Rgba kRed = hex(0xEE3B36);
inline const Rgba kDarkRed = hex(0x8C1C22);
inline const Rgba kGreen = hex(0x2FBF5B);
inline const Rgba kBlue = hex(0x3C8DF2);

// Light: night and glow.
inline const Rgba kNightTop = hex(0x070C24);
inline const Rgba kNightBottom = hex(0x1F2D63);
inline const Rgba kGlow = hex(0xFFD84D);
inline const Rgba kSpark = hex(0x8FEAFF);
inline const Rgba kSteel = hex(0x8E9BB5);
inline const Rgba kSteelDark = hex(0x3B4560);
inline const Rgba kNightWood = hex(0xA87442);

}  // namespace art::palette
