// picture_loader.cpp: a queue of picture files, decoded by a few worker threads.
#include "picture_loader.h"

#include <algorithm>

#include "log.h"

namespace eng {

namespace {
thread_local bool tWorker = false;
}

bool PictureLoader::onWorkerThread() { return tWorker; }

PictureLoader::PictureLoader(PictureDecoder decoder, int threads, int ahead)
    : shared_(std::make_shared<Shared>()), threadLimit_(std::max(0, threads)) {
    shared_->decoder = std::move(decoder);
    shared_->ahead = std::max(1, ahead);
}

PictureLoader::~PictureLoader() {
    std::map<std::string, Entry> untaken;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stop = true;
        shared_->queue.clear();
        // A picture nobody takes is thrown away now: the rest of its decode, waiting for its
        // bands to be taken, then ends instead of holding up the join.
        untaken.swap(shared_->entries);
        shared_->waiting = 0;
    }
    untaken.clear();
    shared_->wake.notify_all();
    for (std::thread& t : threads_) t.join();
}

void PictureLoader::abandon() {
    std::map<std::string, Entry> untaken;
    size_t dropped = 0;
    int running = 0;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stop = true;
        dropped = shared_->queue.size();
        running = shared_->busy;
        shared_->queue.clear();
        untaken.swap(shared_->entries);
        shared_->waiting = 0;
    }
    untaken.clear();
    shared_->wake.notify_all();
    for (std::thread& t : threads_) t.detach();
    threads_.clear();
    if (dropped > 0 || running > 0) {
        log("pictures: %zu queued decodes dropped, %d running left to end on their own", dropped, running);
    }
}

void PictureLoader::setAhead(int ahead) {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->ahead = std::max(1, ahead);
    }
    shared_->wake.notify_all();
}

void PictureLoader::request(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        Shared& s = *shared_;
        if (s.stop || !s.decoder || s.entries.count(path) != 0) return;
        s.entries[path].request = ++s.requests;
        s.queue.push_back(path);
        // One more thread while there is more work than threads, up to the limit.
        if (static_cast<int>(threads_.size()) < threadLimit_ &&
            static_cast<int>(threads_.size()) < s.busy + static_cast<int>(s.queue.size())) {
            threads_.emplace_back(&PictureLoader::work, shared_);
        }
    }
    shared_->wake.notify_one();
}

bool PictureLoader::has(const std::string& path) const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->entries.count(path) != 0;
}

std::unique_ptr<DecodedPicture> PictureLoader::take(const std::string& path) {
    Shared& s = *shared_;
    std::unique_lock<std::mutex> lock(s.mutex);
    auto it = s.entries.find(path);
    if (it == s.entries.end()) return nullptr;
    if (it->second.state == State::Queued) {
        // Not started: decoding it here is quicker than waiting for a worker to reach it.
        s.queue.erase(std::find(s.queue.begin(), s.queue.end(), path));
        s.entries.erase(it);
        lock.unlock();
        return s.decoder(path);
    }
    s.done.wait(lock, [&] { return s.entries.at(path).state == State::Done; });
    it = s.entries.find(path);
    std::unique_ptr<DecodedPicture> picture = std::move(it->second.picture);
    s.entries.erase(it);
    --s.waiting;
    lock.unlock();
    s.wake.notify_all();
    return picture;
}

void PictureLoader::drop(const std::string& path) {
    std::unique_ptr<DecodedPicture> picture;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        Shared& s = *shared_;
        auto it = s.entries.find(path);
        if (it == s.entries.end()) return;
        if (it->second.state == State::Queued) s.queue.erase(std::find(s.queue.begin(), s.queue.end(), path));
        if (it->second.state == State::Done) --s.waiting;
        // One being decoded is thrown away by its worker, which finds no entry for it.
        picture = std::move(it->second.picture);
        s.entries.erase(it);
    }
    shared_->wake.notify_all();
}

void PictureLoader::dropAll() {
    std::vector<std::string> paths;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        for (const auto& entry : shared_->entries) paths.push_back(entry.first);
    }
    for (const std::string& path : paths) drop(path);
}

std::vector<std::string> PictureLoader::finished() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    std::vector<std::string> out;
    for (const auto& entry : shared_->entries) {
        if (entry.second.state == State::Done) out.push_back(entry.first);
    }
    return out;
}

bool PictureLoader::idle() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->queue.empty() && shared_->busy == 0;
}

void PictureLoader::decodeFront(Shared& s, std::unique_lock<std::mutex>& lock) {
    const std::string path = s.queue.front();
    s.queue.pop_front();
    auto queued = s.entries.find(path);
    if (queued == s.entries.end() || queued->second.state != State::Queued) return;
    queued->second.state = State::Decoding;
    const long request = queued->second.request;
    ++s.busy;
    lock.unlock();
    std::unique_ptr<DecodedPicture> picture = s.decoder(path);
    lock.lock();
    auto entry = s.entries.find(path);
    // Dropped or abandoned meanwhile (perhaps asked for again since): nobody will take this one.
    if (entry == s.entries.end() || entry->second.request != request) {
        --s.busy;
        lock.unlock();
        picture.reset();
        lock.lock();
        return;
    }
    // On a worker, a picture decoded in bands is handed over once it is begun and its bands are
    // decoded here while the taker uploads them; the worker stays busy until then. While several
    // decode at once (a screen being built waits for them all), none rests for its taker.
    std::function<void()> rest = tWorker && picture ? picture->decodeRestElsewhere(s.ahead > 1) : nullptr;
    entry->second.picture = std::move(picture);
    entry->second.state = State::Done;
    ++s.waiting;
    s.done.notify_all();
    if (rest) {
        lock.unlock();
        rest();
        rest = nullptr;
        lock.lock();
    }
    --s.busy;
    s.wake.notify_all();
}

bool PictureLoader::decodeNext() {
    Shared& s = *shared_;
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.stop || s.queue.empty() || s.waiting + s.busy >= s.ahead) return false;
    decodeFront(s, lock);
    return true;
}

void PictureLoader::work(std::shared_ptr<Shared> shared) {
    tWorker = true;
    Shared& s = *shared;
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stop || (!s.queue.empty() && s.waiting + s.busy < s.ahead); });
        if (s.stop) return;
        decodeFront(s, lock);
    }
}

}  // namespace eng
