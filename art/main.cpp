// art_generator: writes the game's whole asset folder (pictures, sounds, particle files,
// the font, manifest.txt, and the atlas pages with their index) into the directory given on the
// command line, and every picture again at 4 pixels per point, with its own atlas pages, in its
// "4x" folder.
#include "art/asset_table.h"
#include "art/atlas_pages.h"
#include "art/canvas.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

bool makeDirs(const std::string& dir) {
    std::string partial;
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            if (!partial.empty()) mkdir(partial.c_str(), 0755);
        }
        if (i < dir.size()) partial.push_back(dir[i]);
    }
    struct stat st {};
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One file of the table; pictures at `pixelsPerPoint` go into that set's folder.
bool makeOne(const art::Asset& a, const std::string& dir, int pixelsPerPoint) {
    if (a.kind == art::AssetKind::Png) {
        const std::string folder =
            pixelsPerPoint == art::kPixelsPerPoint ? dir : dir + "/" + art::kLargeSetFolder;
        art::Canvas c(a.wPt, a.hPt, pixelsPerPoint);
        a.draw(c);
        return c.writePng(folder + "/" + a.name);
    }
    return a.write(dir + "/" + a.name);
}

struct Job {
    size_t asset = 0;
    int pixelsPerPoint = art::kPixelsPerPoint;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: art_generator OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string largeDir = dir + "/" + art::kLargeSetFolder;
    if (!makeDirs(dir) || !makeDirs(largeDir)) {
        std::fprintf(stderr, "art_generator: cannot create %s\n", dir.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    art::initFonts();
    const std::vector<art::Asset> table = art::assetTable();

    std::set<std::string> names;
    for (const art::Asset& a : table) {
        if (!names.insert(a.name).second) {
            std::fprintf(stderr, "art_generator: %s is listed twice\n", a.name.c_str());
            return 1;
        }
    }

    // Slow jobs (music encoding) first, so they overlap the pictures.
    std::vector<Job> jobs;
    for (size_t i = 0; i < table.size(); ++i) {
        jobs.push_back(Job{i, art::kPixelsPerPoint});
        if (table[i].kind == art::AssetKind::Png) jobs.push_back(Job{i, art::kLargePixelsPerPoint});
    }
    std::stable_sort(jobs.begin(), jobs.end(), [&](const Job& x, const Job& y) {
        return (table[x.asset].kind == art::AssetKind::Mp3) > (table[y.asset].kind == art::AssetKind::Mp3);
    });

    std::vector<char> ok(jobs.size(), 0);
    std::atomic<size_t> next{0};
    auto worker = [&]() {
        for (size_t k = next++; k < jobs.size(); k = next++) {
            ok[k] = makeOne(table[jobs[k].asset], dir, jobs[k].pixelsPerPoint) ? 1 : 0;
        }
    };
    const unsigned n = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();

    int failures = 0;
    for (size_t k = 0; k < jobs.size(); ++k) {
        if (!ok[k]) {
            std::fprintf(stderr, "art_generator: failed to write %s%s\n",
                         jobs[k].pixelsPerPoint == art::kPixelsPerPoint ? "" : "4x/",
                         table[jobs[k].asset].name.c_str());
            ++failures;
        }
    }
    if (failures > 0) return 1;

    // The atlas pages repeat the pictures the screens show together; the files stay as they are.
    std::vector<std::string> atlasFiles;
    if (!art::writeAtlasPages(table, dir, 1, atlasFiles)) return 1;
    std::vector<std::string> largeAtlasFiles;
    if (!art::writeAtlasPages(table, largeDir, 2, largeAtlasFiles)) return 1;

    // The manifest: pictures with their pixel sizes, other files with their kind.
    std::ofstream manifest(dir + "/manifest.txt", std::ios::trunc);
    manifest << "# name width height (pixels), or name kind; 4x/ names the pictures of the large set\n";
    for (const art::Asset& a : table) {
        if (a.kind == art::AssetKind::Png) {
            manifest << a.name << ' ' << art::toPixels(a.wPt) << ' ' << art::toPixels(a.hPt) << '\n';
        } else {
            manifest << a.name << ' ' << art::kindName(a.kind) << '\n';
        }
    }
    for (const art::Asset& a : table) {
        if (a.kind != art::AssetKind::Png) continue;
        manifest << art::kLargeSetFolder << '/' << a.name << ' '
                 << art::toPixels(a.wPt, art::kLargePixelsPerPoint) << ' '
                 << art::toPixels(a.hPt, art::kLargePixelsPerPoint) << '\n';
    }
    if (!manifest) {
        std::fprintf(stderr, "art_generator: cannot write the manifest\n");
        return 1;
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("art_generator: %zu files in %s (%.1f s)\n",
                jobs.size() + 1 + atlasFiles.size() + largeAtlasFiles.size(), dir.c_str(), secs);
    return 0;
}
