// texture_cache.h: pictures cached by file name. A missing or broken picture logs one line
// naming the file and is drawn as a visible placeholder; it never stops the game.
// Pictures listed in the asset folder's atlas index (atlas.txt) are drawn from a shared atlas
// page, so that a screen needs few geometry calls; the names stay the files' own.
// Pictures can be preloaded: their files are decoded on worker threads and made textures here,
// on the main thread, a few each frame (a large one band by band over several frames, as its
// decode goes on); get() of one still decoding waits for it.
// Two sets of the same pictures: 2 pixels per point in the asset folder, 4 in its "4x" folder,
// chosen by the letterbox's pixels per point; held pictures follow a change of set.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "picture_loader.h"
#include "render_device.h"

namespace eng {

class TextureCache {
public:
    /// Name of the atlas index in the asset folder. Each line: name page x y w h bytes [left top
    /// width height [own width height]] (pixels, origin top left; bytes is the size of the
    /// picture's own file the page was made from; then the part of the picture outside which
    /// every pixel is clear; then the own file's size, for a picture the page holds smaller: it
    /// keeps that size, drawn from fewer pixels). A
    /// picture two screens share may lie on a page of each: it is drawn from the one its screen
    /// holds.
    static constexpr const char* kAtlasIndex = "atlas.txt";

    /// Folder of the 4x set inside the asset folder.
    static constexpr const char* kLargeSetFolder = "4x";
    /// Letterbox pixels per point above which the 4x set is drawn.
    static constexpr float kLargeSetAbove = 2.5f;

    /// `useAtlas` false loads every picture from its own file. Pictures load from the 2x set
    /// until choosePictureSet() says otherwise.
    TextureCache(RenderDevice& device, std::string assetDir, bool useAtlas = true);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The picture `file` (relative to the asset folder), loaded once. Never null. Its size is
    /// the 2x set's (pixels at 2 per point) whichever set it is drawn from.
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
    /// True when the pixels of `file` are in memory as a texture: cached, or its atlas page is.
    bool resident(const std::string& file);
    /// Names of the cached pictures, sorted.
    std::vector<std::string> cachedFiles() const;
    /// Lines of the atlas index: a picture on two pages counts twice (read on first use; 0
    /// without an index).
    size_t atlasEntries();

    // --- sets ---
    /// The set a letterbox of `pixelsPerPoint` output pixels per point draws: 4 above 2.5 when
    /// `assetDir` holds the 4x set, else 2.
    static int setFor(const std::string& assetDir, float pixelsPerPoint);
    /// The folder the pictures of set `setPixelsPerPoint` (2 or 4) lie in.
    static std::string pictureFolder(const std::string& assetDir, int setPixelsPerPoint);
    /// Chooses the set for a letterbox of `pixelsPerPoint`. On a change every picture someone
    /// holds is moved to the new set at once (loaded from its files: a pause at a window
    /// resize), pictures nobody holds are dropped, and queued decodes start again from the new set.
    void choosePictureSet(float pixelsPerPoint);
    /// Pixels per point of the set pictures load from now (2 or 4).
    int pixelsPerPoint() const { return pixelsPerPoint_; }
    /// Times the set has changed.
    int setChanges() const { return setChanges_; }

    // --- preloading ---
    /// Starts decoding the files of `files` (picture names; an atlas picture by its page) on
    /// worker threads. Cached or already queued files are skipped. A missing file logs its one
    /// line when its result is collected, on the main thread, and is drawn as a placeholder.
    void preload(const std::vector<std::string>& files);
    /// As preload(), but held back until the first frame has been shown.
    void preloadAfterFirstFrame(const std::vector<std::string>& files);
    /// As preload(), but held back until the next frame has been shown: a screen being built
    /// keeps the main thread and the cores to itself.
    void preloadAfterNextFrame(const std::vector<std::string>& files);
    /// Called after each shown frame: starts the held-back preloads after the first one, then
    /// makes textures of finished decodes for about `seconds` (at least one).
    void frameShown(double seconds);
    /// True while a preload is held back, queued, decoding or waiting for its texture.
    bool preloading() const;
    /// Waits for every preload (held-back ones too) and makes all their textures.
    void finishPreloads();
    /// Pictures resident by need: of the pictures in `managed`, those not in `wanted` are let
    /// go: their queued decodes dropped and their textures dropped from the cache once nobody
    /// else holds them, now and again after the next shown frame (when the screen before has
    /// gone). A page goes with its last picture unless a wanted picture lies on it. Pictures
    /// outside `managed` are left alone.
    void release(const std::vector<std::string>& managed, const std::vector<std::string>& wanted);
    /// For a screen that is leaving (it will not be drawn again): the pictures release() let go
    /// that its nodes still hold draw nothing from now on, and their textures and pages are
    /// freed now, so that the next screen's pictures do not join them in memory. So are those it
    /// draws from a page of theirs no wanted picture needs: asked for again, they come from one
    /// that one does.
    void releaseHeld();
    /// For quitting: forgets every preload not yet made a texture and lets the workers go
    /// without waiting for the decodes they are running (PictureLoader::abandon). Pictures
    /// asked for later load from their files.
    void abandonPreloads();
    /// Worker threads decoding preloads (default: a few, fewer than the machine's cores).
    void setPreloadThreads(int threads) { preloadThreads_ = threads; }
    static int defaultPreloadThreads();
    /// Decodes preloads with `loader`, which may hold requests made before this cache existed
    /// (a shell starts the first screen's pictures while its window opens) from the pictures of
    /// set `setPixelsPerPoint`; they are dropped if the first choosePictureSet() picks the other.
    /// Only before the first preload.
    void adoptLoader(std::shared_ptr<PictureLoader> loader, int setPixelsPerPoint = 2);
    /// The files preloading `files` reads: each picture's atlas page or its own file, once each.
    static std::vector<std::string> sourceFiles(const std::string& assetDir,
                                                const std::vector<std::string>& files);

private:
    struct AtlasEntry {
        std::string page;
        Rect rect;  ///< pixels on the page
        long bytes = 0;
        Rect content;  ///< pixels of the picture inside its clear margins
        Size size;     ///< the picture's own size in pixels: `rect`'s, or more when the page holds it smaller
    };
    std::shared_ptr<Texture> placeholder();
    /// One clear pixel: what a let-go picture draws.
    std::shared_ptr<Texture> nothing();
    using AtlasIndex = std::map<std::string, std::vector<AtlasEntry>>;
    static AtlasIndex parseAtlasIndex(const std::string& assetDir);
    /// The page of `file` (or the file itself), choosing among several pages the one `rank`
    /// puts first (lowest).
    template <typename Rank>
    static std::string sourceIn(const AtlasIndex& atlas, const std::string& assetDir, const std::string& file,
                                Rank rank);
    /// True when the index puts `file` on more than one page.
    bool onSeveralPages(const std::string& file) const;
    /// Among a picture's pages: first those a wanted picture lies on, then loaded ones, then
    /// queued ones.
    int pageRank(const std::string& page) const;
    void readAtlasIndex();
    /// The picture from its atlas page, or null when the index does not list it, its own file
    /// is gone or differs from the one the page was made from, or the page cannot be loaded.
    std::shared_ptr<Texture> fromAtlas(const std::string& file);
    /// The file a picture's pixels come from: its atlas page, or its own file.
    std::string sourceOf(const std::string& file);
    /// A file's texture: from its preload (waiting for it) when there is one, else loaded now.
    std::shared_ptr<Texture> loadFile(const std::string& file);
    /// Files `tex` (pixels at `set` per point) under `file` as a handle (a placeholder, logged
    /// once, when it is null) and returns it.
    std::shared_ptr<Texture> keep(const std::string& file, std::shared_ptr<Texture> tex, int set);
    /// Makes the texture of a finished preload and files it where get() looks.
    void collect(const std::string& source);
    /// Uploads what the decode of a preload has given so far, beginning its texture when it has
    /// none yet; true once the texture is whole (collect() then files it).
    bool advanceUpload(const std::string& source);
    void startPreloads(const std::vector<std::string>& files);
    /// Drops the cached pictures of released_ nobody holds, and pages no kept picture needs.
    void dropReleased();
    /// The texture of `file` in the current set (or the 2x one when the 4x set lacks it; `set`
    /// says which), null when it cannot be loaded.
    std::shared_ptr<Texture> resolve(const std::string& file, int& set);
    /// The file names whose decodes are queued or held back (pages by the pictures on them).
    std::vector<std::string> queuedPictures() const;

    RenderDevice& device_;
    std::string assetDir_;
    std::string pictureDir_;  ///< the current set's folder
    int pixelsPerPoint_ = 2;
    int largeSet_ = -1;  ///< whether the asset folder has the 4x set; -1 not looked yet
    int setChanges_ = 0;
    int adoptedSet_ = 0;  ///< set of an adopted loader's requests until the first choice
    std::map<std::string, std::shared_ptr<Texture>> cache_;
    std::shared_ptr<Texture> placeholder_;
    std::shared_ptr<Texture> nothing_;
    std::set<std::string> missing_;
    bool useAtlas_ = true;
    bool atlasRead_ = false;
    AtlasIndex atlas_;
    std::map<std::string, std::shared_ptr<Texture>> pages_;
    std::map<std::string, std::string> sources_;  ///< sourceOf() of each file asked about
    int preloadThreads_ = 0;
    std::shared_ptr<PictureLoader> loader_;
    std::map<std::string, bool> preloads_;  ///< queued source file -> true for an atlas page
    /// Textures of preloads being filled as their decodes go on (each still in preloads_).
    /// Declared after the loader so that they go first: their decodes then end at once.
    std::map<std::string, std::unique_ptr<PictureUpload>> uploads_;
    double budgetLeft_ = 0.0;  ///< seconds of frameShown()'s budget an upload may still wait
    std::vector<std::string> heldBack_;
    bool frameShown_ = false;
    bool heldForNextFrame_ = false;
    std::set<std::string> released_;     ///< managed pictures no coming screen wants
    std::set<std::string> wantedPages_;  ///< pages a wanted picture lies on
    bool releaseAfterFrame_ = false;
};

}  // namespace eng
