// red_tunables.h: the Red game's numbers, with their units.
#pragma once

#include "app/sound_names.h"

namespace red {

// Pushing force: F = area (square points) * kForceNumerator / kForceDenominator newtons, in
// integer arithmetic.
constexpr int kForceNumerator = 30;
constexpr int kForceDenominator = 2500;
constexpr double kBallAreaPi = 3.1415926;

/// A green element faster than this (m/s) is moving: no win is armed while one is.
constexpr float kGreenStillSpeed = 1.0f;
/// Seconds from arming to the success step; also the clock's first number.
constexpr int kCompletionDelay = 3;

// Materials.
constexpr float kFriction = 0.5f;
constexpr float kRestitution = 0.2f;
constexpr float kFixedDensity = 2.0f;  ///< kg/m^2, fixed blocks and balls
constexpr float kMovableBlockDensity = 1.0f;
constexpr float kMovableBallDensity = 2.0f;

// Pictures.
constexpr float kPictureSize = 200.0f;   ///< points, element pictures at scale 1
constexpr float kFaceFrameDelay = 0.2f;  ///< seconds per face frame
constexpr int kElementZ = 1;
constexpr int kHintZ = 0;
constexpr int kFixedTag = 1;  ///< picture tag of the kinds a tap cannot remove
constexpr int kRemovableTag = 0;

// Level units to screen points.
constexpr double kLevelScale = 0.8;
constexpr int kDefaultOffsetX = 70;  ///< points
constexpr int kDefaultOffsetY = 50;
/// Levels whose layout is mirrored vertically (y -> kMirrorHeight - y, level units).
constexpr int kFirstMirroredLevel = 13;
constexpr int kLastMirroredLevel = 24;
constexpr int kMirrorHeight = 320;

// Tap removal.
constexpr const char* kTapSound = app::kButtonSound;
constexpr const char* kTapParticles = "touchparticle.plist";
constexpr float kTapParticleDuration = 0.01f;  ///< seconds
constexpr int kTapParticleZ = 0;

}  // namespace red
