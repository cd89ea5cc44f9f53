// picture_loader.h: picture files decoded on worker threads ahead of the frames that need them.
// Only decoding happens off the main thread; textures are made by the texture cache on the
// main thread. Depends on the C++ standard library and render_device.h (DecodedPicture).
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render_device.h"

namespace eng {

class PictureLoader {
public:
    /// Decodes with `decoder` on up to `threads` worker threads, started on the first request.
    /// At most `ahead` decoded pictures wait to be taken: the workers rest until one is, so
    /// that decoding never runs far ahead of the textures made from it (memory).
    /// `threads` 0 starts none (a build without threads): decodeNext() does the work instead.
    PictureLoader(PictureDecoder decoder, int threads, int ahead);
    /// Drops what is still queued, lets running decodes finish and joins the threads.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    /// Changes how many decoded pictures may wait (and so how many decode at once).
    void setAhead(int ahead);
    /// Queues the file at `path` (a full path) unless it is queued, decoding or decoded already.
    void request(const std::string& path);
    /// True when `path` was requested and not taken since.
    bool has(const std::string& path) const;
    /// Takes the decoded picture of a requested `path`: waits while a worker decodes it, and
    /// decodes it on the calling thread when no worker has started on it yet, so the caller
    /// never queues behind other files. Null when the file is missing or broken (or was never
    /// requested; see has()).
    std::unique_ptr<DecodedPicture> take(const std::string& path);
    /// Requested paths whose decode has finished and which were not taken yet.
    std::vector<std::string> finished() const;
    /// True when nothing is queued or being decoded.
    bool idle() const;
    /// True when no worker thread will ever decode (made with 0 threads).
    bool threadless() const { return threadLimit_ == 0; }
    /// Decodes the oldest queued file on the calling thread, unless `ahead` decoded pictures
    /// already wait. False when there was nothing to do.
    bool decodeNext();

private:
    enum class State { Queued, Decoding, Done };
    struct Entry {
        State state = State::Queued;
        std::unique_ptr<DecodedPicture> picture;
    };
    void work();

    PictureDecoder decoder_;
    int threadLimit_;
    int ahead_;
    int waiting_ = 0;  ///< decoded, not yet taken
    mutable std::mutex mutex_;
    std::condition_variable wake_;  ///< workers: something was queued, or stop
    std::condition_variable done_;  ///< takers: a decode finished
    std::map<std::string, Entry> entries_;
    std::deque<std::string> queue_;
    int busy_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace eng
