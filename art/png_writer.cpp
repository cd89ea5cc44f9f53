// png_writer.cpp: PNG files written for fast loading.
#include "art/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace art {

namespace {

// Encodes and decodes RGBA pictures through libpng, with one 32-bit value per pixel and rows
// packed without padding. Both public paths that start from a file load the whole picture into
// memory before the output is opened, so source and target may be the same file. They end in the
// shared writer, where a flag picks fast or smallest output. Failures come back as false.
bool writePng(const std::string& path, const uint32_t* rgba, int width, int height, bool smallest) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    // libpng reports errors by jumping back here, so this must come before the calls below. The
    // file and both structs are set up earlier and not reassigned, so they can be released here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, smallest ? Z_BEST_COMPRESSION : Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, smallest ? PNG_ALL_FILTERS : PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const auto* bytes = reinterpret_cast<const unsigned char*>(rgba);
    for (int y = 0; y < height; ++y) {
        // The offset is computed in size_t to avoid int overflow; with width 100, row 3 starts at
        // byte 1200.
        png_write_row(png,
                      const_cast<png_bytep>(bytes + static_cast<size_t>(y) * static_cast<size_t>(width) * 4));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may only show up here.
    return std::fclose(f) == 0;
}

bool readRgba(const std::string& path, std::vector<uint32_t>& rgba, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE counts bytes, so a 10 by 10 picture gives 400 / 4 = 100 pixels.
    rgba.assign(PNG_IMAGE_SIZE(image) / 4, 0);
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace

bool writeRgbaPng(const std::string& path, const uint32_t* rgba, int width, int height) {
    return writePng(path, rgba, width, height, false);
}

bool writeSmallestPng(const std::string& from, const std::string& to) {
    std::vector<uint32_t> rgba;
    int width = 0;
    int height = 0;
    // The && keeps the target untouched when the source cannot be read.
    return readRgba(from, rgba, width, height) && writePng(to, rgba.data(), width, height, true);
}

bool rewritePng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint32_t> rgba(PNG_IMAGE_SIZE(image) / 4);
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    // The pixels are fully decoded by now, so reopening the same path for writing loses nothing
    // that is still needed.
    return writeRgbaPng(path, rgba.data(), static_cast<int>(image.width), static_cast<int>(image.height));
}

}  // namespace art
