// atlas_pages.h: packs the written pictures of each atlas group into atlas pages beside them,
// and writes the index the engine's texture cache reads (engine/texture_cache.h). Depends on libpng.
#pragma once

#include <string>
#include <vector>

#include "art/asset_table.h"

namespace art {

/// Pixels of repeated edge round every picture on a page, so a picture's own edges sample as
/// its own file would, even with linear filtering.
constexpr int kAtlasGutter = 2;
/// Widest and tallest page of the 2x set, in pixels (a size every desktop GPU takes; the 4x
/// set's are twice that, and a page a GPU refuses leaves its pictures to their own files).
constexpr int kAtlasPageWidth = 2048;
constexpr int kAtlasPageHeight = 4096;
/// Pictures larger than this (pixels, as the page holds them) stay on their own: a page would
/// hold little else. The credits panel held at half size (440 x 760) is the largest picture that
/// goes on a page, the control bar (220 x 1240) the tallest.
constexpr int kAtlasMaxPictureArea = 340000;
constexpr int kAtlasMaxPictureWidth = 1024;
constexpr int kAtlasMaxPictureHeight = 1300;

/// Reads back every picture of `table` with an atlas group from `dir`, packs each group into
/// pages "atlas_<group>_<n>.png" (Chinese pictures in "<group>_zh" pages) and writes "atlas.txt"
/// (name page x y w h bytes, then the part of the picture inside its clear margins, one clear
/// pixel kept: left top width height; then, for a picture drawn smaller than its natural size
/// and held on the page at that size, its own file's width and height). Appends the names of
/// the files written to `written`. False (with a message on stderr) on failure.
/// `scale` is the pictures' size against the 2x set's (2 for the 4x set): pages and the limits
/// on what goes on them grow with it, so each set packs alike.
bool writeAtlasPages(const std::vector<Asset>& table, const std::string& dir, int scale,
                     std::vector<std::string>& written);

}  // namespace art
