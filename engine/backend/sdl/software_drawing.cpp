// software_drawing.cpp: the software renderer's own drawing paths.
// Depends on SDL2.
#include "engine/backend/sdl/software_drawing.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/sdl/quad_shapes.h"
#include "engine/backend/sdl/reduced_texels.h"
#include "engine/backend/sdl/sdl_render_device.h"
#include "engine/backend/sdl/triangle_split.h"
#include "engine/backend/sdl/turned_blit.h"

namespace eng {

namespace {

SDL_BlendMode toSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool isWhite(Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

bool sameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

SoftwareDrawing::SoftwareDrawing(SDL_Renderer* renderer) : renderer_(renderer) {}

SoftwareDrawing::~SoftwareDrawing() {
    if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
    dropPreparedCopies(true);
}

void SoftwareDrawing::beginFrame() {
    ++frame_;
    dropPreparedCopies(false);
}

bool SoftwareDrawing::coversScreen(const SdlTexture& texture, BlendMode blend, const Vertex* vertices,
                                   const int* indices, int indexCount) const {
    UprightQuad quad;
    if (blend != BlendMode::Alpha || indices == nullptr || indexCount < 6 ||
        !uprightQuad(vertices, indices, texture.pixelWidth(), texture.pixelHeight(), quad) ||
        !isWhite(quad.color) ||
        !texture.opaqueRuns().covers(quad.source.x, quad.source.y, quad.source.w, quad.source.h)) {
        return false;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        if (clip.x > 0 || clip.y > 0 || clip.x + clip.w < w || clip.y + clip.h < h) return false;
    }
    return quad.target.x <= 0 && quad.target.y <= 0 && quad.target.x + quad.target.w >= w &&
           quad.target.y + quad.target.h >= h;
}

// A prepared copy is made once a blit has been drawn alike in this many frames running, so that
// fades (a new opacity every frame) never make one.
constexpr int kSteadyFrames = 3;
// Pixels: no prepared copy is larger, and all of them together hold at most four times this.
constexpr long kPreparedPixels = 1024L * 1024L;

SDL_Texture* SoftwareDrawing::preparedCopy(const SdlTexture& texture, const SDL_Rect& source, int width,
                                           int height, Color tint) {
    for (PreparedCopy& p : prepared_) {
        if (p.serial != texture.serial() || p.x != source.x || p.y != source.y || p.w != source.w ||
            p.h != source.h || p.width != width || p.height != height || !sameColor(p.tint, tint)) {
            continue;
        }
        if (p.lastFrame != frame_) {
            p.lastFrame = frame_;
            ++p.frames;
        }
        if (p.copy != nullptr || p.frames < kSteadyFrames) return p.copy;
        p.copy =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (p.copy == nullptr) return nullptr;
        // The blitter itself tints and scales into the copy (no blending: it keeps the pixels as
        // they would arrive at the screen), so blending the copy gives what the blit would: the
        // same pixels when scaled, within two units when faded (SDL's tinted blend rounds its own way).
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, p.copy);
        SDL_Texture* from = texture.sdlTexture();
        SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(from, tint.a);
        const SDL_Rect whole{0, 0, width, height};
        SDL_RenderCopy(renderer_, from, &source, &whole);
        SDL_SetTextureColorMod(from, 255, 255, 255);
        SDL_SetTextureAlphaMod(from, 255);
        SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, target);
        SDL_SetTextureBlendMode(p.copy, SDL_BLENDMODE_BLEND);
        return p.copy;
    }
    const long pixels = static_cast<long>(width) * static_cast<long>(height);
    long held = pixels;
    for (const PreparedCopy& p : prepared_) held += static_cast<long>(p.width) * static_cast<long>(p.height);
    if (pixels > kPreparedPixels || held > 4 * kPreparedPixels) return nullptr;
    PreparedCopy p;
    p.serial = texture.serial();
    p.x = source.x;
    p.y = source.y;
    p.w = source.w;
    p.h = source.h;
    p.width = width;
    p.height = height;
    p.tint = tint;
    p.lastFrame = frame_;
    p.frames = 1;
    prepared_.push_back(p);
    return nullptr;
}

void SoftwareDrawing::dropPreparedCopies(bool all) {
    reductions_.erase(std::remove_if(reductions_.begin(), reductions_.end(),
                                     [&](const ReducedCopy& r) { return all || r.lastFrame < frame_ - 1; }),
                      reductions_.end());
    auto stale = [&](const PreparedCopy& p) { return all || p.lastFrame < frame_ - 1; };
    for (PreparedCopy& p : prepared_) {
        if (stale(p) && p.copy != nullptr) {
            SDL_DestroyTexture(p.copy);
            p.copy = nullptr;
        }
    }
    prepared_.erase(std::remove_if(prepared_.begin(), prepared_.end(), stale), prepared_.end());
}

// The software rasteriser fills triangles a pixel at a time; its blitter copies rows with SIMD.
// Upright quads that map whole texels go to the blitter (the same pixels at the picture's own
// size), rotated rectangles of one colour to its turning copy, everything else to the triangles,
// in the order sent. The blitter's SIMD paths are a
// straight copy and an untinted unscaled blend: an untinted opaque source is copied (blending it
// would give the same pixels), and tinted or scaled blits that repeat frame after frame are drawn
// from a prepared copy.
void SoftwareDrawing::draw(const SdlTexture& texture, BlendMode blend, const Vertex* vertices,
                           int vertexCount, const int* indices, int indexCount) {
    SDL_Texture* sdlTexture = texture.sdlTexture();
    const SDL_BlendMode blendMode = toSdl(blend);
    int pending = 0;  // first index not yet drawn
    UprightQuad quad;
    RotatedQuad turned;
    bool modulated = false;
    bool copying = false;
    // Triangles take their tint from the vertices and blend as asked: the blitter's settings go
    // before them.
    auto restore = [&]() {
        if (modulated) {
            SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sdlTexture, 255);
            modulated = false;
        }
        if (copying) {
            SDL_SetTextureBlendMode(sdlTexture, blendMode);
            copying = false;
        }
    };
    for (int i = 0; i < indexCount; i += 6) {
        if (!uprightQuad(vertices, indices + i, texture.pixelWidth(), texture.pixelHeight(), quad)) {
            if (!rotatedQuad(vertices, indices + i, texture.pixelWidth(), texture.pixelHeight(), turned))
                continue;
            restore();
            if (i > pending) drawTriangles(sdlTexture, vertices, vertexCount, indices + pending, i - pending);
            // Drawn as triangles after all (with what follows) when the texels cannot be read.
            pending = i;
            if (drawTurned(texture, blend, turned)) pending = i + 6;
            continue;
        }
        if (i > pending) {
            restore();
            drawTriangles(sdlTexture, vertices, vertexCount, indices + pending, i - pending);
        }
        pending = i + 6;
        const bool white = isWhite(quad.color);
        const bool scaled = quad.source.w != quad.target.w || quad.source.h != quad.target.h;
        if (blend == BlendMode::Alpha && white &&
            texture.opaqueRuns().covers(quad.source.x, quad.source.y, quad.source.w, quad.source.h)) {
            if (modulated) restore();
            if (!copying) SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_NONE);
            copying = true;
        } else {
            if (blend == BlendMode::Alpha && (!white || scaled) && quad.flip == SDL_FLIP_NONE) {
                // Making a copy leaves the picture untinted and blending, as restore() does.
                restore();
                SDL_Texture* copy =
                    preparedCopy(texture, quad.source, quad.target.w, quad.target.h, quad.color);
                if (copy != nullptr) {
                    SDL_RenderCopy(renderer_, copy, nullptr, &quad.target);
                    continue;
                }
            }
            if (copying) {
                SDL_SetTextureBlendMode(sdlTexture, blendMode);
                copying = false;
            }
            SDL_SetTextureColorMod(sdlTexture, quad.color.r, quad.color.g, quad.color.b);
            SDL_SetTextureAlphaMod(sdlTexture, quad.color.a);
            modulated = true;
        }
        if (quad.flip == SDL_FLIP_NONE)
            SDL_RenderCopy(renderer_, sdlTexture, &quad.source, &quad.target);
        else
            SDL_RenderCopyEx(renderer_, sdlTexture, &quad.source, &quad.target, 0.0, nullptr, quad.flip);
    }
    restore();
    if (indexCount > pending)
        drawTriangles(sdlTexture, vertices, vertexCount, indices + pending, indexCount - pending);
}

const std::vector<uint32_t>* SoftwareDrawing::reducedTexels(const SdlTexture& texture, const uint32_t* texels,
                                                            int pitch, const SDL_Rect& source,
                                                            Reduction reduction, int& width, int& height) {
    for (ReducedCopy& r : reductions_) {
        if (r.serial == texture.serial() && r.x == source.x && r.y == source.y && r.w == source.w &&
            r.h == source.h && r.reduction.levelU == reduction.levelU &&
            r.reduction.levelV == reduction.levelV) {
            r.lastFrame = frame_;
            width = r.width;
            height = r.height;
            return &r.texels;
        }
    }
    long held = 0;
    for (const ReducedCopy& r : reductions_) held += static_cast<long>(r.texels.size());
    const long block = 1L << (reduction.levelU + reduction.levelV);
    if (held + static_cast<long>(source.w) * source.h / block > kPreparedPixels) return nullptr;
    ReducedCopy r;
    r.serial = texture.serial();
    r.x = source.x;
    r.y = source.y;
    r.w = source.w;
    r.h = source.h;
    r.reduction = reduction;
    r.lastFrame = frame_;
    reduceTexels(texels, pitch, source, reduction, r.texels, r.width, r.height);
    width = r.width;
    height = r.height;
    reductions_.push_back(std::move(r));
    return &reductions_.back().texels;
}

bool SoftwareDrawing::drawTurned(const SdlTexture& texture, BlendMode blend, const RotatedQuad& quad) {
    SDL_Texture* sdlTexture = texture.sdlTexture();
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return false;
    PixelBox clip{0, 0, outW, outH};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect r;
        SDL_RenderGetClipRect(renderer_, &r);
        const int right = std::min(outW, r.x + r.w), bottom = std::min(outH, r.y + r.h);
        clip = PixelBox{std::max(0, r.x), std::max(0, r.y), 0, 0};
        clip.w = std::max(0, right - clip.x);
        clip.h = std::max(0, bottom - clip.y);
    }
    const PixelBox box = turnedBox(quad, clip);
    if (box.empty()) return true;
    if (box.w > scratchW_ || box.h > scratchH_) {
        if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
        scratchW_ = std::max(box.w, scratchW_);
        scratchH_ = std::max(box.h, scratchH_);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     scratchW_, scratchH_);
        if (scratch_ == nullptr) {
            scratchW_ = scratchH_ = 0;
            return false;
        }
    }
    void* texels = nullptr;
    int texelPitch = 0;
    if (SDL_LockTexture(sdlTexture, nullptr, &texels, &texelPitch) != 0) return false;
    void* out = nullptr;
    int outPitch = 0;
    const SDL_Rect area{0, 0, box.w, box.h};
    if (SDL_LockTexture(scratch_, &area, &out, &outPitch) != 0) {
        SDL_UnlockTexture(sdlTexture);
        return false;
    }
    const Reduction reduction = reductionFor(quad);
    int reducedW = 0, reducedH = 0;
    const std::vector<uint32_t>* reduced =
        reduction.none() ? nullptr
                         : reducedTexels(texture, static_cast<const uint32_t*>(texels), texelPitch,
                                         quad.source, reduction, reducedW, reducedH);
    if (reduced != nullptr) {
        turnedCopy(reducedQuad(quad, reduction, reducedW, reducedH), reduced->data(), reducedW * 4, box,
                   static_cast<uint32_t*>(out), outPitch);
    } else {
        turnedCopy(quad, static_cast<const uint32_t*>(texels), texelPitch, box, static_cast<uint32_t*>(out),
                   outPitch);
    }
    SDL_UnlockTexture(scratch_);
    SDL_UnlockTexture(sdlTexture);
    SDL_SetTextureBlendMode(scratch_, toSdl(blend));
    const SDL_Rect target{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(renderer_, scratch_, &area, &target);
    // The next turned picture writes the same scratch pixels: this copy runs first.
    SDL_RenderFlush(renderer_);
    return true;
}

void SoftwareDrawing::drawTriangles(SDL_Texture* sdlTexture, const Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount) {
    if (indexCount > 0 && hasLargeTriangle(vertices, indices, indexCount, kSoftwareTriangleLimit)) {
        splitVertices_.clear();
        splitIndices_.clear();
        splitTriangles(vertices, indices, indexCount, kSoftwareTriangleLimit, splitVertices_, splitIndices_);
        vertices = splitVertices_.data();
        vertexCount = static_cast<int>(splitVertices_.size());
        indices = splitIndices_.data();
        indexCount = static_cast<int>(splitIndices_.size());
    }
    SDL_RenderGeometry(renderer_, sdlTexture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                       indexCount > 0 ? indices : nullptr, indexCount > 0 ? indexCount : 0);
}

}  // namespace eng
