// picture_loader.cpp: a queue of picture files, decoded by a few worker threads.
#include "picture_loader.h"

#include <algorithm>

namespace eng {

PictureLoader::PictureLoader(PictureDecoder decoder, int threads, int ahead)
    : decoder_(std::move(decoder)), threadLimit_(std::max(0, threads)), ahead_(std::max(1, ahead)) {}

PictureLoader::~PictureLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void PictureLoader::setAhead(int ahead) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ahead_ = std::max(1, ahead);
    }
    wake_.notify_all();
}

void PictureLoader::request(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_ || !decoder_ || entries_.count(path) != 0) return;
        entries_[path];
        queue_.push_back(path);
        // One more thread while there is more work than threads, up to the limit.
        if (static_cast<int>(threads_.size()) < threadLimit_ &&
            static_cast<int>(threads_.size()) < busy_ + static_cast<int>(queue_.size())) {
            threads_.emplace_back(&PictureLoader::work, this);
        }
    }
    wake_.notify_one();
}

bool PictureLoader::has(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.count(path) != 0;
}

std::unique_ptr<DecodedPicture> PictureLoader::take(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = entries_.find(path);
    if (it == entries_.end()) return nullptr;
    if (it->second.state == State::Queued) {
        // Not started: decoding it here is quicker than waiting for a worker to reach it.
        queue_.erase(std::find(queue_.begin(), queue_.end(), path));
        entries_.erase(it);
        lock.unlock();
        return decoder_(path);
    }
    done_.wait(lock, [&] { return entries_.at(path).state == State::Done; });
    it = entries_.find(path);
    std::unique_ptr<DecodedPicture> picture = std::move(it->second.picture);
    entries_.erase(it);
    --waiting_;
    lock.unlock();
    wake_.notify_all();
    return picture;
}

std::vector<std::string> PictureLoader::finished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const auto& entry : entries_) {
        if (entry.second.state == State::Done) out.push_back(entry.first);
    }
    return out;
}

bool PictureLoader::idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty() && busy_ == 0;
}

bool PictureLoader::decodeNext() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (stop_ || queue_.empty() || waiting_ + busy_ >= ahead_) return false;
    const std::string path = queue_.front();
    queue_.pop_front();
    entries_.at(path).state = State::Decoding;
    ++busy_;
    lock.unlock();
    std::unique_ptr<DecodedPicture> picture = decoder_(path);
    lock.lock();
    --busy_;
    Entry& entry = entries_.at(path);
    entry.picture = std::move(picture);
    entry.state = State::Done;
    ++waiting_;
    done_.notify_all();
    return true;
}

void PictureLoader::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || (!queue_.empty() && waiting_ + busy_ < ahead_); });
        if (stop_) return;
        const std::string path = queue_.front();
        queue_.pop_front();
        entries_.at(path).state = State::Decoding;
        ++busy_;
        lock.unlock();
        std::unique_ptr<DecodedPicture> picture = decoder_(path);
        lock.lock();
        --busy_;
        Entry& entry = entries_.at(path);
        entry.picture = std::move(picture);
        entry.state = State::Done;
        ++waiting_;
        done_.notify_all();
    }
}

}  // namespace eng
