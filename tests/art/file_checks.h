// File checks for the asset tests: read PNG, WAV and MP3 headers, decode pictures.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace art_test {

/// The asset folder the build fills.
std::string assetPath(const std::string& name);
std::vector<uint8_t> readBytes(const std::string& path);

struct PngInfo {
    bool ok = false;
    int width = 0;
    int height = 0;
};
/// Signature and IHDR of a PNG file.
PngInfo pngHeader(const std::vector<uint8_t>& bytes);

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
/// Decodes a PNG; null when it cannot be read.
Surface loadPng(const std::string& path);

/// Luminance (0..255) of each pixel over a white ground, sampled on a grid x grid lattice.
std::vector<double> greyGrid(cairo_surface_t* s, int grid);
/// Share of pixels that are not fully transparent.
double coverage(cairo_surface_t* s);

struct WavInfo {
    bool ok = false;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    double seconds = 0.0;
};
WavInfo wavHeader(const std::vector<uint8_t>& bytes);

struct Mp3Info {
    bool ok = false;
    int frames = 0;
    int sampleRate = 0;
    double seconds = 0.0;
};
/// Walks the MPEG audio frames after an optional ID3v2 tag.
Mp3Info mp3Frames(const std::vector<uint8_t>& bytes);

}  // namespace art_test
