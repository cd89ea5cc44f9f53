// texture_cache.h: pictures cached by file name. A missing or broken picture logs one line
// naming the file and is drawn as a visible placeholder; it never stops the game.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "render_device.h"

namespace eng {

class TextureCache {
public:
    TextureCache(RenderDevice& device, std::string assetDir);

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

private:
    std::shared_ptr<Texture> placeholder();

    RenderDevice& device_;
    std::string assetDir_;
    std::map<std::string, std::shared_ptr<Texture>> cache_;
    std::shared_ptr<Texture> placeholder_;
    std::set<std::string> missing_;
};

}  // namespace eng
