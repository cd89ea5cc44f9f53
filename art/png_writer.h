// png_writer.h: how the art step writes its PNG files: straight RGBA, no row filters, light
// zlib compression. Such files decode two to four times faster than adaptively filtered ones
// for a few percent more bytes, and start-up and level loading are mostly PNG decoding.
#pragma once

#include <cstdint>
#include <string>

namespace art {

/// Writes `rgba` (width*height pixels, bytes r, g, b, a in memory order) to `path`.
bool writeRgbaPng(const std::string& path, const uint32_t* rgba, int width, int height);

/// Reads the PNG at `path` and writes the same pixels back with writeRgbaPng.
bool rewritePng(const std::string& path);

/// Reads the PNG at `from` and writes the same pixels to `to` with zlib's best compression and
/// every row filter tried: smaller to download, slower to decode (the browser build's pictures).
bool writeSmallestPng(const std::string& from, const std::string& to);

}  // namespace art
