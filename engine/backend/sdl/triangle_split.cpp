// triangle_split.cpp: longest-edge bisection of textured triangles.
#include "engine/backend/sdl/triangle_split.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The longer side of the triangle's bounding box, not its longest edge; hasLargeTriangle and emit
// both measure with it, so they agree on what is too large.
float extent(const Vertex& a, const Vertex& b, const Vertex& c) {
    float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    return std::max(w, h);
}

// Adds in int so the sum cannot wrap, and rounds halves up: 0 and 255 give 128, while equal inputs
// come back unchanged.
uint8_t mix(uint8_t a, uint8_t b) { return static_cast<uint8_t>((static_cast<int>(a) + b + 1) / 2); }

Vertex midpoint(const Vertex& a, const Vertex& b) {
    Vertex m;
    m.x = (a.x + b.x) * 0.5f;
    m.y = (a.y + b.y) * 0.5f;
    m.u = (a.u + b.u) * 0.5f;
    m.v = (a.v + b.v) * 0.5f;
    m.color = Color{mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                    mix(a.color.a, b.color.a)};
    return m;
}

// Left squared because emit only compares lengths, which needs no root.
float lengthSquared(const Vertex& a, const Vertex& b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Cuts recursively and appends the pieces. With a limit of 256, a right triangle with legs of 512
// is cut across its hypotenuse, then each half across a leg, giving four pieces of extent 256.
void emit(const Vertex& a, const Vertex& b, const Vertex& c, float limit, std::vector<Vertex>& vs,
          std::vector<int>& is, int depth) {
    // Depth bounds the work for degenerate input (NaN or huge coordinates).
    if (depth >= 16 || !(extent(a, b, c) > limit)) {
        // Indices count from what the vector already holds, and pieces share no vertices.
        int base = static_cast<int>(vs.size());
        vs.push_back(a);
        vs.push_back(b);
        vs.push_back(c);
        is.push_back(base);
        is.push_back(base + 1);
        is.push_back(base + 2);
        return;
    }
    const float ab = lengthSquared(a, b), bc = lengthSquared(b, c), ca = lengthSquared(c, a);
    // On a tie the earlier edge is cut. The midpoint replaces one end in each half, which keeps
    // the winding.
    if (ab >= bc && ab >= ca) {
        Vertex m = midpoint(a, b);
        emit(a, m, c, limit, vs, is, depth + 1);
        emit(m, b, c, limit, vs, is, depth + 1);
    } else if (bc >= ca) {
        Vertex m = midpoint(b, c);
        emit(a, b, m, limit, vs, is, depth + 1);
        emit(a, m, c, limit, vs, is, depth + 1);
    } else {
        Vertex m = midpoint(c, a);
        emit(a, b, m, limit, vs, is, depth + 1);
        emit(m, b, c, limit, vs, is, depth + 1);
    }
}

}  // namespace

bool hasLargeTriangle(const Vertex* vertices, const int* indices, int indexCount, float limit) {
    for (int i = 0; i + 2 < indexCount; i += 3) {
        if (extent(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]) > limit)
            return true;
    }
    return false;
}

// The input must not lie in the output vectors, as growing them would invalidate it.
void splitTriangles(const Vertex* vertices, const int* indices, int indexCount, float limit,
                    std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
    for (int i = 0; i + 2 < indexCount; i += 3) {
        emit(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], limit, outVertices,
             outIndices, 0);
    }
}

}  // namespace eng
