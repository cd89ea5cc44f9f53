// png_bands.h: a PNG decoded a band of rows at a time, so that a picture never sits in memory
// whole beside its texture: a worker decodes bands while the main thread uploads them.
// Depends on SDL2 (file streams), libpng and opaque_runs.h.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/backend/sdl/opaque_runs.h"

namespace eng {

/// Memory of one band, mapped for it alone: unmapped, it leaves the process at once instead of
/// staying in the allocator's heap, where a few freed bands would keep the resident size up.
class BandMemory {
public:
    BandMemory() = default;
    ~BandMemory();
    BandMemory(BandMemory&& other) noexcept;
    BandMemory& operator=(BandMemory&& other) noexcept;
    BandMemory(const BandMemory&) = delete;
    BandMemory& operator=(const BandMemory&) = delete;
    /// At least `bytes` long (what it held is lost when it has to grow); false when out of memory.
    bool reserve(size_t bytes);
    uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return data_ == nullptr; }
    uint8_t& operator[](size_t i) const { return data_[i]; }

private:
    void release();
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

/// One band of decoded rows, 4 bytes a pixel, rows `pitch` bytes apart.
struct PngBand {
    BandMemory pixels;
    int y = 0;     ///< first row
    int rows = 0;  ///< rows held
};

/// Rows of an 8-bit RGB or RGBA PNG, decoded top to bottom, as RGBA32 or (`bgra`) ARGB8888
/// pixels; RGB ones get opaque alpha. Other kinds are left to SDL_image.
class PngRowReader {
public:
    /// Opens a file and reads its header; null when it is not a PNG of those kinds (or cannot be
    /// read), so that the caller may decode it some other way.
    static std::unique_ptr<PngRowReader> open(const std::string& path, bool bgra);
    ~PngRowReader();
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// True for ARGB8888 pixels, false for RGBA32.
    bool bgra() const { return bgra_; }
    /// Decodes the next `rows` rows into `out`; false once the file turns out broken.
    bool read(uint8_t* out, size_t pitch, int rows);

private:
    PngRowReader() = default;
    struct Png;
    std::unique_ptr<Png> png_;
    int width_ = 0;
    int height_ = 0;
    bool bgra_ = false;
    bool failed_ = false;
};

/// The bands of one picture between the thread that decodes them and the one that uploads them.
/// At most a few bands wait; the decoder rests until one is taken. Without a decoding thread the
/// taker decodes each band itself.
class PngBandPipe {
public:
    /// Bands of about `bandBytes`, at most `waiting` of them decoded and not yet taken;
    /// `scanOpaque` finds the opaque runs while the rows are at hand.
    PngBandPipe(std::unique_ptr<PngRowReader> reader, size_t bandBytes, int waiting, bool scanOpaque);

    int width() const { return width_; }
    int height() const { return height_; }
    size_t pitch() const { return pitch_; }
    bool bgra() const { return bgra_; }
    /// True when the opaque runs are found as the bands are decoded.
    bool scansOpaque() const { return scanOpaque_; }

    /// Decoding side, on a worker: decodes every band, resting while enough wait; returns at the
    /// end, on a broken file or once cancel() was called. Call it once; after it is called the
    /// taker no longer decodes.
    void produce();
    /// Marks that produce() will run on another thread (called before the taker may take);
    /// `eager`: it decodes every band without resting for them to be taken.
    void willProduce(bool eager = false);
    /// Taking side: the next band into `band` (its buffer is reused). `wait` false: only one
    /// already decoded. False when no band came: see ended() and failed().
    bool take(PngBand& band, bool wait);
    /// As take(), waiting for a band until `deadline` at most.
    bool takeBefore(PngBand& band, std::chrono::steady_clock::time_point deadline);
    /// Hands a taken band's buffer back for reuse.
    void giveBack(PngBand& band);
    /// True when every band was decoded or the file failed (all taken: nothing more comes).
    bool ended() const;
    /// True when the file turned out broken or the decode was cancelled.
    bool failed() const;
    /// Stops the decode soon; what was decoded is thrown away.
    void cancel();
    /// The opaque runs found, once ended() (empty when not asked for).
    OpaqueRuns takeOpaque();

private:
    /// Moves the first band waiting into `band`, if any.
    bool takeReady(PngBand& band, std::unique_lock<std::mutex>& lock);
    /// Decodes the next band into `band`; the lock is let go meanwhile.
    bool decodeBand(PngBand& band, std::unique_lock<std::mutex>& lock);

    std::unique_ptr<PngRowReader> reader_;
    int width_;
    int height_;
    size_t pitch_;
    bool bgra_;
    int bandRows_;
    int waitingLimit_;
    bool scanOpaque_;
    OpaqueRuns opaque_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<PngBand> ready_;
    std::vector<BandMemory> spare_;
    int nextRow_ = 0;
    bool elsewhere_ = false;
    bool decoding_ = false;  ///< a band is being decoded
    bool finished_ = false;  ///< the decode ended, well or not
    bool failed_ = false;
    bool cancelled_ = false;
};

}  // namespace eng
