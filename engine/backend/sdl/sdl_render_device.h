// sdl_render_device.h: RenderDevice over an SDL_Renderer (a window's or a software surface's); on
// the software renderer the draws go through software_drawing.h.
// Depends on SDL2, SDL2_image (PNG load and save) and SDL2_ttf (font labels).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/opaque_runs.h"
#include "engine/render_device.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class SoftwareDrawing;

/// A texture living in an SDL_Renderer. The device that made it destroys the SDL texture when
/// the device goes away first, so a handle kept past the device is harmless (it draws nothing).
class SdlTexture : public Texture {
public:
    /// `sourcePath`: the file it was loaded from; otherwise `pixels` (RGBA32, w*h) keep a copy
    /// to rebuild it from when the renderer loses its textures.
    SdlTexture(SDL_Texture* texture, int w, int h, bool placeholder, std::string sourcePath,
               std::vector<uint32_t> pixels = {});
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    /// Null once the device has been destroyed.
    SDL_Texture* sdlTexture() const { return texture_; }
    /// The file it was loaded from; empty for made or rendered textures.
    const std::string& sourcePath() const { return sourcePath_; }
    /// Changes whenever the pixels do (made, reloaded); never shared by two textures.
    uint64_t serial() const { return serial_; }
    /// Where the pixels are opaque (software renderer only; elsewhere nothing is).
    const OpaqueRuns& opaqueRuns() const { return opaque_; }

private:
    friend class SdlRenderDevice;
    /// Takes ownership of `texture` (the old one is destroyed); sizes in pixels.
    void replace(SDL_Texture* texture, int w, int h, OpaqueRuns opaque);
    void release();

    SDL_Texture* texture_;
    std::string sourcePath_;
    std::vector<uint32_t> pixels_;
    uint64_t serial_;
    OpaqueRuns opaque_;
};

class SdlRenderDevice : public RenderDevice {
public:
    /// Draws with `renderer`; destroys it with the device when `ownsRenderer`.
    SdlRenderDevice(SDL_Renderer* renderer, bool ownsRenderer);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    std::shared_ptr<Texture> loadTexture(const std::string& path) override;
    /// A PNG of 8-bit RGB(A) rows is begun (its rows are decoded later, in bands); anything else
    /// goes through IMG_Load into a surface, converted to the layout textures take here.
    PictureDecoder pictureDecoder() const override;
    /// The same without a device, for decoding before the window exists. `software`: decode for
    /// the software renderer (a guess that turns out wrong only costs a conversion later).
    static PictureDecoder decoderFor(bool software);
    std::shared_ptr<Texture> textureFromDecoded(DecodedPicture& picture, const std::string& path) override;
    /// A PNG decoded in bands goes into a texture made at its full size, band by band.
    std::unique_ptr<PictureUpload> startUpload(std::unique_ptr<DecodedPicture> picture,
                                               const std::string& path) override;
    /// Files a texture filled from `path` (owned from now on) as loadTexture() would have.
    std::shared_ptr<Texture> adoptTexture(SDL_Texture* texture, int w, int h, const std::string& path,
                                          OpaqueRuns opaque);
    /// `rgba` holds width*height pixels, each the bytes R, G, B, A in memory order.
    std::shared_ptr<Texture> createTexture(int width, int height, const uint32_t* rgba,
                                           bool placeholder) override;
    /// White text on transparent ground; fonts stay open (cached by path and size).
    std::shared_ptr<Texture> renderText(const std::string& fontPath, int pixelSize,
                                        const std::string& utf8) override;
    /// Rebuilds every live texture: file textures from their files, the others from their pixels.
    void reloadTextures() override;
    Size outputSize() const override;
    void beginFrame(Color clear) override;
    void setClipRect(const Rect* pixels) override;
    void drawGeometry(const Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount) override;
    void endFrame() override;
    void letGoOfLastFrame() override;
    bool saveScreenshot(const std::string& path) override;

    /// A window's back buffer is undefined after presenting, so a window device that will be
    /// asked for a screenshot keeps a copy of each frame just before it is shown.
    void setKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    /// Frames whose clear was drawn; the others began with an opaque picture over the whole surface.
    long clearsDrawn() const { return clears_; }
    /// Times reloadTextures() has run.
    int reloadCount() const { return reloadCount_; }
    /// Makes a texture from RGBA32 pixels and keeps them for reloadTextures().
    std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint32_t> pixels,
                                        bool placeholder);
    /// Textures still held by someone.
    size_t liveTextureCount() const;
    SDL_Renderer* renderer() const { return renderer_; }

private:
    std::shared_ptr<Texture> track(std::shared_ptr<SdlTexture> texture);
    /// Clears with the frame's colour now.
    void clearNow();
    /// A 1 x 1 white texture that stands in for "no texture", made on first use.
    SDL_Texture* white();
    /// Reads the current target as RGBA32 rows into `out`; false on failure.
    bool readPixels(std::vector<uint32_t>& out, int& w, int& h) const;

    SDL_Renderer* renderer_;
    bool ownsRenderer_;
    bool software_ = false;                             ///< the renderer is SDL's software one
    std::unique_ptr<SoftwareDrawing> softwareDrawing_;  ///< its drawing paths, when it is
    SDL_Texture* white_ = nullptr;
    Color clear_;
    bool clearPending_ = false;  ///< begun, nothing drawn yet: the clear waits for the first draw
    long clears_ = 0;
    bool keepLastFrame_ = false;
    int reloadCount_ = 0;
    std::vector<std::weak_ptr<SdlTexture>> textures_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::vector<uint32_t> lastFrame_;
    int lastFrameWidth_ = 0;
    int lastFrameHeight_ = 0;
};

}  // namespace eng
