// software_drawing.h: how a frame is drawn on SDL's software renderer, whose triangle rasteriser
// fills a pixel at a time while its blitter copies rows with SIMD: upright whole-texel quads go
// to the blitter (opaque ones copied, steady tinted or scaled ones from a prepared copy), turned
// pictures through our own blit (from reduced texels when drawn small), large triangles split
// before they reach the rasteriser.
// The SDL render device hands its draws here when its renderer is the software one.
// Depends on SDL2 and the device's textures.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/reduced_texels.h"
#include "engine/render_device.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlTexture;

class SoftwareDrawing {
public:
    /// Draws with `renderer`, which must outlive this object.
    explicit SoftwareDrawing(SDL_Renderer* renderer);
    ~SoftwareDrawing();
    SoftwareDrawing(const SoftwareDrawing&) = delete;
    SoftwareDrawing& operator=(const SoftwareDrawing&) = delete;

    /// A new frame: prepared copies not drawn in the last one go.
    void beginFrame();
    /// Drops every prepared copy (the renderer's textures are being rebuilt).
    void forgetPreparedCopies() { dropPreparedCopies(true); }
    /// True when the first quad of the list is an opaque untinted picture over every pixel of the
    /// surface, with no clip rectangle keeping any of it out: the frame's clear can be skipped.
    bool coversScreen(const SdlTexture& texture, BlendMode blend, const Vertex* vertices, const int* indices,
                      int indexCount) const;
    /// Quads (six indices each) of `texture`, in the order sent: upright ones through the
    /// blitter, rotated rectangles through drawTurned, the rest through drawTriangles.
    void draw(const SdlTexture& texture, BlendMode blend, const Vertex* vertices, int vertexCount,
              const int* indices, int indexCount);
    /// SDL_RenderGeometry, with large triangles split first.
    void drawTriangles(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount);

private:
    /// The prepared copy for a blit of `source` (pixels) of `texture` at `width` x `height` with
    /// `tint`, once the same blit has been asked for in a few frames running; null until then.
    SDL_Texture* preparedCopy(const SdlTexture& texture, const SDL_Rect& source, int width, int height,
                              Color tint);
    /// Destroys the prepared copies not drawn in the last frame (all of them when `all`).
    void dropPreparedCopies(bool all);
    /// A turned picture drawn by turnedCopy into a scratch texture, then blended by the blitter;
    /// false (nothing drawn) when the texture's texels cannot be read. Pictures drawn at a small
    /// part of their size are sampled from reduced texels (reduced_texels.h).
    bool drawTurned(const SdlTexture& texture, BlendMode blend, const RotatedQuad& quad);
    /// The texels of `source` of `texture` reduced by `reduction`, made once and kept while they
    /// are drawn frame after frame; null when the held reductions are full.
    const std::vector<uint32_t>* reducedTexels(const SdlTexture& texture, const uint32_t* texels, int pitch,
                                               const SDL_Rect& source, Reduction reduction, int& width,
                                               int& height);

    SDL_Renderer* renderer_;
    std::vector<Vertex> splitVertices_;
    std::vector<int> splitIndices_;
    SDL_Texture* scratch_ = nullptr;  ///< where a turned picture is drawn before it is blended
    int scratchW_ = 0;
    int scratchH_ = 0;
    /// A tinted or scaled blit done once into a texture of the target's size: the blitter's
    /// tinting and scaling paths work a pixel at a time, its plain blend path with SIMD.
    struct PreparedCopy {
        uint64_t serial = 0;             ///< of the source texture
        int x = 0, y = 0, w = 0, h = 0;  ///< source rectangle, pixels
        int width = 0, height = 0;       ///< target size, pixels
        Color tint;
        long lastFrame = 0;
        int frames = 0;  ///< frames running it has been drawn in
        SDL_Texture* copy = nullptr;
    };
    std::vector<PreparedCopy> prepared_;
    struct ReducedCopy {
        uint64_t serial = 0;             ///< of the source texture
        int x = 0, y = 0, w = 0, h = 0;  ///< source rectangle, pixels
        Reduction reduction;
        int width = 0, height = 0;
        long lastFrame = 0;
        std::vector<uint32_t> texels;
    };
    std::vector<ReducedCopy> reductions_;
    long frame_ = 0;  ///< frames begun
};

}  // namespace eng
