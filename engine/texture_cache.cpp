// texture_cache.cpp: one texture per file name; placeholders for what is missing.
#include "texture_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "file_read.h"
#include "log.h"
#include "picture_check.h"
#include "picture_handle.h"
#include "texture_region.h"

namespace eng {

namespace {
constexpr int kPlaceholderPixels = 64;
constexpr size_t kMaxAtlasIndexBytes = 4u << 20;  // a line per picture is a few KB
constexpr int kBackgroundAhead = 1;               // decoded pictures waiting once the first frame is shown
}  // namespace

TextureCache::TextureCache(RenderDevice& device, std::string assetDir, bool useAtlas)
    : device_(device), assetDir_(std::move(assetDir)), pictureDir_(assetDir_), useAtlas_(useAtlas) {}

// Textures being filled go first, so that their decodes end, then the loader: its threads stop
// before anything they use.
TextureCache::~TextureCache() = default;

namespace {
bool safeName(const std::string& file) {
    return !file.empty() && file.find("..") == std::string::npos && file[0] != '/';
}

long fileBytes(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<long>(st.st_size) : -1;
}

// Width times height from a PNG's header; 0 when it is not one.
long long decodedPixels(const std::string& path) {
    unsigned char head[24] = {};
    // Not opened unless it is a regular file: a FIFO in its place would block the open.
    if (fileBytes(path) < static_cast<long>(sizeof head)) return 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || std::memcmp(head + 12, "IHDR", 4) != 0)
        return 0;
    auto word = [&](int at) {
        return (static_cast<long long>(head[at]) << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) |
               head[at + 3];
    };
    return word(16) * word(20);
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::string TextureCache::pictureFolder(const std::string& assetDir, int setPixelsPerPoint) {
    return setPixelsPerPoint > 2 ? assetDir + "/" + kLargeSetFolder : assetDir;
}

int TextureCache::setFor(const std::string& assetDir, float pixelsPerPoint) {
    return pixelsPerPoint > kLargeSetAbove && isFolder(pictureFolder(assetDir, 4)) ? 4 : 2;
}

void TextureCache::choosePictureSet(float pixelsPerPoint) {
    if (pixelsPerPoint > kLargeSetAbove && largeSet_ < 0)
        largeSet_ = isFolder(pictureFolder(assetDir_, 4)) ? 1 : 0;
    const int chosen = pixelsPerPoint > kLargeSetAbove && largeSet_ == 1 ? 4 : 2;
    // The shell guessed the set before the window existed; a wrong guess decodes nothing used.
    if (adoptedSet_ != 0 && adoptedSet_ != chosen && loader_ && preloads_.empty()) loader_->dropAll();
    adoptedSet_ = 0;
    if (chosen == pixelsPerPoint_) return;
    // What was about to be decoded is decoded again from the new set.
    const std::vector<std::string> again = queuedPictures();
    uploads_.clear();
    preloads_.clear();
    heldBack_.clear();
    if (loader_) loader_->dropAll();
    pixelsPerPoint_ = chosen;
    pictureDir_ = pictureFolder(assetDir_, chosen);
    ++setChanges_;
    atlasRead_ = false;
    atlas_.clear();
    sources_.clear();
    // Held pictures keep their handles; their old pages go with the last region on them.
    std::map<std::string, std::shared_ptr<Texture>> oldPages;
    oldPages.swap(pages_);
    size_t moved = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        auto* handle = dynamic_cast<PictureHandle*>(it->second.get());
        if (handle == nullptr || it->second.use_count() == 1) {
            it = cache_.erase(it);
            continue;
        }
        int set = 2;
        std::shared_ptr<Texture> tex = resolve(it->first, set);
        if (tex) {
            tex->setSourceFile(it->first);
            handle->rebind(std::move(tex), set);
        } else {
            handle->rebind(placeholder(), 2);
        }
        ++moved;
        ++it;
    }
    oldPages.clear();
    log("pictures: the %dx set for %.2f pixels per point; %zu held pictures moved to it", chosen,
        static_cast<double>(pixelsPerPoint), moved);
    startPreloads(again);
}

std::vector<std::string> TextureCache::queuedPictures() const {
    std::vector<std::string> out = heldBack_;
    for (const auto& queued : preloads_) {
        if (!queued.second) {
            out.push_back(queued.first);
            continue;
        }
        for (const auto& entry : atlas_) {
            for (const AtlasEntry& e : entry.second) {
                if (e.page != queued.first) continue;
                out.push_back(entry.first);
                break;
            }
        }
    }
    return out;
}

TextureCache::AtlasIndex TextureCache::parseAtlasIndex(const std::string& assetDir) {
    AtlasIndex atlas;
    // A missing or unreadable index only means every picture loads from its own file.
    std::string text;
    std::string why;
    readRegularFile(assetDir + "/" + kAtlasIndex, kMaxAtlasIndexBytes, text, why);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        AtlasEntry e;
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
        if (!(fields >> name >> e.page >> x >> y >> w >> h >> e.bytes) || w <= 0.0f || h <= 0.0f) continue;
        if (!safeName(name) || !safeName(e.page)) continue;
        e.rect = Rect(x, y, w, h);
        float left = 0.0f, top = 0.0f, cw = 0.0f, ch = 0.0f;
        if (fields >> left >> top >> cw >> ch && left >= 0.0f && top >= 0.0f && cw > 0.0f && ch > 0.0f &&
            left + cw <= w && top + ch <= h) {
            e.content = Rect(left, top, cw, ch);
            // A picture never drawn at its full size may lie on the page smaller than its file.
            int fullW = 0, fullH = 0;
            if (fields >> fullW >> fullH && fullW >= w && fullH >= h) e.size = Size(fullW, fullH);
        } else {
            e.content = Rect(0.0f, 0.0f, w, h);
        }
        if (e.size.width <= 0.0f) e.size = Size(w, h);
        atlas[name].push_back(e);
    }
    return atlas;
}

void TextureCache::readAtlasIndex() {
    atlasRead_ = true;
    if (useAtlas_) atlas_ = parseAtlasIndex(pictureDir_);
}

template <typename Rank>
std::string TextureCache::sourceIn(const AtlasIndex& atlas, const std::string& assetDir,
                                   const std::string& file, Rank rank) {
    auto entry = atlas.find(file);
    if (entry == atlas.end() || fileBytes(assetDir + "/" + file) != entry->second.front().bytes) return file;
    const AtlasEntry* best = &entry->second.front();
    for (const AtlasEntry& e : entry->second) {
        if (rank(e.page) < rank(best->page)) best = &e;
    }
    return best->page;
}

std::vector<std::string> TextureCache::sourceFiles(const std::string& assetDir,
                                                   const std::vector<std::string>& files) {
    const AtlasIndex atlas = parseAtlasIndex(assetDir);
    std::vector<std::string> sources;
    auto add = [&](const std::string& source) {
        if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
    };
    // A picture on several pages comes from one the others need already.
    auto several = [&](const std::string& file) {
        auto entry = atlas.find(file);
        return entry != atlas.end() && entry->second.size() > 1;
    };
    for (const std::string& file : files) {
        if (safeName(file) && !several(file))
            add(sourceIn(atlas, assetDir, file, [](const std::string&) { return 0; }));
    }
    for (const std::string& file : files) {
        if (!safeName(file) || !several(file)) continue;
        add(sourceIn(atlas, assetDir, file, [&](const std::string& page) {
            return std::find(sources.begin(), sources.end(), page) != sources.end() ? 0 : 1;
        }));
    }
    return sources;
}

bool TextureCache::onSeveralPages(const std::string& file) const {
    auto entry = atlas_.find(file);
    return entry != atlas_.end() && entry->second.size() > 1;
}

int TextureCache::pageRank(const std::string& page) const {
    if (wantedPages_.count(page) != 0) return 0;
    auto loaded = pages_.find(page);
    if (loaded != pages_.end() && loaded->second) return 1;
    return preloads_.count(page) != 0 ? 2 : 3;
}

int TextureCache::defaultPreloadThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;  // a browser build without threads: frameShown() decodes on the main thread
#else
    return std::min(6, std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1));
#endif
}

void TextureCache::adoptLoader(std::shared_ptr<PictureLoader> loader, int setPixelsPerPoint) {
    if (loader_) return;
    loader_ = std::move(loader);
    adoptedSet_ = setPixelsPerPoint;
}

size_t TextureCache::atlasEntries() {
    if (!atlasRead_) readAtlasIndex();
    size_t entries = 0;
    for (const auto& picture : atlas_) entries += picture.second.size();
    return entries;
}

std::shared_ptr<Texture> TextureCache::fromAtlas(const std::string& file) {
    if (!atlasRead_) readAtlasIndex();
    auto entry = atlas_.find(file);
    if (entry == atlas_.end()) return nullptr;
    const AtlasEntry* chosen = &entry->second.front();
    for (const AtlasEntry& candidate : entry->second) {
        if (pageRank(candidate.page) < pageRank(chosen->page)) chosen = &candidate;
    }
    const AtlasEntry& e = *chosen;
    // The file is the truth: a picture replaced or damaged since the page was made loads (or
    // fails) from its own file, as it would without an atlas.
    if (fileBytes(pictureDir_ + "/" + file) != e.bytes) return nullptr;
    auto page = pages_.find(e.page);
    if (page == pages_.end()) page = pages_.emplace(e.page, loadFile(e.page)).first;
    const std::shared_ptr<Texture>& pageTexture = page->second;
    if (!pageTexture) return nullptr;
    const float pw = static_cast<float>(pageTexture->pixelWidth());
    const float ph = static_cast<float>(pageTexture->pixelHeight());
    auto onPage = [pw, ph](const Rect& r) { return r.minX() >= 0.0f && r.minY() >= 0.0f && r.maxX() <= pw && r.maxY() <= ph; };
    // A page may hold only a picture's content, its margins reaching past the page's edges.
    const bool whole = onPage(e.rect);
    if (!whole && !onPage(Rect(e.rect.minX() + e.content.minX(), e.rect.minY() + e.content.minY(),
                               e.content.size.width, e.content.size.height))) {
        return nullptr;
    }
    pageTexture->setSourceFile(e.page);
    auto region = std::make_shared<TextureRegion>(pageTexture, e.rect, e.content, e.size);
    if (!whole) region->holdContentOnly();
    return region;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    int set = 2;
    std::shared_ptr<Texture> tex = resolve(file, set);
    return keep(file, std::move(tex), set);
}

std::shared_ptr<Texture> TextureCache::resolve(const std::string& file, int& set) {
    // Names come from the game's own tables, but a name that climbs out of the asset folder is
    // refused all the same.
    set = pixelsPerPoint_;
    if (!safeName(file)) return nullptr;
    std::shared_ptr<Texture> tex = fromAtlas(file);
    if (!tex) tex = loadFile(file);
    if (!tex && pixelsPerPoint_ > 2) {
        // A picture the 4x set lacks is drawn from the 2x one rather than not at all.
        tex = device_.loadTexture(assetDir_ + "/" + file);
        set = 2;
    }
    return tex;
}

std::shared_ptr<Texture> TextureCache::keep(const std::string& file, std::shared_ptr<Texture> tex, int set) {
    if (!tex) {
        if (missing_.insert(file).second) {
            // Something there that was refused (a FIFO, a picture too large) says why.
            const std::string path = pictureDir_ + "/" + file;
            struct stat info {};
            std::string why;
            if (::lstat(path.c_str(), &info) == 0 && !checkPictureFile(path, why)) {
                log("unusable picture: %s (%s; drawing a placeholder)", file.c_str(), why.c_str());
            } else {
                log("missing picture: %s (drawing a placeholder)", file.c_str());
            }
        }
        tex = std::make_shared<PictureHandle>(placeholder(), 2);
    } else {
        tex->setSourceFile(file);
        tex = std::make_shared<PictureHandle>(std::move(tex), set);
    }
    tex->setSourceFile(file);
    cache_[file] = tex;
    return tex;
}

bool TextureCache::exists(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return !it->second->isPlaceholder();
    int set = 2;
    auto tex = resolve(file, set);
    if (!tex) return false;
    keep(file, std::move(tex), set);
    return true;
}

std::string TextureCache::sourceOf(const std::string& file) {
    if (!atlasRead_) readAtlasIndex();
    // Asked for every picture of a screen at every screen change: each file is looked at once.
    auto known = sources_.find(file);
    if (known != sources_.end()) return known->second;
    auto rank = [this](const std::string& page) { return pageRank(page); };
    // The page of a picture on several depends on what is held: it is chosen each time.
    if (onSeveralPages(file)) return sourceIn(atlas_, pictureDir_, file, rank);
    return sources_.emplace(file, sourceIn(atlas_, pictureDir_, file, rank)).first->second;
}

std::shared_ptr<Texture> TextureCache::loadFile(const std::string& file) {
    const std::string path = pictureDir_ + "/" + file;
    auto preload = preloads_.find(file);
    if (preload != preloads_.end() && loader_) {
        preloads_.erase(preload);
        std::unique_ptr<PictureUpload> upload;
        auto begun = uploads_.find(file);
        if (begun != uploads_.end()) {
            upload = std::move(begun->second);
            uploads_.erase(begun);
        } else {
            std::unique_ptr<DecodedPicture> picture = loader_->take(path);
            if (!picture) return nullptr;
            upload = device_.startUpload(std::move(picture), path);
        }
        upload->advance(true);
        return upload->texture();
    }
    return device_.loadTexture(path);
}

void TextureCache::preload(const std::vector<std::string>& files) { startPreloads(files); }

void TextureCache::preloadAfterFirstFrame(const std::vector<std::string>& files) {
    if (frameShown_) return startPreloads(files);
    heldBack_.insert(heldBack_.end(), files.begin(), files.end());
}

void TextureCache::preloadAfterNextFrame(const std::vector<std::string>& files) {
    heldBack_.insert(heldBack_.end(), files.begin(), files.end());
    heldForNextFrame_ = true;
}

void TextureCache::startPreloads(const std::vector<std::string>& files) {
    if (!loader_) {
        PictureDecoder decoder = device_.pictureDecoder();
        if (!decoder) return;  // this backend loads on demand only
        const int threads = preloadThreads_ > 0 ? preloadThreads_ : defaultPreloadThreads();
        // As many decoded pictures wait for their textures as there are workers: enough for a
        // screen's few files, and a bound on the memory a long preload holds at once.
        loader_ = std::make_shared<PictureLoader>(std::move(decoder), threads, threads);
    }
    std::vector<std::pair<long long, std::string>> sources;
    for (const std::string& file : files) {
        if (!safeName(file) || cache_.count(file) != 0) continue;
        const std::string source = sourceOf(file);
        if (pages_.count(source) != 0 || cache_.count(source) != 0 || preloads_.count(source) != 0) continue;
        preloads_[source] = source != file;
        sources.emplace_back(decodedPixels(pictureDir_ + "/" + source), source);
    }
    // Largest first: a picture's decoded copy and its texture meet in memory while it is made,
    // and the largest then meets the fewest textures made before it.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& source : sources) loader_->request(pictureDir_ + "/" + source.second);
}

void TextureCache::collect(const std::string& sourceName) {
    const std::string source = sourceName;  // callers may pass a key this erases
    auto preload = preloads_.find(source);
    if (preload == preloads_.end()) return;
    const bool page = preload->second;
    if (page ? pages_.count(source) != 0 : cache_.count(source) != 0) {
        // Loaded some other way meanwhile: the decoded copy is not needed.
        preloads_.erase(preload);
        uploads_.erase(source);
        loader_->take(pictureDir_ + "/" + source);
        return;
    }
    if (page) {
        pages_.emplace(source, loadFile(source));
        return;
    }
    std::shared_ptr<Texture> tex = loadFile(source);
    int set = pixelsPerPoint_;
    if (!tex && pixelsPerPoint_ > 2) {
        tex = device_.loadTexture(assetDir_ + "/" + source);
        set = 2;
    }
    keep(source, std::move(tex), set);
}

void TextureCache::frameShown(double seconds) {
    if (releaseAfterFrame_) {
        releaseAfterFrame_ = false;
        dropReleased();
    }
    if (!frameShown_ || heldForNextFrame_) {
        // Behind the frames, one or two at a time: the game keeps its cores and its memory.
        if (!frameShown_ && loader_) loader_->setAhead(kBackgroundAhead);
        frameShown_ = true;
        heldForNextFrame_ = false;
        std::vector<std::string> held;
        held.swap(heldBack_);
        startPreloads(held);
    }
    if (!loader_ || preloads_.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    const size_t prefix = pictureDir_.size() + 1;
    auto spent = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    if (loader_->threadless()) {
        // No workers: each decode happens here, one at a time, while the frame budget lasts.
        do {
            if (!loader_->decodeNext()) break;
            for (const std::string& path : loader_->finished()) collect(path.substr(prefix));
        } while (spent() < seconds && !preloads_.empty());
        return;
    }
    // Textures begun before take what was decoded since; then those whose decodes have begun.
    std::vector<std::string> sources;
    for (const auto& upload : uploads_) sources.push_back(upload.first);
    for (const std::string& path : loader_->finished()) sources.push_back(path.substr(prefix));
    for (const std::string& source : sources) {
        budgetLeft_ = seconds - spent();
        if (preloads_.count(source) != 0 && advanceUpload(source)) collect(source);
        if (spent() >= seconds) break;
    }
    budgetLeft_ = 0.0;
}

bool TextureCache::advanceUpload(const std::string& source) {
    auto upload = uploads_.find(source);
    if (upload == uploads_.end()) {
        const std::string path = pictureDir_ + "/" + source;
        std::unique_ptr<DecodedPicture> picture = loader_->take(path);
        // Missing or broken: collect() files what stands in for it, and logs it.
        if (!picture) return true;
        upload = uploads_.emplace(source, device_.startUpload(std::move(picture), path)).first;
    }
    // What is left of the frame's time may wait for more bands: a large picture is then made in
    // a few frames, not the many its waiting bands alone would take.
    const double left = budgetLeft_;
    return left > 0.0 ? upload->second->advanceFor(left) : upload->second->advance(false);
}

bool TextureCache::preloading() const { return !heldBack_.empty() || !preloads_.empty(); }

void TextureCache::finishPreloads() {
    std::vector<std::string> held;
    held.swap(heldBack_);
    startPreloads(held);
    if (!loader_) return;
    // Finished ones first; the rest are waited for (or decoded here) one by one.
    const size_t prefix = pictureDir_.size() + 1;
    for (const std::string& path : loader_->finished()) collect(path.substr(prefix));
    while (!preloads_.empty()) {
        const std::string source = preloads_.begin()->first;  // a copy: collect() erases the key
        collect(source);
    }
}

void TextureCache::release(const std::vector<std::string>& managed, const std::vector<std::string>& wanted) {
    const std::set<std::string> keep(wanted.begin(), wanted.end());
    released_.clear();
    wantedPages_.clear();
    for (const std::string& file : managed) {
        if (keep.count(file) == 0) released_.insert(file);
    }
    if (!atlasRead_) readAtlasIndex();
    // Pictures on one page first: a picture on several then takes a page they need anyway.
    for (bool several : {false, true}) {
        for (const std::string& file : wanted) {
            if (!safeName(file) || onSeveralPages(file) != several) continue;
            const std::string source = sourceOf(file);
            if (source != file) wantedPages_.insert(source);
            if (!several) continue;
            // Cached from another page, and held by nobody: taken again from the wanted one.
            auto cached = cache_.find(file);
            if (cached == cache_.end()) continue;
            const auto* region = dynamic_cast<const TextureRegion*>(cached->second.get());
            if (region != nullptr && region->page()->sourceFile() != source &&
                cached->second.use_count() == 1) {
                cache_.erase(cached);
            }
        }
    }
    // Queued decodes no coming screen needs: a page is dropped only when no wanted picture is on it.
    for (auto it = preloads_.begin(); it != preloads_.end();) {
        const bool page = it->second;
        const bool needed = page ? wantedPages_.count(it->first) != 0 : released_.count(it->first) == 0;
        if (needed || !loader_) {
            ++it;
            continue;
        }
        loader_->drop(pictureDir_ + "/" + it->first);
        uploads_.erase(it->first);
        it = preloads_.erase(it);
    }
    heldBack_.erase(std::remove_if(heldBack_.begin(), heldBack_.end(),
                                   [&](const std::string& f) { return released_.count(f) != 0; }),
                    heldBack_.end());
    dropReleased();
    releaseAfterFrame_ = true;
}

std::shared_ptr<Texture> TextureCache::nothing() {
    if (!nothing_) {
        const uint32_t clear = 0;
        nothing_ = device_.createTexture(1, 1, &clear, false);
    }
    return nothing_;
}

void TextureCache::releaseHeld() {
    size_t held = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        auto* handle = dynamic_cast<PictureHandle*>(it->second.get());
        if (handle == nullptr || it->second.use_count() == 1) {
            ++it;
            continue;
        }
        // A wanted picture drawn from a page no wanted picture needs comes again from one they do.
        const auto* region = dynamic_cast<const TextureRegion*>(handle->texture().get());
        const bool otherPage = region != nullptr && onSeveralPages(it->first) &&
                               wantedPages_.count(region->page()->sourceFile()) == 0;
        if (released_.count(it->first) == 0 && !otherPage) {
            ++it;
            continue;
        }
        handle->letGo(nothing());
        it = cache_.erase(it);
        ++held;
    }
    if (held == 0) return dropReleased();
    log("pictures: %zu held by the leaving screen let go", held);
    dropReleased();
    device_.letGoOfLastFrame();
}

void TextureCache::dropReleased() {
    size_t pictures = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (released_.count(it->first) != 0 && it->second.use_count() == 1) {
            it = cache_.erase(it);
            ++pictures;
        } else {
            ++it;
        }
    }
    size_t pages = 0;
    for (auto it = pages_.begin(); it != pages_.end();) {
        if (wantedPages_.count(it->first) == 0 && (!it->second || it->second.use_count() == 1)) {
            it = pages_.erase(it);
            ++pages;
        } else {
            ++it;
        }
    }
    if (pictures > 0 || pages > 0) log("pictures: %zu let go, %zu atlas pages with them", pictures, pages);
}

void TextureCache::abandonPreloads() {
    heldBack_.clear();
    uploads_.clear();
    preloads_.clear();
    if (loader_) loader_->abandon();
}

bool TextureCache::resident(const std::string& file) {
    if (cache_.count(file) != 0) return true;
    const std::string source = sourceOf(file);
    return source != file && pages_.count(source) != 0 && pages_.at(source) != nullptr;
}

std::vector<std::string> TextureCache::cachedFiles() const {
    std::vector<std::string> out;
    for (const auto& entry : cache_) out.push_back(entry.first);
    return out;
}

void TextureCache::purgeUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.use_count() == 1)
            it = cache_.erase(it);
        else
            ++it;
    }
    // A page goes once no region of it is left.
    for (auto it = pages_.begin(); it != pages_.end();) {
        if (!it->second || it->second.use_count() == 1)
            it = pages_.erase(it);
        else
            ++it;
    }
}

std::shared_ptr<Texture> TextureCache::placeholder() {
    if (placeholder_) return placeholder_;
    // Magenta and black checks with a frame: unmistakable on any background.
    std::vector<uint32_t> px(kPlaceholderPixels * kPlaceholderPixels);
    for (int y = 0; y < kPlaceholderPixels; ++y) {
        for (int x = 0; x < kPlaceholderPixels; ++x) {
            bool edge = x < 2 || y < 2 || x >= kPlaceholderPixels - 2 || y >= kPlaceholderPixels - 2;
            bool check = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t r = edge ? 255 : (check ? 255 : 0);
            uint8_t g = edge ? 255 : 0;
            uint8_t b = edge ? 255 : (check ? 255 : 0);
            // RGBA8 in memory order r, g, b, a.
            uint8_t bytes[4] = {r, g, b, 255};
            uint32_t v;
            std::memcpy(&v, bytes, 4);
            px[y * kPlaceholderPixels + x] = v;
        }
    }
    placeholder_ = device_.createTexture(kPlaceholderPixels, kPlaceholderPixels, px.data(), true);
    return placeholder_;
}

}  // namespace eng
