// sdl_render_device.cpp: textures, text and batched triangles through SDL_RenderGeometry.
// Depends on SDL2, SDL2_image and SDL2_ttf.
#include "engine/backend/sdl/sdl_render_device.h"

#include "engine/backend/sdl/png_bands.h"
#include "engine/backend/sdl/sdl_files.h"
#include "engine/backend/sdl/software_drawing.h"
#include "engine/picture_check.h"
#include "engine/picture_loader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>

namespace eng {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color), "Vertex colour offset");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex uv offset");

// Every texture blends with straight alpha and filters linearly so scaled art stays smooth.
// On the software renderer textures take the layout of the headless surface (and of most window
// surfaces), ARGB8888: SDL's blitter has its fast alpha path only between surfaces of one layout.
// There `opaque` learns where the pixels are opaque, while they are at hand.
static SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool software,
                                OpaqueRuns* opaque = nullptr) {
    SDL_Surface* converted = nullptr;
    if (software && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (converted != nullptr) surface = converted;
    }
    if (software && opaque != nullptr) opaque->scan(surface);
    SDL_Texture* texture = nullptr;
    if (software && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // Streaming, so that a turned picture can read its texels (turned_blit.h); on this
        // renderer a lock hands out the texture's own pixels, with no copy.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    surface->w, surface->h);
        if (texture != nullptr && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    if (texture == nullptr) texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (converted != nullptr) SDL_FreeSurface(converted);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

static SDL_BlendMode toSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// ---------------------------------------------------------------------------------------------

static uint64_t nextSerial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

SdlTexture::SdlTexture(SDL_Texture* texture, int w, int h, bool placeholder, std::string sourcePath,
                       std::vector<uint32_t> pixels)
    : Texture(w, h, placeholder),
      texture_(texture),
      sourcePath_(std::move(sourcePath)),
      pixels_(std::move(pixels)),
      serial_(nextSerial()) {}

SdlTexture::~SdlTexture() { release(); }

void SdlTexture::replace(SDL_Texture* texture, int w, int h, OpaqueRuns opaque) {
    release();
    texture_ = texture;
    width_ = w;
    height_ = h;
    serial_ = nextSerial();
    opaque_ = std::move(opaque);
}

void SdlTexture::release() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

// ---------------------------------------------------------------------------------------------

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, bool ownsRenderer)
    : renderer_(renderer), ownsRenderer_(ownsRenderer) {
    SDL_RendererInfo info;
    software_ = renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software_) softwareDrawing_ = std::make_unique<SoftwareDrawing>(renderer_);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();  // reference-counted, paired with TTF_Quit below
}

SdlRenderDevice::~SdlRenderDevice() {
    if (white_ != nullptr) SDL_DestroyTexture(white_);
    softwareDrawing_.reset();
    // SDL frees a renderer's textures with it: drop ours first so no handle dangles.
    for (auto& weak : textures_) {
        if (auto texture = weak.lock()) texture->release();
    }
    for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    fonts_.clear();
    TTF_Quit();
    if (ownsRenderer_ && renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
}

SDL_Texture* SdlRenderDevice::white() {
    if (white_ == nullptr) {
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (white_ == nullptr) return nullptr;
        const uint32_t texel = 0xFFFFFFFFu;
        SDL_UpdateTexture(white_, nullptr, &texel, 4);
        SDL_SetTextureScaleMode(white_, SDL_ScaleModeNearest);
    }
    return white_;
}

std::shared_ptr<Texture> SdlRenderDevice::track(std::shared_ptr<SdlTexture> texture) {
    // Forget dead handles now and then so the list stays the size of what is alive.
    if (textures_.size() >= 64 && textures_.size() == textures_.capacity()) {
        textures_.erase(std::remove_if(textures_.begin(), textures_.end(),
                                       [](const std::weak_ptr<SdlTexture>& w) { return w.expired(); }),
                        textures_.end());
    }
    textures_.push_back(texture);
    return texture;
}

size_t SdlRenderDevice::liveTextureCount() const {
    return static_cast<size_t>(std::count_if(
        textures_.begin(), textures_.end(), [](const std::weak_ptr<SdlTexture>& w) { return !w.expired(); }));
}

// A decoded file, in the layout its texture will take; touches no renderer, so any thread may
// make one.
// Only regular files within the size limit are decoded; the texture cache names the reason.
static SDL_Surface* loadChecked(const std::string& path) {
    std::string why;
    if (!checkPictureFile(path, why)) return nullptr;
    SDL_RWops* stream = openRegularStream(path, why);
    if (stream == nullptr) return nullptr;
    SDL_Surface* surface = IMG_Load_RW(stream, 1);
    if (surface != nullptr && !checkPictureSize(surface->w, surface->h, why)) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    return surface;
}

static SDL_Surface* decodeFile(const std::string& path, bool software) {
    SDL_Surface* surface = loadChecked(path);
    if (surface == nullptr) return nullptr;
    // Converted here, so that a large page is in memory twice at most (file pixels, texture).
    if (software && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (converted != nullptr) {
            SDL_FreeSurface(surface);
            surface = converted;
        }
    }
    return surface;
}

namespace {
struct DecodedSurface : DecodedPicture {
    explicit DecodedSurface(SDL_Surface* s) : surface(s) {}
    ~DecodedSurface() override {
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    OpaqueRuns opaque;  ///< found on the decoding thread when `scanned`
    bool scanned = false;
};

#ifdef PT_PNG_BANDS
// Bands of about this many bytes, a few of them waiting: what a decode holds beside its texture.
constexpr size_t kBandBytes = 128u << 10;
constexpr int kBandsWaiting = 2;

// A PNG begun: its header read, its rows decoded band by band as they are uploaded.
struct DecodedBands : DecodedPicture {
    explicit DecodedBands(std::shared_ptr<PngBandPipe> p) : pipe(std::move(p)) {}
    ~DecodedBands() override { pipe->cancel(); }
    std::function<void()> decodeRestElsewhere(bool eager) override {
        // One decoding thread only: asked again, the rest is already someone's.
        if (handedOut) return {};
        handedOut = true;
        pipe->willProduce(eager);
        return [pipe = pipe] {
            struct ReleaseThreadState {
                ~ReleaseThreadState() {
                    if (PictureLoader::onWorkerThread()) SDL_TLSCleanup();
                }
            } release;
            pipe->produce();
        };
    }
    std::shared_ptr<PngBandPipe> pipe;
    bool handedOut = false;
};
#endif

// Fills a texture from a decoded picture: whole at once, or band after band as they are decoded.
class SdlPictureUpload : public PictureUpload {
public:
    SdlPictureUpload(SdlRenderDevice& device, std::unique_ptr<DecodedPicture> picture, std::string path,
                     bool software)
        : device_(device), picture_(std::move(picture)), path_(std::move(path)) {
#ifdef PT_PNG_BANDS
        software_ = software;
#else
        (void)software;
#endif
    }
    ~SdlPictureUpload() override {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    }

    bool advance(bool wait) override {
        if (done_) return true;
#ifdef PT_PNG_BANDS
        if (auto* bands = dynamic_cast<DecodedBands*>(picture_.get())) return advanceBands(*bands->pipe, wait);
#else
        (void)wait;
#endif
        made_ = picture_ ? device_.textureFromDecoded(*picture_, path_) : nullptr;
        return finish();
    }
    bool advanceFor(double seconds) override {
#ifdef PT_PNG_BANDS
        if (!done_) {
            if (auto* bands = dynamic_cast<DecodedBands*>(picture_.get())) {
                const auto deadline = std::chrono::steady_clock::now() +
                                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(seconds));
                return advanceBands(*bands->pipe, false, deadline);
            }
        }
#else
        (void)seconds;
#endif
        return advance(false);
    }
    std::shared_ptr<Texture> texture() override { return made_; }

private:
#ifdef PT_PNG_BANDS
    bool advanceBands(PngBandPipe& pipe, bool wait,
                      std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point()) {
        if (texture_ == nullptr && !failed_) {
            // The layout and access the whole picture's texture would take (makeTexture): on the
            // software renderer always ARGB8888, bands decoded for another renderer converted.
            const Uint32 format =
                software_ || pipe.bgra() ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
            texture_ = SDL_CreateTexture(device_.renderer(), format,
                                         software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                         pipe.width(), pipe.height());
            if (texture_ == nullptr) failed_ = true;
            if (software_ && !pipe.scansOpaque()) opaque_.begin(pipe.width(), pipe.height(), 0xFF000000u);
        }
        PngBand band;
        const int pitch = static_cast<int>(pipe.pitch());
        auto next = [&] { return until.time_since_epoch().count() != 0 ? pipe.takeBefore(band, until) : pipe.take(band, wait); };
        while (!failed_ && next()) {
            const uint8_t* pixels = band.pixels.data();
            if (software_ && !pipe.bgra()) {
                converted_.resize(band.pixels.size());
                SDL_ConvertPixels(pipe.width(), band.rows, SDL_PIXELFORMAT_RGBA32, pixels, pitch,
                                  SDL_PIXELFORMAT_ARGB8888, converted_.data(), pitch);
                pixels = converted_.data();
            }
            if (software_ && !pipe.scansOpaque()) opaque_.rows(pixels, pitch, band.rows);
            const SDL_Rect rect{0, band.y, pipe.width(), band.rows};
            if (SDL_UpdateTexture(texture_, &rect, pixels, pitch) != 0) failed_ = true;
        }
        pipe.giveBack(band);
        if (!failed_ && !pipe.ended()) return false;
        if (!failed_ && !pipe.failed()) {
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
            OpaqueRuns opaque = pipe.takeOpaque();
            if (software_ && !pipe.scansOpaque()) {
                opaque_.end();
                opaque = std::move(opaque_);
            }
            made_ = device_.adoptTexture(texture_, pipe.width(), pipe.height(), path_, std::move(opaque));
            texture_ = nullptr;
        }
        return finish();
    }
#endif
    bool finish() {
        done_ = true;
        picture_.reset();
        return true;
    }

    SdlRenderDevice& device_;
    std::unique_ptr<DecodedPicture> picture_;
    std::string path_;
    SDL_Texture* texture_ = nullptr;  ///< being filled
    std::shared_ptr<Texture> made_;
    bool done_ = false;
#ifdef PT_PNG_BANDS
    bool software_;
    OpaqueRuns opaque_;               ///< found here when the bands came without them
    std::vector<uint8_t> converted_;  ///< a band decoded for another renderer, in this one's layout
    bool failed_ = false;
#endif
};
}  // namespace

std::shared_ptr<Texture> SdlRenderDevice::loadTexture(const std::string& path) {
    std::unique_ptr<PictureUpload> upload = startUpload(decoderFor(software_)(path), path);
    upload->advance(true);
    return upload->texture();
}

std::unique_ptr<PictureUpload> SdlRenderDevice::startUpload(std::unique_ptr<DecodedPicture> picture,
                                                            const std::string& path) {
    return std::make_unique<SdlPictureUpload>(*this, std::move(picture), path, software_);
}

std::shared_ptr<Texture> SdlRenderDevice::adoptTexture(SDL_Texture* texture, int w, int h, const std::string& path,
                                                       OpaqueRuns opaque) {
    auto made = std::make_shared<SdlTexture>(texture, w, h, false, path);
    made->opaque_ = std::move(opaque);
    return track(std::move(made));
}

PictureDecoder SdlRenderDevice::pictureDecoder() const { return decoderFor(software_); }

PictureDecoder SdlRenderDevice::decoderFor(bool software) {
    return [software](const std::string& path) -> std::unique_ptr<DecodedPicture> {
        // A failed load leaves an error message in a buffer SDL keeps per thread and frees only
        // for its own threads: a loader's worker gives it back when its decode ends.
        struct ReleaseThreadState {
            bool worker;
            ~ReleaseThreadState() {
                if (worker) SDL_TLSCleanup();
            }
        } release{PictureLoader::onWorkerThread()};
#ifdef PT_PNG_BANDS
        std::string why;
        if (!checkPictureFile(path, why)) return nullptr;
        if (std::unique_ptr<PngRowReader> reader = PngRowReader::open(path, software)) {
            if (!checkPictureSize(reader->width(), reader->height(), why)) return nullptr;
            return std::make_unique<DecodedBands>(
                std::make_shared<PngBandPipe>(std::move(reader), kBandBytes, kBandsWaiting, software));
        }
#endif
        SDL_Surface* surface = decodeFile(path, software);
        if (surface == nullptr) return nullptr;
        auto decoded = std::make_unique<DecodedSurface>(surface);
        // Reading the alpha of a page takes milliseconds: here, not on the main thread.
        if (software) {
            decoded->opaque.scan(surface);
            decoded->scanned = true;
        }
        return decoded;
    };
}

std::shared_ptr<Texture> SdlRenderDevice::textureFromDecoded(DecodedPicture& picture,
                                                             const std::string& path) {
#ifdef PT_PNG_BANDS
    if (auto* bands = dynamic_cast<DecodedBands*>(&picture)) {
        // Borrowed: uploaded through a picture that shares its bands.
        SdlPictureUpload upload(*this, std::make_unique<DecodedBands>(bands->pipe), path, software_);
        upload.advance(true);
        return upload.texture();
    }
#endif
    auto* decoded = dynamic_cast<DecodedSurface*>(&picture);
    if (decoded == nullptr || decoded->surface == nullptr) return nullptr;
    SDL_Surface* surface = decoded->surface;
    OpaqueRuns opaque = std::move(decoded->opaque);
    SDL_Texture* texture = makeTexture(renderer_, surface, software_, decoded->scanned ? nullptr : &opaque);
    const int w = surface->w;
    const int h = surface->h;
    // The pixels are in the texture now; drop them at once rather than with the picture.
    SDL_FreeSurface(surface);
    decoded->surface = nullptr;
    if (texture == nullptr) return nullptr;
    auto made = std::make_shared<SdlTexture>(texture, w, h, false, path);
    made->opaque_ = std::move(opaque);
    return track(std::move(made));
}

// An RGBA32 surface over `pixels` (not copied).
static SDL_Surface* wrapPixels(const std::vector<uint32_t>& pixels, int width, int height) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), width, height, 32,
                                              width * 4, SDL_PIXELFORMAT_RGBA32);
}

std::shared_ptr<Texture> SdlRenderDevice::fromPixels(int width, int height, std::vector<uint32_t> pixels,
                                                     bool placeholder) {
    SDL_Surface* surface = wrapPixels(pixels, width, height);
    if (surface == nullptr) return nullptr;
    OpaqueRuns opaque;
    SDL_Texture* texture = makeTexture(renderer_, surface, software_, &opaque);
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    auto made =
        std::make_shared<SdlTexture>(texture, width, height, placeholder, std::string(), std::move(pixels));
    made->opaque_ = std::move(opaque);
    return track(std::move(made));
}

std::shared_ptr<Texture> SdlRenderDevice::createTexture(int width, int height, const uint32_t* rgba,
                                                        bool placeholder) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return nullptr;
    std::vector<uint32_t> pixels(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height));
    return fromPixels(width, height, std::move(pixels), placeholder);
}

std::shared_ptr<Texture> SdlRenderDevice::renderText(const std::string& fontPath, int pixelSize,
                                                     const std::string& utf8) {
    if (pixelSize <= 0) return nullptr;
    auto key = std::make_pair(fontPath, pixelSize);
    auto found = fonts_.find(key);
    TTF_Font* font = nullptr;
    if (found != fonts_.end()) {
        font = found->second;
    } else {
        std::string why;
        SDL_RWops* stream = openRegularStream(fontPath, why);
        font = stream != nullptr ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
        if (font == nullptr) return nullptr;
        fonts_[key] = font;
    }
    if (utf8.empty()) {
        // SDL_ttf refuses empty text; an empty label is still one line high.
        int lineHeight = std::max(1, TTF_FontHeight(font));
        std::vector<uint32_t> clear(static_cast<size_t>(lineHeight), 0u);
        return createTexture(1, lineHeight, clear.data(), false);
    }
    SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    if (rendered == nullptr) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        SDL_memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->w)],
                   static_cast<const uint8_t*>(rgba->pixels) +
                       static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                   static_cast<size_t>(rgba->w) * 4);
    }
    int w = rgba->w;
    int h = rgba->h;
    SDL_FreeSurface(rgba);
    return fromPixels(w, h, std::move(pixels), false);
}

void SdlRenderDevice::reloadTextures() {
    ++reloadCount_;
    if (softwareDrawing_) softwareDrawing_->forgetPreparedCopies();
    for (auto& weak : textures_) {
        auto texture = weak.lock();
        if (!texture) continue;
        bool fromFile = !texture->sourcePath().empty();
        SDL_Surface* surface =
            fromFile ? loadChecked(texture->sourcePath())
                     : wrapPixels(texture->pixels_, texture->pixelWidth(), texture->pixelHeight());
        if (surface == nullptr) continue;  // keep the old texture rather than lose the picture
        OpaqueRuns opaque;
        SDL_Texture* fresh = makeTexture(renderer_, surface, software_, &opaque);
        if (fresh != nullptr) texture->replace(fresh, surface->w, surface->h, std::move(opaque));
        SDL_FreeSurface(surface);
    }
}

Size SdlRenderDevice::outputSize() const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return Size();
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void SdlRenderDevice::beginFrame(Color clear) {
    geometryCalls_ = 0;
    if (softwareDrawing_) softwareDrawing_->beginFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clear_ = clear;
    clearPending_ = true;
}

void SdlRenderDevice::letGoOfLastFrame() {
    // Mesa's software GL keeps the textures of the frame it last drew until a clear starts the
    // next one. This clear is overdrawn by the next frame's before anything is shown.
    if (software_ || renderer_ == nullptr) return;
    SDL_RenderClear(renderer_);
    SDL_RenderFlush(renderer_);
}

void SdlRenderDevice::clearNow() {
    clearPending_ = false;
    ++clears_;
    // Ignores the clip rectangle: the bars outside it are cleared too.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::setClipRect(const Rect* pixels) {
    if (pixels == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels, edges rounded the same way so neighbouring areas neither gap nor overlap.
    const int left = static_cast<int>(std::lround(pixels->minX()));
    const int top = static_cast<int>(std::lround(pixels->minY()));
    const int right = static_cast<int>(std::lround(pixels->maxX()));
    const int bottom = static_cast<int>(std::lround(pixels->maxY()));
    const SDL_Rect clip{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderDevice::drawGeometry(const Texture* texture, BlendMode blend, const Vertex* vertices,
                                   int vertexCount, const int* indices, int indexCount) {
    if (vertices == nullptr || vertexCount <= 0) return;
    // Untextured triangles use a white texel: the software renderer ignores additive blending
    // for plain fills, and one path keeps every renderer alike.
    SDL_Texture* sdlTexture =
        texture != nullptr ? static_cast<const SdlTexture*>(texture)->sdlTexture() : white();
    if (sdlTexture == nullptr) return;
    // The frame's first picture hides every pixel of the clear when it is opaque and covers the
    // whole surface: a full-screen copy then costs what clearing would.
    if (clearPending_ && (texture == nullptr || !softwareDrawing_ ||
                          !softwareDrawing_->coversScreen(*static_cast<const SdlTexture*>(texture), blend,
                                                          vertices, indices, indexCount))) {
        clearNow();
    }
    clearPending_ = false;
    SDL_SetTextureBlendMode(sdlTexture, toSdl(blend));
    ++geometryCalls_;
    if (!softwareDrawing_) {
        SDL_RenderGeometry(renderer_, sdlTexture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                           indexCount > 0 ? indices : nullptr, indexCount > 0 ? indexCount : 0);
    } else if (texture != nullptr && indices != nullptr && indexCount % 6 == 0) {
        softwareDrawing_->draw(*static_cast<const SdlTexture*>(texture), blend, vertices, vertexCount,
                               indices, indexCount);
    } else {
        softwareDrawing_->drawTriangles(sdlTexture, vertices, vertexCount, indices, indexCount);
    }
}

void SdlRenderDevice::endFrame() {
    if (clearPending_) clearNow();
    if (keepLastFrame_) readPixels(lastFrame_, lastFrameWidth_, lastFrameHeight_);
    SDL_RenderPresent(renderer_);
}

bool SdlRenderDevice::readPixels(std::vector<uint32_t>& out, int& w, int& h) const {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    out.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) == 0;
}

bool SdlRenderDevice::saveScreenshot(const std::string& path) {
    std::vector<uint32_t> pixels;
    int w = 0;
    int h = 0;
    if (keepLastFrame_ && !lastFrame_.empty()) {
        pixels = lastFrame_;
        w = lastFrameWidth_;
        h = lastFrameHeight_;
    } else if (!readPixels(pixels, w, h)) {
        return false;
    }
    // A frame is opaque; some back buffers read back with an undefined alpha.
    const uint32_t opaque = SDL_SwapLE32(0xFF000000u);
    for (uint32_t& pixel : pixels) pixel |= opaque;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace eng
