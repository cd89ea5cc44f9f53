// art_generator: writes the game's whole asset folder (pictures, sounds, particle files,
// the font, manifest.txt, and the atlas pages with their index) into the directory given on the
// command line.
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
    struct stat st{};
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeOne(const art::Asset& a, const std::string& dir) {
    const std::string path = dir + "/" + a.name;
    if (a.kind == art::AssetKind::Png) {
        art::Canvas c(a.wPt, a.hPt);
        a.draw(c);
        return c.writePng(path);
    }
    return a.write(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: art_generator OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!makeDirs(dir)) {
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
    std::vector<size_t> order(table.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        return (table[x].kind == art::AssetKind::Mp3) > (table[y].kind == art::AssetKind::Mp3);
    });

    std::vector<char> ok(table.size(), 0);
    std::atomic<size_t> next{0};
    auto worker = [&]() {
        for (size_t k = next++; k < order.size(); k = next++) {
            ok[order[k]] = makeOne(table[order[k]], dir) ? 1 : 0;
        }
    };
    const unsigned n = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();

    int failures = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        if (!ok[i]) {
            std::fprintf(stderr, "art_generator: failed to write %s\n", table[i].name.c_str());
            ++failures;
        }
    }
    if (failures > 0) return 1;

    // The atlas pages repeat the pictures the screens show together; the files stay as they are.
    std::vector<std::string> atlasFiles;
    if (!art::writeAtlasPages(table, dir, atlasFiles)) return 1;

    // The manifest: pictures with their pixel sizes, other files with their kind.
    std::ofstream manifest(dir + "/manifest.txt", std::ios::trunc);
    manifest << "# name width height (pixels), or name kind\n";
    for (const art::Asset& a : table) {
        if (a.kind == art::AssetKind::Png) {
            manifest << a.name << ' ' << art::toPixels(a.wPt) << ' ' << art::toPixels(a.hPt) << '\n';
        } else {
            manifest << a.name << ' ' << art::kindName(a.kind) << '\n';
        }
    }
    if (!manifest) {
        std::fprintf(stderr, "art_generator: cannot write the manifest\n");
        return 1;
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("art_generator: %zu files in %s (%.1f s)\n", table.size() + 1 + atlasFiles.size(), dir.c_str(), secs);
    return 0;
}
