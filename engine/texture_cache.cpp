// texture_cache.cpp: one texture per file name; placeholders for what is missing.
#include "texture_cache.h"

#include <cstring>
#include <vector>

#include "log.h"

namespace eng {

namespace {
constexpr int kPlaceholderPixels = 64;
}

TextureCache::TextureCache(RenderDevice& device, std::string assetDir)
    : device_(device), assetDir_(std::move(assetDir)) {}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    std::shared_ptr<Texture> tex;
    // Names come from the game's own tables, but a name that climbs out of the asset folder is
    // refused all the same.
    if (!file.empty() && file.find("..") == std::string::npos && file[0] != '/') {
        tex = device_.loadTexture(assetDir_ + "/" + file);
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
    if (file.empty() || file.find("..") != std::string::npos || file[0] == '/') return false;
    auto tex = device_.loadTexture(assetDir_ + "/" + file);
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
