// art_contact_sheet: lays every picture of an asset folder out on one sheet (and a
// greyscale twin) so the art can be reviewed at a glance, at one pixel per point.
//   art_contact_sheet ASSET_DIR OUT.png OUT_GREY.png
#include "art/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One manifest line. A line counts only when a name and two whole numbers can be read from it, so
// w and h decide whether an entry is accepted.
struct Entry {
    std::string name;
    int w = 0;
    int h = 0;
};

// A manifest that can't be opened gives an empty list, the same as one with no usable lines, and
// main reports both with one message.
std::vector<Entry> readManifest(const std::string& dir) {
    std::vector<Entry> out;
    std::ifstream f(dir + "/manifest.txt");
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        Entry e;
        // Fields are split at white space, so a file name can't contain a space. Lines that fail
        // to parse are dropped silently, and text after the third field is ignored.
        if (in >> e.name >> e.w >> e.h) out.push_back(e);
    }
    return out;
}

// Squares are laid in whole steps of 8 from the corner and the clip trims the last ones. A width
// of 20 gives columns at 0, 8 and 16, the third cut from 8 to 4.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int i = 0; i * 8 < w; ++i) {
        for (int j = 0; j * 8 < h; ++j) {
            const double v = ((i + j) % 2) ? 0.80 : 0.92;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    }
    // Restoring is what lifts the clip; without it the picture and label drawn next would be
    // confined to this rectangle.
    cairo_restore(cr);
}

// Overwrites the pixels in place, so the colours are gone afterwards. Pixels must be 32-bit ARGB,
// as main creates them.
void toGrey(cairo_surface_t* s) {
    // Cairo needs a flush before its pixels are touched directly and a mark_dirty after, or
    // pending drawing and cached copies could disagree with the memory.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // The weights add up to 1, so the result stays within 0 to 255. Pure red gives 0.299 *
            // 255 + 0.5 = 76.7, stored as 76.
            const uint32_t l = static_cast<uint32_t>(0.299 * r + 0.587 * g + 0.114 * b + 0.5);
            row[x] = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
        }
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: art_contact_sheet ASSET_DIR OUT.png OUT_GREY.png\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<Entry> entries = readManifest(dir);
    if (entries.empty()) {
        std::fprintf(stderr, "art_contact_sheet: no pictures listed in %s/manifest.txt\n", dir.c_str());
        return 1;
    }
    const int cellW = 250, cellH = 200, cols = 10, label = 16;
    // Rounds up so a part-filled last row still gets space: 23 entries give (23 + 9) / 10 = 3
    // rows.
    const int rows = static_cast<int>((entries.size() + cols - 1) / cols);
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cellW, rows * (cellH + label));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    int failures = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const double x0 = (i % cols) * cellW, y0 = (i / cols) * (cellH + label);
        cairo_surface_t* pic = cairo_image_surface_create_from_png((dir + "/" + e.name).c_str());
        // Cairo hands back an error surface rather than null, so it still has to be destroyed. The
        // cell stays blank and the run goes on, but the exit code becomes 1.
        if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "art_contact_sheet: cannot read %s\n", e.name.c_str());
            ++failures;
            cairo_surface_destroy(pic);
            continue;
        }
        // One pixel per point (half the picture's pixels), smaller when it would not fit.
        const double pw = cairo_image_surface_get_width(pic), ph = cairo_image_surface_get_height(pic);
        // A 600 by 300 picture gets min(0.5, 242/600, 192/300) = 0.403 and is drawn 242 by 121,
        // leaving 4 points free on each side.
        const double k = std::min({0.5, (cellW - 8) / pw, (cellH - 8) / ph});
        const double dw = pw * k, dh = ph * k;
        const double dx = x0 + (cellW - dw) / 2, dy = y0 + (cellH - dh) / 2;
        checker(cr, dx, dy, dw, dh);
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, pic, 0, 0);
        // The filter belongs to the source pattern, so it has to be set after the source is
        // chosen.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(pic);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        cairo_move_to(cr, x0 + 4, y0 + cellH + 12);
        cairo_show_text(cr, e.name.c_str());
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, argv[2]) == CAIRO_STATUS_SUCCESS;
    // The colour sheet must be on disk before this call, because the grey twin reuses the same
    // surface.
    toGrey(sheet);
    ok = ok && cairo_surface_write_to_png(sheet, argv[3]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    if (!ok) {
        std::fprintf(stderr, "art_contact_sheet: cannot write the sheets\n");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
