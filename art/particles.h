// Particles: the two emitter descriptions (XML property lists) and their textures.
#pragma once

#include "art/canvas.h"

#include <string>

namespace art {

/// The results screen's celebratory burst, textured with "particle_star.png".
bool writeCelebrationPlist(const std::string& path);
/// The small puff left where a Red piece is tapped away, textured with "particle_puff.png".
bool writeTouchPlist(const std::string& path);

void drawParticleStar(Canvas& c);
void drawParticlePuff(Canvas& c);

}  // namespace art
