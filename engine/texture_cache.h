// texture_cache.h: pictures cached by file name. A missing or broken picture logs one line
// naming the file and is drawn as a visible placeholder; it never stops the game.
// Pictures listed in the asset folder's atlas index (atlas.txt) are drawn from a shared atlas
// page, so that a screen needs few geometry calls; the names stay the files' own.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "render_device.h"

namespace eng {

class TextureCache {
public:
    /// Name of the atlas index in the asset folder. Each line: name page x y w h bytes (pixels,
    /// origin top left; bytes is the size of the picture's own file the page was made from).
    static constexpr const char* kAtlasIndex = "atlas.txt";

    /// `useAtlas` false loads every picture from its own file.
    TextureCache(RenderDevice& device, std::string assetDir, bool useAtlas = true);

    /// The picture `file` (relative to the asset folder), loaded once. Never null.
    std::shared_ptr<Texture> get(const std::string& file);
    /// True when `file` exists and loads (does not log).
    bool exists(const std::string& file);
    /// Drops every cached picture nobody else holds.
    void purgeUnused();
    /// Files that were asked for and could not be loaded.
    const std::set<std::string>& missingFiles() const { return missing_; }
    /// Records a missing asset of any kind; true the first time, so it is logged once.
    bool noteMissing(const std::string& file) { return missing_.insert(file).second; }
    size_t size() const { return cache_.size(); }
    /// Pictures the atlas index lists (read on first use; 0 without an index).
    size_t atlasEntries();

private:
    struct AtlasEntry {
        std::string page;
        Rect rect;  ///< pixels on the page
        long bytes = 0;
    };
    std::shared_ptr<Texture> placeholder();
    void readAtlasIndex();
    /// The picture from its atlas page, or null when the index does not list it, its own file
    /// is gone or differs from the one the page was made from, or the page cannot be loaded.
    std::shared_ptr<Texture> fromAtlas(const std::string& file);

    RenderDevice& device_;
    std::string assetDir_;
    std::map<std::string, std::shared_ptr<Texture>> cache_;
    std::shared_ptr<Texture> placeholder_;
    std::set<std::string> missing_;
    bool useAtlas_ = true;
    bool atlasRead_ = false;
    std::map<std::string, AtlasEntry> atlas_;
    std::map<std::string, std::shared_ptr<Texture>> pages_;
};

}  // namespace eng
