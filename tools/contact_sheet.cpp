// contact_sheet.cpp: draws scaled frames into one cairo surface and saves it as PNG.
// Depends on cairo, as the art generator does; no game or engine code.
#include "tools/contact_sheet.h"

#include <cairo.h>

namespace tools {

// Lays the pictures out row by row, left to right, in a grid of equal cells and writes the result
// to out as a PNG. A picture that can't be read doesn't stop the run; the call returns false, with
// error set, only for bad arguments, a surface cairo can't create, no readable picture at all, or
// a failed write.
bool writeContactSheet(const std::vector<std::string>& pictures, int columns, int thumbWidth, int thumbHeight,
                       const std::string& out, std::string& error) {
    if (pictures.empty() || columns < 1 || thumbWidth < 1 || thumbHeight < 1) {
        error = "nothing to lay out";
        return false;
    }
    const int gap = 4;
    // Rounds up so a partly filled last row still gets space: 10 pictures in 4 columns give (10 +
    // 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    // The extra leading gap puts a margin on all four sides: 4 columns of 160 make 4 + 4 * 164 =
    // 660 pixels.
    cairo_surface_t* sheet = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, gap + columns * (thumbWidth + gap), gap + rows * (thumbHeight + gap));
    if (cairo_surface_status(sheet) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_surface_status(sheet));
        cairo_surface_destroy(sheet);
        return false;
    }
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 24 / 255.0, 24 / 255.0, 32 / 255.0);
    cairo_paint(cr);
    int read = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const double x = gap + static_cast<double>(i % columns) * (thumbWidth + gap);
        const double y = gap + static_cast<double>(i / columns) * (thumbHeight + gap);
        cairo_surface_t* frame = cairo_image_surface_create_from_png(pictures[i].c_str());
        // The clip must be undone before the next cell, because cairo intersects clips and two
        // separate cells would leave nothing to draw on.
        cairo_save(cr);
        cairo_rectangle(cr, x, y, thumbWidth, thumbHeight);
        cairo_clip(cr);
        if (cairo_surface_status(frame) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(frame) < 1) {
            // An unreadable frame leaves a grey cell.
            cairo_set_source_rgb(cr, 90 / 255.0, 90 / 255.0, 90 / 255.0);
            cairo_paint(cr);
        } else {
            cairo_translate(cr, x, y);
            // Each axis scales on its own, so the frame fills the cell without keeping its
            // proportions: 320x240 into 160x90 scales by 0.5 and 0.375.
            cairo_scale(cr, static_cast<double>(thumbWidth) / cairo_image_surface_get_width(frame),
                        static_cast<double>(thumbHeight) / cairo_image_surface_get_height(frame));
            cairo_set_source_surface(cr, frame, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            // SOURCE copies alpha too, so transparent pixels replace the background instead of
            // blending with it. It would also clear the sheet outside the frame, were it not for
            // the clip.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            ++read;
        }
        cairo_restore(cr);
        // On failure cairo returns an error surface, not null, so both branches can release it
        // here.
        cairo_surface_destroy(frame);
    }
    cairo_destroy(cr);
    bool ok = read > 0;
    if (!ok) {
        error = "no picture could be read";
    } else if (cairo_status_t status = cairo_surface_write_to_png(sheet, out.c_str());
               status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        ok = false;
    }
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace tools
