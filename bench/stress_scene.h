// stress_scene.h: the stress scenes, Balance shapes of every kind added to a Balance screen, all
// of them in view, and a text file of the same world (bodies, fixtures, pictures and the
// screen's other quads) that bench/plain_sdl.cpp steps and draws with no project code.
//  - pile: dropped in rows into one walled box across the screen, smaller as there are more of
//    them (24 points across at 50, 5 at 2000): contacts per body grow with the pile's depth;
//  - bins: 5 points across at every count, 9 to a bin in a grid of small walled bins filled
//    from the bottom left round the level's own bodies: contacts per body stay the same as
//    the scene grows.
#pragma once

#include <cstdio>
#include <string>

#include "bench/level_rig.h"

namespace balance {
class BalanceGameLayer;
}

namespace bench {

enum class StressLayout { Pile, Bins };

/// "pile" or "bins".
const char* layoutName(StressLayout layout);
/// False when `name` is neither.
bool parseLayout(const std::string& name, StressLayout& layout);

/// The Balance screen a stress scene is played on (level 1, no replay).
int stressLevel();

/// Adds `shapes` dynamic shapes and their walls to `layer`'s world and pictures to the layer;
/// returns the shapes' size (points across), 0 when fewer fitted on the screen.
float addStressShapes(balance::BalanceGameLayer& layer, int shapes, StressLayout layout);

/// Writes `rig`'s world and pictures as plain_sdl's stress-scene file:
///   view PIXELS_PER_METRE HEIGHT          metres to output pixels (x right, y up from HEIGHT)
///   step VELOCITY_ITERATIONS POSITION_ITERATIONS GRAVITY_X GRAVITY_Y
///   q ...                                 the screen's quads without the bodies' pictures
///                                         (quad_lines.h), drawn first every frame
///   body TYPE X Y ANGLE VX VY W LDAMP ADAMP GSCALE FIXED BULLET SLEEPY PICTURE PW PH
///   fix circle R CX CY DENSITY FRICTION RESTITUTION SENSOR
///   fix polygon N X1 Y1 NX1 NY1 .. XN YN NXN NYN CX CY DENSITY FRICTION RESTITUTION SENSOR
///                                         (corners with their sides' normals, centroid)
///   fix edge X1 Y1 X2 Y2 DENSITY FRICTION RESTITUTION SENSOR
/// TYPE 0 static, 1 kinematic, 2 dynamic; PICTURE the body's picture file in the asset folder
/// ("-": none), drawn PW x PH output pixels centred on the body and turned with it. Fixtures
/// follow their body. False when a joint or a chain is in the world (not written).
bool writeStressWorld(LevelRig& rig, FILE* out);

}  // namespace bench
