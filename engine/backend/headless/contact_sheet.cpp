// contact_sheet.cpp: blits scaled frames into one surface and saves it.
#include "engine/backend/headless/contact_sheet.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

// Lays pictures out row by row on one dark sheet, scaling each to the thumbnail size without
// keeping its proportions, and saves the sheet as a PNG. It succeeds if at least one picture was
// drawn and the save worked; otherwise it returns false with the reason in error.
bool writeContactSheet(const std::vector<std::string>& pictures, int columns, int thumbWidth, int thumbHeight,
                       const std::string& out, std::string& error) {
    if (pictures.empty() || columns < 1 || thumbWidth < 1 || thumbHeight < 1) {
        error = "nothing to lay out";
        return false;
    }
    const int gap = 4;
    // Rounds up so a part-filled row counts: 5 pictures in 3 columns give (5 + 2) / 3 = 2 rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, gap + columns * (thumbWidth + gap),
                                                        gap + rows * (thumbHeight + gap), 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        error = SDL_GetError();
        return false;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 24, 24, 32, 255));
    int read = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        SDL_Rect cell{gap + static_cast<int>(i % columns) * (thumbWidth + gap),
                      gap + static_cast<int>(i / columns) * (thumbHeight + gap), thumbWidth, thumbHeight};
        SDL_Surface* frame = IMG_Load(pictures[i].c_str());
        if (!frame) {
            // A grey cell holds the place of an unreadable picture, so later ones keep their
            // positions.
            SDL_FillRect(sheet, &cell, SDL_MapRGBA(sheet->format, 90, 90, 90, 255));
            continue;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(frame);
        if (rgba) {
            // Copies pixels, alpha included, instead of blending them over the background.
            SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(rgba, nullptr, sheet, &cell);
            SDL_FreeSurface(rgba);
            ++read;
        }
    }
    // Nothing is written when no picture was read.
    bool ok = read > 0 && IMG_SavePNG(sheet, out.c_str()) == 0;
    if (!ok) error = read == 0 ? "no picture could be read" : IMG_GetError();
    SDL_FreeSurface(sheet);
    return ok;
}

}  // namespace eng
