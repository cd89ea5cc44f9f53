// light_tunables.h: the Light game's numbers, with their units.
#pragma once

namespace light {

// Play area for transmitters, screen points; edges count as inside.
constexpr float kPlayAreaWidth = 1024.0f;
constexpr float kPlayAreaHeight = 768.0f;

// The win: seconds the bulb must stay lit, and the first number the clock shows.
constexpr float kWinDelay = 4.0f;
/// Points at each end of the wooden board's picture (its rivets) kept round when it is stretched.
constexpr float kWoodCapWidth = 12.0f;
/// The steel girder's picture: an end rivet in each 24-point end, one more every 28 points between.
constexpr float kGirderCapWidth = 24.0f;
constexpr float kGirderRivetPitch = 28.0f;
/// The crate's picture (Balance's): its corner pegs and panel corners within 13 points of its sides.
constexpr float kCrateCornerWidth = 13.0f;
constexpr int kWinCountdown = 4;

// Lightning: the frame counter runs 0..15; pictures 1, 2, 3 for frames up to 5, 10, 15.
constexpr int kLightningFrames = 16;
constexpr int kLightningFirstEnd = 5;
constexpr int kLightningSecondEnd = 10;
constexpr float kLightningLength = 200.0f;  // points, natural length of the pictures
constexpr int kMaxTransmitters = 10;
constexpr int kMaxLightningNodes = 10;

// Natural picture sizes, points: the factories scale from these.
constexpr float kRangeCircleSize = 200.0f;
constexpr float kWoodW = 300.0f, kWoodH = 30.0f;
constexpr float kWood2W = 300.0f, kWood2H = 20.0f;
constexpr float kRectSize = 64.0f;
constexpr float kRect2Size = 50.0f;
constexpr float kBrickW = 400.0f, kBrickH = 40.0f;
constexpr float kElectricBoxSize = 45.0f;  // source, square transmitter, bulb
constexpr float kRoundTransmitterSize = 50.0f;
constexpr float kWoodJointW = 500.0f, kWoodJointH = 20.0f;
constexpr float kHalfWoodJointW = 300.0f, kHalfWoodJointH = 20.0f;
constexpr float kLSize = 100.0f;
constexpr float kTW = 150.0f, kTH = 100.0f;
constexpr float kLJointSize = 100.0f;
constexpr float kPinSize = 20.0f;
// "L1.png" and "shape_T.png" draw their arms this share of the box's height (an L box is
// square, a T box 1.5 times as wide as high), "shape_Ljoint.png" this share of its side: the
// levels build their L, T and hinged-corner bodies in the same proportions.
constexpr float kBarPieceArm = 0.24f;
constexpr float kTPieceAspect = 1.5f;
constexpr float kLJointArm = 0.2f;

// The end-hinged plank's hinge sits this far in from its end, points.
constexpr float kHalfWoodHingeInset = 5.0f;

// Tags: 0 may be tapped away, 1 may not.
constexpr int kTagRemovable = 0;
constexpr int kTagFixed = 1;
constexpr int kElementZ = 1;
constexpr int kRangeCircleZ = 2;
// Above the completion clock (10), which is added after the board.
constexpr int kLightningZ = 11;

}  // namespace light
