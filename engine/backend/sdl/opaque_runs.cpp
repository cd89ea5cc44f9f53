// opaque_runs.cpp: the opaque runs of a picture's rows.
#include "engine/backend/sdl/opaque_runs.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

// Builds a per-row table of opaque runs from the alpha bits of 32-bit pixels, then answers whether
// a rectangle lies wholly inside them. scan() drives begin(), rows() and end() for a surface; a
// caller with bands makes the same calls itself, its rows adding up to the height. end() settles
// the picture as none, all or per-row, and covers() relies on that. A null, unlockable or
// non-32-bit surface ends as none, so covers() says false.
void OpaqueRuns::scan(SDL_Surface* surface) {
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
        begin(surface != nullptr ? surface->w : 0, surface != nullptr ? surface->h : 0, 0);
        skip_ = true;
        end();
        return;
    }
    begin(surface->w, surface->h, surface->format->Amask);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        skip_ = true;
        end();
        return;
    }
    rows(surface->pixels, surface->pitch, surface->h);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    end();
}

void OpaqueRuns::begin(int width, int height, uint32_t alphaMask) {
    kind_ = Kind::None;
    rowFirst_.clear();
    runs_.clear();
    width_ = width;
    height_ = height;
    mask_ = alphaMask;
    all_ = true;
    any_ = false;
    // Run ends are kept in 16 bits: 65535 still fits, while an end of 65536 would wrap to 0.
    skip_ = width_ > 0xFFFF;
    if (!skip_ && mask_ != 0) rowFirst_.reserve(static_cast<size_t>(height_) + 1);
}

void OpaqueRuns::rows(const void* pixels, int pitch, int count) {
    if (skip_ || mask_ == 0) return;
    const uint32_t mask = mask_;
    for (int r = 0; r < count; ++r) {
        // Pushed before the early continues, so a row without runs still has its entry, equal to
        // the one after it.
        rowFirst_.push_back(static_cast<uint32_t>(runs_.size() / 2));
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                                static_cast<size_t>(r) * static_cast<size_t>(pitch));
        // Whole rows of one kind are the common case (backgrounds, clear margins): settled in
        // one pass the compiler can vectorise.
        uint32_t every[4] = {mask, mask, mask, mask};
        uint32_t some[4] = {0, 0, 0, 0};
        int i = 0;
        for (; i + 4 <= width_; i += 4) {
            for (int k = 0; k < 4; ++k) {
                every[k] &= row[i + k];
                some[k] |= row[i + k];
            }
        }
        for (; i < width_; ++i) {
            every[0] &= row[i];
            some[0] |= row[i];
        }
        const uint32_t allOf = every[0] & every[1] & every[2] & every[3];
        const uint32_t anyOf = some[0] | some[1] | some[2] | some[3];
        if ((anyOf & mask) == 0) {
            all_ = false;
            continue;
        }
        if ((allOf & mask) == mask) {
            runs_.push_back(0);
            runs_.push_back(static_cast<uint16_t>(width_));
            any_ = true;
            continue;
        }
        int x = 0;
        // Each turn skips to an opaque pixel, then to the end of its run. Six pixels with 1, 2 and
        // 5 opaque give the pairs 1,3 and 5,6. A turn that finds no run has met trailing pixels
        // that are not opaque.
        while (x < width_) {
            while (x < width_ && (row[x] & mask) != mask) ++x;
            const int begin = x;
            while (x < width_ && (row[x] & mask) == mask) ++x;
            if (x > begin) {
                runs_.push_back(static_cast<uint16_t>(begin));
                runs_.push_back(static_cast<uint16_t>(x));
                any_ = true;
                if (begin != 0 || x != width_) all_ = false;
            } else {
                all_ = false;
            }
        }
    }
}

void OpaqueRuns::end() {
    if (skip_) {
        kind_ = Kind::None;
        rowFirst_ = std::vector<uint32_t>();
        runs_ = std::vector<uint16_t>();
        return;
    }
    if (mask_ == 0) {
        kind_ = Kind::All;
        return;
    }
    // The extra entry lets covers() read row + 1 for the last row too.
    rowFirst_.push_back(static_cast<uint32_t>(runs_.size() / 2));
    kind_ = all_ && height_ > 0 ? Kind::All : any_ ? Kind::Rows : Kind::None;
    if (kind_ != Kind::Rows) {
        rowFirst_ = std::vector<uint32_t>();
        runs_ = std::vector<uint16_t>();
    } else {
        rowFirst_.shrink_to_fit();
        runs_.shrink_to_fit();
    }
}

bool OpaqueRuns::covers(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_) return false;
    if (kind_ != Kind::Rows) return kind_ == Kind::All;
    for (int row = y; row < y + h; ++row) {
        // The row's runs are sorted and apart: the one that could hold x is the last to begin at or before
        // it.
        size_t lo = rowFirst_[static_cast<size_t>(row)];
        size_t hi = rowFirst_[static_cast<size_t>(row) + 1];
        // Ends with lo one past the last run beginning at or before x. That run alone must reach x
        // + w, since a gap parts it from the next: with runs 1,3 and 5,6, x = 1 passes for w = 2
        // and fails for w = 3.
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (runs_[2 * mid] <= x)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == rowFirst_[static_cast<size_t>(row)] || runs_[2 * (lo - 1) + 1] < x + w) return false;
    }
    return true;
}

}  // namespace eng
