// Fonts: the "Dom" font the game's labels use is DejaVu Sans Bold, found through fontconfig.
#pragma once

#include <string>

namespace art {

/// Copies the installed DejaVu Sans Bold to `path`; false when it cannot be found or copied.
bool copyDomFont(const std::string& path);

}  // namespace art
