// balance_tunables.h: the Balance game's fixed numbers, with their units, in one place.
#pragma once

namespace balance {

// Tray row.
constexpr float kTrayFirstX = 120.0f;  ///< points, centre of the first waiting shape
constexpr float kTraySpacing = 40.0f;  ///< points between two waiting shapes
constexpr float kTrayY = 293.0f;       ///< points
constexpr int kTrayZ = 10;             ///< z-order of tray pictures
constexpr int kSceneryZ = 1;           ///< z-order of scenery pictures
constexpr int kTableSize = 256;        ///< records in the tray table

// Lifting, dragging and turning.
constexpr float kLiftMinX = 140.0f;            ///< points; a touch left of this lifts nothing
constexpr float kLiftOffsetX = 100.0f;         ///< points the lifted shape stands left of the finger
constexpr unsigned char kLiftedOpacity = 152;  ///< of 255, while dragged
/// Where the keyboard's finger lifts the first shape (points): the shape then shows mid-field.
constexpr float kKeyboardLiftX = 366.0f;
constexpr float kKeyboardLiftY = 180.0f;
constexpr float kTurnDegrees = 30.0f;  ///< picture turn per second-finger tap, clockwise
/// Body angle change per tap (radians): a sixth of the level data's pi, 3.141522.
constexpr double kTurnRadians = 0.5235869333333333;

// Completion.
constexpr int kCountdownStart = 10;       ///< the clock's first number
constexpr float kCompletionWait = 10.0f;  ///< seconds from the last drop to the win
constexpr float kRestWait = 3.0f;         ///< seconds from the last drop once the world rests
constexpr float kFallLine = 0.0f;         ///< points; a dropped shape whose centre is below is lost

// Physics.
constexpr float kMovableDensity = 1.0f;  ///< kg/m^2
constexpr float kSceneryDensity = 2.0f;  ///< kg/m^2

}  // namespace balance
