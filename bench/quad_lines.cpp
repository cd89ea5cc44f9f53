// quad_lines.cpp: recorded calls to quad lines.
#include "bench/quad_lines.h"

#include <algorithm>
#include <string>

namespace bench {

// Turns recorded geometry calls into text, one line for each full six indices, so a call without
// indices adds nothing to the file or the count.
long writeQuadLines(FILE* out, const std::vector<RecordingDevice::Call>& calls) {
    long quads = 0;
    for (const auto& call : calls) {
        const eng::Texture* t = call.texture;
        const std::string file = t != nullptr && !t->sourceFile().empty() ? t->sourceFile() : "-";
        const float tw = t != nullptr ? static_cast<float>(t->pixelWidth()) : 1.0f;
        const float th = t != nullptr ? static_cast<float>(t->pixelHeight()) : 1.0f;
        for (size_t i = 0; i + 5 < call.indices.size(); i += 6) {
            // Corners are read by position from the first index's vertex, not through the other
            // five indices, so a quad's vertices must lie together in the order used below.
            const eng::Vertex* v = &call.vertices[static_cast<size_t>(call.indices[i])];
            const eng::Vertex& ll = v[0];
            const eng::Vertex& lr = v[1];
            const eng::Vertex& ul = v[3];
            // Min and max keep the width positive when u runs backwards: 0.5 to 0.25 on a
            // 256-pixel texture gives 64 and 128.
            const float u0 = std::min(ll.u, lr.u) * tw, u1 = std::max(ll.u, lr.u) * tw;
            const float v0 = std::min(ll.v, ul.v) * th, v1 = std::max(ll.v, ul.v) * th;
            std::fprintf(out, "q %s %.0f %.0f %.0f %.0f %.2f %.2f %.2f %.2f %.2f %.2f %d %d %d %d %d\n",
                         file.c_str(), u0, v0, u1 - u0, v1 - v0, ll.x, ll.y, lr.x, lr.y, ul.x, ul.y,
                         ll.color.r, ll.color.g, ll.color.b, ll.color.a,
                         call.blend == eng::BlendMode::Additive ? 1 : 0);
            ++quads;
        }
    }
    return quads;
}

}  // namespace bench
