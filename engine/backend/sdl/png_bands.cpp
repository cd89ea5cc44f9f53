// png_bands.cpp: PNG rows through libpng, and the hand-over of their bands between threads.
#include "engine/backend/sdl/png_bands.h"

#include "engine/backend/sdl/sdl_files.h"

#include <SDL.h>
#include <png.h>

#include <sys/mman.h>

#include <algorithm>
#include <csetjmp>
#include <limits>

namespace eng {

// Decodes PNG rows through libpng into separately mapped buffers and passes them on as bands, in
// order from the top. Either a worker in produce() fills a bounded queue that the taker empties,
// or, when willProduce() was not called, take() decodes each band on the caller's thread. One
// mutex guards the queue, the spare buffers and the state flags, and is let go while a band
// decodes. Buffers circulate from decoder to taker and back through the spare list.
BandMemory::~BandMemory() { release(); }

BandMemory::BandMemory(BandMemory&& other) noexcept : data_(other.data_), size_(other.size_) {
    other.data_ = nullptr;
    other.size_ = 0;
}

BandMemory& BandMemory::operator=(BandMemory&& other) noexcept {
    if (this != &other) {
        release();
        data_ = other.data_;
        size_ = other.size_;
        other.data_ = nullptr;
        other.size_ = 0;
    }
    return *this;
}

// The old mapping goes before the new one is made, so both never exist at once; if mmap fails the
// object is left empty. A request that already fits keeps the memory and its contents.
bool BandMemory::reserve(size_t bytes) {
    if (bytes <= size_) return true;
    release();
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return false;
    data_ = static_cast<uint8_t*>(mapped);
    size_ = bytes;
    return true;
}

void BandMemory::release() {
    if (data_ != nullptr) munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

struct PngRowReader::Png {
    SDL_RWops* stream = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Png() {
        // libpng's structures go before the stream they read from. Either may still be null, so
        // open() can return early at any step without its own cleanup.
        if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        if (stream != nullptr) SDL_RWclose(stream);
    }
};

namespace {
void readFromStream(png_structp png, png_bytep out, png_size_t bytes) {
    auto* stream = static_cast<SDL_RWops*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp set most recently, in readHeader() or
    // read().
    if (SDL_RWread(stream, out, 1, bytes) != bytes) png_error(png, "Read Error");
}

// The header, with the transforms that give 4 bytes a pixel; false for kinds left to SDL_image.
bool readHeader(png_structp png, png_infop info, bool bgra, int& width, int& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    // Interlaced files need several passes over the whole picture, which a single run from top to
    // bottom cannot give. A tRNS chunk carries transparency that the constant 0xFF filler below
    // would hide.
    if (depth != 8 || interlace != PNG_INTERLACE_NONE || png_get_valid(png, info, PNG_INFO_tRNS) != 0) return false;
    if (colour == PNG_COLOR_TYPE_RGB) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else if (colour != PNG_COLOR_TYPE_RGB_ALPHA) {
        return false;
    }
    if (bgra) png_set_bgr(png);  // ARGB8888 in a little-endian word is the bytes B, G, R, A
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
}  // namespace

std::unique_ptr<PngRowReader> PngRowReader::open(const std::string& path, bool bgra) {
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return nullptr;
    std::unique_ptr<PngRowReader> reader(new PngRowReader());
    reader->png_ = std::make_unique<Png>();
    Png& p = *reader->png_;
    std::string why;
    p.stream = openRegularStream(path, why);
    if (p.stream == nullptr) return nullptr;
    png_byte signature[8] = {};
    if (SDL_RWread(p.stream, signature, 1, sizeof signature) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        return nullptr;
    }
    p.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (p.png == nullptr) return nullptr;
    p.info = png_create_info_struct(p.png);
    if (p.info == nullptr) return nullptr;
    png_set_read_fn(p.png, p.stream, readFromStream);
    // The eight signature bytes are already consumed, so libpng must not look for them again.
    png_set_sig_bytes(p.png, sizeof signature);
    if (!readHeader(p.png, p.info, bgra, reader->width_, reader->height_)) return nullptr;
    reader->bgra_ = bgra;
    return reader;
}

PngRowReader::~PngRowReader() = default;

bool PngRowReader::read(uint8_t* out, size_t pitch, int rows) {
    if (failed_) return false;
    png_structp png = png_->png;
    // Set anew on each call, because the jump point left by readHeader() belongs to a function
    // that has returned. A failure is remembered, so libpng is not entered again after an error.
    if (setjmp(png_jmpbuf(png))) {
        failed_ = true;
        return false;
    }
    for (int i = 0; i < rows; ++i) png_read_row(png, out + static_cast<size_t>(i) * pitch, nullptr);
    return true;
}

// ---------------------------------------------------------------------------------------------

PngBandPipe::PngBandPipe(std::unique_ptr<PngRowReader> reader, size_t bandBytes, int waiting, bool scanOpaque)
    : reader_(std::move(reader)),
      width_(reader_->width()),
      height_(reader_->height()),
      pitch_(static_cast<size_t>(reader_->width()) * 4),
      bgra_(reader_->bgra()),
      bandRows_(std::max(1, static_cast<int>(bandBytes / std::max<size_t>(1, pitch_)))),
      waitingLimit_(std::max(1, waiting)),
      scanOpaque_(scanOpaque && bgra_) {
    // Alpha is the top byte of an ARGB8888 word.
    if (scanOpaque_) opaque_.begin(width_, height_, 0xFF000000u);
}

// Called with the lock held and returns with it held. Rows are claimed before the lock is let go:
// a height of 100 with 32 rows a band gives 32, 32, 32 and 4. reader_ and opaque_ are used
// unlocked, which holds only while a single thread decodes.
bool PngBandPipe::decodeBand(PngBand& band, std::unique_lock<std::mutex>& lock) {
    band.y = nextRow_;
    band.rows = std::min(bandRows_, height_ - nextRow_);
    nextRow_ += band.rows;
    if (!spare_.empty()) {
        band.pixels = std::move(spare_.back());
        spare_.pop_back();
    }
    decoding_ = true;
    lock.unlock();
    bool ok = band.pixels.reserve(pitch_ * static_cast<size_t>(bandRows_)) &&
              reader_->read(band.pixels.data(), pitch_, band.rows);
    // Each band is scanned in order, by the one thread decoding.
    if (ok && scanOpaque_) opaque_.rows(band.pixels.data(), static_cast<int>(pitch_), band.rows);
    // The lock then stays held until produce() has queued the band, so a taker cannot see
    // finished_ set while the last band is still missing from the queue.
    lock.lock();
    decoding_ = false;
    if (!ok) failed_ = true;
    if (!ok || nextRow_ >= height_ || cancelled_) {
        finished_ = true;
        if (ok && scanOpaque_ && !cancelled_) opaque_.end();
    }
    return ok && !cancelled_;
}

// elsewhere_ is set only here, so this has to come before the first take(); otherwise the taker
// would decode alongside the worker.
void PngBandPipe::willProduce(bool eager) {
    std::lock_guard<std::mutex> lock(mutex_);
    elsewhere_ = true;
    if (eager) waitingLimit_ = std::numeric_limits<int>::max();
}

void PngBandPipe::produce() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!finished_) {
        // With a limit of 2, the worker sleeps at two waiting bands until takeReady() removes one
        // or cancel() is called.
        changed_.wait(lock, [&] { return cancelled_ || static_cast<int>(ready_.size()) < waitingLimit_; });
        if (cancelled_) {
            finished_ = true;
            break;
        }
        PngBand band;
        if (decodeBand(band, lock)) ready_.push_back(std::move(band));
        changed_.notify_all();
    }
    // The file closes here, on the decoding thread, rather than with the last owner.
    std::unique_ptr<PngRowReader> reader = std::move(reader_);
    // The local reader is destroyed after this, so closing the file does not hold up a taker
    // needing the mutex.
    lock.unlock();
    changed_.notify_all();
}

bool PngBandPipe::take(PngBand& band, bool wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!elsewhere_) {
        // Nobody else decodes: this band is decoded now.
        if (finished_ || cancelled_) return false;
        if (!band.pixels.empty()) spare_.push_back(std::move(band.pixels));
        return decodeBand(band, lock);
    }
    if (wait) changed_.wait(lock, [&] { return !ready_.empty() || finished_; });
    return takeReady(band, lock);
}

bool PngBandPipe::takeBefore(PngBand& band, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!elsewhere_) {
        // take() locks the same non-recursive mutex. The deadline plays no part here: the band is
        // decoded in full, however long that takes.
        lock.unlock();
        return take(band, true);
    }
    changed_.wait_until(lock, deadline, [&] { return !ready_.empty() || finished_; });
    return takeReady(band, lock);
}

bool PngBandPipe::takeReady(PngBand& band, std::unique_lock<std::mutex>& lock) {
    if (ready_.empty()) return false;
    if (!band.pixels.empty()) spare_.push_back(std::move(band.pixels));
    band = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    changed_.notify_all();
    return true;
}

void PngBandPipe::giveBack(PngBand& band) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!band.pixels.empty()) spare_.push_back(std::move(band.pixels));
}

// finished_ alone is not enough, as decoded bands may still be waiting to be taken.
bool PngBandPipe::ended() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_ && ready_.empty();
}

bool PngBandPipe::failed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_ || cancelled_;
}

void PngBandPipe::cancel() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cancelled_ = true;
        ready_.clear();
        spare_.clear();
        // With no worker and no band in progress, nobody else would set finished_. Otherwise the
        // decoding side sets it when it notices cancelled_, and drops the band it was on.
        if (!elsewhere_ && !decoding_) finished_ = true;
    }
    changed_.notify_all();
}

// Wait for ended() first, since the decoder writes opaque_ without the mutex. The runs are moved
// out, so they can be taken once.
OpaqueRuns PngBandPipe::takeOpaque() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(opaque_);
}

}  // namespace eng
