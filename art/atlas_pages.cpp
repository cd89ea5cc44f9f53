// atlas_pages.cpp: skyline packing of the pictures into pages with extruded gutters. Pictures are
// read and written with libpng as straight RGBA, so every pixel reaches the page unchanged.
#include "art/atlas_pages.h"
#include "art/png_writer.h"

#include <dirent.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace art {

namespace {

struct Picture {
    std::string name;
    std::vector<uint32_t> rgba;  // bytes r, g, b, a in memory order
    int w = 0;
    int h = 0;
    int fullW = 0;  // the picture's own size; larger than w x h when the page holds it smaller
    int fullH = 0;
    long bytes = 0;
    int page = 0;
    int x = 0;  // where the picture itself lies on the page (inside its gutter)
    int y = 0;
    // The part of the picture outside which every pixel is clear, with one clear pixel kept on
    // each side that had any: a draw cut to it samples what the whole picture would, even with
    // linear filtering.
    int left = 0;
    int top = 0;
    int contentW = 0;
    int contentH = 0;
    // A picture the page holds only the content of: where that lies in the whole picture, and
    // the whole picture's size (w x h are then the content's).
    int cutX = 0;
    int cutY = 0;
    int wholeW = 0;
    int wholeH = 0;
};

long fileBytes(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// Shrinks the picture to `w` x `h` by averaging the source area under each new pixel, weighted
// by alpha so that clear pixels lend no colour to the edges.
void shrink(Picture& p, int w, int h) {
    std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    const double fx = static_cast<double>(p.w) / w;
    const double fy = static_cast<double>(p.h) / h;
    for (int y = 0; y < h; ++y) {
        const double y0 = y * fy, y1 = (y + 1) * fy;
        for (int x = 0; x < w; ++x) {
            const double x0 = x * fx, x1 = (x + 1) * fx;
            double sum[4] = {0, 0, 0, 0};
            double area = 0.0;
            for (int sy = static_cast<int>(y0); sy < p.h && sy < y1; ++sy) {
                const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                for (int sx = static_cast<int>(x0); sx < p.w && sx < x1; ++sx) {
                    const double wgt = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
                    const uint32_t px = p.rgba[static_cast<size_t>(sy) * p.w + sx];
                    const double a = (px >> 24) / 255.0;
                    for (int c = 0; c < 3; ++c) sum[c] += wgt * a * ((px >> (8 * c)) & 0xFF);
                    sum[3] += wgt * a;
                    area += wgt;
                }
            }
            uint32_t px = 0;
            if (sum[3] > 0.0) {
                for (int c = 0; c < 3; ++c) {
                    const long v = std::lround(sum[c] / sum[3]);
                    px |= static_cast<uint32_t>(std::min(255L, std::max(0L, v))) << (8 * c);
                }
                const long a = std::lround(255.0 * sum[3] / area);
                px |= static_cast<uint32_t>(std::min(255L, std::max(0L, a))) << 24;
            }
            out[static_cast<size_t>(y) * w + x] = px;
        }
    }
    p.rgba = std::move(out);
    p.w = w;
    p.h = h;
}

void findContent(Picture& p) {
    p.left = 0;
    p.top = 0;
    p.contentW = p.w;
    p.contentH = p.h;
    int minX = p.w, minY = p.h, maxX = -1, maxY = -1;
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            if ((p.rgba[static_cast<size_t>(y) * p.w + x] >> 24) == 0)
                continue;  // alpha: the last byte, the top one read little-endian
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return;  // nothing shows: kept whole
    p.left = std::max(0, minX - 1);
    p.top = std::max(0, minY - 1);
    p.contentW = std::min(p.w - 1, maxX + 1) - p.left + 1;
    p.contentH = std::min(p.h - 1, maxY + 1) - p.top + 1;
}

// Keeps only the content of the picture, its edges on a grid of `align` pixels from the
// picture's corner, so that a halved draw picks the texels the whole picture would.
void cutToContent(Picture& p, int align) {
    auto down = [align](int v) { return v / align * align; };
    auto up = [align](int v) { return (v + align - 1) / align * align; };
    const int left = down(p.left), top = down(p.top);
    const int right = std::min(p.w, up(p.left + p.contentW)), bottom = std::min(p.h, up(p.top + p.contentH));
    std::vector<uint32_t> kept(static_cast<size_t>(right - left) * static_cast<size_t>(bottom - top));
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = p.rgba.data() + static_cast<size_t>(y) * p.w;
        std::copy(row + left, row + right, kept.begin() + static_cast<long>(y - top) * (right - left));
    }
    p.rgba = std::move(kept);
    p.cutX = left;
    p.cutY = top;
    p.left = left;
    p.top = top;
    p.contentW = right - left;
    p.contentH = bottom - top;
    p.w = p.contentW;
    p.h = p.contentH;
}

// Copies the picture into the page and repeats its outermost pixels into the gutter.
void blit(const Picture& p, uint32_t* page, int stride) {
    const uint32_t* src = p.rgba.data();
    const int srcStride = p.w;
    const int g = kAtlasGutter;
    for (int y = -g; y < p.h + g; ++y) {
        const int sy = std::min(std::max(y, 0), p.h - 1);
        for (int x = -g; x < p.w + g; ++x) {
            const int sx = std::min(std::max(x, 0), p.w - 1);
            page[(p.y + y) * stride + (p.x + x)] = src[sy * srcStride + sx];
        }
    }
}

// The skyline of a page being filled: spans of its width with the lowest free row of each.
struct Span {
    int x = 0;
    int y = 0;
    int w = 0;
};

// Puts a cell of `w` x `h` where its top row is lowest (bottom-left skyline packing); false when
// it does not fit under `maxHeight`.
bool place(std::vector<Span>& sky, int width, int maxHeight, int w, int h, int& outX, int& outY) {
    int bestY = maxHeight + 1, bestX = -1;
    for (size_t i = 0; i < sky.size(); ++i) {
        const int x = sky[i].x;
        if (x + w > width) break;
        int y = 0;
        for (size_t j = i; j < sky.size() && sky[j].x < x + w; ++j) y = std::max(y, sky[j].y);
        if (y + h <= maxHeight && y < bestY) {
            bestY = y;
            bestX = x;
        }
    }
    if (bestX < 0) return false;
    std::vector<Span> next;
    bool added = false;
    for (const Span& s : sky) {
        const int end = s.x + s.w;
        if (end <= bestX || s.x >= bestX + w) {
            if (s.x >= bestX + w && !added) next.push_back(Span{bestX, bestY + h, w}), added = true;
            next.push_back(s);
            continue;
        }
        if (s.x < bestX) next.push_back(Span{s.x, s.y, bestX - s.x});
        if (!added) next.push_back(Span{bestX, bestY + h, w}), added = true;
        if (end > bestX + w) next.push_back(Span{bestX + w, s.y, end - bestX - w});
    }
    if (!added) next.push_back(Span{bestX, bestY + h, w});
    sky = std::move(next);
    outX = bestX;
    outY = bestY;
    return true;
}

// Packs `pictures` (tallest first) into pages `width` wide; the pages' used heights, or empty
// when a picture does not fit at all.
std::vector<int> packAt(std::vector<Picture*>& pictures, int width, int pageHeight) {
    std::vector<int> heights;
    std::vector<Span> sky;
    const int g = kAtlasGutter;
    for (Picture* p : pictures) {
        const int cw = p->w + 2 * g, ch = p->h + 2 * g;
        if (cw > width || ch > pageHeight) return {};
        int x = 0, y = 0;
        if (heights.empty() || !place(sky, width, pageHeight, cw, ch, x, y)) {
            heights.push_back(0);
            sky.assign(1, Span{0, 0, width});
            place(sky, width, pageHeight, cw, ch, x, y);
        }
        p->page = static_cast<int>(heights.size()) - 1;
        p->x = x + g;
        p->y = y + g;
        heights.back() = std::max(heights.back(), y + ch);
    }
    return heights;
}

// Tries page widths up to the widest and keeps the packing with the fewest pages, then the
// fewest pixels: a page costs memory for its whole area.
std::vector<int> pack(std::vector<Picture*>& pictures, int scale) {
    int bestWidth = 0;
    size_t bestPages = 0;
    long bestArea = 0;
    const int pageHeight = kAtlasPageHeight * scale;
    for (int width = 256; width <= kAtlasPageWidth * scale; width += 64) {
        const std::vector<int> heights = packAt(pictures, width, pageHeight);
        if (heights.empty()) continue;
        long area = 0;
        for (int h : heights) area += static_cast<long>(h) * width;
        if (bestWidth == 0 || heights.size() < bestPages ||
            (heights.size() == bestPages && area < bestArea)) {
            bestWidth = width;
            bestPages = heights.size();
            bestArea = area;
        }
    }
    return packAt(pictures, bestWidth, pageHeight);
}

int pageWidth(const std::vector<Picture*>& pictures, int page) {
    int w = 0;
    for (const Picture* p : pictures) {
        if (p->page == page) w = std::max(w, p->x + p->w + kAtlasGutter);
    }
    return w;
}

// Packs `order` taken tallest first, widest first and largest first, and keeps the order with
// the fewest pages, then the fewest pixels; `order` is left in it.
std::vector<int> packInBestOrder(std::vector<Picture*>& order, int scale) {
    using Before = bool (*)(const Picture*, const Picture*);
    const Before orders[] = {
        [](const Picture* a, const Picture* b) { return a->h > b->h; },
        [](const Picture* a, const Picture* b) { return a->w > b->w; },
        [](const Picture* a, const Picture* b) { return a->w * a->h > b->w * b->h; },
    };
    const std::vector<Picture*> given = order;
    Before best = orders[0];
    size_t bestPages = 0;
    long bestArea = 0;
    for (Before before : orders) {
        order = given;
        std::stable_sort(order.begin(), order.end(), before);
        const std::vector<int> heights = pack(order, scale);
        long area = 0;
        for (size_t page = 0; page < heights.size(); ++page)
            area += static_cast<long>(pageWidth(order, static_cast<int>(page))) * heights[page];
        if (bestPages == 0 || heights.size() < bestPages ||
            (heights.size() == bestPages && area < bestArea)) {
            best = before;
            bestPages = heights.size();
            bestArea = area;
        }
    }
    order = given;
    std::stable_sort(order.begin(), order.end(), best);
    return pack(order, scale);
}

// Pages of an earlier run that this one may not write again.
void removeOldPages(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.rfind("atlas_", 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".png") == 0) {
            unlink((dir + "/" + name).c_str());
        }
    }
    closedir(d);
}

}  // namespace

bool writeAtlasPages(const std::vector<Asset>& table, const std::string& dir, int scale,
                     std::vector<std::string>& written) {
    // The 4x set's pages are twice as large each way, so a screen's pictures share as few pages
    // (and geometry calls) as in the 2x set.
    const int maxWidth = kAtlasMaxPictureWidth * scale;
    const int maxHeight = kAtlasMaxPictureHeight * scale;
    const long maxArea = static_cast<long>(kAtlasMaxPictureArea) * scale * scale;
    removeOldPages(dir);
    std::map<std::string, std::vector<Picture>> groups;
    bool ok = true;
    for (const Asset& a : table) {
        if (a.kind != AssetKind::Png || a.atlas.empty()) continue;
        const std::string path = dir + "/" + a.name;
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        Picture p;
        if (png_image_begin_read_from_file(&image, path.c_str()) != 0) {
            image.format = PNG_FORMAT_RGBA;
            p.rgba.resize(PNG_IMAGE_SIZE(image) / 4);
            if (png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr) == 0) p.rgba.clear();
        }
        if (p.rgba.empty()) {
            std::fprintf(stderr, "art_generator: atlas: cannot read %s\n", path.c_str());
            png_image_free(&image);
            ok = false;
            continue;
        }
        p.name = a.name;
        p.w = static_cast<int>(image.width);
        p.h = static_cast<int>(image.height);
        p.bytes = fileBytes(path);
        p.fullW = p.w;
        p.fullH = p.h;
        if (a.drawnAcross < 1.0 || a.drawnUp < 1.0) {
            shrink(p, std::max(1, static_cast<int>(std::lround(p.w * std::min(1.0, a.drawnAcross)))),
                   std::max(1, static_cast<int>(std::lround(p.h * std::min(1.0, a.drawnUp)))));
        }
        p.wholeW = p.w;
        p.wholeH = p.h;
        findContent(p);
        // Its clear margins kept off the page: a picture alone on a page of its own, drawn only
        // at its own size (a stretched draw of it would step from the content's first texel).
        if (a.cutMargins) cutToContent(p, 2 * scale);
        if (static_cast<long>(p.w) * p.h > maxArea || p.w > maxWidth || p.h > maxHeight) continue;
        // Chinese pictures get pages of their own, loaded only when the game speaks Chinese.
        const bool chinese = a.name.find("_CN") != std::string::npos;
        std::istringstream names(a.atlas);
        std::string group;
        while (names >> group) groups[chinese ? group + "_zh" : group].push_back(p);
    }

    std::ofstream index(dir + "/atlas.txt", std::ios::trunc);
    index << "# name page x y w h bytes left top width height [own width height]: pixels on the page, "
             "origin top left; bytes of the picture's own file; the part of the picture outside which "
             "every pixel is clear; the own file's size when the page holds the picture smaller\n";
    for (auto& [group, pictures] : groups) {
        std::vector<Picture*> order;
        for (Picture& p : pictures) order.push_back(&p);
        const std::vector<int> heights = packInBestOrder(order, scale);
        for (size_t page = 0; page < heights.size(); ++page) {
            const int w = pageWidth(order, static_cast<int>(page));
            const int h = heights[page];
            std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
            const int stride = w;
            const std::string file = "atlas_" + group + "_" + std::to_string(page + 1) + ".png";
            for (const Picture* p : order) {
                if (p->page != static_cast<int>(page)) continue;
                blit(*p, pixels.data(), stride);
                // The whole picture's corner: off the page for one held as its content only.
                index << p->name << ' ' << file << ' ' << p->x - p->cutX << ' ' << p->y - p->cutY << ' '
                      << p->wholeW << ' ' << p->wholeH << ' ' << p->bytes << ' ' << p->left << ' ' << p->top
                      << ' ' << p->contentW << ' ' << p->contentH;
                if (p->wholeW != p->fullW || p->wholeH != p->fullH) index << ' ' << p->fullW << ' ' << p->fullH;
                index << '\n';
            }
            if (!writeRgbaPng(dir + "/" + file, pixels.data(), w, h)) {
                std::fprintf(stderr, "art_generator: atlas: cannot write %s\n", file.c_str());
                ok = false;
            }
            written.push_back(file);
        }
    }
    written.push_back("atlas.txt");
    if (!index) {
        std::fprintf(stderr, "art_generator: atlas: cannot write the index\n");
        ok = false;
    }
    return ok;
}

}  // namespace art
