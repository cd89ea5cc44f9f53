// triangle_split.h: cuts large triangles into smaller ones. SDL's software rasteriser reads past
// the end of a texture when one textured triangle spans most of a 960 x 640 target, so the
// software path never hands it a triangle wider or taller than a limit.
#pragma once

#include <vector>

#include "engine/render_device.h"

namespace eng {

/// Pixels: no triangle in the output is wider or taller than this.
constexpr float kSoftwareTriangleLimit = 256.0f;

/// True when some triangle of the indexed list is larger than `limit` in x or y.
bool hasLargeTriangle(const Vertex* vertices, const int* indices, int indexCount, float limit);

/// Appends to `outVertices` / `outIndices` the triangles of the input, each larger one split at
/// the middle of its longest edge until it fits `limit`. Colours and texture coordinates are
/// interpolated, so the picture is unchanged.
void splitTriangles(const Vertex* vertices, const int* indices, int indexCount, float limit,
                    std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

}  // namespace eng
