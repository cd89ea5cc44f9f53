// texture_cache.cpp: one texture per file name; placeholders for what is missing.
#include "texture_cache.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "log.h"
#include "texture_region.h"

namespace eng {

namespace {
constexpr int kPlaceholderPixels = 64;
}

TextureCache::TextureCache(RenderDevice& device, std::string assetDir, bool useAtlas)
    : device_(device), assetDir_(std::move(assetDir)), useAtlas_(useAtlas) {}

namespace {
bool safeName(const std::string& file) { return !file.empty() && file.find("..") == std::string::npos && file[0] != '/'; }

long fileBytes(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<long>(st.st_size) : -1;
}
}  // namespace

void TextureCache::readAtlasIndex() {
    atlasRead_ = true;
    if (!useAtlas_) return;
    std::ifstream in(assetDir_ + "/" + kAtlasIndex);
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
        atlas_[name] = e;
    }
}

size_t TextureCache::atlasEntries() {
    if (!atlasRead_) readAtlasIndex();
    return atlas_.size();
}

std::shared_ptr<Texture> TextureCache::fromAtlas(const std::string& file) {
    if (!atlasRead_) readAtlasIndex();
    auto entry = atlas_.find(file);
    if (entry == atlas_.end()) return nullptr;
    const AtlasEntry& e = entry->second;
    // The file is the truth: a picture replaced or damaged since the page was made loads (or
    // fails) from its own file, as it would without an atlas.
    if (fileBytes(assetDir_ + "/" + file) != e.bytes) return nullptr;
    auto page = pages_.find(e.page);
    if (page == pages_.end()) page = pages_.emplace(e.page, device_.loadTexture(assetDir_ + "/" + e.page)).first;
    const std::shared_ptr<Texture>& pageTexture = page->second;
    if (!pageTexture || e.rect.maxX() > static_cast<float>(pageTexture->pixelWidth()) ||
        e.rect.maxY() > static_cast<float>(pageTexture->pixelHeight())) {
        return nullptr;
    }
    pageTexture->setSourceFile(e.page);
    return std::make_shared<TextureRegion>(pageTexture, e.rect);
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    std::shared_ptr<Texture> tex;
    // Names come from the game's own tables, but a name that climbs out of the asset folder is
    // refused all the same.
    if (safeName(file)) {
        tex = fromAtlas(file);
        if (!tex) tex = device_.loadTexture(assetDir_ + "/" + file);
    }
    if (!tex) {
        if (missing_.insert(file).second) log("missing picture: %s (drawing a placeholder)", file.c_str());
        tex = placeholder();
    } else {
        tex->setSourceFile(file);
    }
    cache_[file] = tex;
    return tex;
}

bool TextureCache::exists(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return !it->second->isPlaceholder();
    if (!safeName(file)) return false;
    auto tex = fromAtlas(file);
    if (!tex) tex = device_.loadTexture(assetDir_ + "/" + file);
    if (!tex) return false;
    tex->setSourceFile(file);
    cache_[file] = tex;
    return true;
}

void TextureCache::purgeUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.use_count() == 1) it = cache_.erase(it);
        else ++it;
    }
    // A page goes once no region of it is left.
    for (auto it = pages_.begin(); it != pages_.end();) {
        if (!it->second || it->second.use_count() == 1) it = pages_.erase(it);
        else ++it;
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
