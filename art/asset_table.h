// The asset table: every file the game loads, with its size and the code that makes it.
#pragma once

#include "art/canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace art {

enum class AssetKind { Png, Wav, Mp3, Plist, Ttf };

/// "png", "wav", "mp3", "plist" or "ttf", as written in the manifest.
const char* kindName(AssetKind kind);

struct Asset {
    std::string name;  ///< file name inside the asset folder
    AssetKind kind;
    double wPt = 0.0;  ///< pictures: natural width in points (the PNG is twice this in pixels)
    double hPt = 0.0;  ///< pictures: natural height in points
    /// Pictures: draws into a canvas of wPt x hPt.
    std::function<void(Canvas&)> draw;
    /// Other files: writes `path`; false on failure.
    std::function<bool(const std::string& path)> write;
    /// Pictures: the atlas pages they are also packed into ("menu", "shell", "play", "shared",
    /// "credits" and one per game: what one screen shows together; several, space-separated, for a
    /// picture two games draw). Too large a picture stays on its own.
    std::string atlas;
    /// Pictures: the largest scales the game ever draws them at across and up, when below 1.
    /// Their atlas page holds them at that size (their own file keeps the natural one), so no
    /// memory goes on pixels never shown; a picture stretched to each piece's own width and
    /// height is held at the widest and the tallest of them.
    double drawnAcross = 1.0;
    double drawnUp = 1.0;
    /// Pictures: their page holds only the part inside their clear margins. Only for a picture
    /// alone in its group and never drawn stretched (a blitter steps from the first texel held).
    bool cutMargins = false;
};

/// Every file of the asset folder except the manifest, in a fixed order.
std::vector<Asset> assetTable();

}  // namespace art
