// render_device.h: the seam between the engine and a drawing backend.
// The engine walks its tree, builds textured triangles in output pixels and hands them here in
// batches; a backend (SDL window or headless software surface) turns them into pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "geometry.h"

namespace eng {

/// Same layout as SDL_Vertex so a backend can pass arrays through without copying.
struct Vertex {
    float x = 0.0f, y = 0.0f;  ///< output pixels, origin top left, y down
    Color color;               ///< tint and alpha
    float u = 0.0f, v = 0.0f;  ///< texture coordinates 0..1
};
static_assert(sizeof(Vertex) == 20, "Vertex must match SDL_Vertex");

enum class BlendMode { Alpha, Additive };

/// A picture in the backend's memory. Owned by shared_ptr; the texture cache keeps one per file.
class Texture {
public:
    virtual ~Texture() = default;
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    /// True for the stand-in drawn when a file is missing or broken.
    bool isPlaceholder() const { return placeholder_; }
    /// Asset file name the picture was loaded from ("" for made-up textures). Set by the cache.
    const std::string& sourceFile() const { return sourceFile_; }
    void setSourceFile(std::string file) { sourceFile_ = std::move(file); }
    /// The texture a backend binds to draw this picture: itself, or the atlas page a region
    /// lies on (texture_region.h). Backends only ever see what this returns.
    virtual const Texture* drawTexture() const { return this; }
    /// Turns texture coordinates of this picture (0..1, v down) into the drawn texture's.
    virtual Rect mapUv(const Rect& uv) const { return uv; }
    /// The part of the picture (0..1, v down) outside which every pixel is clear: a draw cut to
    /// it shows the same. The whole picture unless its atlas index says otherwise.
    virtual Rect contentUv() const { return Rect(0.0f, 0.0f, 1.0f, 1.0f); }
    /// False when the texture holds only the content's pixels: a draw must then be cut to it,
    /// even one a blitter stretches (which would otherwise be drawn whole).
    virtual bool marginsStored() const { return true; }

protected:
    Texture(int w, int h, bool placeholder) : width_(w), height_(h), placeholder_(placeholder) {}
    int width_;
    int height_;
    bool placeholder_;
    std::string sourceFile_;
};

/// A picture file decoded into memory but not yet a texture; what it holds is the backend's.
/// It may hold only the start of its file: the rest is decoded a band at a time, each band
/// uploaded as it comes, so that the whole picture is never in memory beside its texture.
class DecodedPicture {
public:
    virtual ~DecodedPicture() = default;
    /// The work of decoding the rest, for a worker thread to run while the picture is uploaded
    /// on the main thread; empty when the picture is decoded whole (or when the rest is decoded
    /// by whoever uploads it, as happens when this is never asked; asked again, it is empty).
    /// `eager`: the taker wants it now, with others; the work then decodes all without resting
    /// for bands to be taken, in parallel with the others' decodes (more of it is held at once).
    /// The work ends by itself soon after the picture is destroyed.
    virtual std::function<void()> decodeRestElsewhere(bool eager) {
        (void)eager;
        return {};
    }
};

/// A texture being filled from a DecodedPicture, on the main thread, a band at a time.
class PictureUpload {
public:
    virtual ~PictureUpload() = default;
    /// Uploads what has been decoded so far (`wait`: all of the picture, waiting for its decode).
    /// True once nothing is left to do.
    virtual bool advance(bool wait) = 0;
    /// As advance(false), also waiting up to `seconds` for more of the decode.
    virtual bool advanceFor(double seconds) {
        (void)seconds;
        return advance(false);
    }
    /// The texture once advance() returned true; null for a file that turned out broken.
    virtual std::shared_ptr<Texture> texture() = 0;
};

/// Decodes the picture file at a full path; null when it is missing or broken. Safe to call
/// from any thread, several at once.
using PictureDecoder = std::function<std::unique_ptr<DecodedPicture>(const std::string& path)>;

/// Drawing backend. Only engine/backend/* implement it.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    /// Loads a PNG. Returns nullptr (and logs nothing) when the file is missing or broken;
    /// the texture cache decides what to draw instead.
    virtual std::shared_ptr<Texture> loadTexture(const std::string& path) = 0;
    /// The backend's decoder for loading pictures off the main thread; empty when it has none
    /// (pictures then load with loadTexture only).
    virtual PictureDecoder pictureDecoder() const { return {}; }
    /// The texture of a picture decoded from `path` by pictureDecoder(), the same as
    /// loadTexture(path) would have made. Main thread only.
    virtual std::shared_ptr<Texture> textureFromDecoded(DecodedPicture& picture, const std::string& path) {
        (void)picture;
        return loadTexture(path);
    }
    /// The same a band at a time, across frames: the texture is done once advance() says so.
    /// Main thread only.
    virtual std::unique_ptr<PictureUpload> startUpload(std::unique_ptr<DecodedPicture> picture,
                                                       const std::string& path);
    /// Makes a texture from tightly packed pixels, bytes in the order r, g, b, a
    /// (SDL_PIXELFORMAT_RGBA32), rows top first.
    virtual std::shared_ptr<Texture> createTexture(int width, int height, const uint32_t* rgba,
                                                   bool placeholder) = 0;
    /// Renders one line of UTF-8 text with a TrueType font at `pixelSize`; nullptr on failure.
    virtual std::shared_ptr<Texture> renderText(const std::string& fontPath, int pixelSize,
                                                const std::string& utf8) = 0;
    /// Reloads every live texture that came from a file (after the drawing surface was re-created).
    virtual void reloadTextures() = 0;

    /// Size of the drawing surface in pixels (high-DPI aware).
    virtual Size outputSize() const = 0;

    /// Clears the whole surface, outside any clip rectangle too.
    virtual void beginFrame(Color clear) = 0;
    /// Limits drawing to `pixels` (output pixels, origin top left), or lifts the limit (null).
    virtual void setClipRect(const Rect* pixels) = 0;
    /// Draws indexed triangles with one texture (nullptr: untextured) and blend mode.
    virtual void drawGeometry(const Texture* texture, BlendMode blend, const Vertex* vertices,
                              int vertexCount, const int* indices, int indexCount) = 0;
    /// Shows the frame (window) or keeps it for a screenshot (headless).
    virtual void endFrame() = 0;
    /// Between frames: lets go of what the backend still keeps of the frame last shown, so that
    /// the memory of textures destroyed since is freed now rather than when the next frame
    /// begins (a GL driver holds the textures a frame drew until then). Draws nothing that shows.
    virtual void letGoOfLastFrame() {}
    /// Writes the last finished frame as PNG. False on failure.
    virtual bool saveScreenshot(const std::string& path) = 0;

    /// Geometry calls issued since the last beginFrame.
    int geometryCalls() const { return geometryCalls_; }

protected:
    int geometryCalls_ = 0;
};

/// An upload done the moment it starts: the texture made whole from the picture.
class ReadyUpload : public PictureUpload {
public:
    explicit ReadyUpload(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}
    bool advance(bool) override { return true; }
    std::shared_ptr<Texture> texture() override { return texture_; }

private:
    std::shared_ptr<Texture> texture_;
};

inline std::unique_ptr<PictureUpload> RenderDevice::startUpload(std::unique_ptr<DecodedPicture> picture,
                                                                const std::string& path) {
    return std::make_unique<ReadyUpload>(picture ? textureFromDecoded(*picture, path) : nullptr);
}

}  // namespace eng
