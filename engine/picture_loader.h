// picture_loader.h: picture files decoded on worker threads ahead of the frames that need them.
// Only decoding happens off the main thread; textures are made by the texture cache on the
// main thread. A picture decoded in bands is handed over once begun, and its worker decodes the
// rest while the main thread uploads it. Depends on the C++ standard library and
// render_device.h (DecodedPicture).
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
    /// Drops what is still queued, lets running decodes finish and joins the threads (unless
    /// abandon() let them go).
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
    /// never queues behind other files. A picture decoded in bands comes once begun: its upload
    /// waits for the rest. Null when the file is missing or broken (or was never requested; see
    /// has()).
    std::unique_ptr<DecodedPicture> take(const std::string& path);
    /// Forgets the request for `path`: dropped from the queue, or thrown away once decoded.
    void drop(const std::string& path);
    /// Forgets every request, as drop() does each (the pictures of a set no longer drawn).
    void dropAll();
    /// Requested paths whose decode has finished and which were not taken yet.
    std::vector<std::string> finished() const;
    /// True when nothing is queued or being decoded (the bands of a taken picture included).
    bool idle() const;
    /// For quitting: drops every queued and decoded picture and lets the workers go, so that
    /// nobody waits for a decode still running; each such decode ends on its own and is thrown
    /// away. The decoder must then use nothing that dies before the process. Nothing more is
    /// decoded after this.
    void abandon();
    /// True when no worker thread will ever decode (made with 0 threads).
    bool threadless() const { return threadLimit_ == 0; }
    /// Decodes the oldest queued file on the calling thread, unless `ahead` decoded pictures
    /// already wait. False when there was nothing to do.
    bool decodeNext();
    /// True on a worker thread of any loader (decoders use it to free what they keep per thread).
    static bool onWorkerThread();

private:
    enum class State { Queued, Decoding, Done };
    struct Entry {
        State state = State::Queued;
        std::unique_ptr<DecodedPicture> picture;
        long request = 0;  ///< which request of its path: a dropped one's decode is not this one's
    };
    // Everything a worker touches, kept alive by the workers too so that they may outlive the
    // loader once abandoned.
    struct Shared {
        PictureDecoder decoder;
        int ahead = 1;
        int waiting = 0;  ///< decoded, not yet taken
        mutable std::mutex mutex;
        std::condition_variable wake;  ///< workers: something was queued, or stop
        std::condition_variable done;  ///< takers: a decode finished
        std::map<std::string, Entry> entries;
        std::deque<std::string> queue;
        int busy = 0;
        bool stop = false;
        long requests = 0;
    };
    static void work(std::shared_ptr<Shared> shared);
    /// Takes the queue's first file and decodes it with the lock let go meanwhile; the result
    /// waits to be taken unless its entry was dropped or asked for anew while it decoded.
    static void decodeFront(Shared& s, std::unique_lock<std::mutex>& lock);

    std::shared_ptr<Shared> shared_;
    int threadLimit_;
    std::vector<std::thread> threads_;
};

}  // namespace eng
