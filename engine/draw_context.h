// draw_context.h: collects textured quads during one walk of the tree and sends them to the
// device in batches, one geometry call per run of equal texture and blend mode.
#pragma once

#include <vector>

#include "geometry.h"
#include "render_device.h"

namespace eng {

class DrawContext {
public:
    /// `view` maps stage points to output pixels (letterbox and y flip included).
    DrawContext(RenderDevice& device, const Affine& view);

    /// Draws `local` (content space) of `texture` with texture rectangle `uv` (0..1, v down).
    void drawQuad(const Texture* texture, BlendMode blend, const Affine& toWorld, const Rect& local,
                  const Rect& uv, Color color);
    /// Draws a quad whose corners are already in stage points (free particles).
    void drawWorldQuad(const Texture* texture, BlendMode blend, const Vec2 corners[4], const Rect& uv,
                       Color color);
    /// Sends what is batched. Called when the texture or blend changes and at the end of a frame.
    void flush();
    const Affine& view() const { return view_; }

private:
    /// Corners lower left, lower right, upper right, upper left; the quad is cut to the part of
    /// the picture inside its clear margins.
    void append(const Texture* texture, BlendMode blend, const Vec2 pixels[4], const Rect& uv, Color color);

    RenderDevice& device_;
    Affine view_;
    const Texture* texture_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
